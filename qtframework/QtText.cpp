/*
 * Converts CP932 and UTF-8 texts to QString and back to CP932, changing line ends only for CP932.
 */
#include "qtframework/QtText.h"

#include "text/Cp932.h"

namespace koyo {

QString ToQString(std::string_view cp932) {
    // A CP932 character of two bytes becomes one UTF-16 unit, so one unit per byte is room enough;
    // truncate then cuts to the length written.
    QString text(static_cast<qsizetype>(cp932.size()), Qt::Uninitialized);
    text.truncate(static_cast<qsizetype>(
        Cp932ToUtf16(cp932, reinterpret_cast<char16_t*>(text.data()))));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string ToCp932(const QString& text) {
    QString windows = text;
    // Without this step an existing "\r\n" would become "\r\r\n" below.
    windows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    windows.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Utf8ToCp932(windows.toStdString());
}

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace koyo
