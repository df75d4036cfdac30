#pragma once

#include "store/DiaryFile.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace koyo {

// Puts a store into the states that only a failing disk or a hostile file
// brings about: full, read-only under its user's hands, marked as protected,
// with blocks written as damage leaves them. The block primitives record a
// file failure and throw it on.
class DiaryFileTestAccess {
public:
    static std::size_t ReadBlock(CDiaryFile& store, std::uint16_t block,
                                 std::span<std::uint8_t> buffer) {
        return store.ReadBlock(block, buffer);
    }
    static std::uint16_t AppendBlock(CDiaryFile& store, const BlockImage& image) {
        return store.AppendBlock(image);
    }
    static bool WriteBlock(CDiaryFile& store, std::uint16_t block, const BlockImage& image) {
        return store.WriteBlock(block, image);
    }
    static bool FreeBlock(CDiaryFile& store, std::uint16_t block) { return store.FreeBlock(block); }
    static bool WriteHeader(CDiaryFile& store) { return store.WriteHeader(false); }
    static void SetNextBlock(CDiaryFile& store, std::uint16_t block) { store.nextBlock = block; }
    static void SetReadOnly(CDiaryFile& store, bool readOnly) { store.readOnly = readOnly; }
    static void MarkPasswordSet(CDiaryFile& store) { store.header.passwordSet = 1; }
};

} // namespace koyo
