#include "cli/ExportCommand.h"

#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/ExportFormats.h"

#include <ostream>

namespace koyo::cli {
namespace {

// Every day with a head block, also those holding only marks, in date order,
// one by one; false when a day could not be read (reported by the store,
// the other days are written all the same).
bool StreamWrittenDays(CDiaryFile& store, DayStream& stream) {
    bool all = true;
    // The day before slot 0 of the year 1: every year the index can hold follows.
    std::uint16_t year = 0;
    DaySlot slot = kLastSlot;
    while (store.NextWrittenDay(year, slot)) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        if (auto record = ReadDay(store, year, month, day))
            stream.Add(*record);
        else
            all = false;
    }
    return all;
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
    DayStream stream(*format, out);
    const bool all = StreamWrittenDays(*store, stream);
    stream.Finish();
    const int written = FinishOutput(out, err);
    return all ? written : kExitFailure;
}

} // namespace koyo::cli
