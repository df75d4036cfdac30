#pragma once

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QVarLengthArray>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QGlyphRun;
class QString;

namespace koyo {

// What is known of the plain Japanese characters (kana, the common kanji,
// the Japanese punctuation and brackets) of one document font: which of
// them came out of the text shaper as they went in, in the script they are
// laid out in (punctuation takes its neighbours'), and which font shows
// each. A paragraph of known characters, and of others that are no glyph
// of those fonts that a change of the shaper's could involve, needs no
// check of its glyphs. What one entry edit learns serves all of them.
class PlainCharacters {
public:
    // Characters that no shaper treats by their script, that combine with
    // nothing and that every font maps one to one.
    static bool IsPlain(char16_t c);

    // The knowledge of the font, shared by everyone holding it; it lasts as
    // long as they do.
    static std::shared_ptr<PlainCharacters> Of(const QFont& font);

    const QFont& Font() const { return m_font; }

    // Whether the paragraph's plain runs, laid out unshaped in this font, came out as the shaper would have laid them
    // out: every font that shows part of them is one whose changes can be
    // told, none of its glyphs anywhere in the paragraph is one that a
    // change starts from or takes in (a ligature may begin in a run and end
    // outside it), and no mark or joiner follows a run. text is the
    // paragraph's.
    bool Holds(const QTextLayout& layout, const QString& text,
               const QList<QTextLayout::FormatRange>& runs);

    // Whether every plain character of the paragraph is known, and no other
    // a glyph of their fonts that a change involves or a mark that joins
    // one: its plain runs need no layout to be shown unshaped.
    bool Known(const QString& text);

    explicit PlainCharacters(const QFont& font) : m_font(font) {}

private:
    struct KnownFont {
        QRawFont raw; // as last met: the same engine is met again and again
        const std::vector<std::uint16_t>* triggers;
        QSet<char32_t> harmless; // characters that are no such glyph of the font
    };
    // The indexes in m_fonts of the fonts that show a paragraph's plain
    // characters.
    using FontSet = QVarLengthArray<int, 4>;
    // A plain character's slot, and the font found to show it.
    using Learned = QVarLengthArray<std::pair<int, int>, 64>;

    bool CheckAndLearn(const QTextLayout& layout, const QString& text,
                       const QList<QTextLayout::FormatRange>& runs);
    bool CheckPiece(const QList<QGlyphRun>& pieces, int from, int to,
                    const QVarLengthArray<int, 64>& slotAt, FontSet& used, Learned& learned);
    // No character outside the plain ones joins one or maps to a glyph of
    // the fonts used that a change involves.
    bool OthersHarmless(const QString& text, const FontSet& used);
    bool Harmless(KnownFont& font, char32_t c);
    // The index of the font in m_fonts, or -1 for a font whose changes
    // cannot be told (or one too many).
    int FontIndex(const QRawFont& raw);

    QFont m_font;
    std::vector<KnownFont> m_fonts;
    // For each plain character in a script (its slot), 1 + the index in
    // m_fonts of the font known to show it unchanged; 0 when not known.
    std::vector<std::uint8_t> m_fontOf;
};

} // namespace koyo
