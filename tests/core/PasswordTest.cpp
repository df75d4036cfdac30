// The password: the old formats' reversible scramble and password line, the
// one-way hash in the header field, and the store's operations on it.

#include "features/PasswordEntry.h"
#include "store/DiaryFile.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "store/PasswordCheck.h"
#include "store/PasswordField.h"
#include "store/PasswordLine.h"
#include "store/PasswordScramble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace koyo;

namespace {

// gtest builds a new fixture for each test, so recorded message ids and the directory start afresh
// every time.
class PasswordTest : public ::testing::Test {
protected:
    test::ScopedFastPasswordHashes fast;
    test::RecordingSink sink;
    test::TempDir dir;
};

// Every byte but NUL, line ends among them, in texts of every length a key
// position can meet, and double-byte text.
TEST_F(PasswordTest, ScrambleRoundTripsEveryByteString) {
    std::string allBytes;
    for (int b = 1; b < 256; ++b)
        allBytes += static_cast<char>(b);
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> texts = {"a", "\r\n", "\n\n\r", allBytes, "日記\r\n今日は晴れ"};
    for (int n = 0; n < 50; ++n) {
        std::string text;
        // Lengths run 0, 7, 14 up to 343. As 7 and 20 share no factor, the 50 lengths end at every
        // position of the 20-character key. The first text is empty, so that case is covered too.
        for (int i = 0; i < n * 7; ++i)
            text += static_cast<char>(1 + random() % 255);
        texts.push_back(text);
    }
    // Key lengths 1 and 20 are the ends of the accepted range; the next test shows that 0 and 21
    // are refused.
    for (std::string_view key : {kPasswordLineKey, std::string_view("k"),
                                 std::string_view("12345678901234567890")}) {
        for (const std::string& text : texts) {
            const std::string scrambled = ScramblePassword(text, key);
            EXPECT_EQ(UnscramblePassword(scrambled, key), text);
            // A byte of 0x80 or more fails whether char is signed or not: it is either negative or
            // above 0x7E.
            for (char c : scrambled) // printable or a line end, never a NUL
                EXPECT_TRUE((c >= 0x21 && c <= 0x7E) || c == '\r' || c == '\n') << int(c);
            // substr on an empty result gives an empty string, so the empty text passes without a
            // separate check.
            EXPECT_NE(scrambled.substr(0, 1), ".");
        }
    }
}

TEST_F(PasswordTest, ScrambleRefusesWhatItNeverWrites) {
    EXPECT_EQ(UnscramblePassword("abc", ""), std::nullopt);                      // no key
    EXPECT_EQ(UnscramblePassword("abc", std::string(21, 'k')), std::nullopt);    // key too long
    EXPECT_EQ(UnscramblePassword(".", kPasswordLineKey), std::nullopt);          // not in the tables
    EXPECT_EQ(UnscramblePassword("\x80", kPasswordLineKey), std::nullopt);       // 8-bit
    EXPECT_EQ(UnscramblePassword(")", kPasswordLineKey), std::nullopt);          // lead at the end
    EXPECT_EQ(UnscramblePassword(")z", kPasswordLineKey), std::nullopt);         // second out of range
    // Scrambling returns a plain string, so a missing key shows as an empty result, where
    // unscrambling gives nullopt.
    EXPECT_EQ(ScramblePassword("x", "").size(), 0u);
}

TEST_F(PasswordTest, PasswordLineRoundTripsAndRefusesDamage) {
    const PasswordLine values{1, 1, "secret12"};
    const std::string line = EncodePasswordLine(values);
    ASSERT_EQ(line.back(), '\n');
    const auto decoded = DecodePasswordLine(line);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->passwordFlag, 1);
    EXPECT_EQ(decoded->lineKeyFlag, 1);
    EXPECT_EQ(decoded->password, "secret12");
    // The line must not show the password in readable form.
    EXPECT_EQ(line.find("secret12"), std::string::npos);
    // The last damaged line is a valid one that has lost its first three characters.
    for (std::string bad : {std::string(), std::string("\n"), std::string("garbage here\n"),
                            EncodePasswordLine({1, 0, "x"}).substr(3)})
        EXPECT_EQ(DecodePasswordLine(bad), std::nullopt) << bad;
    // Fewer than three values: "1,0," with no password.
    std::string twoValues = ScramblePassword("1,0,", kPasswordLineKey) + "\n";
    // The range stops two short of the end, so the last scrambled character and the line end keep
    // their places: "abcd\n" would become "cbad\n".
    std::reverse(twoValues.begin(), twoValues.end() - 2);
    EXPECT_EQ(DecodePasswordLine(twoValues), std::nullopt);
}

TEST_F(PasswordTest, FieldHoldsASaltedHashThatOnlyThePasswordMatches) {
    const auto first = PasswordField::Hash("abcd");
    const auto second = PasswordField::Hash("abcd");
    // Hash can fail, so both results are checked before they are dereferenced.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Contents(), PasswordField::Content::Hashed);
    EXPECT_NE(first->Bytes(), second->Bytes()); // a new salt each time
    // Both fields match although their bytes differ, because each is checked with the salt it
    // carries.
    EXPECT_TRUE(first->Matches("abcd"));
    EXPECT_TRUE(second->Matches("abcd"));
    for (std::string_view wrong : {"abcD", "abc", "abcde", ""})
        EXPECT_FALSE(first->Matches(wrong)) << wrong;
    // Built from the whole byte range and not as a C string, so the search also covers bytes
    // behind a NUL.
    const std::string bytes(first->Bytes().begin(), first->Bytes().end());
    EXPECT_EQ(bytes.find("abcd"), std::string::npos);
    // The closing NUL lets later tests read the field as a C string.
    EXPECT_EQ(bytes.back(), '\0');
}

TEST_F(PasswordTest, FieldsThatHoldNoAffordableHashMatchNothing) {
    // Puts text into a zeroed image, so shorter text ends in NULs. The copy has no bound of its
    // own, so the caller must cut the text to the field first.
    auto fieldOf = [](std::string_view text) {
        PasswordField::Image bytes{};
        std::copy(text.begin(), text.end(), bytes.begin());
        return PasswordField(bytes);
    };
    EXPECT_EQ(PasswordField().Contents(), PasswordField::Content::Empty);
    // The string copies the characters within this one expression, before the temporary field is
    // destroyed.
    const std::string good(reinterpret_cast<const char*>(PasswordField::Hash("abcd")->Bytes().data()));
    // The inner rfind finds the last dollar sign and the outer one the sign before it, so the tail
    // is the genuine salt and hash. Only the parameters in front differ, with a pass count of
    // 4000000000.
    const std::string costly = "$argon2id$v=19$m=8,t=4000000000,p=1" + good.substr(good.rfind("$", good.rfind("$") - 1));
    for (const std::string& text :
         {std::string("abcd"), std::string("$argon2i$v=19$m=8,t=1,p=1$AAAA$AAAA"), costly,
          std::string("$argon2id$v=19$m=99999999,t=1,p=1$AAAA$AAAA"), std::string(128, 'x')}) {
        // The text of 128 x fills the field with no room for a NUL, so reading it must stop at the
        // field's end.
        PasswordField field = fieldOf(text.substr(0, 128));
        // Unknown is kept apart from Empty: the field holds something, yet no password can match
        // it.
        EXPECT_EQ(field.Contents(), PasswordField::Content::Unknown) << text;
        EXPECT_FALSE(field.Matches("abcd"));
    }
    // The genuine hash passes through the same helper, which shows that the refusals above come
    // from the content and not from how the field was built.
    EXPECT_EQ(fieldOf(good).Contents(), PasswordField::Content::Hashed);
}

TEST_F(PasswordTest, CheckComparesOldTextPasswordsAndContainerHashes) {
    // The version decides how the stored text is read: 0x0101 compares it directly, 0x0300 takes
    // it as a hash.
    PasswordCheck oldText(0x0101, "pass");
    EXPECT_TRUE(oldText.IsReadable());
    EXPECT_TRUE(oldText.Matches("pass"));
    EXPECT_FALSE(oldText.Matches("Pass"));
    EXPECT_FALSE(oldText.Matches("pas"));
    const auto field = PasswordField::Hash("pass");
    const std::string stored(reinterpret_cast<const char*>(field->Bytes().data()));
    PasswordCheck container(0x0300, stored);
    EXPECT_TRUE(container.IsReadable());
    EXPECT_TRUE(container.Matches("pass"));
    EXPECT_FALSE(container.Matches(stored)); // the hash is no password
    // Plain text under the newer version must not fall back to direct comparison, so even the
    // identical word fails.
    PasswordCheck damaged(0x0300, "pass");
    EXPECT_FALSE(damaged.IsReadable());
    EXPECT_FALSE(damaged.Matches("pass"));
}

TEST_F(PasswordTest, StoreSetsChangesAndRemovesThePassword) {
    const std::string path = dir.File("p.DYR");
    {
        // The inner scope ends the store before the file is probed and opened again.
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        EXPECT_FALSE(store.SetPassword(1, "")); // protection needs a password
        EXPECT_FALSE(store.HasPassword());
        ASSERT_TRUE(store.SetPassword(1, "first"));
        ASSERT_TRUE(store.Save(path, false, false));
    }

    // Version and stored password come from the probe alone, which is enough to check a password
    // without opening a store.
    std::optional<FileProbe> probed = CDiaryFile::ProbeFile(path).Value();
    ASSERT_TRUE(probed);
    EXPECT_TRUE(probed->hasPassword);
    EXPECT_TRUE(PasswordCheck(probed->version, probed->password).Matches("first"));
    EXPECT_EQ(test::ReadAll(path).find("first"), std::string::npos);

    {
    CDiaryFile opened(KIND_DIARY);
    ASSERT_TRUE(opened.Open(path, false));
    EXPECT_TRUE(opened.HasPassword());
    EXPECT_TRUE(opened.CheckPassword("first"));
    // An empty password with the flag set means keep the present one. It is accepted here because
    // one exists, while the new store above refused the same call.
    ASSERT_TRUE(opened.SetPassword(1, "")); // keeps the password it has
    EXPECT_TRUE(opened.CheckPassword("first"));
    ASSERT_TRUE(opened.SetPassword(1, "second"));
    EXPECT_FALSE(opened.CheckPassword("first"));
    EXPECT_TRUE(opened.CheckPassword("second"));
    ASSERT_TRUE(opened.SetPassword(0, ""));
    EXPECT_FALSE(opened.HasPassword());
    // Removing protection also clears the field; dropping the flag alone would leave the old hash
    // in the header.
    EXPECT_EQ(PasswordField(opened.Header().password).Contents(), PasswordField::Content::Empty);
    ASSERT_TRUE(opened.Save(path, false, false));
    EXPECT_TRUE(opened.TakeErrors().empty());
    }
    probed = CDiaryFile::ProbeFile(path).Value();
    ASSERT_TRUE(probed);
    EXPECT_FALSE(probed->hasPassword);
    EXPECT_TRUE(sink.ids.empty());

    // The password offered is a valid one, so the refusal comes from the way the file was opened.
    CDiaryFile readOnly(KIND_DIARY);
    ASSERT_TRUE(readOnly.Open(path, true));
    EXPECT_FALSE(readOnly.SetPassword(1, "third"));
}

// The password window's rules, as koyo-cli and the window share them.
TEST_F(PasswordTest, EntryTakesNewPasswordsOf4To16BytesTypedTwice) {
    struct Case {
        std::string entered, confirmation;
        PasswordEntry::Outcome outcome;
        std::vector<unsigned> messages;
    };
    // Length is counted in CP932 bytes: three characters make 6 bytes and pass the minimum of 4.
    const std::string kanji = Utf8ToCp932("日記帳"); // 6 bytes
    for (const Case& c : {Case{"abcd", "abcd", PasswordEntry::Outcome::Accepted, {}},
                          Case{std::string(16, 'p'), std::string(16, 'p'), PasswordEntry::Outcome::Accepted, {}},
                          Case{kanji, kanji, PasswordEntry::Outcome::Accepted, {}},
                          Case{"abc", "abc", PasswordEntry::Outcome::Retry, {ids::BadPassword}},
                          Case{std::string(17, 'p'), std::string(17, 'p'), PasswordEntry::Outcome::Retry, {ids::BadPassword}},
                          Case{"abcd", "abcD", PasswordEntry::Outcome::Retry, {ids::PasswordMismatch}}}) {
        // Cleared for each case, so the comparison below sees only the messages of this Submit.
        sink.Clear();
        PasswordEntry entry;
        EXPECT_EQ(entry.Submit(c.entered, c.confirmation), c.outcome) << c.entered;
        EXPECT_EQ(sink.ids, c.messages) << c.entered;
        // Password stays empty until an entry is accepted, so a rejected text cannot be picked up
        // by mistake.
        EXPECT_EQ(entry.Password(), c.outcome == PasswordEntry::Outcome::Accepted ? c.entered : "");
    }
}

TEST_F(PasswordTest, EntryChecksThreeTimesAtMost) {
    const auto field = PasswordField::Hash("right");
    PasswordCheck check(0x0300, reinterpret_cast<const char*>(field->Bytes().data()));
    // An entry built on a check compares with the stored password and needs no confirmation,
    // unlike the entries for new passwords above.
    PasswordEntry entry(check);
    EXPECT_EQ(entry.Submit("wrong"), PasswordEntry::Outcome::Retry);
    EXPECT_EQ(entry.Submit("right"), PasswordEntry::Outcome::Accepted);
    // The count of attempts belongs to the entry, not to the check, so a second entry starts again
    // from zero.
    PasswordEntry again(check);
    EXPECT_EQ(again.Submit("a"), PasswordEntry::Outcome::Retry);
    EXPECT_EQ(again.Submit("b"), PasswordEntry::Outcome::Retry);
    EXPECT_EQ(again.Submit("right!"), PasswordEntry::Outcome::Refused);
    // The first entry reports one wrong password and the second reports two. The third failure
    // gives only the three-times message, not another wrong-password one.
    EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::WrongPassword, ids::WrongPassword,
                                                ids::WrongPassword, ids::PasswordThreeTimes}));
}

} // namespace
