#pragma once

#include "store/DiaryFile.h"

#include <cstdint>

namespace koyo {

// Puts a store into the states that only a failing disk or a hostile file
// brings about: full, read-only under its user's hands, marked as protected.
class DiaryFileTestAccess {
public:
    static void SetNextBlock(CDiaryFile& store, std::uint16_t block) { store.nextBlock = block; }
    static void SetReadOnly(CDiaryFile& store, bool readOnly) { store.readOnly = readOnly; }
    static void MarkPasswordSet(CDiaryFile& store) { store.header.passwordSet = 1; }
};

} // namespace koyo
