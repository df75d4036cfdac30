/*
 * Turns the header at the start of a container file into a DiaryHeader and back, and looks up a
 * year's index block. Both conversions go through the same offset table one field at a time, so
 * the file's layout does not depend on how a compiler pads the struct. Neither checks kind, magic
 * or version: FromImage accepts any bytes, and judging them is left to its caller.
 */
#include "store/DiaryHeader.h"

#include "store/ByteOrder.h"

#include <algorithm>

namespace koyo {
namespace {
constexpr std::size_t kOffKind = 0, kOffReserved = 2, kOffMagic = 4, kOffVersion = 8,
                      kOffPasswordSet = 10, kOffPassword = 12, kOffFirstYear = 140,
                      kOffLastYear = 142, kOffCreated = 144, kOffSaved = 152,
                      kOffLastBackup = 160, kOffYearIndex = 168;
// 168 + 2 * 1964 is 4096, so the year table ends exactly where the header does.
static_assert(kOffYearIndex + 2 * kIndexYears == kHeaderSize);
} // namespace

std::uint16_t DiaryHeader::YearBlockOf(unsigned year) const {
    // The range check comes first because year is unsigned: 1899 - 1900 would wrap to a huge
    // index. 1900 gives slot 0 and 3863 slot 1963.
    if (year < kIndexFirstYear || year >= kIndexFirstYear + kIndexYears)
        return 0;
    return yearIndex[year - kIndexFirstYear];
}

HeaderImage DiaryHeader::ToImage() const {
    HeaderImage image{};
    std::uint8_t* p = image.data();
    le::PutU16(p + kOffKind, kind);
    le::PutU16(p + kOffReserved, reserved);
    le::PutU32(p + kOffMagic, magic);
    le::PutU16(p + kOffVersion, formatVersion);
    le::PutU16(p + kOffPasswordSet, passwordSet);
    std::copy(password.begin(), password.end(), p + kOffPassword);
    le::PutU16(p + kOffFirstYear, firstYear);
    le::PutU16(p + kOffLastYear, lastYear);
    le::PutF64(p + kOffCreated, created);
    le::PutF64(p + kOffSaved, saved);
    le::PutF64(p + kOffLastBackup, lastBackup);
    for (std::size_t i = 0; i < kIndexYears; ++i)
        le::PutU16(p + kOffYearIndex + 2 * i, yearIndex[i]);
    return image;
}

DiaryHeader DiaryHeader::FromImage(const HeaderImage& image) {
    const std::uint8_t* p = image.data();
    DiaryHeader h;
    h.kind = le::GetU16(p + kOffKind);
    h.reserved = le::GetU16(p + kOffReserved);
    h.magic = le::GetU32(p + kOffMagic);
    h.formatVersion = le::GetU16(p + kOffVersion);
    h.passwordSet = le::GetU16(p + kOffPasswordSet);
    std::copy(p + kOffPassword, p + kOffPassword + kPasswordSize, h.password.begin());
    h.firstYear = le::GetU16(p + kOffFirstYear);
    h.lastYear = le::GetU16(p + kOffLastYear);
    h.created = le::GetF64(p + kOffCreated);
    h.saved = le::GetF64(p + kOffSaved);
    h.lastBackup = le::GetF64(p + kOffLastBackup);
    for (std::size_t i = 0; i < kIndexYears; ++i)
        h.yearIndex[i] = le::GetU16(p + kOffYearIndex + 2 * i);
    return h;
}

} // namespace koyo
