#pragma once

#include <QFont>
#include <QHash>
#include <QPlainTextDocumentLayout>
#include <QRawFont>
#include <QSet>

#include <cstdint>
#include <vector>

class QString;
class QTextLayout;

namespace koyo {

// The layout of an entry edit's document. Every paragraph keeps its shaped
// glyphs from its layout to its paints: without that a paragraph's layout
// drops them once its lines are broken, and every paint shapes the text
// again. Runs of kana, kanji and Japanese punctuation skip the text shaper
// wherever the shaper could not change them: their glyphs and advances come
// straight from the font, which is most of the cost of laying out Japanese
// (the shaper is called for every change between kanji and kana). A
// paragraph where that cannot be shown is shaped whole, as before.
class EntryTextLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // The edit lays out every paragraph through here, as soon as its text is
    // set (for its scroll bar and caret) and when it paints.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Lets paragraphs laid out from now on skip the shaper in their plain
    // runs. The edit allows it once it is first shown: the unshaped runs need
    // font engines of their own, which the window's first appearance need
    // not wait for, while the day steps after it gain from them.
    void AllowUnshapedRuns() { m_unshapedRuns = true; }

protected:
    // An edited paragraph is laid out again at once, shaped whole.
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // The plain Japanese characters known to come out of the shaper as they
    // went in, in the document's font and the script they are laid out in
    // (punctuation takes its neighbours'), with the font that shows each: a
    // paragraph of those, and of other characters that are no glyph of
    // those fonts a change could involve, needs no check of its glyphs.
    class PlainCharacters {
    public:
        // Whether the paragraph's marked runs were laid out as the shaper
        // would have laid them out.
        bool Holds(const QTextLayout& layout, const QString& text, const QFont& font);

    private:
        struct KnownFont {
            QRawFont raw;
            const std::vector<std::uint16_t>* triggers;
            QSet<char16_t> harmless; // characters that are no such glyph of the font
        };

        bool Known(const QString& text);
        static bool Harmless(KnownFont& font, QChar c);
        void Learn(const QTextLayout& layout, const QString& text);
        int FontIndex(const QRawFont& raw);

        QFont m_font;
        std::vector<KnownFont> m_fonts;
        // A plain character in its script, and the index of its font in m_fonts.
        QHash<quint32, int> m_known;
    };

    mutable PlainCharacters m_plain;
    bool m_unshapedRuns = false;
};

} // namespace koyo
