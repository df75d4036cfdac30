#pragma once

#include "store/DataKey.h"
#include "store/DiaryHeader.h"
#include "store/PasswordField.h"

#include <array>
#include <optional>
#include <string_view>

namespace koyo {

// The data key of an encrypted diary, wrapped under a key derived from the
// password, as the header's 128-byte password field holds it:
//   "KOYOKEY1", Argon2id passes (u32) and memory in KiB (u32), a 16-byte salt,
//   a 24-byte nonce, the key sealed with XChaCha20-Poly1305 (48 bytes), zeros.
// The marker, limits, salt and nonce are bound to the sealed key, so none of
// them can be changed unnoticed. A right password is one that opens the key.
class KeyEnvelope {
public:
    using Bytes = std::array<std::uint8_t, kPasswordSize>;

    static bool IsEnvelope(const Bytes& field);
    // Wraps the key under the password with a fresh salt and nonce; nullopt
    // when the memory for the key derivation cannot be had.
    static std::optional<Bytes> Wrap(const DataKey& key, std::string_view password,
                                     const PasswordHashLimits& limits);
    // The key, when the password is the one it was wrapped with and the field
    // is whole; nullopt otherwise.
    static std::optional<DataKey> Unwrap(const Bytes& field, std::string_view password);
};

} // namespace koyo
