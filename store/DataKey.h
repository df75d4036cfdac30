#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace koyo {

inline constexpr std::size_t kDataKeySize = 32;

// The random key that encrypts a diary's texts. It never leaves memory in the
// clear, cannot be copied, and is wiped when it goes.
class DataKey {
public:
    DataKey();
    ~DataKey();
    DataKey(DataKey&& other) noexcept;
    DataKey& operator=(DataKey&& other) noexcept;
    DataKey(const DataKey&) = delete;
    DataKey& operator=(const DataKey&) = delete;

    // A new key from the system's random source.
    static DataKey Random();

    const std::uint8_t* data() const { return m_bytes.data(); }
    std::uint8_t* data() { return m_bytes.data(); }

private:
    std::array<std::uint8_t, kDataKeySize> m_bytes{};
};

// Makes libsodium ready; false when it cannot start (no random source).
bool CryptoReady();

} // namespace koyo
