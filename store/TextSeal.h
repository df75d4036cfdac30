#pragma once

#include "store/DataKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace koyo {

// What sealing adds to a text: the nonce and the authentication tag.
inline constexpr std::size_t kSealOverhead = 24 + 16;

// A day's text sealed with XChaCha20-Poly1305 under the diary's key: a fresh
// random nonce, then the encrypted text with its tag. The year and day slot
// are bound to it, so a text moved to another day no longer opens.
std::string SealText(const DataKey& key, std::string_view text, std::uint16_t year,
                     std::uint16_t slot);
// The text, or nullopt when the sealed bytes are damaged, belong to another
// day or were sealed under another key.
std::optional<std::string> OpenText(const DataKey& key, std::string_view sealed, std::uint16_t year,
                                    std::uint16_t slot);

} // namespace koyo
