#pragma once

#include <QFont>
#include <QLabel>

#include <cstddef>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace koyo {

// A label of one line of plain text that keeps the laid-out form of the
// texts it showed (itemized, shaped and broken into its line), so that
// showing one of them again only draws its glyphs. A QLabel lays its text
// out anew on every paint, about half of what the paint costs; the labels
// whose texts cycle as the date moves (weekdays, the days of a month) need
// only a few layouts.
//
// It draws exactly what a QLabel of the same text, font, palette and
// alignment draws with the standard styles. Whatever it does not draw
// itself — rich text, pixmaps, frames, margins, indents, word wrap, a
// buddy's mnemonic, selectable text, right-to-left text, a disabled label,
// style sheets — QLabel paints as before. It is a QLabel in every other
// respect: text(), tooltips, accessibility, size hints.
class KeptLayoutLabel : public QLabel {
public:
    // How many texts a label keeps: the days of the longest month and one
    // more, so that a label cycling through them never lays one out again.
    static constexpr std::size_t kKeptTexts = 32;

    explicit KeptLayoutLabel(const QString& text, QWidget* parent = nullptr);
    ~KeptLayoutLabel() override;

    // How many laid-out texts the label holds now (never above kKeptTexts).
    std::size_t KeptTexts() const { return m_kept.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct KeptText {
        QString text;
        std::unique_ptr<QTextLayout> layout;
    };

    bool DrawsItself() const;
    const QTextLayout& LayoutOf(const QString& text, const QPainter& painter);
    void DrawLayout(QPainter& painter, const QTextLayout& layout) const;

    // The painter's font and resolution the kept layouts were made for.
    QFont m_keptFont;
    int m_keptDpi = 0;
    std::vector<KeptText> m_kept; // oldest first
};

} // namespace koyo
