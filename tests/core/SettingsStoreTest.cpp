/*
 * Checks how settings text is parsed and written, and that a store backed by a file keeps its
 * values. IniFile is tested on text alone. FileSettingsStore works on a file in a temporary
 * folder, where a second store on the same path, or a raw read of the file, shows what reached the
 * disk.
 */
#include "options/FileSettingsStore.h"
#include "options/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace koyo;

// Names match without regard to case, a repeated section continues the first one, and the first of
// two equal names counts. Blanks around a value are dropped unless quotes enclose them.
TEST(IniFile, ReadsProfileFilesAsWindowsDoes) {
    const IniFile ini = IniFile::Parse("top=ignored\r\n"
                                       "[Recent File List]\r\n"
                                       "; a comment\r\n"
                                       "File1=C:\\diary\\a.dyr\r\n"
                                       "  file2 =  \"  quoted  \"  \r\n"
                                       "File1=second ignored\r\n"
                                       "no equals sign\r\n"
                                       "[ recent file list ]\r\n"
                                       "File3=same section\r\n");
    EXPECT_EQ(ini.Get("Recent File List", "File1"), "C:\\diary\\a.dyr");
    EXPECT_EQ(ini.Get("RECENT FILE LIST", "FILE2"), "  quoted  ");
    EXPECT_EQ(ini.Get("Recent File List", "File3"), "same section");
    EXPECT_EQ(ini.Get("Recent File List", "top"), std::nullopt);
    EXPECT_EQ(ini.Get("Other", "File1"), std::nullopt);
}

TEST(IniFile, WrittenValuesReadBackWhole) {
    IniFile ini;
    // Values that plain writing would change: Parse drops outer blanks and one pair of quotes, so
    // "q" with its own quotes must be written in a form that keeps them.
    const std::string values[] = {"", " a ", "\"q\"", "\"", "x\"", "=;[", "plain"};
    for (std::size_t i = 0; i < std::size(values); ++i)
        ini.Set("S", "v" + std::to_string(i), values[i]);
    const IniFile back = IniFile::Parse(ini.ToText());
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.Get("S", "v" + std::to_string(i)), values[i]) << values[i];
}

TEST(FileSettingsStore, ValuesPersistAndMissingOnesReadAsDefaults) {
    test::TempDir dir;
    const std::string path = dir.File("settings.ini");
    {
        FileSettingsStore store(path);
        EXPECT_EQ(store.GetProfileInt("Age", "BirthIdx", -1), -1);
        EXPECT_EQ(store.GetProfileString("TextIO", "UseFontName", "dflt"), "dflt");
        EXPECT_TRUE(store.WriteProfileInt("Age", "BirthIdx", 3));
        EXPECT_TRUE(store.WriteProfileInt("Age", "BirthIdx", -2));
        // A line break inside a value would end its line in the file, so it has to be stored in
        // another form and restored on reading.
        EXPECT_TRUE(store.WriteProfileString("BackUp", "BackUpDir", " C:\\back up\\\n2 "));
        EXPECT_TRUE(store.WriteProfileString("TextIO", "UseFontName", "ＭＳ ゴシック"));
    }
    FileSettingsStore store(path);
    EXPECT_EQ(store.GetProfileInt("Age", "BirthIdx", 0), -2);
    EXPECT_EQ(store.GetProfileString("BackUp", "BackUpDir"), " C:\\back up\\\n2 ");
    EXPECT_EQ(store.GetProfileString("TextIO", "UseFontName"), "ＭＳ ゴシック");
    EXPECT_EQ(store.GetProfileInt("TextIO", "UseFontName", 5), 5); // not a number
    const std::string text = test::ReadAll(path);
    // The second write replaced the first value instead of adding a line.
    EXPECT_NE(text.find("[Age]\nBirthIdx=-2\n"), std::string::npos) << text;
}

TEST(FileSettingsStore, FailedWriteReportsFalseAndKeepsTheFile) {
    test::TempDir dir;
    const std::string path = dir.File("settings.ini");
    test::WriteAll(path, "[A]\nb=1\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    FileSettingsStore store(path);
    EXPECT_FALSE(store.WriteProfileInt("A", "b", 2));
    // The old contents must survive whole, not cut short by the failed attempt.
    EXPECT_EQ(test::ReadAll(path), "[A]\nb=1\n");
}
