#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace koyo {

inline constexpr std::size_t kHeaderSize = 4096;
inline constexpr std::size_t kBlockSize = 1024;
inline constexpr std::uint16_t KIND_DIARY = 0x80F1;
inline constexpr std::uint16_t KIND_ANNIV = 0x80F2;
inline constexpr std::uint32_t kMagic = 0x44595200;
inline constexpr std::uint16_t kFormatVersion = 0x0300;
// The version of a diary whose texts are encrypted: programs that know only
// kFormatVersion do not take it for one they can read.
inline constexpr std::uint16_t kEncryptedFormatVersion = 0x0380;
inline constexpr std::uint16_t TAG_FREE = 0x80F0;
inline constexpr std::uint16_t TAG_YEAR = 0x80F3;
inline constexpr std::uint16_t TAG_ENTRY = 0x80F4;
inline constexpr std::uint16_t TAG_MORE = 0x80F5;
// The year index covers 1900 to 3863.
inline constexpr std::uint16_t kIndexFirstYear = 1900;
inline constexpr std::size_t kIndexYears = 1964;
inline constexpr std::size_t kPasswordSize = 128;

using BlockImage = std::array<std::uint8_t, kBlockSize>;

// Where a block starts in the file; block 0 is the header at the start.
inline std::uint64_t BlockOffset(std::uint16_t block) {
    return block == 0 ? 0 : (static_cast<std::uint64_t>(block) + 3) * kBlockSize;
}
using HeaderImage = std::array<std::uint8_t, kHeaderSize>;

// The 4096 bytes at the start of a container file, as fields.
struct DiaryHeader {
    std::uint16_t kind = 0;
    std::uint16_t reserved = 0;
    std::uint32_t magic = 0;
    std::uint16_t formatVersion = 0;
    std::uint16_t passwordSet = 0;
    std::array<std::uint8_t, kPasswordSize> password{};
    std::uint16_t firstYear = 0;
    std::uint16_t lastYear = 0;
    double created = 0.0;
    double saved = 0.0;
    double lastBackup = 0.0;
    std::array<std::uint16_t, kIndexYears> yearIndex{};

    // Block number of the year's index block; 0 for none or a year outside the table.
    std::uint16_t YearBlockOf(unsigned year) const;

    HeaderImage ToImage() const;
    static DiaryHeader FromImage(const HeaderImage& image);
};

} // namespace koyo
