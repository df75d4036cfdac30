#pragma once

#include "features/ListPageModel.h"

#include <string>
#include <vector>

namespace koyo {

class CHolidayRec;
class OptionLists;

// The lines of the holiday page. The shipped list holds hundreds of
// national records, most of them one year each (the Monday holidays and the
// substitute holidays), so the page groups and orders them:
// - the own holidays ("私") come first, one line each;
// - then the national holidays ("国"), one line each;
// - then each series of records that share a name and national flag and hold
//   one year each (such as the shipped 成人の日 of every year, or the shipped
//   振替休日), as one line "年ごとの日付 [国]  name  （first〜last年・N件）".
// Each group is in text order. A record limited to some years shows them
// after its list-box text ("（1949〜1988年）", "（2007年〜）").
std::vector<ListPageLine> HolidayPageLines(const OptionLists& lists);

// Whether the line is one record that the holiday window may edit; a series
// is deleted as a whole and not edited.
bool IsSingleHolidayLine(const ListPageLine& line);

// The question before a delete: "<name>を削除してもいいですか？", for a series
// with its years and count.
ListPageQuestion HolidayDeleteQuestion(const OptionLists& lists, const ListPageLine& line);

} // namespace koyo
