/*
 * Connects the option pages to their sheet: they edit one working copy through Data() and report
 * each edit through Changed.
 */
#include "app/options/OptPage.h"

#include "app/options/COptSheet.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include <utility>

namespace koyo {

OptPage::OptPage(COptSheet& sheet, QString title)
    : PropertyPage(std::move(title)), m_sheet(sheet) {}

COptionData& OptPage::Data() const { return m_sheet.Data(); }

void OptPage::Changed(unsigned bits) {
    m_sheet.AddChange(bits);
    SetModified();
}

QLabel* OptPage::AddDescription(QBoxLayout* layout, const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Both widgets are appended, so a page calls this before adding its own parts.
    layout->addWidget(label);
    layout->addWidget(line);
    return label;
}

} // namespace koyo
