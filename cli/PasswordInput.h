#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace koyo::cli {

// Where koyo-cli reads passwords: the terminal without echo, or one per line
// from standard input when that is not a terminal (and does not carry the
// command's text), or the first line of the --password-file. Never the
// command line, where other users and the shell history would see it.
// Every line it hands out is CP932, as the diary compares passwords.
class PasswordInput {
public:
    // Gives the next typed line (UTF-8, without its line end) after showing
    // the prompt, or nullopt when there is none.
    using LineSource = std::function<std::optional<std::string>(std::string_view prompt)>;

    // in: the command's standard input; inCarriesText: it holds the text of
    // `write`, so passwords come from the terminal; passwordFile: the
    // option's value, or nullptr.
    PasswordInput(std::istream& in, bool inCarriesText, const std::string* passwordFile,
                  std::ostream& err);
    // For tests: typed lines from a source, and no password file.
    explicit PasswordInput(LineSource typed) : m_typed(std::move(typed)) {}

    // The diary's current password: the password file's first line (one try
    // only), else a typed line. nullopt when none can be had (reported).
    std::optional<std::string> Current(std::string_view prompt, bool& lastTry);
    // A typed line, for a new password; nullopt when none can be had.
    std::optional<std::string> Typed(std::string_view prompt);

private:
    LineSource m_typed;
    const std::string* m_passwordFile = nullptr;
    std::ostream* m_err = nullptr;
    bool m_fileUsed = false;
};

} // namespace koyo::cli
