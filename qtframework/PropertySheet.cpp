/*
 * Ties the tabs, the pages and the three buttons together. Showing a tab initialises its page, a
 * page's ModifiedChanged refreshes the Apply button, and OK and Apply both go through ApplyPages.
 * Pages are kept in tab order, so one index serves for both the tabs and the page list.
 */
#include "qtframework/PropertySheet.h"

#include "qtframework/PropertyPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace koyo {

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_ok(new QPushButton(QStringLiteral("OK"))),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"))),
      m_apply(new QPushButton(QStringLiteral("適用(&A)"))), m_startPage(startPage) {
    setWindowTitle(caption);
    m_ok->setDefault(true);
    m_apply->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &PropertySheet::accept);
    connect(m_cancel, &QPushButton::clicked, this, &PropertySheet::reject);
    // Called through a lambda as a virtual function, so a derived sheet's OnApplyNow runs.
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApplyNow(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 when no tab is current.
        if (index >= 0 && index < PageCount())
            Page(index)->EnsureInitialised();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The buttons get the sheet as their parent when their row joins its layout below.
    for (QPushButton* button : {m_ok, m_cancel, m_apply})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
}

void PropertySheet::AddPage(PropertyPage* page) {
    m_pages.push_back(page);
    // The first page added becomes current at once; it is set up when shown.
    const QSignalBlocker blocker(m_tabs);
    m_tabs->addTab(page, page->Title());
    connect(page, &PropertyPage::ModifiedChanged, this, &PropertySheet::UpdateApply);
}

int PropertySheet::ActiveIndex() const { return m_tabs->currentIndex(); }

void PropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= PageCount())
        return;
    m_tabs->setCurrentIndex(index);
    // Needed besides the signal: setCurrentIndex emits nothing when the page is already current,
    // as the first one is after AddPage.
    Page(index)->EnsureInitialised();
}

void PropertySheet::CancelToClose() { m_cancel->setText(QStringLiteral("閉じる")); }

void PropertySheet::showEvent(QShowEvent* event) {
    if (m_startPage >= 0) {
        // An index past the end shows the last page: 7 with three pages becomes 2.
        SetActivePage(std::clamp(m_startPage, 0, PageCount() - 1));
        // Used up, so that showing the sheet again keeps the tab the user left.
        m_startPage = -1;
    }
    QDialog::showEvent(event);
}

void PropertySheet::accept() {
    if (ApplyPages())
        QDialog::accept();
}

void PropertySheet::OnApplyNow() { ApplyPages(); }

bool PropertySheet::ApplyPages() {
    for (int i = 0; i < PageCount(); ++i) {
        // Pages before a refusing one have already applied; they stay marked as modified and apply
        // again at the next try.
        if (Page(i)->IsInitialised() && !Page(i)->OnApply()) {
            SetActivePage(i);
            return false;
        }
    }
    for (PropertyPage* page : m_pages)
        page->SetModified(false);
    return true;
}

void PropertySheet::UpdateApply() {
    // Asks every page, because one page becoming unmodified says nothing about the others.
    m_apply->setEnabled(std::any_of(m_pages.begin(), m_pages.end(),
                                    [](const PropertyPage* page) { return page->IsModified(); }));
}

} // namespace koyo
