/*
 * Backs up a saved diary in a fixed order of checks, where a failed step ends the command before
 * the next one starts. The diary is opened read-only, the target path is worked out from the
 * settings and the clock, and the folder check gets that path and the file length before anything
 * is copied. The target path is also the one line a successful run prints.
 */
#include "cli/BackupCommand.h"

#include "calendar/Clock.h"
#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/PasswordInput.h"
#include "framework/Messages.h"
#include "store/BackupFolderCheck.h"
#include "store/StoreError.h"

#include <charconv>
#include <ostream>

namespace koyo::cli {
namespace {

// How many dated copies to keep: 1 (one copy under the diary's name) to 99.
std::optional<int> ParseKeep(const std::string* text) {
    if (!text)
        return 1;
    int keep = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), keep);
    // from_chars stops at the first character it cannot use, so the end test is what rejects "5x";
    // "-3" parses and falls to the lower bound.
    if (error != std::errc{} || end != text->data() + text->size() || keep < 1 || keep > 99)
        return std::nullopt;
    return keep;
}

} // namespace

int BackupCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"keep", "password-file"}, parsed) || parsed.positional.size() != 2)
        return UsageError(err);
    const std::optional<int> keep = ParseKeep(parsed.Option("keep"));
    if (!keep) {
        err << "koyo-cli: --keep takes a number from 1 to 99\n";
        return kExitUsage;
    }
    PasswordInput passwords(in, false, parsed.Option("password-file"), err);
    std::unique_ptr<CDiaryFile> store = OpenDiary(parsed.positional[0], true, err, passwords);
    if (!store)
        return kExitFailure;
    BackupSettings settings;
    settings.enabled = true;
    settings.folder = parsed.positional[1];
    settings.generations = *keep;
    const std::string target = BackupTargetPath(settings, store->Path(), Now());
    const BackupFolderProblem problem =
        CheckBackupFolder(settings.folder, store->FileLength(), target);
    if (problem.messageId != 0) {
        ShowMessage(problem.messageId, problem.arg);
        return kExitFailure;
    }
    store->SetBackupSettings(settings);
    const bool copied = store->CopyToBackup();
    // Comes before the result is tested, so errors collected during a copy that succeeded are
    // shown too.
    ReportErrorsOf(*store);
    if (!copied)
        return kExitFailure;
    out << target << '\n';
    return FinishOutput(out, err);
}

} // namespace koyo::cli
