/*
 * Loads a library at the first Resolve and looks functions up in it. Load tries the folders in
 * order and stops at the first that works; a failure is not remembered, so the next Resolve
 * searches again.
 */
#include "qtframework/OnDemandModule.h"

#include <QCoreApplication>
#include <QDir>

namespace koyo {

OnDemandModule::OnDemandModule(QString name, QStringList folders)
    : m_name(std::move(name)), m_folders(std::move(folders)) {}

QFunctionPointer OnDemandModule::Resolve(const char* function) {
    if (!Load())
        return nullptr;
    const QFunctionPointer address = m_library.resolve(function);
    if (!address)
        m_error = QStringLiteral("%1: %2 missing").arg(m_library.fileName(), QLatin1String(function));
    return address;
}

bool OnDemandModule::Load() {
    if (m_library.isLoaded())
        return true;
    // Each folder's failure is kept, since the reason that matters may not be the last one.
    QStringList errors;
    for (const QString& folder : m_folders) {
        m_library.setFileName(QDir(folder).filePath(m_name));
        if (m_library.load())
            return true;
        errors << m_library.errorString();
    }
    m_error = errors.isEmpty() ? QStringLiteral("%1: no folder to look in").arg(m_name)
                               : errors.join(QLatin1Char('\n'));
    return false;
}

QStringList OnDemandModule::ProgramFolders() {
    const QString beside = QCoreApplication::applicationDirPath();
    QStringList folders{beside,
                        QDir::cleanPath(beside + QStringLiteral("/../" KOYO_RELATIVE_MODULE_DIR)),
                        QStringLiteral(KOYO_INSTALLED_MODULE_DIR)};
    // The relative and installed folders can be the same, which would otherwise be tried and
    // reported twice.
    folders.removeDuplicates();
    return folders;
}

} // namespace koyo
