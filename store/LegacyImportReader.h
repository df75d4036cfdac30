#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace koyo {

// One day as an old text file gives it, ready to be stored.
struct ImportedDay {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t weather = 0;
    std::uint8_t feeling = 0;
    std::string text; // CP932, lines ending in CR LF as the diary keeps them
};

// Turns the lines of an old text file into days, one line at a time: the old
// diary format (".@M/D" date lines, ".$YEAR,WEATHER,FEELING" entry lines and
// the text lines of each entry) or the anniversary text format (".@M/D" date
// lines and their texts, stored under the year 1904). Each finished day goes
// to the sink at once, so a long file never stands in memory whole.
//
// A day is handed on when it has a text or a mark: a day with marks and no
// text keeps its marks. Entries before any valid date, or of a year outside
// 1900..3099, are dropped with their lines, as is text before the first date
// of an anniversary text. A text beyond what a day holds is cut there.
class LegacyImportReader {
public:
    using Sink = std::function<void(const ImportedDay&)>;

    enum class Format { OldDiary, AnnivText };

    // lineKey: the old diary's text lines are scrambled with the password as
    // key string.
    LegacyImportReader(Format format, Sink sink, std::string_view lineKey = {});

    void Line(std::string line);
    // Hands on the last day; call once after the last line.
    void Finish();

private:
    void OnDate(std::uint8_t month, std::uint8_t day);
    void OnEntry(std::string_view line);
    void Append(std::string_view line);
    void Flush();

    Format m_format;
    Sink m_sink;
    std::string m_lineKey;
    ImportedDay m_current;
    bool m_collecting = false; // the lines go to m_current
    bool m_storable = false;   // m_current is a day that may be stored
    std::optional<std::pair<std::uint8_t, std::uint8_t>> m_lastDate;
};

// The month and day of a date line ".@M/D" that names a day of a leap year;
// nullopt for an invalid one. Only for lines that IsDateLine accepts.
std::optional<std::pair<std::uint8_t, std::uint8_t>> ParseDateLine(std::string_view line);
// ".@" followed at once by a digit.
bool IsDateLine(std::string_view line);

} // namespace koyo
