#pragma once

#include "framework/FileDialogs.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace koyo {

// The file dialogs of open and save as, over the main window. Each dialog
// starts in the folder of the file chosen last.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
    std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;

private:
    std::optional<std::string> Run(const FileDialogRequest& request, bool save);

    QPointer<QWidget> m_parent;
    // Where the next dialog starts: the folder of the file chosen last, at
    // first the user's documents folder.
    QString m_folder = StartFolder();
    static QString StartFolder();

public:
    static QString ExistingFolder(const QString& folder);
};

} // namespace koyo
