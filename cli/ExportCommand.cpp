#include "cli/ExportCommand.h"

#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/ExportFormats.h"

#include <ostream>

namespace koyo::cli {
namespace {

// Every day with a head block, also those holding only marks, in date order;
// nullopt after a read failure.
std::optional<std::vector<DayRecord>> WrittenDays(CDiaryFile& store) {
    std::vector<DayRecord> days;
    // The day before slot 0 of the year 1: every year the index can hold follows.
    std::uint16_t year = 0;
    DaySlot slot = kLastSlot;
    while (store.NextWrittenDay(year, slot)) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        auto record = ReadDay(store, year, month, day);
        if (!record)
            return std::nullopt;
        days.push_back(std::move(*record));
    }
    return days;
}

} // namespace

int ExportCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out,
                  std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"format"}, parsed) || parsed.positional.size() != 1)
        return UsageError(err);
    const std::string* name = parsed.Option("format");
    const auto format = name ? ExportFormatNamed(*name) : std::nullopt;
    if (!format)
        return UsageError(err);
    auto store = OpenDiary(parsed.positional[0], true, err);
    if (!store)
        return kExitFailure;
    const auto days = WrittenDays(*store);
    if (!days)
        return kExitFailure;
    WriteDays(*format, *days, out);
    return FinishOutput(out, err);
}

} // namespace koyo::cli
