#include "options/CTimeRec.h"

#include "framework/Clock.h"
#include "options/RecordText.h"
#include "store/Cp932.h"

namespace koyo {

bool CTimeRec::FromLine(std::string_view line) {
    std::int32_t n[2];
    if (!ParseRecordLine(line, n, format))
        return false;
    key = n[0];
    kind = n[1];
    return true;
}

void CTimeRec::ToText(std::string& text, bool forFile) const {
    text = forFile ? MakeRecordLine({key, kind}, format)
                   : FormatText("Alt+%c  %s", '1' + key, GetStampText().c_str());
}

std::string CTimeRec::GetStampText() const {
    if (format.empty())
        return {};
    // The locale's date and time texts are UTF-8 on our platforms, so the
    // format is formatted in UTF-8 and the result brought back to CP932.
    return Utf8ToCp932(Now().Format(Cp932ToUtf8(format).c_str()));
}

} // namespace koyo
