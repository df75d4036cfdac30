/*
 * Checks which folder ResolveApplicationFolder picks from a set of candidates, which files it
 * copies there, and how CurrentFolderCandidates takes the candidates from the environment. The
 * fixture builds a program folder and a shared folder in a temporary directory; the user folder is
 * just a name until a call creates it. Tests add files or permissions, resolve, and compare the
 * returned path and the file contents. The variable comes first, then a writable program folder
 * holding SAMPLE.OPT, then the user folder, and "." when nothing is known. Repeated calls show
 * that a user's SAMPLE.OPT stays while PUBLIC.365 follows the shared file.
 */
#include "options/ApplicationFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace koyo;
namespace fs = std::filesystem;

namespace {

class ApplicationFolderTest : public ::testing::Test {
protected:
    ApplicationFolderTest() {
        for (const char* name : {"exe", "share"})
            fs::create_directory(dir.Path() / name);
        candidates.executableFolder = Folder("exe");
        // Neither "user" nor "user/koyo" is created here, so a test can tell from their existence
        // whether a call chose the user folder. The appDirVariable stays empty unless a test sets
        // it.
        candidates.userDataFolder = Folder("user/koyo");
        candidates.sharedDataFolder = Folder("share");
        test::WriteAll(Folder("share") + "/SAMPLE.OPT", "installed");
    }

    std::string Folder(const char* name) const { return (dir.Path() / name).string(); }
    static std::string Sample(const std::string& folder) {
        return test::ReadAll(folder + "/SAMPLE.OPT");
    }

    test::TempDir dir;
    FolderCandidates candidates;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // A null value removes the variable. The old value is copied into a string because setenv may
    // invalidate what getenv returned; the name is kept as a bare pointer and has to outlive the
    // object, as a literal does.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again, since an empty value would not be the
    // same state.
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST_F(ApplicationFolderTest, VariableWinsAndIsGivenTheSample) {
    // The program folder would qualify by itself here, so the result shows that the variable goes
    // first. Its sample differs from the shared one, which shows that the copy is taken from
    // beside the program in preference.
    test::WriteAll(Folder("exe") + "/SAMPLE.OPT", "beside the program");
    candidates.appDirVariable = Folder("chosen");
    EXPECT_EQ(ResolveApplicationFolder(candidates), Folder("chosen"));
    EXPECT_EQ(Sample(Folder("chosen")), "beside the program");
}

TEST_F(ApplicationFolderTest, WritableProgramFolderWithSample) {
    test::WriteAll(Folder("exe") + "/SAMPLE.OPT", "build tree");
    EXPECT_EQ(ResolveApplicationFolder(candidates), Folder("exe"));
    EXPECT_FALSE(fs::exists(Folder("user")));
}

TEST_F(ApplicationFolderTest, ProgramFolderWithoutSampleGivesSeededUserFolder) {
    // The program folder is writable, but without SAMPLE.OPT it is passed over.
    EXPECT_EQ(ResolveApplicationFolder(candidates), Folder("user/koyo"));
    EXPECT_EQ(Sample(Folder("user/koyo")), "installed");
}

TEST_F(ApplicationFolderTest, ReadOnlyProgramFolderGivesUserFolder) {
    test::WriteAll(Folder("exe") + "/SAMPLE.OPT", "portable copy");
    // Read and execute rights still let the sample be read, but no file can be created in the
    // folder. It is therefore refused as application folder and yet serves as the source of the
    // copy.
    fs::permissions(Folder("exe"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ResolveApplicationFolder(candidates), Folder("user/koyo"));
    EXPECT_EQ(Sample(Folder("user/koyo")), "portable copy");
}

TEST_F(ApplicationFolderTest, UserSampleIsKeptAndInstalledCopyBecomesWritable) {
    // A copy that kept the read-only mode of the installed file could not be edited in the user
    // folder.
    fs::permissions(Folder("share") + "/SAMPLE.OPT", fs::perms::owner_read);
    ResolveApplicationFolder(candidates);
    const auto perms = fs::status(Folder("user/koyo") + "/SAMPLE.OPT").permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
    test::WriteAll(Folder("user/koyo") + "/SAMPLE.OPT", "edited by the user");
    ResolveApplicationFolder(candidates);
    EXPECT_EQ(Sample(Folder("user/koyo")), "edited by the user");
}

TEST_F(ApplicationFolderTest, UserFolderIsGivenTheEncyclopedia) {
    test::WriteAll(Folder("share") + "/PUBLIC.365", "installed days");
    EXPECT_EQ(ResolveApplicationFolder(candidates), Folder("user/koyo"));
    EXPECT_EQ(test::ReadAll(Folder("user/koyo") + "/PUBLIC.365"), "installed days");
    EXPECT_EQ(Sample(Folder("user/koyo")), "installed");
}

// The shipped file's time marks a copy as that version; a copy of the same
// size whose time differs is read whole again, and replaced when it differs.
TEST_F(ApplicationFolderTest, OnlyACopyOfTheShippedTimeIsTakenUnread) {
    const std::string shipped = Folder("share") + "/PUBLIC.365";
    const std::string copy = Folder("user/koyo") + "/PUBLIC.365";
    test::WriteAll(shipped, "version 1");
    ResolveApplicationFolder(candidates);
    EXPECT_EQ(fs::last_write_time(copy), fs::last_write_time(shipped));
    // Both texts are 9 bytes long, so the size cannot give the stale copy away.
    test::WriteAll(copy, "version 0");
    // Writing gave the copy a fresh time; setting it an hour before the shipped one makes the two
    // differ for certain.
    fs::last_write_time(copy, fs::last_write_time(shipped) - std::chrono::hours(1));
    ResolveApplicationFolder(candidates);
    EXPECT_EQ(test::ReadAll(copy), "version 1");
    EXPECT_EQ(fs::last_write_time(copy), fs::last_write_time(shipped));
}

TEST_F(ApplicationFolderTest, ANewerEncyclopediaReplacesTheCopyButTheSampleStays) {
    test::WriteAll(Folder("share") + "/PUBLIC.365", "version 1");
    ResolveApplicationFolder(candidates);
    test::WriteAll(Folder("user/koyo") + "/SAMPLE.OPT", "edited by the user");
    test::WriteAll(Folder("share") + "/PUBLIC.365", "version 2");
    test::WriteAll(Folder("share") + "/SAMPLE.OPT", "installed again");
    ResolveApplicationFolder(candidates);
    EXPECT_EQ(test::ReadAll(Folder("user/koyo") + "/PUBLIC.365"), "version 2");
    EXPECT_EQ(Sample(Folder("user/koyo")), "edited by the user");
}

TEST_F(ApplicationFolderTest, NoFolderKnownGivesTheCurrentFolder) {
    EXPECT_EQ(ResolveApplicationFolder(FolderCandidates{}), ".");
}

TEST(FolderCandidates, FromTheEnvironment) {
    ScopedEnv appDir("KOYO_APPDIR", "/somewhere");
    {
        // The inner block restores XDG_DATA_HOME at its end, while KOYO_APPDIR stays set for the
        // whole test.
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        const FolderCandidates c = CurrentFolderCandidates();
        EXPECT_EQ(c.appDirVariable, "/somewhere");
        EXPECT_EQ(c.userDataFolder, "/xdg/koyo");
        // These two depend on where the test program runs, so they are checked just for being
        // filled in.
        EXPECT_FALSE(c.executableFolder.empty());
        EXPECT_FALSE(c.sharedDataFolder.empty());
    }
    // With XDG_DATA_HOME removed, the user folder is derived from HOME.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(CurrentFolderCandidates().userDataFolder, "/home/u/.local/share/koyo");
}
