/*
 * Arranges the inherited fields in a date row and a name row, with a hint and the buttons below.
 */
#include "app/CBirthdayDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace koyo {

// The fields are read in the order they have on screen, so if both year and day are wrong, the
// year is reported first.
CBirthdayDlg::CBirthdayDlg(QWidget* parent)
    : BirthdayDlgBase(
          {BirthdayField::Year, BirthdayField::Month, BirthdayField::Day, BirthdayField::Name},
          parent) {
    setWindowTitle(QStringLiteral("誕生日"));

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("誕生日：")));
    AddDateTo(date);
    date->addStretch();
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("名前：")));
    name->addWidget(NameField());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addLayout(name);
    layout->addWidget(new QLabel(QStringLiteral("生まれた年は、西暦で入れてください")));
    AddButtonsTo(layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace koyo
