#include "cli/PasswordCommand.h"

#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/PasswordInput.h"
#include "features/PasswordEntry.h"
#include "store/PasswordField.h"
#include "store/StoreError.h"

#include <ostream>

namespace koyo::cli {
namespace {

// The new password, typed twice alike and of an allowed length; nullopt
// after the message.
std::optional<std::string> AskNewPassword(PasswordInput& passwords, std::ostream& err) {
    std::optional<std::string> first = passwords.Typed("New password: ");
    std::optional<std::string> second = first ? passwords.Typed("New password again: ") : std::nullopt;
    if (!second) {
        err << "koyo-cli: no new password was given; nothing was changed\n";
        return std::nullopt;
    }
    PasswordEntry entry;
    const bool accepted = entry.Submit(*first, *second) == PasswordEntry::Outcome::Accepted;
    WipeSecret(*first);
    WipeSecret(*second);
    if (!accepted)
        return std::nullopt;
    std::string chosen;
    chosen.swap(entry.Password());
    return chosen;
}

// An encrypted diary gets its key wrapped anew (or is decrypted for the lock
// alone); a plain one is encrypted, or locked with the password's hash.
bool Protect(CDiaryFile& store, const std::string& password, bool encrypt) {
    if (store.IsEncrypted())
        return encrypt ? store.ChangeEncryptionPassword(password)
                       : store.Decrypt() && store.SetPassword(1, password);
    if (encrypt)
        return store.Encrypt(password);
    return store.SetPassword(1, password);
}

bool RemoveProtection(CDiaryFile& store) {
    return store.IsEncrypted() ? store.Decrypt() : store.SetPassword(0, {});
}

} // namespace

int PasswordCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"password-file"}, parsed, {"remove", "no-encrypt"}) ||
        parsed.positional.size() != 1)
        return UsageError(err);
    const std::string& path = parsed.positional[0];
    const bool remove = parsed.Flag("remove");
    const bool encrypt = !parsed.Flag("no-encrypt");
    PasswordInput passwords(in, false, parsed.Option("password-file"), err);
    auto store = OpenDiary(path, false, err, passwords);
    if (!store)
        return kExitFailure;
    if (remove && !store->HasPassword()) {
        err << "koyo-cli: " << path << " has no password to remove\n";
        return kExitFailure;
    }
    std::optional<std::string> chosen;
    if (!remove && !(chosen = AskNewPassword(passwords, err)))
        return kExitFailure;
    const bool set = remove ? RemoveProtection(*store) : Protect(*store, *chosen, encrypt);
    if (chosen)
        WipeSecret(*chosen);
    // No previous version is kept: it would hold the diary as it was before
    // this command, without the new password.
    const bool saved = set && store->Save(path, false, false);
    ReportErrorsOf(*store);
    if (!saved)
        return kExitFailure;
    out << path
        << (remove    ? ": the password was removed\n"
            : encrypt ? ": the password was set and the texts are encrypted\n"
                      : ": the password was set\n");
    return FinishOutput(out, err);
}

} // namespace koyo::cli
