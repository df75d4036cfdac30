/*
 * Checks the list of recently used files, from adding and removing paths to saving them and
 * showing them in a menu. Add puts a path at the front, drops an earlier entry for the same file
 * and lets the oldest fall off beyond four. Save and Load carry the order through a settings
 * store, and the tests reopen the settings file to see what really reached it. The remaining tests
 * cover the search for the default name, the menu text and the shortening of long paths.
 */
#include "document/DiaryTemplate.h"
#include "framework/RecentFileList.h"
#include "options/FileSettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

std::vector<std::string> Entries(const RecentFileList& list) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < list.Size(); ++i)
        entries.push_back(list[i]);
    return entries;
}

using Paths = std::vector<std::string>;

TEST(RecentFileList, NewestFirstEachFileOnceAtMostFour) {
    RecentFileList list;
    // After the first three the order is 3, 2, 1. Adding 2 again gives 2, 3, 1, then 4 goes in
    // front, and 5 pushes out 1, leaving 5, 4, 2, 3.
    for (const char* path : {"/d/1.DYR", "/d/2.DYR", "/d/3.DYR", "/d/2.DYR", "/d/4.DYR", "/d/5.DYR"})
        list.Add(path);
    EXPECT_EQ(Entries(list), (Paths{"/d/5.DYR", "/d/4.DYR", "/d/2.DYR", "/d/3.DYR"}));

    // Both spellings lead to the same file, so the old entry goes and the newest spelling is kept.
    list.Add("/d/../d/3.DYR");
    EXPECT_EQ(Entries(list), (Paths{"/d/../d/3.DYR", "/d/5.DYR", "/d/4.DYR", "/d/2.DYR"}));

    list.Remove("/d/4.DYR");
    EXPECT_EQ(Entries(list), (Paths{"/d/../d/3.DYR", "/d/5.DYR", "/d/2.DYR"}));
}

TEST(RecentFileList, KeptInTheSettingsStore) {
    test::TempDir dir;
    const std::string file = dir.File("settings.ini");
    {
        // The scope ends this store before the file is read again, so the second store depends on
        // the file alone.
        FileSettingsStore store(file);
        RecentFileList list;
        for (const char* path : {"/d/a.DYR", "/d/日記.DYR", "/d/c.DYR"})
            list.Add(path);
        list.Save(store);
        // Stored names count from 1 with the newest first, so File1 is the path added last.
        EXPECT_EQ(store.GetProfileString("Recent File List", "File1"), "/d/c.DYR");
        EXPECT_EQ(store.GetProfileString("Recent File List", "File3"), "/d/a.DYR");
    }
    FileSettingsStore store(file);
    RecentFileList loaded;
    loaded.Load(store);
    EXPECT_EQ(Entries(loaded), (Paths{"/d/c.DYR", "/d/日記.DYR", "/d/a.DYR"}));

    // A removed entry does not come back from the store.
    loaded.Remove("/d/c.DYR");
    // The list is now shorter than the stored one, two against three, so the old third entry must
    // not survive the save.
    loaded.Save(store);
    RecentFileList again;
    again.Load(FileSettingsStore(file));
    EXPECT_EQ(Entries(again), (Paths{"/d/日記.DYR", "/d/a.DYR"}));
}

TEST(RecentFileList, EmptyStoreGivesEmptyList) {
    test::TempDir dir;
    RecentFileList list;
    // Load replaces what the list held, so this entry must be gone even though the store has none
    // to offer.
    list.Add("/d/a.DYR");
    list.Load(FileSettingsStore(dir.File("none.ini")));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(RecentFileList, DefaultNameFollowedByADot) {
    struct Case {
        Paths files;
        bool contains;
    };
    // The cases describe a case-sensitive search for the name and a dot anywhere in the path. A
    // directory avu.backup therefore counts, while VU.DYR, vu_2.DYR and a bare vu do not.
    const Case cases[] = {
        {{}, false},
        {{"/home/u/vu.DYR"}, true},
        {{"/home/u/a.DYR", "/home/u/old/vu.dyr"}, true},
        {{"/home/u/avu.backup/a.DYR"}, true},
        {{"/home/u/vu"}, false},
        {{"/home/u/VU.DYR"}, false},
        {{"/home/u/vu_2.DYR"}, false},
    };
    for (const Case& c : cases) {
        RecentFileList list;
        for (const std::string& file : c.files)
            list.Add(file);
        EXPECT_EQ(list.ContainsDefaultName(kDiaryTemplate.defaultName), c.contains) << (c.files.empty() ? "" : c.files[0]);
    }
}

TEST(RecentFileList, MenuTextNumbersTheEntryAndShowsAmpersands) {
    RecentFileList list;
    list.Add("/d/R&D.DYR");
    list.Add("/d/b.DYR");
    // Numbers start at 1 for index 0. A single ampersand marks the shortcut key in a menu, so one
    // in a file name is doubled to be shown.
    EXPECT_EQ(list.MenuText(0), "&1 /d/b.DYR");
    EXPECT_EQ(list.MenuText(1), "&2 /d/R&&D.DYR");
}

TEST(AbbreviatePath, KeepsRootAndFileNameOfLongPaths) {
    struct Case {
        const char* path;
        std::size_t max;
        const char* shown;
    };
    // Leading directories are dropped until the rest fits. The second case comes to exactly 31 and
    // fits, while a limit of 25 also drops Documents. The file name stays whole even beyond the
    // limit. Length is counted in characters: the Japanese result has 18 characters, within 20,
    // but more bytes than that.
    const Case cases[] = {
        {"/home/u/a.DYR", 20, "/home/u/a.DYR"},
        {"/home/user/Documents/diaries/2024.DYR", 31, "/.../Documents/diaries/2024.DYR"},
        {"/home/user/Documents/diaries/2024.DYR", 25, "/.../diaries/2024.DYR"},
        {"/home/user/a-very-long-diary-file-name.DYR", 10, "/.../a-very-long-diary-file-name.DYR"},
        {"/ホーム/ユーザー/書類/日記帳/二〇二四年.DYR", 20, "/.../日記帳/二〇二四年.DYR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbbreviatePath(c.path, c.max), c.shown) << c.path;
}

} // namespace
