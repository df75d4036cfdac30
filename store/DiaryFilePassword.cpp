#include "store/DiaryFile.h"

#include "store/PasswordField.h"

namespace koyo {

bool CDiaryFile::SetPassword(int flag, std::string_view text) {
    if (readOnly)
        return false;
    if (flag == 0) {
        // Nothing of the old password stays behind in the header.
        header.passwordSet = 0;
        header.password.fill(0);
    } else if (!text.empty()) {
        const std::optional<PasswordField> field = PasswordField::Hash(text);
        if (!field)
            return false;
        header.password = field->Bytes();
        header.passwordSet = 1;
    } else if (PasswordField(header.password).Contents() == PasswordField::Content::Hashed) {
        header.passwordSet = 1;
    } else {
        return false; // protection without a password would lock the diary for good
    }
    return WriteHeader(false);
}

bool CDiaryFile::CheckPassword(std::string_view text) const {
    return PasswordField(header.password).Matches(text);
}

} // namespace koyo
