#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace koyo {

// The reversible scramble of the old text diaries: the password line of a
// version-1.1 diary and, in diaries with the line key, every text line. It
// hides a text from a glance and nothing more, so it is used only to read
// those files (and to make test files of that form); a container keeps a
// one-way hash of its password instead (PasswordField).
//
// Every byte becomes one printable character, or two, and carriage returns
// and line feeds pass unchanged, so a scrambled line stays one line. The
// output never starts with "." and so never reads as a date or entry line.

// The system's 8-character key string, used for the password line.
inline constexpr std::string_view kPasswordLineKey = "kY0.h4Zq";
// The longest key string: the key is mixed with as many bytes of the file
// format's 20-byte constant.
inline constexpr std::size_t kMaxScrambleKey = 20;

// Scrambles text (no NUL bytes) with a key string of 1 to 20 bytes.
std::string ScramblePassword(std::string_view text, std::string_view key);
// The text back; nullopt for input that no scramble produces (a character
// outside the tables, a lead character at the end) or a key of the wrong size.
std::optional<std::string> UnscramblePassword(std::string_view text, std::string_view key);

} // namespace koyo
