#pragma once

#include <QFont>

#include <functional>
#include <optional>
#include <utility>

namespace koyo {

// A font worked out when it is first used: one that the settings may never
// ask for (loading it reads its font file) costs nothing at start-up. It
// reads as the QFont it stands for.
class LazyFont {
public:
    using Maker = std::function<QFont()>;

    LazyFont() = default;
    explicit LazyFont(Maker make) : m_make(std::move(make)) {}

    // Implicit on purpose: wherever a font is taken, this one can be given.
    operator const QFont&() const { return Font(); }

    const QFont& Font() const {
        if (!m_font)
            m_font = m_make ? m_make() : QFont();
        return *m_font;
    }

private:
    Maker m_make;
    mutable std::optional<QFont> m_font;
};

} // namespace koyo
