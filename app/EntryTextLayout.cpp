#include "app/EntryTextLayout.h"

#include "text/ShapingTriggers.h"

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace koyo {
namespace {

using Triggers = std::optional<std::vector<std::uint16_t>>;

// Characters that no shaper treats by their script, that combine with
// nothing and that every font maps one to one: kana, the common kanji and
// the Japanese punctuation and brackets.
bool IsPlainJapanese(char16_t c) {
    return (c >= 0x3001 && c <= 0x3003) || (c >= 0x3005 && c <= 0x3011) ||
           (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) ||
           (c >= 0x30FC && c <= 0x30FE) || (c >= 0x4E00 && c <= 0x9FFF);
}

// Gives the paragraph's plain Japanese runs a format that skips the shaper;
// false when it has none.
bool MarkPlainRuns(const QTextBlock& block) {
    const QString text = block.text();
    QTextCharFormat unshaped;
    unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
    QList<QTextLayout::FormatRange> runs;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && IsPlainJapanese(text[end].unicode()))
            ++end;
        if (end > i)
            runs.append({static_cast<int>(i), static_cast<int>(end - i), unshaped});
        i = end + 1;
    }
    if (runs.isEmpty())
        return false;
    block.layout()->setFormats(runs);
    return true;
}

QString FontKey(const QRawFont& font) { return font.familyName() + u'\n' + font.styleName(); }

// What could make the shaper change a run in a font, read once per font.
const Triggers& TriggersOf(const QRawFont& font) {
    static QHash<QString, Triggers> known;
    const QString key = FontKey(font);
    auto found = known.find(key);
    if (found == known.end()) {
        const QByteArray gsub = font.fontTable("GSUB");
        const QByteArray gpos = font.fontTable("GPOS");
        const QByteArray kern = font.fontTable("kern");
        FontShapingTables tables{{gsub.constData(), static_cast<std::size_t>(gsub.size())},
                                 {gpos.constData(), static_cast<std::size_t>(gpos.size())},
                                 {kern.constData(), static_cast<std::size_t>(kern.size())},
                                 false};
        for (const char* apple : {"morx", "mort", "kerx", "trak"})
            tables.aat = tables.aat || !font.fontTable(apple).isEmpty();
        found = known.insert(key, ShapingTriggers(tables));
    }
    return *found;
}

bool IsTrigger(const std::vector<std::uint16_t>& triggers, quint32 glyph) {
    return std::binary_search(triggers.begin(), triggers.end(), glyph);
}

// Whether the shaper would have left the marked runs as they were laid out:
// every font that shows part of them is one whose changes can be told, and
// none of its glyphs anywhere in the paragraph is one that a change starts
// from or takes in (a ligature may begin in a run and end outside it).
bool PlainRunsHold(const QTextLayout& layout) {
    QHash<QString, const std::vector<std::uint16_t>*> fonts;
    for (const QTextLayout::FormatRange& run : layout.formats()) {
        for (const QGlyphRun& glyphs : layout.glyphRuns(run.start, run.length)) {
            const Triggers& triggers = TriggersOf(glyphs.rawFont());
            if (!triggers)
                return false;
            fonts.insert(FontKey(glyphs.rawFont()), &*triggers);
        }
    }
    for (const QGlyphRun& glyphs : layout.glyphRuns(0, static_cast<int>(layout.text().size()))) {
        const auto font = fonts.constFind(FontKey(glyphs.rawFont()));
        if (font == fonts.cend())
            continue;
        for (const quint32 glyph : glyphs.glyphIndexes())
            if (IsTrigger(**font, glyph))
                return false;
    }
    return true;
}

} // namespace

QRectF EntryTextLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid())
        return {};
    QTextLayout* layout = block.layout();
    if (!layout->cacheEnabled())
        layout->setCacheEnabled(true);
    if (layout->lineCount() == 0 && MarkPlainRuns(block)) {
        const QRectF laidOut = QPlainTextDocumentLayout::blockBoundingRect(block);
        if (m_plain.Holds(*layout, block.text(), document()->defaultFont()))
            return laidOut;
        layout->clearFormats();
        layout->clearLayout();
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

bool EntryTextLayout::PlainCharacters::Holds(const QTextLayout& layout, const QString& text,
                                             const QFont& font) {
    if (font != m_font) {
        m_font = font;
        m_known.clear();
    }
    if (std::all_of(text.begin(), text.end(), [this](QChar c) { return m_known.contains(c.unicode()); }))
        return true;
    if (!PlainRunsHold(layout))
        return false;
    Learn(layout, text);
    return true;
}

// A paragraph of plain Japanese alone, shown in one font, gives each
// character's glyph in turn: the characters whose glyphs start no change
// need no checking again.
void EntryTextLayout::PlainCharacters::Learn(const QTextLayout& layout, const QString& text) {
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return IsPlainJapanese(c.unicode()); }))
        return;
    QList<quint32> glyphs;
    const QList<QGlyphRun> runs = layout.glyphRuns(0, static_cast<int>(text.size()));
    for (const QGlyphRun& run : runs) {
        if (FontKey(run.rawFont()) != FontKey(runs.front().rawFont()))
            return;
        glyphs += run.glyphIndexes();
    }
    if (glyphs.size() != text.size())
        return;
    const std::vector<std::uint16_t>& triggers = *TriggersOf(runs.front().rawFont());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsTrigger(triggers, glyphs[i]))
            m_known.insert(text[i].unicode());
}

void EntryTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    const QTextBlock last = document()->findBlock(from + charsAdded);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (!block.layout()->formats().isEmpty())
            block.layout()->clearFormats();
        if (block == last)
            break;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

} // namespace koyo
