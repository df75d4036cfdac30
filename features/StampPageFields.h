#pragma once

#include <array>
#include <string>

namespace koyo {

class OptionLists;

// What the page "日時挿入" shows of the three time stamps (Alt+1..Alt+3,
// keys 0..2), and how its clicks and typing change the edited lists.
struct StampField {
    int kind = -1;      // 0 date, 1 time, 2 both; -1 when no record has the key
    std::string format; // CP932
    std::string sample; // CP932, what the format inserts now
};
using StampFields = std::array<StampField, 3>;

// The fields of the records with keys 0..2; a key without a record keeps
// kind -1 and empty texts.
StampFields ReadStampFields(const OptionLists& lists);

// After a kind was clicked: every key whose chosen kind differs from its
// record's (or that has no record yet while a kind is chosen) gets that kind
// by SetStampKind; its format and sample are then shown again.
void ApplyStampKinds(OptionLists& lists, StampFields& fields);

// After the format of key was typed: its record (created with the chosen
// kind, or date only, when it has none) takes the whole text as its format;
// the sample follows.
void ApplyStampFormat(OptionLists& lists, StampFields& fields, int key);

} // namespace koyo
