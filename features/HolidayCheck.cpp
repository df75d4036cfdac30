/*
 * Validates the texts of a holiday entry and copies them into the record only once every check has
 * passed, so a refused entry leaves the record as it was.
 */
#include "features/HolidayCheck.h"

#include "calendar/Calendar.h"
#include "features/BirthdayCheck.h"
#include "framework/FieldTransfer.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "options/RecordText.h"

#include <optional>

namespace koyo {
namespace {

bool IsHolidayDate(int month, int day, bool national) {
    // Day 0 is accepted only for March and September, and only with the national flag.
    if ((month == 3 || month == 9) && day == 0)
        return national; // the equinox day of every year
    // The range tests come before the casts to eight bits; otherwise month 257 would wrap to 1 and
    // pass.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           IsValidDate(kFirstYear, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day));
}

} // namespace

HolidayFailure CheckHolidayFields(const HolidayTexts& texts, CHolidayRec& holiday) {
    const std::optional<int> month = ParseIntField(texts.month);
    if (!month)
        return HolidayFailure::Month;
    const std::optional<int> day = ParseIntField(texts.day);
    if (!day)
        return HolidayFailure::Day;
    if (!CheckMaxChars(texts.name, kMaxNameBytes))
        return HolidayFailure::Name;
    if (!IsHolidayDate(*month, *day, texts.national)) {
        ShowMessage(ids::BadDate, FormatText("%d/%d", *month, *day));
        return HolidayFailure::Date;
    }
    if (texts.name.empty()) {
        ShowMessage(ids::NameRequired);
        return HolidayFailure::Name;
    }
    holiday.month = static_cast<std::uint8_t>(*month);
    holiday.day = static_cast<std::uint8_t>(*day);
    holiday.name = texts.name;
    holiday.national = texts.national ? 1 : 0;
    return HolidayFailure::None;
}

} // namespace koyo
