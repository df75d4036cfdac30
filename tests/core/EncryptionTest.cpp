// The key envelope and the sealed texts of an encrypted diary: round trips,
// and that any change of a sealed byte, the day or the key is caught.

#include "store/KeyEnvelope.h"
#include "store/TextSeal.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <cstring>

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
