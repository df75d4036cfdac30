/*
 * Seals and opens one day's text with authenticated encryption. The sealed form is the nonce, the
 * encrypted text and the tag, in that order, and OpenText relies on this layout to find the nonce.
 * Both sides rebuild the same day bytes through DayOf and pass them as additional data, which is
 * authenticated but not stored.
 */
#include "store/TextSeal.h"

#include <sodium.h>

#include <array>

namespace koyo {
namespace {

static_assert(kSealOverhead == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES +
                                   crypto_aead_xchacha20poly1305_ietf_ABYTES);

// "KOYO", the year and the slot, little-endian: the day a text belongs to.
std::array<std::uint8_t, 8> DayOf(std::uint16_t year, std::uint16_t slot) {
    // Year 2024 (0x07E8) and slot 300 (0x012C) give E8 07 2C 01 after the letters. Changing these
    // bytes would make texts already sealed fail to open.
    return {'K',
            'O',
            'Y',
            'O',
            static_cast<std::uint8_t>(year),
            static_cast<std::uint8_t>(year >> 8),
            static_cast<std::uint8_t>(slot),
            static_cast<std::uint8_t>(slot >> 8)};
}

} // namespace

std::string SealText(const DataKey& key, std::string_view text, std::uint16_t year,
                     std::uint16_t slot) {
    // An empty result means failure: even an empty text seals to 40 bytes.
    if (!CryptoReady())
        return {};
    std::string sealed(text.size() + kSealOverhead, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under one key; 24 random bytes make a repeat practically impossible.
    randombytes_buf(out, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    const auto day = DayOf(year, slot);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        out + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &length,
        reinterpret_cast<const unsigned char*>(text.data()), text.size(), day.data(), day.size(),
        nullptr, out, key.data());
    return sealed;
}

std::optional<std::string> OpenText(const DataKey& key, std::string_view sealed, std::uint16_t year,
                                    std::uint16_t slot) {
    // The size check also keeps the subtraction below from wrapping; exactly 40 bytes can open to
    // an empty text.
    if (sealed.size() < kSealOverhead || !CryptoReady())
        return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    std::string text(sealed.size() - kSealOverhead, '\0');
    const auto day = DayOf(year, slot);
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(text.data()), &length, nullptr,
            in + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
            sealed.size() - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, day.data(), day.size(),
            in, key.data()) != 0) {
        sodium_memzero(text.data(), text.size());
        return std::nullopt;
    }
    return text;
}

} // namespace koyo
