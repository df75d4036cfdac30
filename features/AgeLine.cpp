#include "features/AgeLine.h"

#include "calendar/Calendar.h"
#include "calendar/DateTime.h"
#include "options/RecordText.h"
#include "text/Cp932.h"

namespace koyo {
namespace {

// The texts are formatted on their CP932 form: digits and blanks are the same
// bytes there, and no CP932 trail byte is a '%'.
std::string DaysSinceBirthText(const DateTime& born, const DateTime& today) {
    static const std::string format = Utf8ToCp932("生後 %d 日");
    return FormatText(format.c_str(), static_cast<int>((today - born).GetDays()));
}

std::string YearsAndMonthsText(const DateTime& born, const DateTime& today) {
    static const std::string beforeBirth = Utf8ToCp932("生まれる前");
    static const std::string dayOfBirth = Utf8ToCp932("生まれた日");
    static const std::string birthdayFormat = Utf8ToCp932("%d 歳の誕生日");
    static const std::string ageFormat = Utf8ToCp932("%d 歳 %d ヶ月");
    if (today < born)
        return beforeBirth;
    if (today == born)
        return dayOfBirth;
    int years = 0, months = 0;
    GetAge(born, today, years, months);
    if (today.GetMonth() == born.GetMonth() && today.GetDay() == born.GetDay())
        return FormatText(birthdayFormat.c_str(), years);
    return FormatText(ageFormat.c_str(), years, months);
}

} // namespace

std::string AgeNameText(std::string_view name) {
    static const std::string suffix = Utf8ToCp932(" は");
    return std::string(name) + suffix;
}

std::string AgeText(const DiaryDate& birth, const DiaryDate& shown, int birthType) {
    if (!IsValidDate(shown.year, shown.month, shown.day))
        return {};
    // A birth date read from a damaged or hand-edited options file may not
    // exist; no age can be told from it.
    const DateTime born(birth.year, birth.month, birth.day);
    if (!born.IsValid())
        return {};
    const DateTime today(shown.year, shown.month, shown.day);
    return birthType != 0 ? DaysSinceBirthText(born, today) : YearsAndMonthsText(born, today);
}

} // namespace koyo
