/*
 * Packs a diary's data key into the header's password field, encrypted under a key that Argon2id
 * derives from the password, and gets it back. Wrap fills the field from the front: marker,
 * limits, salt and nonce, then the sealed key, which authenticates the bytes before it. Unwrap
 * reads the limits and salt out of the field, derives the same wrapping key and lets the
 * decryption decide whether the password is right.
 */
#include "store/KeyEnvelope.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace koyo {
namespace {

constexpr char kMarker[8] = {'K', 'O', 'Y', 'O', 'K', 'E', 'Y', '1'};
constexpr std::size_t kLimitsAt = 8;
constexpr std::size_t kSaltAt = 16;
constexpr std::size_t kNonceAt = kSaltAt + crypto_pwhash_SALTBYTES;
constexpr std::size_t kSealedAt = kNonceAt + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// With a 16-byte salt and a 24-byte nonce the sealed key starts at 56; 32 key bytes and a 16-byte
// tag end it at 104, within the field's 128.
constexpr std::size_t kSealedSize = kDataKeySize + crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(kSealedAt + kSealedSize <= kPasswordSize, "the envelope fits the header's field");

// Upper bounds a field may ask for, so that a damaged or hostile header
// cannot make the derivation take minutes or all memory.
constexpr std::uint32_t kMostPasses = 64;
constexpr std::uint32_t kMostMemoryKiB = 4u << 20; // 4 GiB

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    // The top byte is widened first: as an int, a value of 128 or more shifted by 24 would reach
    // the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The key that wraps the data key, derived from the password.
bool DeriveWrappingKey(std::uint8_t* out, std::string_view password, const std::uint8_t* salt,
                       std::uint32_t passes, std::uint32_t memoryKiB) {
    return crypto_pwhash(out, kDataKeySize, password.data(), password.size(), salt, passes,
                         std::size_t{memoryKiB} * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

} // namespace

bool KeyEnvelope::IsEnvelope(const Bytes& field) {
    return std::memcmp(field.data(), kMarker, sizeof kMarker) == 0;
}

std::optional<KeyEnvelope::Bytes> KeyEnvelope::Wrap(const DataKey& key, std::string_view password,
                                                    const PasswordHashLimits& limits) {
    if (!CryptoReady())
        return std::nullopt;
    Bytes field{};
    std::memcpy(field.data(), kMarker, sizeof kMarker);
    const auto passes = static_cast<std::uint32_t>(limits.passes);
    // The derivation below uses this rounded-down figure, not limits.memoryBytes, so that Unwrap
    // gets the same key from the stored value.
    const auto memoryKiB = static_cast<std::uint32_t>(limits.memoryBytes / 1024);
    PutU32(field.data() + kLimitsAt, passes);
    PutU32(field.data() + kLimitsAt + 4, memoryKiB);
    randombytes_buf(field.data() + kSaltAt, crypto_pwhash_SALTBYTES);
    randombytes_buf(field.data() + kNonceAt, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    DataKey wrapping;
    if (!DeriveWrappingKey(wrapping.data(), password, field.data() + kSaltAt, passes, memoryKiB))
        return std::nullopt;
    unsigned long long sealed = 0;
    // The first 56 bytes go in as additional data, so they must be final before this call.
    crypto_aead_xchacha20poly1305_ietf_encrypt(field.data() + kSealedAt, &sealed, key.data(),
                                               kDataKeySize, field.data(), kSealedAt, nullptr,
                                               field.data() + kNonceAt, wrapping.data());
    return field;
}

std::optional<DataKey> KeyEnvelope::Unwrap(const Bytes& field, std::string_view password) {
    if (!IsEnvelope(field) || !CryptoReady())
        return std::nullopt;
    const std::uint32_t passes = GetU32(field.data() + kLimitsAt);
    const std::uint32_t memoryKiB = GetU32(field.data() + kLimitsAt + 4);
    // Checked before deriving, as the field is not authenticated yet. The size_t widening matters:
    // 4194304 KiB times 1024 is 2^32, which 32 bits would wrap to 0.
    if (passes < crypto_pwhash_OPSLIMIT_MIN || passes > kMostPasses ||
        std::size_t{memoryKiB} * 1024 < crypto_pwhash_MEMLIMIT_MIN || memoryKiB > kMostMemoryKiB)
        return std::nullopt;
    DataKey wrapping;
    if (!DeriveWrappingKey(wrapping.data(), password, field.data() + kSaltAt, passes, memoryKiB))
        return std::nullopt;
    DataKey key;
    unsigned long long opened = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(key.data(), &opened, nullptr,
                                                   field.data() + kSealedAt, kSealedSize,
                                                   field.data(), kSealedAt, field.data() + kNonceAt,
                                                   wrapping.data()) != 0)
        return std::nullopt;
    return key;
}

} // namespace koyo
