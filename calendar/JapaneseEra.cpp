#include "calendar/JapaneseEra.h"

#include "text/Cp932.h"

#include <iterator>

namespace koyo {
namespace {

// The first day of each era in the Gregorian calendar. 明治 counts from the
// proclamation of 1868-10-23 (it was then dated back to the start of that year
// of the old calendar, which the diary's Gregorian dates cannot show).
struct EraStart {
    const char* name; // UTF-8
    int year, month, day;
};

constexpr EraStart kEras[] = {
    {"明治", 1868, 10, 23}, {"大正", 1912, 7, 30}, {"昭和", 1926, 12, 25},
    {"平成", 1989, 1, 8},   {"令和", 2019, 5, 1},
};

constexpr long Key(int year, int month, int day) { return year * 10000L + month * 100L + day; }

} // namespace

std::optional<EraYear> JapaneseEraOf(int year, int month, int day) {
    const long date = Key(year, month, day);
    for (int i = static_cast<int>(std::size(kEras)) - 1; i >= 0; --i) {
        const EraStart& start = kEras[i];
        if (date >= Key(start.year, start.month, start.day))
            return EraYear{i, year - start.year + 1};
    }
    return std::nullopt;
}

std::string EraYearText(const EraYear& era) {
    const std::string number = era.year == 1 ? "元" : std::to_string(era.year);
    return Utf8ToCp932(std::string(kEras[era.era].name) + number + "年");
}

} // namespace koyo
