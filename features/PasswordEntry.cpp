#include "features/PasswordEntry.h"

#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "store/PasswordCheck.h"
#include "store/PasswordField.h"

namespace koyo {

PasswordEntry::~PasswordEntry() { WipeSecret(m_password); }

PasswordEntry::Outcome PasswordEntry::Submit(std::string_view entered,
                                             std::string_view confirmation) {
    if (!m_check) {
        if (entered.size() < kShortest || entered.size() > kLongest) {
            ++m_failures;
            ShowMessage(ids::BadPassword);
            return Outcome::Retry;
        }
        // A masked password typed once could hold a slip that locks the
        // diary for good; it is taken only when typed twice alike.
        if (confirmation != entered) {
            ++m_failures;
            ShowMessage(ids::PasswordMismatch);
            return Outcome::Retry;
        }
        m_password.assign(entered);
        return Outcome::Accepted;
    }
    if (m_check->Matches(entered))
        return Outcome::Accepted;
    if (++m_failures >= kTries) {
        ShowMessage(ids::PasswordThreeTimes);
        return Outcome::Refused;
    }
    ShowMessage(ids::WrongPassword);
    return Outcome::Retry;
}

} // namespace koyo
