#pragma once

// The CP932 mapping tables behind text/Cp932.h. They are generated from a
// reference codec by tools/cp932/gen_cp932_table.py and committed, so the
// build needs no generator.

#include <cstddef>
#include <cstdint>

namespace koyo::cp932 {

// Bytes 0x80-0xFF on their own: the code point of each, 0 for a lead byte.
// (0x00-0x7F are ASCII and need no table.)
constexpr std::size_t kSingleCount = 0x80;
extern const std::uint16_t kSingle[kSingleCount];

// Double-byte codes, one row per lead byte (0x81-0x9F, then 0xE0-0xFC) and one
// column per trail byte 0x40-0xFC: the code point, 0 where nothing is mapped
// (column 0x7F, which is no trail byte, is always 0).
constexpr unsigned kTrailFirst = 0x40;
constexpr unsigned kTrailLast = 0xFC;
constexpr std::size_t kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr std::size_t kTrailCount = kTrailLast - kTrailFirst + 1;
extern const std::uint16_t kDouble[kLeadCount * kTrailCount];

// Encoding of every non-ASCII BMP character CP932 holds, sorted by code point:
// kEncodeTo[i] is the code of kEncodeFrom[i] (below 0x100: one byte, else lead
// byte << 8 | trail byte). Only codes that decode back to the same character
// are listed; of two codes for one character, the one Windows writes.
extern const std::uint16_t kEncodeFrom[];
extern const std::uint16_t kEncodeTo[];
extern const std::size_t kEncodeCount;

} // namespace koyo::cp932
