#include "features/BirthdayCheck.h"

#include "calendar/Calendar.h"
#include "framework/FieldTransfer.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "options/RecordText.h"

#include <optional>

namespace koyo {
namespace {

// The failures name the fields in the order of BirthdayField, after None.
BirthdayFailure FailureOf(BirthdayField field) {
    return static_cast<BirthdayFailure>(static_cast<int>(field) + 1);
}

// The numbers are checked against the calendar's bounds before they are
// narrowed to the record's widths, so that 67436 never passes as 1900.
bool IsBirthDate(int year, int month, int day) {
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= 31 &&
           IsValidDate(static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(month),
                       static_cast<std::uint8_t>(day));
}

} // namespace

BirthdayFailure CheckBirthdayFields(const BirthdayTexts& texts, const BirthdayOrder& order,
                                    CBirthRec& person) {
    // Year, month and day, indexed by their BirthdayField.
    const std::array<std::string_view, 3> numberTexts{texts.year, texts.month, texts.day};
    std::array<int, 3> numbers{};
    for (BirthdayField field : order) {
        if (field == BirthdayField::Name) {
            if (!CheckMaxChars(texts.name, kMaxNameBytes))
                return BirthdayFailure::Name;
            continue;
        }
        const auto i = static_cast<std::size_t>(field);
        const std::optional<int> value = ParseIntField(numberTexts[i]);
        if (!value)
            return FailureOf(field);
        numbers[i] = *value;
    }
    const auto [year, month, day] = numbers;
    if (!IsBirthDate(year, month, day)) {
        ShowMessage(ids::BadDate, FormatText("%d/%d/%d", year, month, day));
        return BirthdayFailure::Date;
    }
    if (texts.name.empty()) {
        ShowMessage(ids::NameRequired);
        return BirthdayFailure::Name;
    }
    person.year = static_cast<std::uint16_t>(year);
    person.month = static_cast<std::uint8_t>(month);
    person.day = static_cast<std::uint8_t>(day);
    person.name = texts.name;
    return BirthdayFailure::None;
}

} // namespace koyo
