#include "store/TextScramble.h"

namespace koyo {

const std::array<std::uint8_t, 20> kScrambleConstant = {
    0x5B, 0xC3, 0x27, 0x9E, 0x61, 0xD4, 0x0A, 0xB8, 0x3F, 0x92,
    0xE6, 0x4D, 0x71, 0x1C, 0xA5, 0x58, 0x8B, 0x36, 0xF0, 0x29,
};

void ScrambleText(std::uint8_t* text, std::size_t length, std::size_t offset) {
    for (std::size_t i = 0; i < length; ++i)
        text[i] ^= kScrambleConstant[(offset + i) % 16];
}

} // namespace koyo
