#pragma once

#include <span>
#include <string>
#include <string_view>

namespace koyo {

// One text of the string table, UTF-8, with "%1" and "%2" for arguments.
struct StringEntry {
    unsigned id;
    std::string_view text;
};

// The application's own texts, sorted by id; the application defines this,
// and its texts come after the framework's.
std::span<const StringEntry> ApplicationStrings();

// The text of a string id, UTF-8; empty when the id is unknown.
std::string_view LoadString(unsigned id);

// The text of a string id with "%1" and "%2" replaced by the arguments.
std::string FormatString(unsigned id, std::string_view arg1 = {}, std::string_view arg2 = {});

// Replaces every "%1" and "%2" in a text by the arguments.
std::string ReplaceArgs(std::string_view text, std::string_view arg1, std::string_view arg2 = {});

} // namespace koyo
