/*
 * Prints the header fields of a diary or anniversary file as "name: value" lines. InfoCommand
 * first probes the file for its kind, because the store object is built for one kind, then opens
 * it read only and hands it to WriteInfo.
 */
#include "cli/InfoCommand.h"

#include "calendar/DateTime.h"
#include "cli/CliArgs.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"

#include <ostream>

namespace koyo::cli {
namespace {

std::string YearOrNone(std::uint16_t year) {
    return year == 0 ? "none" : std::to_string(year);
}

// In the user's locale; a header date of 0.0 means "never".
std::string DateOrNone(double oleDate) {
    const DateTime value = DateTime::FromOleDate(oleDate);
    return value.IsValid() ? value.Format("%c") : "none";
}

void WriteInfo(const CDiaryFile& store, std::uint64_t size, std::ostream& out) {
    const DiaryHeader& h = store.Header();
    // Both sizes are unsigned, so a file no longer than its header is caught first; the
    // subtraction would wrap around otherwise. A last block that is not complete is not counted.
    const std::uint64_t blocks = size > kHeaderSize ? (size - kHeaderSize) / kBlockSize : 0;
    out << "kind: " << (h.kind == KIND_ANNIV ? "anniversary" : "diary") << '\n'
        << "format version: " << (h.formatVersion >> 8) << '.' << (h.formatVersion & 0xFF) << '\n'
        << "password: " << (h.passwordSet != 0 ? "set" : "none") << '\n'
        << "first year: " << YearOrNone(h.firstYear) << '\n'
        << "last year: " << YearOrNone(h.lastYear) << '\n'
        << "blocks: " << blocks << '\n'
        << "size: " << size << " bytes\n"
        << "created: " << DateOrNone(h.created) << '\n'
        << "last save: " << DateOrNone(h.saved) << '\n'
        << "last backup: " << DateOrNone(h.lastBackup) << '\n';
}

} // namespace

int InfoCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out,
                std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {}, parsed) || parsed.positional.size() != 1)
        return UsageError(err);
    const std::string& path = parsed.positional[0];
    // Anniversary files share the container, so their header is shown too.
    const StoreResult<FileProbe> probed = CDiaryFile::ProbeFile(path);
    if (!probed) {
        ReportStoreError(probed.Error());
        return kExitFailure;
    }
    CDiaryFile store(probed->kind);
    const bool opened = store.Open(path, true);
    // Reported before the result is looked at, so messages from an opening that succeeded are
    // shown too.
    ReportErrorsOf(store);
    if (!opened)
        return kExitFailure;
    WriteInfo(store, store.FileLength(), out);
    return FinishOutput(out, err);
}

} // namespace koyo::cli
