/*
 * Lets a key exist in one object at a time: a move copies the bytes and wipes the source, and
 * destruction wipes the rest.
 */
#include "store/DataKey.h"

#include <sodium.h>

namespace koyo {

bool CryptoReady() {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

DataKey::DataKey() = default;

DataKey::~DataKey() { sodium_memzero(m_bytes.data(), m_bytes.size()); }

DataKey::DataKey(DataKey&& other) noexcept : m_bytes(other.m_bytes) {
    sodium_memzero(other.m_bytes.data(), other.m_bytes.size());
}

DataKey& DataKey::operator=(DataKey&& other) noexcept {
    if (this != &other) {
        m_bytes = other.m_bytes;
        sodium_memzero(other.m_bytes.data(), other.m_bytes.size());
    }
    return *this;
}

DataKey DataKey::Random() {
    DataKey key;
    if (CryptoReady())
        randombytes_buf(key.m_bytes.data(), key.m_bytes.size());
    return key;
}

} // namespace koyo
