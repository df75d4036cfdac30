#pragma once

#include <QDialog>

#include <vector>

class QPushButton;
class QTabWidget;

namespace koyo {

class PropertyPage;

// A modal tabbed dialog with OK, "キャンセル" and "適用(&A)" over pages. Apply
// is enabled while any page is modified. Apply and OK run OnApply of every
// page that was shown (in tab order; a refusal stops and shows that page);
// a successful Apply marks all pages unmodified. After CancelToClose the
// cancel button reads "閉じる": what was applied stays.
class PropertySheet : public QDialog {
    Q_OBJECT

public:
    // startPage: the index of the page shown first.
    PropertySheet(const QString& caption, QWidget* parent, int startPage);

    // Adds a page as the next tab; the sheet takes it over.
    void AddPage(PropertyPage* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    int ActiveIndex() const;
    // Shows the page (and initialises it when it was never shown).
    void SetActivePage(int index);

    void CancelToClose();

    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* ApplyButton() const { return m_apply; }

    // OK: the pages' apply, then the sheet closes with Accepted.
    void accept() override;

protected:
    // The Apply button; by default the pages' apply.
    virtual void OnApplyNow();
    // OnApply of every page shown; true when none refused, and then all
    // pages are unmodified.
    bool ApplyPages();

    void showEvent(QShowEvent* event) override;

private:
    void UpdateApply();

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    std::vector<PropertyPage*> m_pages;
    int m_startPage;
};

} // namespace koyo
