#pragma once

#include "app/options/OptPage.h"
#include "features/ListPageModel.h"

#include <initializer_list>
#include <string>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace koyo {

// The pattern of the holiday, birthday and short-sentence pages: the list of
// records in text order (each line carrying the index of its record), the
// details of the selected record in the group "選択", and "追加(&A)...",
// "変更(&M)..." and "削除(&D)". A page names its lines, shows its details,
// runs its edit window and says what a delete asks; the selection rules are
// listpage's.
class OptListPage : public OptPage {
    Q_OBJECT

public:
    int Selection() const { return m_nSel; }
    QListWidget* List() const { return m_list; }

protected:
    struct Texts {
        QString description;
        QString listLabel;
    };
    OptListPage(COptSheet& sheet, QString title, unsigned changeBit, const Texts& texts);

    // The selection FillList starts from.
    void SetSelection(int selection) { m_nSel = selection; }

    // Where a page puts its detail fields (inside "選択") and its other controls.
    QVBoxLayout* DetailLayout() const { return m_details; }
    QVBoxLayout* ExtraLayout() const { return m_extra; }

    // A read-only detail field; chars: the width in characters, 0 for any.
    static QLineEdit* MakeDetailField(const char* name, int chars = 0);
    // A row of labels and fields, e.g. "日付：", month, "月", day, "日".
    static QHBoxLayout* MakeRow(std::initializer_list<QWidget*> widgets);
    static QLabel* Label(const char* utf8);

    void OnInitDialog() override;

    virtual int RecordCount() const = 0;
    virtual std::vector<ListPageLine> Lines() const = 0;
    // Fills the details from the record, or clears them for -1.
    virtual void ShowDetails(int selection) = 0;
    virtual bool AddEnabled() const { return true; }
    virtual bool ModifyEnabled(const ListPageLine&) const { return true; }
    // Runs the edit window; true when a record was appended or changed.
    virtual bool RunAdd() = 0;
    virtual bool RunModify(int selection) = 0;
    // The question before deleting the records of the line.
    virtual ListPageQuestion DeleteQuestion(const ListPageLine& line) const = 0;
    virtual void RemoveRecords(const std::vector<int>& records) = 0;
    // After the selection changed (the birthday page takes it as the age line's person).
    virtual void OnSelectionChanged() {}
    virtual void UpdateExtraButtons() {}

    void FillList();
    void OnSelectLine();
    void UpdateButtons();

private:
    void OnAdd();
    void OnModify();
    void OnDelete();
    const ListPageLine* CurrentLine() const;

    unsigned m_changeBit;
    int m_nSel = -1;
    std::vector<ListPageLine> m_lines;
    QListWidget* m_list;
    QVBoxLayout* m_details;
    QVBoxLayout* m_extra;
    QPushButton* m_btnAdd;
    QPushButton* m_btnModify;
    QPushButton* m_btnDelete;
};

} // namespace koyo
