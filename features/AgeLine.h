#pragma once

#include "document/DiaryDate.h"

#include <string>
#include <string_view>

namespace koyo {

// The two lines under the today view's date that tell how old a chosen person
// is on the shown date. Both texts are CP932, like every user text of the core.

// First line: the person's name followed by " は".
std::string AgeNameText(std::string_view name);

// Second line, for the birth date and the shown date:
// - birthType not 0: "生後 %d 日", the days from the birth to the shown date
//   (0 on the day of birth, negative before it);
// - birthType 0: "生まれる前" before the birth, "生まれた日" on the day of
//   birth, "%d 歳の誕生日" on a later birthday, else "%d 歳 %d ヶ月".
// Empty when the shown date does not exist (29 February of a common year
// reached by stepping the year) or the birth date is not a calendar date.
std::string AgeText(const DiaryDate& birth, const DiaryDate& shown, int birthType);

} // namespace koyo
