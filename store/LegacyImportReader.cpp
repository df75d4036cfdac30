/*
 * Reads an old diary or anniversary text line by line and passes each finished day to the sink.
 * Line sorts the input: date lines set the day, entry lines of the old diary open a record for a
 * year, and the rest is text for the open record. A day is complete only when the next mark or
 * Finish arrives, so Flush runs before m_current is refilled. m_collecting says whether text lines
 * are taken at all, m_storable whether their record may reach the sink.
 */
#include "store/LegacyImportReader.h"

#include "calendar/Calendar.h"
#include "store/DiaryEntry.h"
#include "store/PasswordScramble.h"

namespace koyo {
namespace {

constexpr std::uint16_t kAnnivYear = 1904;
constexpr std::uint16_t kFirstStoredYear = 1900;
constexpr std::uint16_t kLastStoredYear = 3099;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool StartsWithMark(std::string_view line, char mark) {
    return line.size() >= 3 && line[0] == '.' && line[1] == mark && IsDigit(line[2]);
}

// A decimal number as the C library's "%d" reads it: blanks, a sign, digits.
// Values beyond an int count as absent.
std::optional<long> TakeInt(std::string_view& text) {
    // On failure text stays as it was. In ".$1999,,3" the weather is therefore absent, and the
    // second comma still leads to feeling 3.
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t start = i;
    long value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // Testing before each further digit keeps the result at 1000000009 or less, which fits
        // even a 32-bit long.
        if (value > 100000000)
            return std::nullopt;
        value = value * 10 + (text[i++] - '0');
    }
    if (i == start)
        return std::nullopt;
    text.remove_prefix(i);
    return negative ? -value : value;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text[0] != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// A mark as the old file gives it; anything outside 0..12 means none.
std::uint8_t MarkOf(std::optional<long> value) {
    return value && *value >= 0 && *value <= kMarkCount ? static_cast<std::uint8_t>(*value) : 0;
}

} // namespace

bool IsDateLine(std::string_view line) { return StartsWithMark(line, '@'); }

std::optional<std::pair<std::uint8_t, std::uint8_t>> ParseDateLine(std::string_view line) {
    line.remove_prefix(2);
    const std::optional<long> month = TakeInt(line);
    if (!month || !TakeChar(line, '/'))
        return std::nullopt;
    const std::optional<long> day = TakeInt(line);
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > MonthLengths[*month - 1])
        return std::nullopt;
    return std::pair{static_cast<std::uint8_t>(*month), static_cast<std::uint8_t>(*day)};
}

LegacyImportReader::LegacyImportReader(Format format, Sink sink, std::string_view lineKey)
    : m_format(format), m_sink(std::move(sink)), m_lineKey(lineKey) {}

void LegacyImportReader::Line(std::string line) {
    if (IsDateLine(line)) {
        // A date that names no valid day changes nothing: after ".@13/1" the text lines still go
        // to the record that was open.
        if (const auto date = ParseDateLine(line))
            OnDate(date->first, date->second);
    } else if (m_format == Format::OldDiary && StartsWithMark(line, '$')) {
        OnEntry(line);
    } else if (m_collecting) {
        // Marks were recognised on the raw line, so only text lines are unscrambled.
        if (!m_lineKey.empty()) {
            // A line that does not unscramble is kept as it stands.
            if (auto clear = UnscramblePassword(line, m_lineKey))
                line.swap(*clear);
        }
        Append(line);
    }
}

void LegacyImportReader::OnDate(std::uint8_t month, std::uint8_t day) {
    if (m_format == Format::OldDiary) {
        Flush();
        // Text between a date line and its first entry line belongs to no year and is dropped.
        m_collecting = false;
        m_lastDate = {month, day};
        return;
    }
    Flush();
    m_current = ImportedDay{kAnnivYear, month, day, 0, 0, {}};
    m_collecting = true;
    m_storable = true;
}

void LegacyImportReader::OnEntry(std::string_view line) {
    Flush();
    line.remove_prefix(2);
    const std::optional<long> year = TakeInt(line);
    std::optional<long> weather, feeling;
    if (TakeChar(line, ','))
        weather = TakeInt(line);
    if (TakeChar(line, ','))
        feeling = TakeInt(line);
    // Set even for an entry that cannot be stored; Append then drops its lines, as m_storable is
    // false.
    m_collecting = true;
    m_storable = m_lastDate && year && *year >= kFirstStoredYear && *year <= kLastStoredYear;
    m_current = ImportedDay{};
    if (m_storable)
        m_current = ImportedDay{static_cast<std::uint16_t>(*year), m_lastDate->first,
                                m_lastDate->second, MarkOf(weather), MarkOf(feeling), {}};
}

void LegacyImportReader::Append(std::string_view line) {
    if (!m_storable || m_current.text.size() >= kMaxTextLength)
        return;
    // Only a closing LF becomes CR LF; a last line without one gets none.
    const bool hasLineEnd = !line.empty() && line.back() == '\n';
    if (hasLineEnd)
        line.remove_suffix(1);
    m_current.text.append(line);
    if (hasLineEnd)
        m_current.text.append("\r\n");
    if (m_current.text.size() > kMaxTextLength)
        m_current.text.resize(kMaxTextLength);
}

void LegacyImportReader::Flush() {
    if (m_storable &&
        (!m_current.text.empty() || m_current.weather != 0 || m_current.feeling != 0))
        m_sink(m_current);
    // With m_storable false, a second Flush hands on nothing, so a new day has to set it again
    // after flushing.
    m_current.text.clear();
    m_storable = false;
}

void LegacyImportReader::Finish() { Flush(); }

} // namespace koyo
