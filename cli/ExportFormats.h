#pragma once

#include "cli/DayRecord.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koyo::cli {

enum class ExportFormat { Json, Markdown, Text };

// The format of a "--format" value: "json", "markdown" or "text".
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// Writes days one by one as they come, so that an export never holds more
// than one day in memory.
class DayStream {
public:
    DayStream(ExportFormat format, std::ostream& out);
    void Add(const DayRecord& day);
    void Finish();

private:
    ExportFormat m_format;
    std::ostream& m_out;
    std::size_t m_count = 0;
    unsigned m_shownYear = 0;
};

// An array of objects with year, month, day, weekday (kanji, null for a date
// that does not exist), weather, feeling and text; the text keeps its CR LF.
void WriteJson(const std::vector<DayRecord>& days, std::ostream& out);
// A heading per year and per day, the marks when set, the text with LF.
void WriteMarkdown(const std::vector<DayRecord>& days, std::ostream& out);
// Per day a line "YYYY-MM-DD (曜) weather W feeling F" and the text with LF;
// a blank line between days. The page of `show` in the same form.
void WriteText(const std::vector<DayRecord>& days, std::ostream& out);
void WriteDays(ExportFormat format, const std::vector<DayRecord>& days, std::ostream& out);

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonString(std::string_view utf8);
// The text with LF line ends, ending in a line break; nothing for an empty text.
void WriteLines(std::string_view text, std::ostream& out);
// The text with every CR LF (and lone CR) as LF.
std::string WithLfLineEnds(std::string_view text);

} // namespace koyo::cli
