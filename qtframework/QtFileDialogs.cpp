/*
 * Asks for a path to open or save through one shared routine, Run, which builds a new dialog for
 * each request and sets it up by mode. The calls are linked by m_folder: an accepted dialog stores
 * its file's folder there, and the next dialog starts from it, or from the nearest folder above it
 * that still exists.
 */
#include "qtframework/QtFileDialogs.h"

#include "qtframework/DiaryFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace koyo {

QString QtFileDialogs::StartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The folder itself, or the nearest folder above it that exists: a dialog
// started in a missing folder would take its name for the file name.
QString QtFileDialogs::ExistingFolder(const QString& folder) {
    // cleanPath drops a trailing slash, so that each turn goes up one level: for /a/b/c where only
    // /a exists, the loop tries /a/b/c and /a/b, then returns /a.
    for (QString path = QDir::cleanPath(folder); !path.isEmpty(); ) {
        if (QFileInfo(path).isDir())
            return path;
        const QString parent = QFileInfo(path).path();
        // A root is its own parent, so without this test the loop would never end there.
        if (parent == path)
            break;
        path = parent;
    }
    return QDir::homePath();
}

std::optional<std::string> QtFileDialogs::AskOpenPath(const FileDialogRequest& request) {
    return Run(request, false);
}

std::optional<std::string> QtFileDialogs::AskSavePath(const FileDialogRequest& request) {
    return Run(request, true);
}

std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& request, bool save) {
    DiaryFileDialog dialog(m_parent, QString::fromStdString(request.title), ExistingFolder(m_folder));
    QStringList filters;
    for (const std::string& filter : request.filters)
        filters << QString::fromStdString(filter);
    dialog.setNameFilters(filters);
    // The extension without its dot; QFileDialog adds the dot itself.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension).remove(0, 1));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QString::fromStdString(request.proposedName));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog returns before m_folder is set, so the starting folder stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    m_folder = QFileInfo(path).absolutePath();
    return path.toStdString();
}

} // namespace koyo
