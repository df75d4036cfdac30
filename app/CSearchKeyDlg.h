#pragma once

#include "features/EntryQueries.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace koyo {

// The window "検索キー": the word to look for, the whole diary or a range of
// years, and whether width, case and kana are told apart. OK checks the
// fields; a refused entry shows its message, puts the focus in the field at
// fault and keeps the window open.
class CSearchKeyDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSearchKeyDlg(QWidget* parent = nullptr);

    // Runs the window modally with both years preset (the whole diary
    // chosen); the query, or nullopt when cancelled.
    static std::optional<SearchQuery> Ask(QWidget* parent, int presetYear, bool fold);

    void SetPreset(int year, bool fold);
    const SearchQuery& Query() const { return m_query; }

    void accept() override;

private:
    // The year fields take input only when a range is chosen.
    void UpdateRangeFields();

    QLineEdit* m_editKey;
    QRadioButton* m_radioWhole;
    QRadioButton* m_radioRange;
    QLineEdit* m_editFirstYear;
    QLineEdit* m_editLastYear;
    QCheckBox* m_checkFold;
    SearchQuery m_query;
};

} // namespace koyo
