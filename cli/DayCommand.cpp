/*
 * Looks up one day in two files of the same kind and prints the two texts under their headings.
 * Each file is either named by an option or taken from the application folder, and the two
 * defaults differ when missing: no encyclopedia is a failure, no anniversary file is an empty
 * note. Both texts are read before anything is printed, so a failure leaves the output empty.
 */
#include "cli/DayCommand.h"

#include "cli/CliArgs.h"
#include "cli/ExportFormats.h"
#include "file/File.h"
#include "framework/Messages.h"
#include "options/ApplicationFolder.h"
#include "store/CAnnivFiles.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "store/StoreError.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace koyo::cli {
namespace {

// The text of the day in the file, or nullopt when the file cannot be read
// (reported).
std::optional<std::string> DayTextOf(const std::string& path, const DiaryDate& day) {
    CDiaryFile store(KIND_ANNIV);
    const bool opened = store.Open(path, true);
    ReportErrorsOf(store);
    if (!opened)
        return std::nullopt;
    const std::optional<std::string> text = ReadAnnivText(store, day.month, day.day);
    ReportErrorsOf(store);
    return Cp932ToUtf8(text.value_or(std::string()));
}

} // namespace

int DayCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out,
               std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"encyclopedia", "anniversaries"}, parsed) ||
        parsed.positional.size() != 1)
        return UsageError(err);
    const auto day = ParseMonthDay(parsed.positional[0]);
    if (!day)
        return kExitFailure;
    const std::string* encyclopediaOption = parsed.Option("encyclopedia");
    const std::string* anniversariesOption = parsed.Option("anniversaries");
    // The folder is resolved only when at least one default is needed; with both files named, the
    // empty path is never joined to a name.
    const std::filesystem::path folder = encyclopediaOption && anniversariesOption
                                             ? std::filesystem::path()
                                             : std::filesystem::path(ResolveApplicationFolder());
    const std::string encyclopediaPath =
        encyclopediaOption ? *encyclopediaOption : (folder / kEncyclopediaFileName).string();
    const std::string anniversariesPath =
        anniversariesOption ? *anniversariesOption : (folder / kAnnivFileName).string();

    // Only the default path is tested here. A named file that is missing goes on to DayTextOf,
    // whose open reports it.
    if (!encyclopediaOption && !FileExists(encyclopediaPath)) {
        ShowMessage(ids::EncyclopediaMissing, encyclopediaPath);
        return kExitFailure;
    }
    const std::optional<std::string> encyclopedia = DayTextOf(encyclopediaPath, *day);
    if (!encyclopedia)
        return kExitFailure;
    // Until the program has run once, the application folder has no notes.
    std::optional<std::string> note = std::string();
    // A named file is opened even if it does not exist, so a mistyped name fails instead of
    // passing for an empty note.
    if (anniversariesOption || FileExists(anniversariesPath))
        note = DayTextOf(anniversariesPath, *day);
    if (!note)
        return kExitFailure;

    // The conversion to unsigned makes the stream print digits; a std::uint8_t would come out as a
    // character.
    out << unsigned{day->month} << "月" << unsigned{day->day} << "日\n[今日はどんな日]\n";
    WriteLines(*encyclopedia, out);
    out << "[記念日]\n";
    WriteLines(*note, out);
    return FinishOutput(out, err);
}

} // namespace koyo::cli
