/*
 * Creates anniversary files for tests and reads single days back, converting between the UTF-8 of
 * the tests and the CP932 of the store. Both functions go through CDiaryFile, so the tests need no
 * knowledge of the file format.
 */
#include "support/AnnivFixture.h"

#include "store/CAnnivFiles.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

namespace koyo::test {

// A failed assertion ends only this function, so the caller continues, possibly without the file.
void MakeAnnivFile(const std::string& path, std::initializer_list<DayNote> days) {
    CDiaryFile store(KIND_ANNIV);
    ASSERT_TRUE(store.Create());
    for (const DayNote& d : days) {
        auto entry = store.GetEntry(kAnnivYear, static_cast<std::uint8_t>(d.month),
                                    static_cast<std::uint8_t>(d.day));
        ASSERT_TRUE(store.WriteEntryText(*entry, Utf8ToCp932(d.utf8)));
    }
    ASSERT_TRUE(store.Save(path, false, false));
}

std::string AnnivTextOnDisk(const std::string& path, int month, int day) {
    TempDir copyDir;
    const std::string copy = copyDir.File("copy.365");
    WriteAll(copy, ReadAll(path));
    CDiaryFile store(KIND_ANNIV);
    if (!store.Open(copy, true))
        return "(unreadable)";
    return Cp932ToUtf8(ReadAnnivText(store, static_cast<std::uint8_t>(month),
                                     static_cast<std::uint8_t>(day))
                           .value_or(std::string()));
}

} // namespace koyo::test
