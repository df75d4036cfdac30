/*
 * Settles at construction which of three checks applies: comparing an old diary's clear text,
 * unwrapping a key envelope, or verifying a hash. Matches runs that check. For an envelope it also
 * leaves the opened key in m_key, where TakeKey collects it.
 */
#include "store/PasswordCheck.h"

#include "store/KeyEnvelope.h"

#include <sodium.h>

#include <algorithm>

namespace koyo {
namespace {

constexpr std::uint16_t kOldDiaryVersion11 = 0x0101;

PasswordField FieldOf(std::string_view stored) {
    PasswordField::Image bytes{};
    std::copy_n(stored.begin(), std::min(stored.size(), bytes.size()), bytes.begin());
    return PasswordField(bytes);
}

} // namespace

PasswordCheck::PasswordCheck(std::uint16_t version, std::string_view stored)
    : m_oldText(version == kOldDiaryVersion11) {
    if (m_oldText)
        m_clear.assign(stored);
    else
        m_field = FieldOf(stored);
    m_envelope = !m_oldText && KeyEnvelope::IsEnvelope(m_field.Bytes());
}

PasswordCheck::~PasswordCheck() { sodium_memzero(m_clear.data(), m_clear.size()); }

bool PasswordCheck::IsReadable() const {
    return m_oldText || m_envelope || m_field.Contents() == PasswordField::Content::Hashed;
}

bool PasswordCheck::Matches(std::string_view typed) const {
    if (m_envelope) {
        // Each try replaces the kept key, so a wrong password after a right one leaves nothing to
        // take.
        m_key = KeyEnvelope::Unwrap(m_field.Bytes(), typed);
        return m_key.has_value();
    }
    if (!m_oldText)
        return m_field.Matches(typed);
    return typed.size() == m_clear.size() &&
           sodium_memcmp(typed.data(), m_clear.data(), typed.size()) == 0;
}

std::optional<DataKey> PasswordCheck::TakeKey() const {
    std::optional<DataKey> key = std::move(m_key);
    // A moved-from optional still counts as holding a value; without the reset a second call would
    // hand out a moved-from key.
    m_key.reset();
    return key;
}

} // namespace koyo
