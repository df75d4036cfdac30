#include "options/CTimeRec.h"

#include "calendar/Clock.h"
#include "options/RecordText.h"
#include "text/Cp932.h"

#include <string_view>

namespace koyo {
namespace {

// The conversions of the standard strftime, after '%', '%E' or '%O'.
constexpr std::string_view kPlain = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
constexpr std::string_view kAfterE = "cCxXyY";
constexpr std::string_view kAfterO = "deHImMSuUVwWy";

// The format with every '%' that does not start a standard conversion
// written as "%%", so it is copied like any other character. A typed
// "100%" or "%Q" thus reads the same everywhere; some C libraries end the
// program on a conversion they do not know.
std::string StandardConversionsOnly(std::string_view format) {
    std::string out;
    out.reserve(format.size() + 8);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        std::size_t length = 0; // of the conversion after '%'
        if (!rest.empty() && kPlain.find(rest[0]) != std::string_view::npos)
            length = 1;
        else if (rest.size() >= 2 &&
                 ((rest[0] == 'E' && kAfterE.find(rest[1]) != std::string_view::npos) ||
                  (rest[0] == 'O' && kAfterO.find(rest[1]) != std::string_view::npos)))
            length = 2;
        if (length == 0) {
            out += "%%";
            continue;
        }
        out += format.substr(i, length + 1);
        i += length;
    }
    return out;
}

} // namespace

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
    // The user's locale (set at start) gives its date and time texts in UTF-8
    // on the desktops we run on, so the format goes to strftime in UTF-8 and
    // the result comes back to CP932.
    return Utf8ToCp932(Now().Format(StandardConversionsOnly(Cp932ToUtf8(format)).c_str()));
}

} // namespace koyo
