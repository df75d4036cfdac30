#include "store/PasswordField.h"

#include "store/DataKey.h"

#include <sodium.h>

#include <algorithm>
#include <string>

namespace koyo {
namespace {

static_assert(crypto_pwhash_STRBYTES <= kPasswordSize, "the hash string fits the field");

constexpr std::string_view kHashMarker = "$argon2id$";

PasswordHashLimits g_limits = kPasswordHashLimits;

// A field from a damaged or crafted file may name any cost; checking a
// password against passes or memory far beyond ours would stop the program
// for hours or exhaust the memory, so such a field is not taken as a hash.
// The work of a check is memory times passes; up to eight times ours (a few
// seconds) is taken.
constexpr unsigned long kMostMemoryKiB = 1ul << 20; // 1 GiB
constexpr unsigned long kMostWorkKiB = 8 * (kPasswordHashLimits.memoryBytes / 1024) *
                                       kPasswordHashLimits.passes;
constexpr unsigned long kMostLanes = 16;

// Reads the decimal number after `name` ("m=", "t=", "p=") at the front of
// text and moves past it; false when it is not there or too long.
bool TakeNumber(std::string_view& text, std::string_view name, unsigned long& value) {
    if (text.substr(0, name.size()) != name)
        return false;
    text.remove_prefix(name.size());
    std::size_t digits = 0;
    value = 0;
    while (digits < text.size() && digits < 10 && text[digits] >= '0' && text[digits] <= '9')
        value = value * 10 + static_cast<unsigned long>(text[digits++] - '0');
    text.remove_prefix(digits);
    return digits > 0 && (text.empty() || text[0] < '0' || text[0] > '9');
}

// "$argon2id$v=19$m=M,t=T,p=P$..." with a cost a check can afford.
bool IsAffordableHash(std::string_view text) {
    constexpr std::string_view kVersion = "v=19$";
    text.remove_prefix(kHashMarker.size());
    if (text.substr(0, kVersion.size()) != kVersion)
        return false;
    text.remove_prefix(kVersion.size());
    unsigned long memory = 0, passes = 0, lanes = 0;
    return TakeNumber(text, "m=", memory) && memory <= kMostMemoryKiB &&
           TakeNumber(text, ",t=", passes) && passes >= 1 && passes <= kMostWorkKiB / std::max(memory, 1ul) &&
           TakeNumber(text, ",p=", lanes) && lanes >= 1 && lanes <= kMostLanes &&
           text.substr(0, 1) == "$";
}

} // namespace

PasswordHashLimits CurrentPasswordHashLimits() { return g_limits; }

PasswordHashLimits SetPasswordHashLimits(PasswordHashLimits limits) {
    PasswordHashLimits previous = g_limits;
    g_limits = limits;
    return previous;
}

std::optional<PasswordField> PasswordField::Hash(std::string_view password) {
    if (!CryptoReady())
        return std::nullopt;
    PasswordField field;
    char* out = reinterpret_cast<char*>(field.m_bytes.data());
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), g_limits.passes,
                              g_limits.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return field;
}

PasswordField::Content PasswordField::Contents() const {
    if (std::all_of(m_bytes.begin(), m_bytes.end(), [](std::uint8_t b) { return b == 0; }))
        return Content::Empty;
    const auto end = std::find(m_bytes.begin(), m_bytes.end(), 0);
    const std::string_view text(reinterpret_cast<const char*>(m_bytes.data()),
                                static_cast<std::size_t>(end - m_bytes.begin()));
    const bool terminated = end != m_bytes.end();
    return terminated && text.substr(0, kHashMarker.size()) == kHashMarker &&
                   IsAffordableHash(text)
               ? Content::Hashed
               : Content::Unknown;
}

bool PasswordField::Matches(std::string_view password) const {
    if (Contents() != Content::Hashed || !CryptoReady())
        return false;
    // The field is NUL-terminated (Contents() checked), as the verifier expects.
    return crypto_pwhash_str_verify(reinterpret_cast<const char*>(m_bytes.data()),
                                    password.data(), password.size()) == 0;
}

} // namespace koyo

namespace koyo {

void WipeSecret(std::string& secret) {
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

} // namespace koyo
