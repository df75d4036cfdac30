#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace koyo {

// The second line of a version-1.1 text diary: "FLAG,LINEKEY,PASSWORD"
// scrambled with the system's key string, and its first L - 2 bytes (L the
// line's length with its line feed) in reverse order.
struct PasswordLine {
    int passwordFlag = 0;
    int lineKeyFlag = 0;
    std::string password;
};

// The three values of the line as read (with its line feed, if any);
// nullopt when the line does not give all three.
std::optional<PasswordLine> DecodePasswordLine(std::string_view line);
// The line (with its line feed) that decodes to the values; the password
// must not be empty or hold blanks.
std::string EncodePasswordLine(const PasswordLine& values);

} // namespace koyo
