#pragma once

#include <string>
#include <string_view>

namespace koyo {

class PasswordCheck;

// The rules of the password entry window, one showing of it: in check mode
// the typed password must match the file's (three tries), otherwise it takes
// a new password of 4 to 16 bytes, typed twice alike. Shows the window's
// messages; the window (or koyo-cli) only passes the typed texts on.
class PasswordEntry {
public:
    enum class Outcome {
        Accepted, // the window ends with OK
        Retry,    // the window stays; the entry field is emptied
        Refused,  // the window ends as cancelled (the third wrong try)
    };

    static constexpr std::size_t kShortest = 4;
    static constexpr std::size_t kLongest = 16;
    static constexpr int kTries = 3;

    // Check mode: against what the file keeps.
    explicit PasswordEntry(const PasswordCheck& check) : m_check(&check) {}
    // New-password mode.
    PasswordEntry() = default;
    ~PasswordEntry();
    PasswordEntry(const PasswordEntry&) = delete;
    PasswordEntry& operator=(const PasswordEntry&) = delete;

    bool IsCheckMode() const { return m_check != nullptr; }

    // OK with the typed CP932 text; confirmation is the second field of the
    // new-password mode (ignored in check mode).
    Outcome Submit(std::string_view entered, std::string_view confirmation = {});

    int Failures() const { return m_failures; }
    // The new password once accepted, for the caller to take (and wipe).
    std::string& Password() { return m_password; }

private:
    const PasswordCheck* m_check = nullptr;
    int m_failures = 0;
    std::string m_password;
};

} // namespace koyo
