#pragma once

#include "cli/DayRecord.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace koyo::cli {

class PasswordInput;

// The settings do not reach the command line; the previous version is kept as
// with the program's first-start setting IsSaveOld = 1.
inline constexpr bool kKeepPreviousVersion = true;

// The marks a command sets; one not given stays as the day has it.
struct GivenMarks {
    std::optional<std::uint8_t> weather;
    std::optional<std::uint8_t> feeling;
};

// Opens a diary as the program does; a protected diary only after its
// password is given (three tries). nullptr after the message.
std::unique_ptr<CDiaryFile> OpenDiary(const std::string& path, bool readOnly, std::ostream& err,
                                      PasswordInput& passwords);

// The day of the store as a record, with its marks and text; nullopt after a
// read failure or for a damaged day (reported).
std::optional<DayRecord> ReadDay(CDiaryFile& store, std::uint16_t year, std::uint8_t month,
                                 std::uint8_t day);
// The same, handing what went wrong to the caller instead of reporting it.
std::optional<DayRecord> ReadDay(CDiaryFile& store, std::uint16_t year, std::uint8_t month,
                                 std::uint8_t day, StoreErrors& errors);

// Puts the given marks and the text (CP932, CR LF) into the working copy;
// false after a reported failure.
bool WriteDay(CDiaryFile& store, CDiaryEntry& entry, const GivenMarks& marks,
              std::string_view text);

// UTF-8 text with LF, CR LF or CR line ends as the diary holds it: CP932 with
// CR LF. nullopt when the input is not UTF-8, so that nothing is replaced
// silently by U+FFFD.
std::optional<std::string> DiaryTextFromUtf8(std::string_view utf8);

} // namespace koyo::cli
