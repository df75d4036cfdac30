#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace koyo::cli {

// Whether the program's standard input is a terminal.
bool StandardInputIsTerminal();
// Shows the prompt on the terminal and reads one line from it with echo
// off; nullopt when there is no terminal or it ended.
std::optional<std::string> ReadHiddenLine(std::string_view prompt);

} // namespace koyo::cli
