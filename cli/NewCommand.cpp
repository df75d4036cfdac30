/*
 * Creates an empty diary in memory and saves it under a path that must still be free. The path is
 * checked before the store is made, and the store's errors are reported whether or not the save
 * went through.
 */
#include "cli/NewCommand.h"

#include "cli/CliArgs.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"

#include <filesystem>
#include <ostream>

namespace koyo::cli {
namespace {

// Also a dangling symbolic link counts: saving would replace the link.
bool NameTaken(const std::string& path) {
    // With an error code a failed lookup does not throw.
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

} // namespace

int NewCommand(const std::vector<std::string>& args, std::istream&, std::ostream&,
               std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {}, parsed) || parsed.positional.size() != 1)
        return UsageError(err);
    const std::string& path = parsed.positional[0];
    if (NameTaken(path)) {
        err << "koyo-cli: " << path << " already exists; new never replaces a file\n";
        return kExitFailure;
    }
    CDiaryFile store(KIND_DIARY);
    // Save is skipped when Create fails.
    const bool made = store.Create() && store.Save(path, false, false);
    ReportErrorsOf(store);
    return made ? kExitOk : kExitFailure;
}

} // namespace koyo::cli
