#pragma once

#include "text/XorPattern.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace koyo {

// The first place where key occurs in text and begins a character: a match
// that would start on the second byte of a double-byte character is passed
// over. Bytes are compared exactly. npos when there is none; 0 for an empty key.
std::size_t FindCp932(std::string_view text, std::string_view key);

// FindCp932 in the text that masked holds XORed with the pattern, searched
// where it lies, without a plain copy.
std::size_t FindCp932Masked(std::string_view masked, std::string_view key,
                            const XorPattern& pattern);
// The plain text of masked.
void UnmaskText(std::string_view masked, const XorPattern& pattern, std::string& text);

} // namespace koyo
