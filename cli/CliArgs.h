#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace koyo::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // bad value, file problem, nothing written
inline constexpr int kExitUsage = 2;   // the command line itself is wrong

struct DiaryDate {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
};

// A command's words: the plain ones in order and the "--name value" options.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;
    std::set<std::string, std::less<>> flags;

    const std::string* Option(std::string_view name) const;
    bool Flag(std::string_view name) const { return flags.contains(name); }
};

// Splits the words after the command. Options are "--name value" or
// "--name=value", flags a plain "--name"; "--" ends the options, so a file
// name may start with "-". False for an option not in `known` or one
// without a value, and for a flag not in `knownFlags`.
bool SplitArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> known,
               ParsedArgs& parsed, std::initializer_list<std::string_view> knownFlags = {});

// A date "YYYY-MM-DD" (month and day may have one digit) that exists and lies
// in 1900-01-01..3000-12-31. Otherwise message 61738 names the text as given.
std::optional<DiaryDate> ParseDate(std::string_view text);
// The date as "YYYY-MM-DD", the form ParseDate reads.
std::string IsoDate(unsigned year, unsigned month, unsigned day);

// A month and day "MM-DD" (either may have one digit) of the year of 366
// days, 29 February included. Otherwise message 61738 names the text as given.
std::optional<DiaryDate> ParseMonthDay(std::string_view text);

// A weather or feeling mark 0..12. Otherwise message 61714 gives the range.
std::optional<std::uint8_t> ParseMark(std::string_view text);

void PrintUsage(std::ostream& out);
// Prints the usage text for a wrong command line and gives kExitUsage.
int UsageError(std::ostream& err);

// The result of a command that printed to `out`: a failed write (a full disk,
// a closed pipe) must not pass for success.
int FinishOutput(std::ostream& out, std::ostream& err);

} // namespace koyo::cli
