#pragma once

#include <cstddef>
#include <string_view>

namespace koyo {

// The first place where key occurs in text and begins a character: a match
// that would start on the second byte of a double-byte character is passed
// over. Bytes are compared exactly. npos when there is none; 0 for an empty key.
std::size_t FindCp932(std::string_view text, std::string_view key);

} // namespace koyo
