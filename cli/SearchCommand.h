#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli search FILE WORD [--from YEAR] [--to YEAR] [--fold]: the days
// whose text holds the word, as the search window finds them, one line each
// with the date, the weekday and the line of the text that holds the first
// hit; then the number of days. --from or --to alone leaves the other end of
// the range at 3000 or 1900; --fold does not tell width, case and kana apart.
int SearchCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

} // namespace koyo::cli
