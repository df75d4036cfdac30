#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace koyo::encyclopedia {

// The encyclopedia's longest text in CP932 bytes: what the ticker shows whole.
inline constexpr std::size_t kMaxTextBytes = 800;

// One day of the source file.
struct DayText {
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::string text; // UTF-8, lines joined with CR LF
    int line = 0;     // of its "== MM-DD" line, for messages
};

// The days of a source text (UTF-8):
//   # a comment line
//   == MM-DD
//   the day's text, one or more lines
// Lines of a block are joined with CR LF; blank lines at its end are dropped.
// Problems of form (text before the first day, a day line that names no
// day) go to `problems` as "line N: ...".
std::vector<DayText> ParseSource(std::string_view source, std::vector<std::string>& problems);

// What keeps the days from being shipped: not every one of the 366 days once
// in calendar order, an empty text, a text longer than kMaxTextBytes in
// CP932, or a character CP932 cannot hold. Empty when there is none.
std::vector<std::string> CheckDays(const std::vector<DayText>& days);

} // namespace koyo::encyclopedia
