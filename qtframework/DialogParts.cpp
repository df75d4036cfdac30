/*
 * Builds widgets that start without a parent, so each belongs to the caller until it is placed in
 * a layout or given a parent.
 */
#include "qtframework/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace koyo {

QLineEdit* MakeNamedEdit(const char* name, int digits) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // For 4 digits the field is as wide as six zeros in the font the edit has now; a font set
    // later does not change that width. With 0 or less the edit keeps its usual width and
    // alignment.
    if (digits > 0) {
        // Room for the digits and a little more, as a number field needs no more.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 2, u'0')));
        edit->setAlignment(Qt::AlignRight);
    }
    return edit;
}

QHBoxLayout* MakeOkCancelRow(QDialog* dialog) {
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

} // namespace koyo
