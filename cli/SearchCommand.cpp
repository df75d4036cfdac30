#include "cli/SearchCommand.h"

#include "calendar/Calendar.h"
#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/PasswordInput.h"
#include "features/EntryQueries.h"
#include "features/SearchKeyCheck.h"
#include "options/RecordText.h"
#include "text/Cp932.h"
#include "store/StoreError.h"

#include <ostream>

namespace koyo::cli {
namespace {

// The line of the text that holds the byte at `at`, without its line end.
std::string_view LineAt(std::string_view text, std::size_t at) {
    const std::size_t before = text.find_last_of("\r\n", at == 0 ? 0 : at - 1);
    const std::size_t start = at == 0 || before == text.npos ? 0 : before + 1;
    const std::size_t end = text.find_first_of("\r\n", at);
    return text.substr(start, end == text.npos ? text.npos : end - start);
}

// One found day: date, weekday and the line of the hit; false after a read
// failure (reported). The search has read this day already and told the
// damage its text shows, so reading the text again for the line tells
// nothing new; a day that no longer reads at all is told.
bool WriteHit(CDiaryFile& store, std::uint16_t year, DaySlot slot, const YearDays::Day& hit,
              std::ostream& out) {
    std::uint8_t month = 0, day = 0;
    GetMonthDay(slot, month, day);
    auto entry = store.GetEntry(year, month, day);
    const std::string text =
        entry ? store.ReadEntryText(entry->headBlock).value_or(std::string()) : std::string();
    const StoreErrors errors = store.TakeErrors();
    if (!entry) {
        ReportStoreErrors(errors);
        return false;
    }
    out << FormatText("%04u-%02u-%02u (%s) ", year, month, day,
                      Cp932ToUtf8(GetWeekdayKanji(GetWeekday(year, month, day))).c_str())
        << Cp932ToUtf8(LineAt(text, hit.hitStart)) << '\n';
    return true;
}

} // namespace

int SearchCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"from", "to", "password-file"}, parsed, {"fold"}) || parsed.positional.size() != 2)
        return UsageError(err);
    const std::optional<std::string> word = DiaryTextFromUtf8(parsed.positional[1]);
    if (!word) {
        err << "koyo-cli: the word is not UTF-8\n";
        return kExitFailure;
    }
    const std::string* from = parsed.Option("from");
    const std::string* to = parsed.Option("to");
    SearchQuery query;
    query.fold = parsed.Flag("fold");
    if (CheckSearchKey(*word, from || to, from ? *from : std::to_string(kFirstYear),
                       to ? *to : std::to_string(kLastYear), query) != SearchKeyFailure::None)
        return kExitFailure;
    PasswordInput passwords(in, false, parsed.Option("password-file"), err);
    auto store = OpenDiary(parsed.positional[0], true, err, passwords);
    if (!store)
        return kExitFailure;
    int count = 0;
    const YearDaysList hits = SearchEntries(*store, query, count);
    for (const auto& [year, days] : hits)
        for (DaySlot slot = 0; slot <= kLastSlot; ++slot)
            if (days->IsPresent(slot) && !WriteHit(*store, year, slot, days->days[slot], out))
                return kExitFailure;
    out << count << "件\n";
    return FinishOutput(out, err);
}

} // namespace koyo::cli
