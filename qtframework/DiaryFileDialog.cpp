/*
 * Overrides accept() so that a save name which is a folder once its default suffix is removed
 * navigates there and keeps the dialog open.
 */
#include "qtframework/DiaryFileDialog.h"

#include <QFileInfo>

namespace koyo {

void DiaryFileDialog::accept() {
    const QStringList chosen = selectedFiles();
    const QString suffix = QLatin1Char('.') + defaultSuffix();
    if (acceptMode() == AcceptSave && !defaultSuffix().isEmpty() && !chosen.isEmpty() &&
        chosen.first().endsWith(suffix)) {
        // With suffix "txt", "/d/old.txt" is tested as "/d/old".
        const QFileInfo bare(chosen.first().chopped(suffix.size()));
        if (bare.isDir()) {
            setDirectory(bare.absoluteFilePath());
            selectFile(QString());
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace koyo
