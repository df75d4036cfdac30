#include "cli/WriteCommand.h"

#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/PasswordInput.h"
#include "store/StoreError.h"

#include <istream>
#include <optional>
#include <ostream>

namespace koyo::cli {
namespace {

// The most UTF-8 a day's text can come from: a byte order mark, then up to
// three bytes (a half-width kana) for each byte the diary stores. Standard
// input is read no further, so an endless stream cannot fill the memory.
constexpr std::size_t kMaxInput = 3 + 3 * kMaxTextLength;

// False after the message for a bad value; an absent option stays nullopt.
bool ReadMark(const ParsedArgs& parsed, std::string_view name, std::optional<std::uint8_t>& mark) {
    const std::string* value = parsed.Option(name);
    if (value)
        mark = ParseMark(*value);
    return !value || mark.has_value();
}

} // namespace

int WriteCommand(const std::vector<std::string>& args, std::istream& in, std::ostream&,
                 std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"weather", "feeling", "password-file"}, parsed) || parsed.positional.size() != 2)
        return UsageError(err);
    const std::string& path = parsed.positional[0];
    const auto date = ParseDate(parsed.positional[1]);
    GivenMarks marks;
    if (!date || !ReadMark(parsed, "weather", marks.weather) ||
        !ReadMark(parsed, "feeling", marks.feeling))
        return kExitFailure;

    std::string input(kMaxInput + 1, '\0');
    in.read(input.data(), static_cast<std::streamsize>(input.size()));
    input.resize(static_cast<std::size_t>(in.gcount()));
    if (input.size() > kMaxInput) {
        err << "koyo-cli: the text on standard input is longer than a day holds; nothing was "
               "written\n";
        return kExitFailure;
    }
    const auto text = DiaryTextFromUtf8(input);
    if (!text) {
        err << "koyo-cli: the text on standard input is not UTF-8; nothing was written\n";
        return kExitFailure;
    }
    if (text->size() > kMaxTextLength) {
        // The store would cut it; the command line never loses text silently.
        err << "koyo-cli: the text takes " << text->size() << " bytes in the diary, a day holds "
            << kMaxTextLength << "; nothing was written\n";
        return kExitFailure;
    }

    // Standard input carries the text: a password comes from the terminal
    // or the password file.
    PasswordInput passwords(in, true, parsed.Option("password-file"), err);
    auto store = OpenDiary(path, false, err, passwords);
    if (!store)
        return kExitFailure;
    if (text->size() > store->MaxTextLength()) {
        // Sealing an encrypted diary's text takes room of its own.
        err << "koyo-cli: the text takes " << text->size() << " bytes in the diary, a day of this "
            << "encrypted diary holds " << store->MaxTextLength() << "; nothing was written\n";
        return kExitFailure;
    }
    auto entry = store->GetEntry(date->year, date->month, date->day);
    // After a failure the working copy goes with the store; the diary is untouched.
    const bool saved = entry && WriteDay(*store, *entry, marks, *text) &&
                       store->Save(path, kKeepPreviousVersion, false);
    ReportErrorsOf(*store);
    return saved ? kExitOk : kExitFailure;
}

} // namespace koyo::cli
