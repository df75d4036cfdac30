#pragma once

#include <QStandardPaths>
#include <QString>

namespace koyo {

// A file of the program's in the user's cache folder ($XDG_CACHE_HOME/koyo);
// empty when the system names no cache folder.
inline QString ProgramCacheFile(const QString& name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/koyo/") + name;
}

} // namespace koyo
