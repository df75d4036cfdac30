/*
 * Keeps a page's set-up to a single run and announces its modified flag only when that changes.
 */
#include "qtframework/PropertyPage.h"

#include <utility>

namespace koyo {

PropertyPage::PropertyPage(QString title, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)) {}

void PropertyPage::EnsureInitialised() {
    if (m_initialised)
        return;
    // Set first, so that a call made from within OnInitDialog does not start it again.
    m_initialised = true;
    OnInitDialog();
}

void PropertyPage::SetModified(bool modified) {
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

} // namespace koyo
