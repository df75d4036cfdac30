#pragma once

#include "calendar/DateTime.h"
#include "document/DiaryDate.h"
#include "options/CBirthRec.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace koyo {

// The texts of the status bar's ticker, CP932 like every user text of the core.

// The longest text one ticker item shows, in bytes.
inline constexpr std::size_t kTickerTextLimit = 800;

// Whether the person's next birthday after the shown date lies at most
// lookAhead days ahead. A birthday on 29 February counts as 1 March in a
// common year; one on the shown date itself is not coming (it is a year
// away), nor one that the person reaches at age 0. On true, daysLeft (1 or
// more) and age hold the days to it and the age reached.
bool IsBirthdayComing(const CBirthRec& person, const DateTime& shown, int lookAhead,
                      int& daysLeft, int& age);

// One line "<name>はあと <days> 日で <age> 歳の誕生日です。 " for each person
// of the list whose birthday is coming, in list order; empty when none is.
std::string BirthdayTickerText(const std::vector<std::unique_ptr<CBirthRec>>& births,
                               const DateTime& shown, int lookAhead);

// Cuts the text to at most limit bytes without splitting a double-byte
// character (a character that would straddle the limit goes whole) and turns
// every tab, CR and LF into a blank, so the text runs as one line. The text
// also ends at a NUL byte. Gives the new length.
std::size_t LimitTickerText(std::string& text, std::size_t limit);

// The month and day whose texts the ticker shows for the document's current
// date: that date (the day before it when the date does not exist, as 29
// February of a common year) for mode 1, the day after it for mode 2.
DiaryDate TickerTargetDay(const DiaryDate& current, int mode);

} // namespace koyo
