/*
 * Builds a dialog's closing row and wires its buttons to accept() and reject(); row and buttons
 * have no parent yet, so the caller must add the row to the dialog's layout, which then takes
 * ownership.
 */
#include "qtframework/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace koyo {

QHBoxLayout* OkCancelRow(QDialog& dialog, const QString& okText, QPushButton** ok) {
    auto* accept = new QPushButton(okText);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    accept->setDefault(true);
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(accept);
    row->addWidget(cancel);
    if (ok)
        *ok = accept;
    return row;
}

} // namespace koyo
