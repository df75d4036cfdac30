/*
 * Reads JSON into day records and a list of refused days, from either an array of day objects or
 * an object with an "entries" array. ReadJsonDays chooses by the kind of the top value. The
 * helpers share one JsonReader and its position, so a value they reject must still be read over. A
 * bad day or entry goes into the refused list and reading goes on; a broken file sets the error
 * and empties both lists. Array days keep the file's order, while entries are first gathered by
 * date and then joined into one record per day.
 */
#include "cli/JsonDays.h"

#include "cli/CliArgs.h"
#include "cli/ExportFormats.h"
#include "calendar/Calendar.h"
#include "store/DiaryEntry.h"
#include "text/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace koyo::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using DateKey = std::tuple<std::uint16_t, std::uint8_t, std::uint8_t>;

// Only for a date DateProblem has found no fault with.
DateKey KeyOf(long long year, long long month, long long day) {
    return {static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day)};
}

// Keeps the first reason a day has, which is the one nearest its start.
void Note(std::string& problem, std::string reason) {
    if (problem.empty())
        problem = std::move(reason);
}

// A member's name for a message: as JSON writes it, so that no control
// character reaches the terminal, and cut short when it is long.
std::string Quoted(std::string_view name) {
    constexpr std::size_t kShown = 40;
    if (name.size() <= kShown)
        return JsonString(name);
    std::size_t cut = kShown;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. With a three-byte character at bytes
    // 39 to 41, the cut moves from 40 back to 39 and leaves the whole character out.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut; // not inside a character
    return JsonString(name.substr(0, cut)) + "...";
}

std::optional<long long> WholeNumber(std::string_view token) {
    long long value = 0;
    // from_chars stops at the first character it cannot use, so "1.0" and "1e3" end early and fail
    // the test on the end pointer.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size())
        return std::nullopt; // a fraction, an exponent or out of range
    return value;
}

// Why a date cannot go into the diary; empty when it can.
std::string DateProblem(long long year, long long month, long long day) {
    if (year < kEntryFirstYear || year > kEntryLastYear)
        return "the year lies outside " + std::to_string(kEntryFirstYear) + ".." +
               std::to_string(kEntryLastYear) + ", the years a diary holds";
    // The month is checked before it serves as an index into MonthLengths. The limit on the day
    // depends on the month alone, not on the year.
    if (month < 1 || month > 12 || day < 1 || day > MonthLengths[month - 1])
        return "there is no such date";
    return {};
}

// The date as given, also when it is none: "2021-03-04", "-1-0-40".
std::string DayLabel(long long year, long long month, long long day) {
    // IsoDate takes unsigned values, so a negative or overlong part has to be written by the plain
    // form below.
    if (year >= 0 && year <= 9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99)
        return IsoDate(static_cast<unsigned>(year), static_cast<unsigned>(month),
                       static_cast<unsigned>(day));
    return std::to_string(year) + '-' + std::to_string(month) + '-' + std::to_string(day);
}

// The value of a member of a kind the caller wants; a value of another kind
// is read over and noted as the day's problem.
std::optional<long long> WholeMember(JsonReader& reader, std::string_view name,
                                     std::string& problem) {
    const auto kind = reader.Peek();
    if (kind == JsonKind::Number) {
        if (auto token = reader.Number())
            if (auto value = WholeNumber(*token))
                return value;
    } else {
        reader.Skip();
    }
    // Reached for a value of another kind and for a number that is not whole. A reader that failed
    // also ends here, but the callers then drop the day with its note.
    Note(problem, Quoted(name) + " is not a whole number");
    return std::nullopt;
}

std::optional<std::string> StringMember(JsonReader& reader, std::string_view name,
                                        std::string& problem) {
    if (reader.Peek() == JsonKind::String)
        return reader.String();
    reader.Skip();
    Note(problem, Quoted(name) + " is not a string");
    return std::nullopt;
}

// An array element or member value that is not an object is read over.
bool BeginEntry(JsonReader& reader, std::vector<RefusedDay>& refused, std::string& place) {
    const auto kind = reader.Peek();
    // The place is taken before the value is consumed, since the reader has moved on afterwards.
    place = "the entry at " + reader.ValuePlace();
    if (kind == JsonKind::Object)
        return reader.BeginObject();
    // When even the skipping fails, nothing is recorded: the reader's own error then stands for
    // the whole file.
    if (reader.Skip())
        refused.push_back({place, "it is not an object"});
    return false;
}

// --- the array that koyo-cli export writes ----------------------------------

struct ExportDay {
    // A date part that is absent must be told from a 0, hence the optionals; an absent mark simply
    // counts as 0. All numbers stay wide until their range is checked, so that a value such as 257
    // cannot shrink into a valid one.
    std::optional<long long> year, month, day;
    long long weather = 0, feeling = 0;
    std::string text;
    std::string problem;
};

void ReadExportMember(JsonReader& reader, const std::string& name, ExportDay& d) {
    if (name == "year")
        d.year = WholeMember(reader, name, d.problem);
    else if (name == "month")
        d.month = WholeMember(reader, name, d.problem);
    else if (name == "day")
        d.day = WholeMember(reader, name, d.problem);
    else if (name == "weather")
        d.weather = WholeMember(reader, name, d.problem).value_or(0);
    else if (name == "feeling")
        d.feeling = WholeMember(reader, name, d.problem).value_or(0);
    else if (name == "text")
        d.text = StringMember(reader, name, d.problem).value_or(std::string());
    else if (name == "weekday") {
        // Written for people; the diary has the weekday from the date.
        if (reader.Peek() == JsonKind::Null)
            reader.Null();
        else
            StringMember(reader, name, d.problem);
    } else {
        // An unknown member refuses the day, so nothing in it is lost unnoticed. The value must
        // still be consumed for NextKey to find the next member.
        reader.Skip();
        Note(d.problem, "it has a member " + Quoted(name) + " that a day does not have");
    }
}

void ReadExportDay(JsonReader& reader, JsonDays& out, std::set<DateKey>& seen) {
    std::string place;
    if (!BeginEntry(reader, out.refused, place))
        return;
    ExportDay d;
    std::set<std::string> names;
    while (auto name = reader.NextKey()) {
        // The repeated value is read over and the first one kept, but the note still refuses the
        // day.
        if (!names.insert(*name).second) {
            reader.Skip();
            Note(d.problem, "it has the member " + Quoted(*name) + " twice");
            continue;
        }
        ReadExportMember(reader, *name, d);
    }
    if (reader.Failed())
        return;
    const bool dated = d.year && d.month && d.day;
    // A refusal names the date whenever all three numbers were read, even if no such date exists,
    // and otherwise the place in the file.
    const std::string day = dated ? DayLabel(*d.year, *d.month, *d.day) : place;
    if (!dated)
        Note(d.problem, "it needs a whole number for each of year, month and day");
    else
        Note(d.problem, DateProblem(*d.year, *d.month, *d.day));
    if (d.weather < 0 || d.weather > kMarkCount || d.feeling < 0 || d.feeling > kMarkCount)
        Note(d.problem, "a mark lies outside 0.." + std::to_string(kMarkCount));
    // Only a day without fault claims its date. If a faulty 2021-03-04 comes first, a good one
    // later in the file is still imported.
    if (d.problem.empty()) {
        if (!seen.insert(KeyOf(*d.year, *d.month, *d.day)).second)
            d.problem = "the file gives this day twice; the first one is imported";
    }
    if (!d.problem.empty()) {
        out.refused.push_back({day, d.problem});
        return;
    }
    // Reached only with an empty problem, so the three date parts are present and both they and
    // the marks have passed their range checks.
    out.days.push_back({static_cast<std::uint16_t>(*d.year), static_cast<std::uint8_t>(*d.month),
                        static_cast<std::uint8_t>(*d.day), 0, static_cast<std::uint8_t>(d.weather),
                        static_cast<std::uint8_t>(d.feeling), std::move(d.text)});
}

void ReadExportArray(JsonReader& reader, JsonDays& out) {
    std::set<DateKey> seen;
    if (!reader.BeginArray())
        return;
    while (reader.NextElement())
        ReadExportDay(reader, out, seen);
}

// --- jrnl's export ---------------------------------------------------------

struct JrnlEntry {
    // Empty when the entry gives no time.
    std::string time;
    std::string text;
};

struct JrnlDate {
    std::vector<JrnlEntry> entries; // in the order of the file
    // One faulty entry sets this for the whole date.
    std::string problem;
};

bool IsDigits(std::string_view text) {
    // True for an empty text as well; the callers fix the length first.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsDateText(std::string_view text) {
    // The length is tested first, which keeps the indexes and substr calls within the text. Only
    // the shape is checked: "2021-13-40" passes here and is refused by DateProblem.
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && IsDigits(text.substr(0, 4)) &&
           IsDigits(text.substr(5, 2)) && IsDigits(text.substr(8, 2));
}

bool IsClockTime(std::string_view text) {
    // Two digits compare as text just as they do as numbers, so "23" is below "24" and "24" is
    // not.
    return text.size() == 5 && text[2] == ':' && IsDigits(text.substr(0, 2)) &&
           IsDigits(text.substr(3, 2)) && text.substr(0, 2) < "24" && text.substr(3, 2) < "60";
}

std::string EntryText(const std::string& title, const std::string& body) {
    std::string text = title;
    if (!body.empty())
        text += '\n' + body;
    // Line ends at the end are dropped so that JoinedDay alone decides the gap between entries:
    // title "A" and body "B\n" give "A\nB".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

void ReadJrnlEntry(JsonReader& reader, std::map<DateKey, JrnlDate>& dates,
                   std::vector<RefusedDay>& refused) {
    std::string place;
    if (!BeginEntry(reader, refused, place))
        return;
    std::optional<std::string> date, time, title, body;
    std::string problem;
    std::set<std::string> names;
    while (auto name = reader.NextKey()) {
        std::optional<std::string>* target = *name == "date"    ? &date
                                             : *name == "time"  ? &time
                                             : *name == "title" ? &title
                                             : *name == "body"  ? &body
                                                                : nullptr;
        if (!target) {
            reader.Skip(); // tags, starred and what else jrnl keeps beside the text
        } else if (!names.insert(*name).second) {
            // Only the four members that are used are tracked; repeats of others are skipped
            // without a note.
            reader.Skip();
            Note(problem, "the entry has the member " + Quoted(*name) + " twice");
        } else {
            *target = StringMember(reader, *name, problem);
        }
    }
    if (reader.Failed())
        return;
    if (!date) {
        // A date that was there but not a string has already left its own reason, which Note
        // keeps.
        Note(problem, "the entry has no date");
        refused.push_back({place, problem});
        return;
    }
    if (!IsDateText(*date)) {
        refused.push_back({place, "its date is not written YYYY-MM-DD"});
        return;
    }
    // IsDateText has made sure of two or four digits, so WholeNumber has a value each time and can
    // be dereferenced.
    const long long year = *WholeNumber(date->substr(0, 4));
    const long long month = *WholeNumber(date->substr(5, 2));
    const long long dayOfMonth = *WholeNumber(date->substr(8, 2));
    if (std::string why = DateProblem(year, month, dayOfMonth); !why.empty()) {
        refused.push_back({*date, why});
        return;
    }
    if (time && !IsClockTime(*time))
        Note(problem, "an entry's time is not written HH:MM");
    // The date gets its record even when the entry is faulty, because the problem must reach the
    // other entries of that day, whether they come before or after it.
    JrnlDate& day = dates[KeyOf(year, month, dayOfMonth)];
    Note(day.problem, problem);
    day.entries.push_back({time.value_or(""), EntryText(title.value_or(""), body.value_or(""))});
}

DayRecord JoinedDay(const DateKey& key, JrnlDate& date) {
    // HH:MM sorts as text in the order of the clock, and an entry without a time comes first. The
    // sort is stable, so entries of the same minute stay in file order.
    std::stable_sort(date.entries.begin(), date.entries.end(),
                     [](const JrnlEntry& a, const JrnlEntry& b) { return a.time < b.time; });
    DayRecord day{std::get<0>(key), std::get<1>(key), std::get<2>(key), 0, 0, 0, {}};
    for (const JrnlEntry& entry : date.entries) {
        if (entry.text.empty())
            continue;
        // Testing the joined text, not the entry's position, avoids a gap at the start: "", "A"
        // and "B" give "A\n\nB".
        if (!day.text.empty())
            day.text += "\n\n";
        day.text += entry.text;
    }
    return day;
}

void ReadJrnlExport(JsonReader& reader, JsonDays& out) {
    // Remembered before the object is opened, so that the message about missing entries points at
    // its start.
    const std::string place = reader.ValuePlace();
    std::map<DateKey, JrnlDate> dates;
    bool entries = false;
    if (!reader.BeginObject())
        return;
    while (auto name = reader.NextKey()) {
        if (*name != "entries") {
            reader.Skip(); // the tags and their counts
            continue;
        }
        if (entries || reader.Peek() != JsonKind::Array) {
            // The reader is left in the middle of the file here; ReadJsonDays sees the error and
            // does not go on to Finish.
            out.error = reader.ValuePlace() + ": " + Quoted("entries") +
                        (entries ? " is given twice" : " is not an array");
            return;
        }
        entries = true;
        reader.BeginArray();
        while (reader.NextElement())
            ReadJrnlEntry(reader, dates, out.refused);
    }
    // An empty array of entries is accepted and gives no days. A reader that failed is left to
    // ReadJsonDays, which fetches its message.
    if (!reader.Failed() && !entries) {
        out.error = place + ": an object without " + Quoted("entries") + " is no jrnl export";
        return;
    }
    // The map runs in date order whatever the order in the file. A day is taken whole or not at
    // all, so a diary never gets part of its entries.
    for (auto& [key, date] : dates) {
        if (date.problem.empty())
            out.days.push_back(JoinedDay(key, date));
        else
            out.refused.push_back({IsoDate(std::get<0>(key), std::get<1>(key), std::get<2>(key)),
                                   date.problem + ", so none of the day's entries is imported"});
    }
}

} // namespace

JsonDays ReadJsonDays(std::string_view json) {
    JsonReader reader(json);
    JsonDays out;
    // An empty result matches none of the branches; the message then comes from the reader through
    // Finish and Error.
    const auto top = reader.Peek();
    if (top == JsonKind::Array)
        ReadExportArray(reader, out);
    else if (top == JsonKind::Object)
        ReadJrnlExport(reader, out);
    else if (top)
        out.error = reader.ValuePlace() + ": the file holds neither an array of days nor a jrnl export";
    // Finish is asked only when no error is set, so an earlier and more exact message is not
    // overwritten.
    if (out.error.empty() && !reader.Finish())
        out.error = reader.Error();
    // An error concerns the whole file, so days already collected are dropped and the caller gets
    // either an error or lists, not both.
    if (!out.error.empty()) {
        out.days.clear();
        out.refused.clear();
    }
    return out;
}

bool LooksLikeJson(std::string_view head) {
    if (head.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        head.remove_prefix(kByteOrderMark.size());
    // Only the first character after the white space counts. A head that is empty or all white
    // space is not JSON; whether the rest is well formed is for ReadJsonDays to find out.
    const std::size_t start = head.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && (head[start] == '[' || head[start] == '{');
}

} // namespace koyo::cli
