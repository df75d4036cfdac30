#pragma once

#include <QFileDialog>

namespace koyo {

// The file dialog of the diary machinery. A name that the save dialog would
// take as a file with the default extension added, but that names a folder
// without it (a folder picked from the completion list, say), opens that
// folder instead of saving a file named after it.
class DiaryFileDialog : public QFileDialog {
    Q_OBJECT

public:
    using QFileDialog::QFileDialog;

    void accept() override;
};

} // namespace koyo
