#include "app/EntryTextLayout.h"

#include "text/ShapingTriggers.h"

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <unordered_map>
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
// The map's nodes stay where they are, so what it gives stays valid.
const Triggers& TriggersOf(const QRawFont& font) {
    static std::unordered_map<QString, Triggers> known;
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
        found = known.emplace(key, ShapingTriggers(tables)).first;
    }
    return found->second;
}

bool IsTrigger(const std::vector<std::uint16_t>& triggers, quint32 glyph) {
    return std::binary_search(triggers.begin(), triggers.end(), glyph);
}

// The script each character of a paragraph is laid out in: punctuation and
// other characters common to all scripts take that of the character before
// them (at the start, of the first after them), as the layout divides the
// text. The fonts tried for a character depend on it.
QList<QChar::Script> ScriptsOf(const QString& text) {
    QList<QChar::Script> scripts(text.size(), QChar::Script_Common);
    QChar::Script current = QChar::Script_Common;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        const QChar::Script script = QChar::script(c);
        if (script > QChar::Script_Common) {
            if (current == QChar::Script_Common) // the first: the ones before take it
                std::fill(scripts.begin(), scripts.begin() + i, script);
            current = script;
        }
        scripts[i] = current;
        if (pair)
            scripts[++i] = current;
    }
    return scripts;
}

// A plain character as the key of what is known of it: with its script.
quint32 PlainKey(QChar c, QChar::Script script) {
    return static_cast<quint32>(script) << 16 | c.unicode();
}

// Whether the shaper would have left the marked runs as they were laid out:
// every font that shows part of them is one whose changes can be told, and
// none of its glyphs anywhere in the paragraph is one that a change starts
// from or takes in (a ligature may begin in a run and end outside it).
bool PlainRunsHold(const QTextLayout& layout, const QString& text) {
    QHash<QString, const std::vector<std::uint16_t>*> fonts;
    for (const QTextLayout::FormatRange& run : layout.formats()) {
        for (const QGlyphRun& glyphs : layout.glyphRuns(run.start, run.length)) {
            const Triggers& triggers = TriggersOf(glyphs.rawFont());
            if (!triggers)
                return false;
            fonts.insert(FontKey(glyphs.rawFont()), &*triggers);
        }
    }
    for (const QGlyphRun& glyphs : layout.glyphRuns(0, static_cast<int>(text.size()))) {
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
    if (m_unshapedRuns && layout->lineCount() == 0 && MarkPlainRuns(block)) {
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
        m_fonts.clear();
        m_known.clear();
    }
    if (Known(text))
        return true;
    if (!PlainRunsHold(layout, text))
        return false;
    Learn(layout, text);
    return true;
}

// Every plain character known, and none of the others a glyph of those
// characters' fonts that could start or take part in a change.
bool EntryTextLayout::PlainCharacters::Known(const QString& text) {
    QVarLengthArray<int, 4> used;
    const QList<QChar::Script> scripts = ScriptsOf(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsPlainJapanese(text[i].unicode()))
            continue;
        const int font = m_known.value(PlainKey(text[i], scripts[i]), -1);
        if (font < 0)
            return false;
        if (!used.contains(font))
            used.append(font);
    }
    for (const QChar c : text) {
        if (IsPlainJapanese(c.unicode()))
            continue;
        if (c.isSurrogate())
            return false;
        for (const int font : used)
            if (!Harmless(m_fonts[static_cast<std::size_t>(font)], c))
                return false;
    }
    return true;
}

bool EntryTextLayout::PlainCharacters::Harmless(KnownFont& font, QChar c) {
    if (font.harmless.contains(c.unicode()))
        return true;
    const QList<quint32> glyphs = font.raw.glyphIndexesForString(QString(c));
    if (glyphs.size() != 1 || IsTrigger(*font.triggers, glyphs.front()))
        return false;
    font.harmless.insert(c.unicode());
    return true;
}

// A marked run shown in one font gives each character's glyph in turn: the
// characters whose glyphs start no change need no checking again.
void EntryTextLayout::PlainCharacters::Learn(const QTextLayout& layout, const QString& text) {
    const QList<QChar::Script> scripts = ScriptsOf(text);
    for (const QTextLayout::FormatRange& run : layout.formats()) {
        const QList<QGlyphRun> runs = layout.glyphRuns(run.start, run.length);
        QList<quint32> glyphs;
        for (const QGlyphRun& glyphRun : runs) {
            if (FontKey(glyphRun.rawFont()) != FontKey(runs.front().rawFont()))
                return;
            glyphs += glyphRun.glyphIndexes();
        }
        if (glyphs.size() != run.length)
            continue;
        const int font = FontIndex(runs.front().rawFont());
        const std::vector<std::uint16_t>& triggers = *m_fonts[static_cast<std::size_t>(font)].triggers;
        for (int i = 0; i < run.length; ++i)
            if (!IsTrigger(triggers, glyphs[i]))
                m_known.insert(PlainKey(text[run.start + i], scripts[run.start + i]), font);
    }
}

int EntryTextLayout::PlainCharacters::FontIndex(const QRawFont& raw) {
    const QString key = FontKey(raw);
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (FontKey(m_fonts[i].raw) == key)
            return static_cast<int>(i);
    m_fonts.push_back({raw, &*TriggersOf(raw), {}});
    return static_cast<int>(m_fonts.size() - 1);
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
