#pragma once

#include "app/options/OptPage.h"

#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace koyo {

// The page "ﾊﾞｯｸｱｯﾌﾟ": keeping the previous version at a save, and scheduled
// backup copies (weekly on a weekday, or every 1..30 days) into a folder,
// typed or chosen with "参照...". Its values are the backup group of the
// settings.
class COptBackup : public OptPage {
    Q_OBJECT

public:
    // Asks for a folder starting at the given one; empty when cancelled.
    using FolderChooser = std::function<QString(const QString& start, QWidget* parent)>;

    explicit COptBackup(COptSheet& sheet);

    // Replaces the folder dialog (tests); an empty chooser restores it.
    static void SetFolderChooser(FolderChooser chooser);

    // Shows the page with the focus in the folder (the sheet refused to apply).
    void FocusFolder();

protected:
    void OnInitDialog() override;

private:
    void OnChanged();
    void OnBrowse();
    void UpdateEnabling();

    QCheckBox* m_saveOld;
    QCheckBox* m_backUp;
    QButtonGroup* m_type;
    QComboBox* m_week;
    QComboBox* m_span;
    QLineEdit* m_folder;
    QPushButton* m_btnBrowse;
};

} // namespace koyo
