#pragma once

#include "store/DataKey.h"
#include "store/PasswordField.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace koyo {

// Checks a typed password against what a file keeps of it, as ProbeFile
// found it: the hash of a container's header, or the password line of an old
// text diary (whose password is in the file for anyone to read anyway).
class PasswordCheck {
public:
    // version and stored as ProbeFile gave them for a protected file.
    PasswordCheck(std::uint16_t version, std::string_view stored);
    ~PasswordCheck();
    PasswordCheck(const PasswordCheck&) = delete;
    PasswordCheck& operator=(const PasswordCheck&) = delete;

    // False when the file's field holds no password that can be checked
    // (damaged): no typed text can match.
    bool IsReadable() const;
    // For an encrypted diary a match is a password that opens its key,
    // which TakeKey then hands over.
    bool Matches(std::string_view typed) const;
    std::optional<DataKey> TakeKey() const;

private:
    bool m_oldText;
    bool m_envelope = false;
    PasswordField m_field;
    mutable std::optional<DataKey> m_key;
    std::string m_clear; // the old text diary's password
};

} // namespace koyo
