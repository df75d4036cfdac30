/*
 * Lists the holidays of one year by asking the option lists about each date in turn.
 * HolidaysCommand checks the command line, then the year, then reads the options file, and prints
 * only when all three have succeeded. Names are held in code page 932 and converted to UTF-8 on
 * the way out.
 */
#include "cli/HolidaysCommand.h"

#include "calendar/Calendar.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"
#include "options/ApplicationFolder.h"
#include "options/OptionFile.h"
#include "options/RecordText.h"
#include "text/Cp932.h"

#include <filesystem>
#include <optional>

namespace koyo {
namespace {

struct Arguments {
    std::string year;
    std::string optionsFile;
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An "--options" without a word after it, or a second one after a file was given, falls
        // through to the refusal below, as does a second year.
        if (args[i] == "--options" && i + 1 < args.size() && parsed.optionsFile.empty())
            parsed.optionsFile = args[++i];
        else if (parsed.year.empty() && !args[i].empty() && args[i] != "--options")
            parsed.year = args[i];
        else
            return std::nullopt;
    }
    if (parsed.year.empty())
        return std::nullopt;
    return parsed;
}

std::optional<std::uint16_t> ParseYear(const std::string& text) {
    std::int32_t year = 0;
    // The length consumed must be the whole word, so "2021x" is refused and not read as 2021.
    if (ParseLeadingInt(text, year) != text.size() || year < kFirstYear || year > kLastYear)
        return std::nullopt;
    return static_cast<std::uint16_t>(year);
}

void PrintHolidays(const OptionLists& lists, std::uint16_t year, std::ostream& out) {
    for (std::uint8_t month = 1; month <= 12; ++month) {
        for (std::uint8_t day = 1; day <= MonthLengths[month - 1]; ++day) {
            std::string name;
            // MonthLengths knows only the month, so IsValidDate decides whether the date exists in
            // this year before its name is looked up.
            if (IsValidDate(year, month, day) && lists.GetHolidayName(year, month, day, name))
                out << FormatText("%04d-%02d-%02d ", year, month, day) << Cp932ToUtf8(name) << '\n';
        }
    }
}

} // namespace

int HolidaysCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto parsed = ParseArguments(args);
    if (!parsed) {
        err << "usage: koyo-cli holidays YEAR [--options FILE]\n";
        return 2;
    }
    const auto year = ParseYear(parsed->year);
    if (!year) {
        err << FormatString(ids::ParseIntRange, std::to_string(kFirstYear),
                            std::to_string(kLastYear))
            << '\n';
        return 1;
    }
    const std::string path =
        !parsed->optionsFile.empty()
            ? parsed->optionsFile
            : (std::filesystem::path(ResolveApplicationFolder()) / kSampleFileName).string();
    // The lists are filled before the first line is printed, so a failed read leaves no partial
    // output.
    OptionLists lists;
    if (!ReadOptionFile(path, lists))
        return 1;
    PrintHolidays(lists, *year, out);
    return 0;
}

} // namespace koyo
