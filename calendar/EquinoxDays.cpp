#include "calendar/EquinoxDays.h"

namespace koyo {
namespace {

struct Period {
    int lastYear;
    double march;
    double september;
    int qBase; // q = (year - qBase) / 4, truncated toward zero
};

// The equinox approximation in three periods; each value is the day of the
// month at which the equinox falls, its integer part the equinox day.
constexpr Period kPeriods[] = {
    {1979, 20.8357, 23.2588, 1983},
    {2099, 20.8431, 23.2488, 1980},
    {2150, 20.8510, 24.2488, 1980},
};

constexpr std::uint16_t EntryOf(int year) {
    for (const Period& p : kPeriods) {
        if (year > p.lastYear)
            continue;
        const int q = (year - p.qBase) / 4;
        const double drift = 0.242194 * (year - 1980) - q;
        const int march = static_cast<int>(p.march + drift);
        const int september = static_cast<int>(p.september + drift);
        return static_cast<std::uint16_t>(march << 8 | september);
    }
    return 0;
}

constexpr auto BuildTable() {
    std::array<std::uint16_t, kEquinoxLastYear - kEquinoxFirstYear + 1> table{};
    for (int year = kEquinoxFirstYear; year <= kEquinoxLastYear; ++year)
        table[year - kEquinoxFirstYear] = EntryOf(year);
    return table;
}

} // namespace

constexpr std::array<std::uint16_t, kEquinoxLastYear - kEquinoxFirstYear + 1> EquinoxDays =
    BuildTable();

std::uint16_t EquinoxEntry(std::uint16_t year) {
    if (year < kEquinoxFirstYear || year > kEquinoxLastYear)
        return 0;
    return EquinoxDays[year - kEquinoxFirstYear];
}

} // namespace koyo
