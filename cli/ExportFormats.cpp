/*
 * Turns day records into JSON, Markdown or plain text on a stream. DayStream carries the state
 * between days: the constructor writes what opens the output, Add puts any separator in front of
 * its day, and Finish closes the output, so it must be called once after the last Add. The
 * functions that take a vector run through the same stream and so give the same form as a
 * day-by-day export.
 */
#include "cli/ExportFormats.h"

#include "cli/CliArgs.h"

#include "calendar/Calendar.h"
#include "text/BackslashEscape.h"
#include "text/Cp932.h"

#include <cstdio>
#include <ostream>

namespace koyo::cli {
namespace {

std::string DateText(const DayRecord& d) { return IsoDate(d.year, d.month, d.day); }

// "(日)" .. "(土)", or the placeholder "----", as the entry list shows it.
std::string WeekdayParen(std::uint8_t weekday) {
    return Cp932ToUtf8(GetWeekdayKanjiParen(weekday));
}

std::string WeekdayKanji(std::uint8_t weekday) { return Cp932ToUtf8(GetWeekdayKanji(weekday)); }

} // namespace

void WriteLines(std::string_view text, std::ostream& out) {
    if (text.empty())
        return;
    std::string lines = WithLfLineEnds(text);
    out << lines;
    // A text that is not empty stays so after the conversion, since each CR or CR LF still leaves
    // an LF; back() therefore has a character to look at.
    if (lines.back() != '\n')
        out << '\n';
}

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
    if (name == "json")
        return ExportFormat::Json;
    if (name == "markdown")
        return ExportFormat::Markdown;
    if (name == "text")
        return ExportFormat::Text;
    return std::nullopt;
}

std::string JsonString(std::string_view utf8) {
    static constexpr CharEscape kJsonEscapes[] = {
        {'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
        {'\n', "\\n"}, {'\r', "\\r"},   {'\t', "\\t"},
    };
    return '"' + EscapeChars(utf8, kJsonEscapes, true) + '"';
}

std::string WithLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // The LF of a pair is stepped over, so "a\r\nb\rc" becomes "a\nb\nc" and not a text
            // with an extra blank line.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

DayStream::DayStream(ExportFormat format, std::ostream& out) : m_format(format), m_out(out) {
    if (m_format == ExportFormat::Json)
        m_out << '[';
}

void DayStream::Add(const DayRecord& d) {
    switch (m_format) {
    case ExportFormat::Json:
        // The comma goes before a day, not after it, because Add cannot know whether another one
        // follows. The small numbers are widened to unsigned, as a stream would print a
        // std::uint8_t as a character.
        m_out << (m_count == 0 ? "\n" : ",\n") << "  {\"year\": " << d.year
              << ", \"month\": " << unsigned{d.month} << ", \"day\": " << unsigned{d.day}
              << ", \"weekday\": "
              << (d.weekday == 0 ? std::string("null") : JsonString(WeekdayKanji(d.weekday)))
              << ", \"weather\": " << unsigned{d.weather} << ", \"feeling\": "
              << unsigned{d.feeling} << ", \"text\": " << JsonString(d.text) << '}';
        break;
    case ExportFormat::Markdown:
        // m_shownYear is 0 until the first heading. A heading comes whenever the year differs from
        // the day before, so days out of date order would repeat headings.
        if (d.year != m_shownYear) {
            m_out << (m_shownYear == 0 ? "" : "\n") << "# " << d.year << "\n";
            m_shownYear = d.year;
        }
        m_out << "\n## " << DateText(d) << ' ' << WeekdayParen(d.weekday) << "\n";
        if (d.weather != 0 || d.feeling != 0)
            m_out << "\n*weather " << unsigned{d.weather} << ", feeling " << unsigned{d.feeling}
                  << "*\n";
        if (!d.text.empty()) {
            m_out << '\n';
            WriteLines(d.text, m_out);
        }
        break;
    case ExportFormat::Text:
        m_out << (m_count == 0 ? "" : "\n") << DateText(d) << ' ' << WeekdayParen(d.weekday)
              << " weather " << unsigned{d.weather} << " feeling " << unsigned{d.feeling} << '\n';
        WriteLines(d.text, m_out);
        break;
    }
    ++m_count;
}

void DayStream::Finish() {
    // Without any day the output is "[]"; otherwise the bracket gets its own line after the last
    // object.
    if (m_format == ExportFormat::Json)
        m_out << (m_count == 0 ? "]\n" : "\n]\n");
}

void WriteDays(ExportFormat format, const std::vector<DayRecord>& days, std::ostream& out) {
    DayStream stream(format, out);
    for (const DayRecord& d : days)
        stream.Add(d);
    stream.Finish();
}

void WriteJson(const std::vector<DayRecord>& days, std::ostream& out) {
    WriteDays(ExportFormat::Json, days, out);
}

void WriteMarkdown(const std::vector<DayRecord>& days, std::ostream& out) {
    WriteDays(ExportFormat::Markdown, days, out);
}

void WriteText(const std::vector<DayRecord>& days, std::ostream& out) {
    WriteDays(ExportFormat::Text, days, out);
}

} // namespace koyo::cli
