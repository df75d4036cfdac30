#include "app/CBirthDateDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace koyo {

// The fields are read day, month, year, so a wrong day is named before a
// wrong year, although the year comes first on the screen.
CBirthDateDlg::CBirthDateDlg(QWidget* parent)
    : BirthdayDlgBase(
          {BirthdayField::Day, BirthdayField::Month, BirthdayField::Year, BirthdayField::Name},
          parent) {
    setWindowTitle(QStringLiteral("百葉記 - 生年月日"));

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("生年月日：")));
    date->addWidget(new QLabel(QStringLiteral("西暦")));
    AddDateTo(date);
    date->addStretch();
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("表示する名前：")));
    name->addWidget(NameField());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("百葉記をご利用いただき、ありがとうございます。")));
    layout->addWidget(
        new QLabel(QStringLiteral("始めにあなたの生年月日を教えてください。西暦でお願いします。")));
    layout->addSpacing(8);
    layout->addLayout(date);
    layout->addLayout(name);
    AddButtonsTo(layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace koyo
