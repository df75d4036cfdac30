// The key envelope and the sealed texts of an encrypted diary: round trips,
// and that any change of a sealed byte, the day or the key is caught.

#include "features/EntryQueries.h"
#include "store/DiaryFile.h"
#include "store/DiaryStrings.h"
#include "store/KeyEnvelope.h"
#include "store/TextScramble.h"
#include "store/TextSeal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <cstring>
#include <filesystem>

using namespace koyo;

namespace {

// The smallest work the key derivation allows, so that no test waits.
const PasswordHashLimits kFast{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

bool SameKey(const DataKey& a, const DataKey& b) {
    return std::memcmp(a.data(), b.data(), kDataKeySize) == 0;
}

TEST(KeyEnvelopeTest, TheRightPasswordOpensTheKeyAndNothingElseDoes) {
    const DataKey key = DataKey::Random();
    const auto field = KeyEnvelope::Wrap(key, "秘密のことば", kFast);
    ASSERT_TRUE(field);
    EXPECT_TRUE(KeyEnvelope::IsEnvelope(*field));
    const auto opened = KeyEnvelope::Unwrap(*field, "秘密のことば");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(SameKey(*opened, key));
    EXPECT_FALSE(KeyEnvelope::Unwrap(*field, "秘密のことは"));
    EXPECT_FALSE(KeyEnvelope::Unwrap(*field, ""));
    EXPECT_FALSE(KeyEnvelope::Unwrap(KeyEnvelope::Bytes{}, "秘密のことば"));
}

TEST(KeyEnvelopeTest, EveryChangedByteOfTheEnvelopeIsCaught) {
    const DataKey key = DataKey::Random();
    const auto field = KeyEnvelope::Wrap(key, "pw", kFast);
    ASSERT_TRUE(field);
    for (std::size_t i = 0; i < 104; ++i) {
        KeyEnvelope::Bytes changed = *field;
        changed[i] ^= 0x01;
        EXPECT_FALSE(KeyEnvelope::Unwrap(changed, "pw")) << "byte " << i;
    }
}

TEST(KeyEnvelopeTest, SamePasswordAndKeyGiveDifferentFieldsAndRewrappingKeepsTheKey) {
    const DataKey key = DataKey::Random();
    const auto a = KeyEnvelope::Wrap(key, "pw", kFast);
    const auto b = KeyEnvelope::Wrap(key, "pw", kFast);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b); // fresh salt and nonce
    const auto rewrapped = KeyEnvelope::Wrap(*KeyEnvelope::Unwrap(*a, "pw"), "新しい", kFast);
    ASSERT_TRUE(rewrapped);
    EXPECT_FALSE(KeyEnvelope::Unwrap(*rewrapped, "pw"));
    EXPECT_TRUE(SameKey(*KeyEnvelope::Unwrap(*rewrapped, "新しい"), key));
}

TEST(TextSealTest, SealedTextsOpenOnlyForTheirDayAndKey) {
    const DataKey key = DataKey::Random();
    const std::string text = "\x93\xfa\x8b\x4c\r\nsecret"; // CP932 bytes with a line end
    const std::string sealed = SealText(key, text, 2026, 353);
    EXPECT_EQ(sealed.size(), text.size() + kSealOverhead);
    EXPECT_EQ(sealed.find("secret"), std::string::npos);
    EXPECT_EQ(OpenText(key, sealed, 2026, 353), text);
    EXPECT_NE(SealText(key, text, 2026, 353), sealed); // a fresh nonce every time

    EXPECT_FALSE(OpenText(key, sealed, 2026, 354)); // moved to another day
    EXPECT_FALSE(OpenText(key, sealed, 2025, 353)); // or another year
    EXPECT_FALSE(OpenText(DataKey::Random(), sealed, 2026, 353));
    EXPECT_FALSE(OpenText(key, sealed.substr(0, kSealOverhead - 1), 2026, 353));
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string changed = sealed;
        changed[i] = static_cast<char>(changed[i] ^ 0x80);
        EXPECT_FALSE(OpenText(key, changed, 2026, 353)) << "byte " << i;
    }
    EXPECT_EQ(OpenText(key, SealText(key, "", 1900, 0), 1900, 0), "");
}

} // namespace

namespace {

// A diary on disk with three days, encrypted or not, and ways to look at its bytes.
class EncryptedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousLimits = SetPasswordHashLimits(kFast);
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        Write(store, 2026, 12, 20, kSecret);
        Write(store, 2026, 12, 21, "another day");
        Write(store, 2025, 1, 1, std::string(3000, 'y')); // a text over several blocks
        Write(store, 2025, 1, 2, kSecret + " deleted");
        Write(store, 2025, 1, 2, "");                      // its blocks are free, not empty
        ASSERT_TRUE(store.Save(path, true, false));
    }
    void TearDown() override { SetPasswordHashLimits(m_previousLimits); }

    static void Write(CDiaryFile& store, int y, int m, int d, const std::string& text) {
        auto entry = store.GetEntry(y, m, d);
        ASSERT_TRUE(entry);
        ASSERT_TRUE(store.WriteEntryText(*entry, text));
    }
    static std::optional<std::string> Read(CDiaryFile& store, int y, int m, int d) {
        auto entry = store.GetEntry(y, m, d);
        return entry ? store.ReadEntryText(entry->headBlock) : std::nullopt;
    }
    // Opens the diary, encrypts it and saves it twice (as a user edits on).
    void EncryptOnDisk() {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        ASSERT_TRUE(store.Encrypt("pw"));
        ASSERT_TRUE(store.Save(path, true, false));
        Write(store, 2026, 12, 22, kSecret + " again");
        ASSERT_TRUE(store.Save(path, true, false));
    }
    // Whether the text stands in the bytes, as it is or as the container scrambles it.
    static bool Holds(const std::string& bytes, const std::string& text) {
        std::string scrambled = text;
        ScrambleText(reinterpret_cast<std::uint8_t*>(scrambled.data()), scrambled.size());
        return bytes.find(text) != std::string::npos || bytes.find(scrambled) != std::string::npos;
    }
    std::uint16_t HeadBlockOf(int y, int m, int d) {
        CDiaryFile store(KIND_DIARY);
        EXPECT_TRUE(store.Open(path, true));
        return store.GetEntry(y, m, d)->headBlock;
    }

    const std::string kSecret = "the secret of the twentieth";
    test::TempDir dir;
    test::RecordingSink sink;
    std::string path = dir.File("diary.DYR");
    PasswordHashLimits m_previousLimits{};
};

TEST_F(EncryptedStoreTest, NoTextInTheClearInTheDiaryItsWorkingCopyOrItsPreviousVersion) {
    EXPECT_TRUE(Holds(test::ReadAll(path), kSecret)); // the scan finds a plain diary's text
    const std::string clearPrevious = CDiaryFile::PreviousVersionPath(path);
    { // a previous version from before, in the clear
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        ASSERT_TRUE(store.Save(path, true, true));
    }
    ASSERT_TRUE(std::filesystem::exists(clearPrevious));
    EncryptOnDisk();
    EXPECT_FALSE(Holds(test::ReadAll(path), kSecret));
    EXPECT_FALSE(Holds(test::ReadAll(path), std::string(200, 'y')));
    EXPECT_FALSE(std::filesystem::exists(clearPrevious) && Holds(test::ReadAll(clearPrevious), kSecret));

    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_TRUE(store.IsEncrypted());
    EXPECT_TRUE(store.IsLocked());
    ASSERT_TRUE(store.Unlock("pw"));
    Write(store, 2026, 12, 23, kSecret + " in the working copy");
    EXPECT_FALSE(Holds(test::ReadAll(store.WorkPath()), kSecret));
    EXPECT_EQ(Read(store, 2026, 12, 20), kSecret);
    EXPECT_EQ(Read(store, 2026, 12, 23), kSecret + " in the working copy");
    EXPECT_EQ(Read(store, 2025, 1, 1), std::string(3000, 'y'));
    EXPECT_EQ(store.MaxTextLength(), kMaxTextLength - kSealOverhead);
}

TEST_F(EncryptedStoreTest, SearchFindsTheWordsOfAnUnlockedDiary) {
    EncryptOnDisk();
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, true));
    ASSERT_TRUE(store.Unlock("pw"));
    int hits = 0;
    const YearDaysList found = SearchEntries(store, SearchQuery{"twentieth"}, hits);
    EXPECT_EQ(hits, 2); // the 20th and the 22nd
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(EncryptedStoreTest, AWrongPasswordOpensNothingAndWritesNothing) {
    EncryptOnDisk();
    const std::string before = test::ReadAll(path);
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_FALSE(store.Unlock("wrong"));
    EXPECT_TRUE(store.IsLocked());
    auto entry = store.GetEntry(2026, 12, 24);
    EXPECT_FALSE(store.WriteEntryText(*entry, "typed while locked"));
    EXPECT_EQ(test::ReadAll(path), before);
}

TEST_F(EncryptedStoreTest, AChangedByteCostsOnlyItsDayAndSwappedTextsOpenNowhere) {
    EncryptOnDisk();
    const std::uint16_t changedDay = HeadBlockOf(2026, 12, 20);
    const std::uint16_t a = HeadBlockOf(2026, 12, 21), b = HeadBlockOf(2026, 12, 22);
    std::string bytes = test::ReadAll(path);
    auto block = [&](std::uint16_t n) { return kHeaderSize + (n - 1) * kBlockSize; };
    bytes[block(changedDay) + 40] ^= 0x01; // inside the sealed text of the 20th
    // The 21st and the 22nd trade their texts (heads hold total, count and text alike).
    const std::size_t textAt = 4, textSize = 804; // the total, the count and the text
    std::string textA = bytes.substr(block(a) + textAt, textSize);
    std::string textB = bytes.substr(block(b) + textAt, textSize);
    bytes.replace(block(a) + textAt, textSize, textB);
    bytes.replace(block(b) + textAt, textSize, textA);
    test::WriteAll(path, bytes);

    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, true));
    ASSERT_TRUE(store.Unlock("pw"));
    EXPECT_FALSE(Read(store, 2026, 12, 20)); // damaged, not noise
    EXPECT_FALSE(Read(store, 2026, 12, 21));
    EXPECT_FALSE(Read(store, 2026, 12, 22));
    EXPECT_EQ(Read(store, 2025, 1, 1), std::string(3000, 'y')); // the rest is whole

    // Opened for writing, the damage is told about the user's file, not the working copy.
    CDiaryFile writable(KIND_DIARY);
    ASSERT_TRUE(writable.Open(path, false));
    ASSERT_TRUE(writable.Unlock("pw"));
    writable.TakeErrors();
    EXPECT_FALSE(Read(writable, 2026, 12, 20));
    const StoreErrors errors = writable.TakeErrors();
    ASSERT_FALSE(errors.empty());
    for (const StoreError& error : errors)
        EXPECT_EQ(error.path, path);
}

TEST_F(EncryptedStoreTest, ANewPasswordRewrapsTheKeyOnlyAndRemovingEncryptionLeavesAPlainDiary) {
    EncryptOnDisk();
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        ASSERT_TRUE(store.Unlock("pw"));
        const std::string blocksBefore = test::ReadAll(path).substr(kHeaderSize);
        ASSERT_TRUE(store.ChangeEncryptionPassword("新しい合言葉"));
        EXPECT_EQ(test::ReadAll(store.WorkPath()).substr(kHeaderSize), blocksBefore);
        ASSERT_TRUE(store.Save(path, true, false));
    }
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_FALSE(store.Unlock("pw"));
    ASSERT_TRUE(store.Unlock("新しい合言葉"));
    ASSERT_TRUE(store.Decrypt());
    ASSERT_TRUE(store.Save(path, true, false));

    CDiaryFile plain(KIND_DIARY);
    ASSERT_TRUE(plain.Open(path, true));
    EXPECT_FALSE(plain.IsEncrypted());
    EXPECT_FALSE(plain.HasPassword());
    EXPECT_EQ(plain.Header().formatVersion, kFormatVersion);
    EXPECT_EQ(Read(plain, 2026, 12, 20), kSecret);
    EXPECT_EQ(Read(plain, 2026, 12, 22), kSecret + " again");
    EXPECT_EQ(Read(plain, 2025, 1, 1), std::string(3000, 'y'));
}

} // namespace

// A sealed text cut short, by a lost continuation or by one naming a block
// beyond the file, is damaged and told so once.
TEST_F(EncryptedStoreTest, ASealedTextCutShortIsToldOnce) {
    EncryptOnDisk();
    const std::uint16_t head = HeadBlockOf(2025, 1, 1);
    const std::string original = test::ReadAll(path);
    const std::size_t moreCount = kHeaderSize + (head - 1) * kBlockSize + 808;
    for (const std::size_t at : {moreCount, moreCount + 2}) { // the count, the first block
        std::string bytes = original;
        bytes[at] = 0;
        bytes[at + 1] = static_cast<char>(at == moreCount ? 0 : 0xF0);
        test::WriteAll(path, bytes);
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, true));
        ASSERT_TRUE(store.Unlock("pw"));
        EXPECT_FALSE(Read(store, 2025, 1, 1));
        const StoreErrors errors = store.TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << at - moreCount;
        EXPECT_EQ(errors[0].messageId, ids::BrokenFile);
        EXPECT_EQ(Read(store, 2026, 12, 20), kSecret);
    }
}
