/*
 * Runs a page made of a list, a details group and three edit buttons over records that the derived
 * page reaches through its hooks. m_lines and the list widget are rebuilt together, so a row
 * indexes m_lines, while m_nSel is a record index. After a successful edit FillList shows the new
 * state and Changed reports it. The hooks are first called from OnInitDialog, since a constructor
 * cannot reach a derived class's overrides.
 */
#include "app/options/OptListPage.h"

#include "framework/Messages.h"
#include "qtframework/DialogParts.h"
#include "qtframework/QtText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace koyo {

OptListPage::OptListPage(COptSheet& sheet, QString title, unsigned changeBit,
                           const Texts& texts)
    : OptPage(sheet, std::move(title)), m_changeBit(changeBit), m_list(new QListWidget),
      m_details(new QVBoxLayout), m_extra(new QVBoxLayout),
      m_btnAdd(new QPushButton(QStringLiteral("追加(&A)..."))),
      m_btnModify(new QPushButton(QStringLiteral("変更(&M)..."))),
      m_btnDelete(new QPushButton(QStringLiteral("削除(&D)"))) {
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QString(34, u'日')));
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelectLine(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click does not pass through the button, so its state is asked here to respect
        // ModifyEnabled().
        if (m_btnModify->isEnabled())
            OnModify();
    });
    connect(m_btnAdd, &QPushButton::clicked, this, &OptListPage::OnAdd);
    connect(m_btnModify, &QPushButton::clicked, this, &OptListPage::OnModify);
    connect(m_btnDelete, &QPushButton::clicked, this, &OptListPage::OnDelete);

    auto* listColumn = new QVBoxLayout;
    auto* listLabel = new QLabel(texts.listLabel);
    listLabel->setBuddy(m_list);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(m_list);

    auto* group = new QGroupBox(QStringLiteral("選択"));
    group->setLayout(m_details);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_btnAdd, m_btnModify, m_btnDelete})
        buttons->addWidget(button);
    auto* side = new QVBoxLayout;
    side->addWidget(group);
    side->addLayout(buttons);
    side->addLayout(m_extra);
    side->addStretch();

    auto* body = new QHBoxLayout;
    // The stretch gives spare width to the list; the side column has none.
    body->addLayout(listColumn, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    AddDescription(layout, texts.description);
    layout->addLayout(body);
}

QLineEdit* OptListPage::MakeDetailField(const char* name, int chars) {
    QLineEdit* field = MakeNamedEdit(name, chars);
    field->setReadOnly(true);
    return field;
}

QHBoxLayout* OptListPage::MakeRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

QLabel* OptListPage::Label(const char* utf8) { return new QLabel(QString::fromUtf8(utf8)); }

void OptListPage::OnInitDialog() {
    FillList();
    UpdateButtons();
}

void OptListPage::FillList() {
    m_lines = Lines();
    {
        // Clearing the list and setting the row change the current row. Unblocked, that would run
        // OnSelectLine in mid-rebuild and overwrite the m_nSel to be restored.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const ListPageLine& line : m_lines) {
            auto* item = new QListWidgetItem(ToQString(line.text), m_list);
            item->setData(Qt::UserRole, line.records.front());
        }
        // Records may have been removed since m_nSel was set, so it is fitted to the count before
        // its row is looked up.
        m_nSel = listpage::ClampSelection(m_nSel, RecordCount());
        m_list->setCurrentRow(listpage::LineOfSelection(m_lines, m_nSel));
    }
    // Called by hand because the signal was blocked, and because a changed record needs fresh
    // details even on the same row.
    OnSelectLine();
}

void OptListPage::OnSelectLine() {
    // Set before the hooks run, as they may read Selection().
    m_nSel = listpage::SelectionOfLine(m_lines, m_list->currentRow());
    ShowDetails(m_nSel);
    OnSelectionChanged();
    UpdateButtons();
}

void OptListPage::UpdateButtons() {
    const ListPageLine* line = CurrentLine();
    m_btnAdd->setEnabled(AddEnabled());
    m_btnModify->setEnabled(line && ModifyEnabled(*line));
    m_btnDelete->setEnabled(line != nullptr);
    UpdateExtraButtons();
}

const ListPageLine* OptListPage::CurrentLine() const {
    const int row = m_list->currentRow();
    if (m_nSel == -1 || row < 0 || row >= static_cast<int>(m_lines.size()))
        return nullptr;
    // Points into m_lines, so it is valid only until the next FillList.
    return &m_lines[static_cast<std::size_t>(row)];
}

void OptListPage::OnAdd() {
    if (!RunAdd())
        return;
    FillList();
    Changed(m_changeBit);
}

void OptListPage::OnModify() {
    // The range test comes first, so RunModify gets an existing index: with 3 records, 0 to 2.
    if (m_nSel < 0 || m_nSel >= RecordCount() || !RunModify(m_nSel))
        return;
    FillList();
    Changed(m_changeBit);
}

void OptListPage::OnDelete() {
    const ListPageLine* line = CurrentLine();
    if (!line)
        return;
    // Asked while the records still exist, since the page may build the question from them.
    const ListPageQuestion question = DeleteQuestion(*line);
    if (AskYesNo(question.id, question.arg1, question.arg2) != Answer::Yes)
        return;
    // line must not be used after FillList, which replaces m_lines.
    RemoveRecords(line->records);
    FillList();
    Changed(m_changeBit);
}

} // namespace koyo
