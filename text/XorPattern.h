#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace koyo {

// A pattern that a text is kept XORed with, over and over: byte i of the
// text is stored as text[i] ^ pattern[i % 16].
inline constexpr std::size_t kXorPatternSize = 16;
using XorPattern = std::array<std::uint8_t, kXorPatternSize>;

} // namespace koyo
