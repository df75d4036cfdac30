#pragma once

#include "cli/DayRecord.h"
#include "cli/JsonDays.h"

#include <cstddef>
#include <vector>

namespace koyo {
class CDiaryFile;
}

namespace koyo::cli {

struct ImportCount {
    std::size_t written = 0;
    // A write of the working copy failed (reported by the caller): the
    // working copy is not to be saved.
    bool failed = false;
};

// Writes days (texts in UTF-8) into the working copy of an open diary, so
// that many days cost one open and one save. A day that cannot be written
// as given is left out and added to `refused`: a text longer than a day
// holds, a day the diary already holds (text or marks: nothing in the diary
// is replaced), a damaged day. A character CP932 does not have is kept as
// the diary keeps it from `koyo-cli write`, as "&#xHHHH;". When the diary is
// full, the day that did not fit is taken out again, and it and those after
// it are refused.
ImportCount ImportDays(CDiaryFile& store, const std::vector<DayRecord>& days,
                       std::vector<RefusedDay>& refused);

} // namespace koyo::cli
