#pragma once

#include "text/XorPattern.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace koyo {

// The fixed 20-byte constant of the file format: its first 16 bytes scramble
// entry texts, its first 8 bytes the stored password. It hides the text from
// a casual look at the file; it is not encryption, and changing it would
// make every existing diary unreadable.
extern const std::array<std::uint8_t, 20> kScrambleConstant;

// The key as the pattern a whole text is kept XORed with.
extern const XorPattern kTextScramblePattern;

// XORs text bytes with the key; `offset` is the position of the first byte
// within the whole text. Applying it twice gives the text back.
void ScrambleText(std::uint8_t* text, std::size_t length, std::size_t offset = 0);
// The same, written to `to` (which may be `from`): a reader copies and
// unscrambles a block's bytes in one go.
void ScrambleCopy(const std::uint8_t* from, std::size_t length, std::size_t offset,
                  std::uint8_t* to);

} // namespace koyo
