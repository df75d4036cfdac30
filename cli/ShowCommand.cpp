#include "cli/ShowCommand.h"

#include "calendar/Calendar.h"
#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/PasswordInput.h"
#include "cli/ExportFormats.h"

#include <ostream>

namespace koyo::cli {
namespace {

// The page shows the date in its year and in the two years before.
constexpr int kPageYears = 3;

} // namespace

int ShowCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"password-file"}, parsed) || parsed.positional.size() != 2)
        return UsageError(err);
    const auto date = ParseDate(parsed.positional[1]);
    if (!date)
        return kExitFailure;
    PasswordInput passwords(in, false, parsed.Option("password-file"), err);
    auto store = OpenDiary(parsed.positional[0], true, err, passwords);
    if (!store)
        return kExitFailure;
    std::vector<DayRecord> page;
    for (int back = 0; back < kPageYears; ++back) {
        const auto year = static_cast<std::uint16_t>(date->year - back);
        // A date the year lacks (29 February, a year before 1900) shows as the
        // page shows it: the placeholder weekday, no marks, no text.
        if (GetWeekday(year, date->month, date->day) == 0) {
            page.push_back({year, date->month, date->day, 0, 0, 0, {}});
            continue;
        }
        auto day = ReadDay(*store, year, date->month, date->day);
        if (!day)
            return kExitFailure;
        page.push_back(std::move(*day));
    }
    WriteText(page, out);
    return FinishOutput(out, err);
}

} // namespace koyo::cli
