/*
 * Makes the ticker's texts and finds its target day. BirthdayTickerText joins one sentence for
 * each person whom IsBirthdayComing accepts, LimitTickerText turns a text into a single line of
 * bounded length, and TickerTargetDay resolves today or tomorrow to a real date. Texts are CP932,
 * so cutting must respect two-byte characters.
 */
#include "features/TickerText.h"

#include "text/Cp932.h"

#include <cstdio>
#include <vector>

namespace koyo {
namespace {

const DateTimeSpan kOneDay(1, 0, 0, 0);

// The birthday in a year: 29 February of a common year (or any day the month
// lacks) becomes the 1st of the next month.
DateTime BirthdayIn(int year, const CBirthRec& person) {
    DateTime candidate(year, person.month, person.day);
    if (!candidate.IsValid())
        candidate = DateTime(year, person.month + 1, 1);
    return candidate;
}

} // namespace

// The birthday must lie after the shown day, so one on that very day counts as next year's. Shown
// 30 December 2023, a person born 2 January 1990 gets 2024: 3 days left, age 34. daysLeft and age
// are set only on true.
bool IsBirthdayComing(const CBirthRec& person, const DateTime& shown, int lookAhead,
                      int& daysLeft, int& age) {
    if (!shown.IsValid())
        return false;
    const int year = shown.GetYear();
    DateTime candidate = BirthdayIn(year, person);
    if (!(candidate.IsValid() && candidate > shown))
        candidate = BirthdayIn(year + 1, person);
    if (!(candidate.IsValid() && candidate > shown))
        return false;
    const long days = (candidate - shown).GetDays();
    const int reached = candidate.GetYear() - person.year;
    // Someone born in the candidate's year or later has no age to announce.
    if (days > lookAhead || reached <= 0)
        return false;
    daysLeft = static_cast<int>(days);
    age = reached;
    return true;
}

std::string BirthdayTickerText(const std::vector<std::unique_ptr<CBirthRec>>& births,
                               const DateTime& shown, int lookAhead) {
    static const std::string format = Utf8ToCp932("%sはあと %d 日で %d 歳の誕生日です。 ");
    std::string text;
    for (const auto& person : births) {
        int days = 0, age = 0;
        if (!IsBirthdayComing(*person, shown, lookAhead, days, age))
            continue;
        // The 32 spare bytes hold both numbers, at most 11 characters each, and the closing zero,
        // so the line is not cut and n is its full length.
        std::vector<char> line(person->name.size() + format.size() + 32);
        const int n = std::snprintf(line.data(), line.size(), format.c_str(), person->name.c_str(),
                                    days, age);
        text.append(line.data(), static_cast<std::size_t>(n));
    }
    return text;
}

// The limit is in bytes and a two-byte character is never split: with limit 5, four single bytes
// followed by a two-byte character leave 4. The text also ends at its first zero byte.
std::size_t LimitTickerText(std::string& text, std::size_t limit) {
    std::size_t n = 0;
    while (n < text.size() && text[n] != '\0') {
        char& c = text[n];
        if (IsCp932LeadByte(static_cast<unsigned char>(c))) {
            // A lead byte with nothing after it is half a character: dropped.
            if (n + 1 >= limit || n + 1 >= text.size() || text[n + 1] == '\0')
                break;
            // Both bytes are stepped over together, so the second is never taken for a lead byte
            // or a control character.
            n += 2;
            continue;
        }
        if (n >= limit)
            break;
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
        ++n;
    }
    text.resize(n);
    return n;
}

DiaryDate TickerTargetDay(const DiaryDate& current, int mode) {
    DateTime target(current.year, current.month, current.day);
    // One day back mends a day just past the month's end: 31 April becomes 30 April, and tomorrow
    // is then 1 May. If the date is still not valid, an empty one is returned.
    if (!target.IsValid())
        target = DateTime(current.year, current.month, current.day - 1);
    if (mode == 2)
        target += kOneDay;
    if (!target.IsValid())
        return {};
    return {static_cast<std::uint16_t>(target.GetYear()), static_cast<std::uint8_t>(target.GetMonth()),
            static_cast<std::uint8_t>(target.GetDay())};
}

} // namespace koyo
