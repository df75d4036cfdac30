#include "store/TextScramble.h"

#include <cstdint>
#include <cstring>

namespace koyo {

constexpr std::array<std::uint8_t, 20> kScrambleConstant = {
    0x5B, 0xC3, 0x27, 0x9E, 0x61, 0xD4, 0x0A, 0xB8, 0x3F, 0x92,
    0xE6, 0x4D, 0x71, 0x1C, 0xA5, 0x58, 0x8B, 0x36, 0xF0, 0x29,
};

constexpr XorPattern kTextScramblePattern = [] {
    XorPattern pattern{};
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = kScrambleConstant[i];
    return pattern;
}();

namespace {

constexpr std::size_t kKeySize = kXorPatternSize;

// The key turned to each of its sixteen places: a text's byte at `offset`
// meets byte 0 of row offset % 16.
constexpr auto kTurnedKeys = [] {
    std::array<std::array<std::uint8_t, kKeySize>, kKeySize> turned{};
    for (std::size_t place = 0; place < kKeySize; ++place)
        for (std::size_t k = 0; k < kKeySize; ++k)
            turned[place][k] = kScrambleConstant[(place + k) % kKeySize];
    return turned;
}();

} // namespace

void ScrambleText(std::uint8_t* text, std::size_t length, std::size_t offset) {
    ScrambleCopy(text, length, offset, text);
}

void ScrambleCopy(const std::uint8_t* from, std::size_t length, std::size_t offset,
                  std::uint8_t* to) {
    // Every run of sixteen bytes meets the key at the same place, so the key
    // turned to the first byte's place is taken eight bytes at a time: the
    // search unscrambles the whole diary through this.
    const std::uint8_t* turned = kTurnedKeys[offset % kKeySize].data();
    std::uint64_t key[2];
    std::memcpy(key, turned, kKeySize);
    std::size_t i = 0;
    for (; i + kKeySize <= length; i += kKeySize) {
        std::uint64_t run[2];
        std::memcpy(run, from + i, kKeySize);
        run[0] ^= key[0];
        run[1] ^= key[1];
        std::memcpy(to + i, run, kKeySize);
    }
    for (; i < length; ++i)
        to[i] = from[i] ^ turned[i % kKeySize];
}

} // namespace koyo
