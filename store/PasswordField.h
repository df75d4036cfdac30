#pragma once

#include "store/DiaryHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace koyo {

// How much work one password hash costs: Argon2id passes and memory. The
// program uses kPasswordHashLimits; tests set the smallest limits the
// algorithm allows, so that no test waits for a hash.
struct PasswordHashLimits {
    unsigned long long passes;
    std::size_t memoryBytes;
};
// About 0.4 s for one hash or check on a current desktop machine.
inline constexpr PasswordHashLimits kPasswordHashLimits{2, std::size_t{256} << 20};

// The limits new hashes are made with; returns the previous ones.
PasswordHashLimits SetPasswordHashLimits(PasswordHashLimits limits);
PasswordHashLimits CurrentPasswordHashLimits();

// What a diary keeps of its password: the header's 128-byte `password` field.
// It holds a salted Argon2id hash in libsodium's string form
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash", NUL-terminated), never the
// password itself, so nothing in the file gives the password back. The
// "$argon2id$" at its start tells a hash from anything else a field may hold.
class PasswordField {
public:
    using Image = std::array<std::uint8_t, kPasswordSize>;

    enum class Content {
        Empty,   // all zero: no password was ever set
        Hashed,  // a hash this program made
        Unknown, // anything else: damage, or a form of another program
    };

    PasswordField() = default;
    explicit PasswordField(const Image& bytes) : m_bytes(bytes) {}

    // A fresh hash of the password (any bytes, any length) with a new random
    // salt; nullopt when the memory for hashing cannot be had.
    static std::optional<PasswordField> Hash(std::string_view password);

    Content Contents() const;
    // Whether the password is the one this field was made from. Takes the
    // time of one hash; false for a field that holds no hash.
    bool Matches(std::string_view password) const;

    const Image& Bytes() const { return m_bytes; }

private:
    Image m_bytes{};
};

} // namespace koyo

namespace koyo {

// Overwrites a buffer that held a password or its hash before it goes, so
// that it is not left in freed memory or a core dump.
void WipeSecret(std::string& secret);

} // namespace koyo
