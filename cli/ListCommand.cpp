/*
 * Prints one line for each listed day of one year, turning the list text from CP932 into UTF-8.
 * The arguments and the year are checked before the diary is opened, so a bad year never leads to
 * a password prompt.
 */
#include "cli/ListCommand.h"

#include "calendar/Calendar.h"
#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/PasswordInput.h"
#include "features/EntryQueries.h"
#include "framework/FieldTransfer.h"
#include "text/Cp932.h"

#include <ostream>

namespace koyo::cli {

int ListCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"password-file"}, parsed, {"written"}) || parsed.positional.size() != 2)
        return UsageError(err);
    const std::optional<unsigned> year = ParseUnsignedField(parsed.positional[1]);
    if (!year || !CheckIntRange(*year, kFirstYear, kLastYear))
        return kExitFailure;
    PasswordInput passwords(in, false, parsed.Option("password-file"), err);
    auto store = OpenDiary(parsed.positional[0], true, err, passwords);
    if (!store)
        return kExitFailure;
    const YearDaysList written = ListWrittenYears(*store);
    // Stands in when Find gives no entry for the year, so FillDayList still learns which year to
    // list. `days` points into `written`, which must outlive the loop.
    const YearDays none(static_cast<std::uint16_t>(*year));
    const YearDays* days = written.Find(none.year);
    const ListKind kind = parsed.Flag("written") ? ListKind::WrittenDays : ListKind::AllDays;
    for (const DayLine& line : FillDayList(*store, kind, days ? *days : none))
        out << Cp932ToUtf8(line.text) << '\n';
    return FinishOutput(out, err);
}

} // namespace koyo::cli
