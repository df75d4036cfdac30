#pragma once

#include "calendar/Calendar.h"

#include <cstdint>

namespace koyo {

// One day of one year: its date, whether it may be edited, its marks and
// where its entry starts in the store. A snapshot: the store's write
// operations keep the record they are given up to date, nothing else does.
// The two marks of a day.
enum class MarkKind { Weather, Feeling };

// 0 for the weather, 1 for the feeling: where a kind's things stand in a pair.
constexpr int Index(MarkKind kind) { return kind == MarkKind::Weather ? 0 : 1; }

class CDiaryEntry {
public:
    CDiaryEntry(std::uint16_t year, std::uint8_t month, std::uint8_t day);
    virtual ~CDiaryEntry() = default;

    // Moves the record to another date; the marks and the head block are reset.
    void SetDate(std::uint16_t year, std::uint8_t month, std::uint8_t day);

    std::uint16_t year = 0;
    DaySlot slot = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t weekday = 0; // 1 = Sunday .. 7 = Saturday; 0 = the date does not exist
    bool writable = false;
    std::uint8_t weather = 0; // 0 = none, 1..12
    std::uint8_t feeling = 0; // 0 = none, 1..12
    std::uint16_t headBlock = 0;

    // The day's mark of a kind.
    std::uint8_t Mark(MarkKind kind) const { return kind == MarkKind::Weather ? weather : feeling; }
};

inline constexpr std::uint8_t kMarkCount = 12;
inline constexpr std::size_t kMaxTextLength = 33440;
inline constexpr std::uint16_t kEntryFirstYear = 1900;
inline constexpr std::uint16_t kEntryLastYear = 3099;

} // namespace koyo
