#pragma once

#include <cstdint>
#include <string_view>

namespace koyo {

class CTimeRec;
class OptionLists;

// The kinds of a time-stamp format: 0 date only (%x), 1 time only (%X),
// 2 date and time (%c).

// The conversion that makes the kind's text: "%x", "%X" or "%c"; empty for
// a kind outside 0..2.
std::string_view KindConversion(std::int32_t kind);

// Changes the kind of the time stamp with key on the page that edits lists
// (a working copy). A kind outside 0..2 counts as 0. With a record, the first
// conversion of its current kind in its format gets the new kind's letter, or
// the new conversion is appended when the format has none (also when the
// stored kind is outside 0..2). Without one, a record "(%x)", "(%X)" or
// "(%c)" of the new kind is appended to lists. Gives the record changed.
CTimeRec& SetStampKind(OptionLists& lists, std::int32_t key, CTimeRec* record, std::int32_t kind);

} // namespace koyo
