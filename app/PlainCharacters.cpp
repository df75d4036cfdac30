#include "app/PlainCharacters.h"

#include "text/ShapingTriggers.h"

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace koyo {
namespace {

using Triggers = std::optional<std::vector<std::uint16_t>>;

struct Range {
    char16_t first;
    char16_t last;
};

// The plain characters below the kanji, in order: the Japanese punctuation
// and brackets (not the postal mark U+3004), hiragana, katakana (not the
// middle dot U+30FB) with the long vowel and iteration marks.
constexpr std::array<Range, 5> kKana = {{
    {0x3001, 0x3003}, {0x3005, 0x3011}, {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x30FC, 0x30FE}}};
// Those of them that may be common to all scripts.
constexpr std::array<Range, 3> kCommon = {{{0x3001, 0x3003}, {0x3005, 0x3011}, {0x30FC, 0x30FE}}};
constexpr char16_t kFirstKanji = 0x4E00;
constexpr char16_t kLastKanji = 0x9FFF;

template <std::size_t N>
constexpr int CountOf(const std::array<Range, N>& ranges) {
    int count = 0;
    for (const Range& range : ranges)
        count += range.last - range.first + 1;
    return count;
}

// For each character of the block U+3000–30FF, its place among the
// characters of the ranges, or -1.
using KanaTable = std::array<std::int16_t, 0x100>;
template <std::size_t N>
constexpr KanaTable PlacesIn(const std::array<Range, N>& ranges) {
    KanaTable places{};
    std::fill(places.begin(), places.end(), static_cast<std::int16_t>(-1));
    std::int16_t place = 0;
    for (const Range& range : ranges)
        for (char16_t c = range.first; c <= range.last; ++c)
            places[c - 0x3000] = place++;
    return places;
}
constexpr KanaTable kKanaPlaces = PlacesIn(kKana);
constexpr KanaTable kCommonPlaces = PlacesIn(kCommon);

bool InKanaBlock(char32_t c) { return c >= 0x3000 && c <= 0x30FF; }
bool IsKanji(char32_t c) { return c >= kFirstKanji && c <= kLastKanji; }

// Slots: one for each plain character of a script of its own (a kanji
// is laid out as Han wherever it stands), then one for each common one in
// each script it may be laid out in.
constexpr int kOwnSlots = CountOf(kKana) + (kLastKanji - kFirstKanji + 1);
constexpr int kSlots = kOwnSlots + CountOf(kCommon) * QChar::ScriptCount;
constexpr int kOther = -1;  // not a plain character
constexpr int kNoSlot = -2; // a plain character that is never known

// The slot of c, whose own script is own, laid out in the script current.
int SlotOf(char32_t c, QChar::Script own, QChar::Script current) {
    if (IsKanji(c))
        return own > QChar::Script_Common ? CountOf(kKana) + static_cast<int>(c - kFirstKanji) : kNoSlot;
    if (!InKanaBlock(c) || kKanaPlaces[c - 0x3000] < 0)
        return kOther;
    if (own > QChar::Script_Common)
        return kKanaPlaces[c - 0x3000];
    const int common = kCommonPlaces[c - 0x3000];
    return common < 0 ? kNoSlot : kOwnSlots + common * QChar::ScriptCount + current;
}

// The character at, a pair of surrogates as one; at moves past it.
char32_t NextCharacter(const QString& text, qsizetype& at) {
    const QChar c = text[at++];
    if (c.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at++]);
    return c.unicode();
}

bool IsMark(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// A combining mark (variation selectors are marks too) or a zero-width
// joiner or non-joiner: the shaper takes it together with the character
// before it, whatever the font's tables say. It may compose the two, place
// the mark on it or choose another glyph for it.
bool Joins(char32_t c) { return c == 0x200C || c == 0x200D || IsMark(c); }

// The script the paragraph's first characters take when they are common
// to all scripts: that of the first character that has one.
QChar::Script FirstScript(const QString& text) {
    for (qsizetype at = 0; at < text.size();) {
        const QChar::Script script = QChar::script(NextCharacter(text, at));
        if (script > QChar::Script_Common)
            return script;
    }
    return QChar::Script_Common;
}

// Calls visit(at, slot) for every character of the paragraph (a pair of
// surrogates once, at its first half) with the slot of a plain character
// in the script it is laid out in, or kOther; stops when visit gives
// false. The script is found as the layout divides the text: a character
// common to all scripts, or inherited, takes the script before it (at the
// start, the first after it), and a combining mark stays with its base.
// The fonts tried for a character depend on it.
template <typename Visit>
bool VisitSlots(const QString& text, Visit visit) {
    QChar::Script current = FirstScript(text);
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype start = at;
        const char32_t c = NextCharacter(text, at);
        const QChar::Script script = QChar::script(c);
        if (script > QChar::Script_Common && script != current && !IsMark(c))
            current = script;
        if (!visit(start, SlotOf(c, script, current)))
            return false;
    }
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

} // namespace

bool PlainCharacters::IsPlain(char16_t c) {
    return IsKanji(c) || (InKanaBlock(c) && kKanaPlaces[c - 0x3000] >= 0);
}

std::shared_ptr<PlainCharacters> PlainCharacters::Of(const QFont& font) {
    // Only weak references: the knowledge goes with the last edit holding
    // it, while the application, which its fonts need, still runs.
    static std::vector<std::weak_ptr<PlainCharacters>> all;
    std::erase_if(all, [](const std::weak_ptr<PlainCharacters>& known) { return known.expired(); });
    for (const std::weak_ptr<PlainCharacters>& known : all) {
        std::shared_ptr<PlainCharacters> characters = known.lock();
        if (characters->Font() == font)
            return characters;
    }
    auto characters = std::make_shared<PlainCharacters>(font);
    all.push_back(characters);
    return characters;
}

bool PlainCharacters::Holds(const QTextLayout& layout, const QString& text,
                            const QList<QTextLayout::FormatRange>& runs) {
    return Known(text) || CheckAndLearn(layout, text, runs);
}

bool PlainCharacters::Known(const QString& text) {
    if (m_fontOf.empty())
        return false;
    FontSet used;
    bool others = false;
    const bool known = VisitSlots(text, [&](qsizetype, int slot) {
        if (slot == kOther) {
            others = true;
            return true;
        }
        if (slot == kNoSlot || m_fontOf[static_cast<std::size_t>(slot)] == 0)
            return false;
        const int font = m_fontOf[static_cast<std::size_t>(slot)] - 1;
        if (!used.contains(font))
            used.append(font);
        return true;
    });
    return known && (!others || OthersHarmless(text, used));
}

// Reads the glyphs of the marked runs, line by line: a marked run shown
// unshaped gives each character's glyph in turn, so the characters whose
// glyphs start no change are known from here on.
bool PlainCharacters::CheckAndLearn(const QTextLayout& layout, const QString& text,
                                    const QList<QTextLayout::FormatRange>& runs) {
    QVarLengthArray<int, 64> slotAt(text.size());
    std::fill(slotAt.begin(), slotAt.end(), kOther);
    VisitSlots(text, [&](qsizetype at, int slot) {
        slotAt[at] = slot;
        return true;
    });
    FontSet used;
    Learned learned;
    for (const QTextLayout::FormatRange& run : runs) {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const int from = std::max(run.start, line.textStart());
            const int to = std::min(run.start + run.length, line.textStart() + line.textLength());
            if (from < to && !CheckPiece(line.glyphRuns(from, to - from), from, to, slotAt, used, learned))
                return false;
        }
    }
    if (!OthersHarmless(text, used))
        return false;
    m_fontOf.resize(kSlots);
    for (const auto& [slot, font] : learned)
        m_fontOf[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(font + 1);
    return true;
}

// The glyphs of the characters from from to to, laid out unshaped on one line:
// every font one whose changes can be told, and no glyph one a change
// involves. Their glyphs come one per character and in order, unless the
// line runs from right to left.
bool PlainCharacters::CheckPiece(const QList<QGlyphRun>& pieces, int from, int to,
                                 const QVarLengthArray<int, 64>& slotAt, FontSet& used,
                                 Learned& learned) {
    QVarLengthArray<std::pair<int, int>, 8> fontAndCount;
    bool inOrder = true;
    int glyphs = 0;
    for (const QGlyphRun& piece : pieces) {
        const int font = FontIndex(piece.rawFont());
        if (font < 0)
            return false;
        if (!used.contains(font))
            used.append(font);
        const QList<quint32> indexes = piece.glyphIndexes();
        for (const quint32 glyph : indexes)
            if (IsTrigger(*m_fonts[static_cast<std::size_t>(font)].triggers, glyph))
                return false;
        inOrder = inOrder && !piece.flags().testFlag(QGlyphRun::RightToLeft);
        fontAndCount.append({font, static_cast<int>(indexes.size())});
        glyphs += static_cast<int>(indexes.size());
    }
    if (!inOrder || glyphs != to - from)
        return true;
    int at = from;
    for (const auto& [font, count] : fontAndCount)
        for (int i = 0; i < count; ++i, ++at)
            if (slotAt[at] >= 0)
                learned.append({slotAt[at], font});
    return true;
}

bool PlainCharacters::OthersHarmless(const QString& text, const FontSet& used) {
    bool afterPlain = false;
    for (qsizetype at = 0; at < text.size();) {
        const char32_t c = NextCharacter(text, at);
        const bool plain = c <= 0xFFFF && IsPlain(static_cast<char16_t>(c));
        if (afterPlain && !plain && Joins(c))
            return false;
        afterPlain = plain;
        if (plain)
            continue;
        for (const int font : used)
            if (!Harmless(m_fonts[static_cast<std::size_t>(font)], c))
                return false;
    }
    return true;
}

bool PlainCharacters::Harmless(KnownFont& font, char32_t c) {
    if (font.harmless.contains(c))
        return true;
    const QList<quint32> glyphs = font.raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    if (glyphs.size() != 1 || IsTrigger(*font.triggers, glyphs.front()))
        return false;
    font.harmless.insert(c);
    return true;
}

int PlainCharacters::FontIndex(const QRawFont& raw) {
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].raw == raw)
            return static_cast<int>(i);
    const QString key = FontKey(raw);
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (FontKey(m_fonts[i].raw) == key) {
            m_fonts[i].raw = raw;
            return static_cast<int>(i);
        }
    }
    const Triggers& triggers = TriggersOf(raw);
    if (!triggers || m_fonts.size() >= 255)
        return -1;
    m_fonts.push_back({raw, &*triggers, {}});
    return static_cast<int>(m_fonts.size() - 1);
}

} // namespace koyo
