// koyo-cli with protected diaries: setting, changing and removing the
// password, the question of the reading commands, the password file, and the
// import of the old text formats.

#include "cli/CliArgs.h"
#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "cli/NewCommand.h"
#include "cli/PasswordCommand.h"
#include "cli/ShowCommand.h"
#include "cli/WriteCommand.h"
#include "store/DiaryFile.h"
#include "store/DiaryStrings.h"
#include "store/PasswordLine.h"
#include "support/CliRun.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace koyo;
using namespace koyo::cli;

namespace {

// Sets, changes and removes passwords through the commands, with typed answers given as lines of
// standard input, and checks the exit codes, the message ids in sink and the state of the diary
// file. Every command opens the diary from disk, so a password set in one step is needed in the
// next. The ids pile up over several runs, which is why a test clears sink before a run whose ids
// it compares.
class PasswordCommandTest : public test::CliDiaryTest {
protected:
    bool Protected() {
        CDiaryFile store(KIND_DIARY);
        // Opening needs no password, and HasPassword answers before one is given.
        EXPECT_TRUE(store.Open(diary, true));
        return store.HasPassword();
    }
};

TEST_F(PasswordCommandTest, ReadingCommandsAskForThePasswordThreeTimes) {
    ASSERT_EQ(Run(WriteCommand, {diary, "2026-04-01"}, "secret day\n"), kExitOk);
    ASSERT_EQ(Run(PasswordCommand, {diary}, "abcd\nabcd\n"), kExitOk);
    EXPECT_TRUE(Protected());
    // The password must not stand in the file in the form it was typed.
    EXPECT_EQ(test::ReadAll(diary).find("abcd"), std::string::npos);

    sink.Clear();
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-01"}, "x\nabcd\n"), kExitOk);
    EXPECT_NE(lastOut.find("secret day"), std::string::npos);
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::WrongPassword});

    sink.Clear();
    // The third wrong try reports PasswordThreeTimes in place of WrongPassword and ends the run,
    // so the correct fourth line is never used.
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-01"}, "x\ny\nz\nabcd\n"), kExitFailure);
    EXPECT_EQ(lastOut, "");
    EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::WrongPassword, ids::WrongPassword,
                                                ids::PasswordThreeTimes}));
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-01"}), kExitFailure); // none given
    EXPECT_NE(lastErr.find("protected by a password"), std::string::npos);
}

TEST_F(PasswordCommandTest, ThePasswordFileGivesOneTry) {
    ASSERT_EQ(Run(PasswordCommand, {diary}, "pass1234\npass1234\n"), kExitOk);
    const std::string good = dir.File("good.txt"), bad = dir.File("bad.txt");
    // Only the first line counts, without its CR LF.
    test::WriteAll(good, "pass1234\r\nsecond line ignored\n");
    test::WriteAll(bad, "pass12345\n");
    // write keeps standard input for its text.
    ASSERT_EQ(Run(WriteCommand, {diary, "2026-04-02", "--password-file", good}, "via file\n"),
              kExitOk);
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-02", "--password-file", good}), kExitOk);
    EXPECT_NE(lastOut.find("via file"), std::string::npos);
    sink.Clear();
    // Standard input holds the right password, but with a password file it is not asked. The
    // single wrong try reports PasswordThreeTimes at once.
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-02", "--password-file", bad}, "pass1234\n"),
              kExitFailure);
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::PasswordThreeTimes});
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-02", "--password-file", dir.File("none")}),
              kExitFailure);
}

TEST_F(PasswordCommandTest, NewPasswordsFollowTheRulesAndAreTypedTwice) {
    struct Case {
        const char* input;
        int code;
        std::vector<unsigned> messages;
    };
    // Lengths 3 and 17 are refused and 16 is accepted; the other tests use 4. The accepted case
    // has to come last, because it leaves the diary protected and any later input would first be
    // taken as the current password.
    for (const Case& c : {Case{"abc\nabc\n", kExitFailure, {ids::BadPassword}},
                          Case{"12345678901234567\n12345678901234567\n", kExitFailure, {ids::BadPassword}},
                          Case{"abcd\nabce\n", kExitFailure, {ids::PasswordMismatch}},
                          Case{"abcd\n", kExitFailure, {}},
                          Case{"1234567890123456\n1234567890123456\n", kExitOk, {}}}) {
        sink.Clear();
        EXPECT_EQ(Run(PasswordCommand, {diary}, c.input), c.code) << c.input;
        // Input that ends before the repetition fails without any message id.
        EXPECT_EQ(sink.ids, c.messages) << c.input;
        EXPECT_EQ(Protected(), c.code == kExitOk) << c.input;
    }
}

TEST_F(PasswordCommandTest, ChangingAndRemovingAskForTheCurrentPassword) {
    ASSERT_EQ(Run(PasswordCommand, {diary}, "abcd\nabcd\n"), kExitOk);
    // The first question is for the current password, so these three equal lines are three wrong
    // tries and not a new password typed twice.
    EXPECT_EQ(Run(PasswordCommand, {diary}, "wxyz\nwxyz\nwxyz\n"), kExitFailure);
    ASSERT_EQ(Run(PasswordCommand, {diary}, "abcd\nefgh\nefgh\n"), kExitOk);
    // The password is efgh by now, so the old abcd counts as the first of three wrong tries.
    EXPECT_EQ(Run(PasswordCommand, {diary, "--remove"}, "abcd\nx\ny\n"), kExitFailure);
    EXPECT_TRUE(Protected());
    ASSERT_EQ(Run(PasswordCommand, {diary, "--remove"}, "efgh\n"), kExitOk);
    EXPECT_FALSE(Protected());
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-01"}), kExitOk); // nothing asked
    // Removing a password that is not there is a failure, not a silent success.
    EXPECT_EQ(Run(PasswordCommand, {diary, "--remove"}), kExitFailure);
    EXPECT_NE(lastErr.find("no password"), std::string::npos);
}

TEST_F(PasswordCommandTest, ImportConvertsOldTextsInPlace) {
    const std::string old = dir.File("old.txt");
    std::string line = EncodePasswordLine({1, 0, "furui"});
    line.pop_back();
    // The line .@4/1 gives the month and day and .$2020,1,2 begins with the year, so the text
    // belongs to 2020-04-01, the day shown below.
    const std::string content =
        Utf8ToCp932("百葉記KOYO 1.1") + "\r\n" + line + "\r\n.@4/1\r\n.$2020,1,2\r\nold day\r\n";
    test::WriteAll(old, content);
    ASSERT_EQ(Run(ImportCommand, {old}), kExitOk);
    EXPECT_NE(lastOut.find("old.txt.OLD"), std::string::npos);
    // The original text is kept byte for byte under the .OLD name.
    EXPECT_EQ(test::ReadAll(old + ".OLD"), content);
    // The password of the old text carries over to the converted diary, which asks for it.
    EXPECT_EQ(Run(ShowCommand, {old, "2020-04-01"}, "furui\n"), kExitOk);
    EXPECT_NE(lastOut.find("old day"), std::string::npos);

    // A container, and a text whose .OLD name is taken, are left alone.
    EXPECT_EQ(Run(ImportCommand, {old}), kExitFailure);
    EXPECT_NE(lastErr.find("already a diary"), std::string::npos);
    const std::string anniv = dir.File("anniv.txt");
    test::WriteAll(anniv, ".@1/1\r\nnew year\r\n");
    test::WriteAll(anniv + ".OLD", "taken");
    EXPECT_EQ(Run(ImportCommand, {anniv}), kExitFailure);
    // The file is not touched when its .OLD name is taken; once that name is free, the same
    // command succeeds.
    EXPECT_EQ(test::ReadAll(anniv), ".@1/1\r\nnew year\r\n");
    std::filesystem::remove(anniv + ".OLD");
    EXPECT_EQ(Run(ImportCommand, {anniv}), kExitOk);
    EXPECT_NE(lastOut.find("anniversary"), std::string::npos);
}

} // namespace

namespace {

TEST_F(PasswordCommandTest, APasswordEncryptsUnlessToldNotToAndRemovingItDecrypts) {
    ASSERT_EQ(Run(WriteCommand, {diary, "2026-04-01"}, "secret day\n"), kExitOk);
    ASSERT_EQ(Run(PasswordCommand, {diary}, "abcd\nabcd\n"), kExitOk);
    // Opens the file anew at each call to see what the last command saved; like HasPassword,
    // IsEncrypted needs no password.
    auto encrypted = [&] {
        CDiaryFile store(KIND_DIARY);
        EXPECT_TRUE(store.Open(diary, true));
        return store.IsEncrypted();
    };
    EXPECT_TRUE(encrypted());
    EXPECT_NE(lastOut.find("encrypted"), std::string::npos);
    EXPECT_EQ(Run(ExportCommand, {diary, "--format", "text"}, "abcd\n"), kExitOk);
    EXPECT_NE(lastOut.find("secret day"), std::string::npos);

    // The input is the current password, then the new one twice. The diary stays protected, but
    // its days are no longer encrypted.
    ASSERT_EQ(Run(PasswordCommand, {diary, "--no-encrypt"}, "abcd\nefgh\nefgh\n"), kExitOk);
    EXPECT_FALSE(encrypted());
    EXPECT_TRUE(Protected());
    // The earlier --no-encrypt is not remembered: a change without it encrypts again.
    ASSERT_EQ(Run(PasswordCommand, {diary}, "efgh\nijkl\nijkl\n"), kExitOk);
    EXPECT_TRUE(encrypted());
    ASSERT_EQ(Run(PasswordCommand, {diary, "--remove"}, "ijkl\n"), kExitOk);
    EXPECT_FALSE(encrypted());
    EXPECT_FALSE(Protected());
    // The day has now been encrypted, decrypted, encrypted and decrypted again, and must still
    // read the same.
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-01"}), kExitOk);
    EXPECT_NE(lastOut.find("secret day"), std::string::npos);
}

} // namespace
