#pragma once

// Japan's days off under the Act on National Holidays (国民の祝日に関する法律) as amended
// up to 2026, with the special acts that added one-off holidays or moved holidays. It covers
// 1948-07-20, the day the act came into force, to 2099-12-31; dates outside give nothing.
// Names are UTF-8.
//
// One-off holidays carry the name of the ceremony the special act made a holiday:
// "皇太子明仁親王の結婚の儀" (1959-04-10), "昭和天皇の大喪の礼" (1989-02-24),
// "即位礼正殿の儀" (1990-11-12 and 2019-10-22), "皇太子徳仁親王の結婚の儀" (1993-06-09)
// and "天皇の即位の日" (2019-05-01). The 2019 act counts its days as national holidays, so
// they make citizens' holidays like any other (2019-04-30, 2019-05-02). The earlier acts only
// made their days off; none of those days is a Sunday or next to another holiday, so counting
// them as national holidays too changes nothing.

#include <optional>
#include <string>
#include <vector>

namespace koyo::law {

inline constexpr int kFirstLawYear = 1948;
inline constexpr int kLastLawYear = 2099;

enum class Kind {
    Statutory,  // 国民の祝日, including the equinox days and the one-off holidays
    Substitute, // 振替休日
    Citizens,   // 国民の休日
};

struct Holiday {
    int year, month, day;
    std::string name;
    Kind kind;

    bool operator==(const Holiday&) const = default;
};

// Every day off of the year in date order; empty outside 1948..2099. The list of 1948
// starts at 1948-07-20.
std::vector<Holiday> HolidaysOfYear(int year);

// The name of the day off on that date, or nothing.
std::optional<std::string> HolidayName(int year, int month, int day);

// Day of March of the vernal equinox day and day of September of the autumnal equinox day
// (春分の日, 秋分の日) by the standard approximation, for 1948..2099; 0 outside.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

} // namespace koyo::law
