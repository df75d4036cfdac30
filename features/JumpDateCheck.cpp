/*
 * Checks three typed fields one after another and then the date they form, stopping at the first
 * failure. The caller's date is written only on success.
 */
#include "features/JumpDateCheck.h"

#include "calendar/Calendar.h"
#include "framework/FieldTransfer.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "options/RecordText.h"

#include <optional>

namespace koyo {
namespace {

// Transfers one field: its number within low..high, or the message and nullopt.
std::optional<unsigned> TransferField(std::string_view text, unsigned low, unsigned high) {
    const std::optional<unsigned> value = ParseUnsignedField(text);
    // The range check runs only on a parsed number, so an unreadable field is not tested against
    // the bounds as well.
    if (!value || !CheckIntRange(*value, low, high))
        return std::nullopt;
    return value;
}

} // namespace

JumpFailure CheckJumpDate(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, DiaryDate& date) {
    const auto year = TransferField(yearText, kFirstYear, kLastYear);
    if (!year)
        return JumpFailure::Year;
    const auto month = TransferField(monthText, 1, 12);
    if (!month)
        return JumpFailure::Month;
    const auto day = TransferField(dayText, 1, 31);
    if (!day)
        return JumpFailure::Day;

    // The casts lose nothing, since the fields were already held to 3000, 12 and 31.
    const DiaryDate chosen{static_cast<std::uint16_t>(*year), static_cast<std::uint8_t>(*month),
                           static_cast<std::uint8_t>(*day)};
    // Catches days that pass the field ranges but not the month, such as 2001/2/30.
    if (!IsValidDate(chosen.year, chosen.month, chosen.day)) {
        ShowMessage(ids::BadDate, FormatText("%u/%u/%u", *year, *month, *day));
        return JumpFailure::Date;
    }
    date = chosen;
    return JumpFailure::None;
}

} // namespace koyo
