/*
 * Lets the user pick one line and hands the choice back as the dialog's result code. The
 * constructor copies the lines of m_lines into the list widget row for row, so a row number is
 * also a line number. The ways out meet in done(): accept() has m_lines translate the selected
 * row, reject() gives the cancel code, and the edit button passes a code of its own.
 */
#include "app/CChoiceListDlg.h"

#include "qtframework/QtText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace koyo {

CChoiceListDlg::CChoiceListDlg(const COptionData& options, int kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_lines(options, kind),
      m_list(new QListWidget) {
    // Without a caption the window draws its own raised border.
    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_list->setObjectName(QStringLiteral("list"));
    // The rows keep the order of the lines, already sorted.
    for (const ChoiceList::Line& line : m_lines.Lines())
        m_list->addItem(ToQString(line.text));
    // Setting the current row also selects it, so OK pressed at once takes this line.
    m_list->setCurrentRow(m_lines.InitialLine());
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CChoiceListDlg::accept);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    auto* edit = new QPushButton(QStringLiteral("追加/編集..."));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CChoiceListDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CChoiceListDlg::reject);
    connect(edit, &QPushButton::clicked, this, [this] { done(choice::kEdit); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(edit);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(360, 220);
}

int CChoiceListDlg::Choose(QWidget* parent, const COptionData& options, int kind) {
    CChoiceListDlg dialog(options, kind, parent);
    return dialog.exec();
}

// Asks for the selection, not the current row, since a row can be current without being selected.
// The third row gives 2, no selection gives -1.
void CChoiceListDlg::accept() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    done(m_lines.OkResult(selected.isEmpty() ? -1 : m_list->row(selected.first())));
}

// QDialog's own reject() would end with its standard Rejected code; this override, reached by the
// Escape key too, gives callers choice::kCancel.
void CChoiceListDlg::reject() {
    done(choice::kCancel);
}

} // namespace koyo
