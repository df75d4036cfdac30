/*
 * Asks the user for a search word and an optional range of years, and hands back a checked query.
 * Ask builds the dialog, fills in the presets and runs it modally; the OK button leads to accept,
 * which passes the field texts to CheckSearchKey. Only a passed check writes m_query and closes
 * the window as accepted, so the query is meaningful only after exec has returned Accepted.
 */
#include "app/CSearchKeyDlg.h"

#include "features/SearchKeyCheck.h"
#include "qtframework/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace koyo {

CSearchKeyDlg::CSearchKeyDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("検索キー"));
    m_editKey = new QLineEdit;
    m_editKey->setObjectName(QStringLiteral("key"));
    m_radioWhole = new QRadioButton(QStringLiteral("全体から検索 (&F)"));
    m_radioRange = new QRadioButton(QStringLiteral("範囲を絞って検索 (&R)"));
    m_editFirstYear = new QLineEdit;
    m_editLastYear = new QLineEdit;
    m_editFirstYear->setObjectName(QStringLiteral("firstYear"));
    m_editLastYear->setObjectName(QStringLiteral("lastYear"));
    for (QLineEdit* year : {m_editFirstYear, m_editLastYear}) {
        year->setFixedWidth(year->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        year->setAlignment(Qt::AlignRight);
    }
    m_checkFold = new QCheckBox(
        QStringLiteral("全角・半角、大文字・小文字、ひらがな・カタカナを区別しない"));
    m_radioWhole->setChecked(true);
    // Both radio buttons end up in one group box and exclude each other, so watching this one
    // catches a switch in either direction. The setChecked above runs before the connection and
    // does not reach the slot, hence the direct call at the end of the constructor.
    connect(m_radioWhole, &QRadioButton::toggled, this, &CSearchKeyDlg::UpdateRangeFields);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("検索キー：")));
    keyRow->addWidget(m_editKey, 1);

    auto* years = new QHBoxLayout;
    years->addWidget(new QLabel(QStringLiteral("範囲：")));
    years->addWidget(m_editFirstYear);
    years->addWidget(new QLabel(QStringLiteral("年から")));
    years->addWidget(m_editLastYear);
    years->addWidget(new QLabel(QStringLiteral("年まで")));
    years->addStretch();
    auto* range = new QGroupBox(QStringLiteral("検索範囲"));
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(m_radioWhole);
    rangeLayout->addWidget(m_radioRange);
    rangeLayout->addLayout(years);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CSearchKeyDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSearchKeyDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // The widgets were made without a parent; placing them in this layout puts them in the
    // dialog's object tree, which deletes them with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keyRow);
    layout->addWidget(range);
    layout->addWidget(new QLabel(QStringLiteral("検索したい単語を入力してください。\n"
                                                "結果は一覧画面に表示されます。\n"
                                                "大文字・小文字や全角・半角は区別しますので注意"
                                                "してください。")));
    layout->addWidget(m_checkFold);
    layout->addLayout(buttons);
    UpdateRangeFields();
}

std::optional<SearchQuery> CSearchKeyDlg::Ask(QWidget* parent, int presetYear, bool fold) {
    CSearchKeyDlg dialog(parent);
    dialog.SetPreset(presetYear, fold);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Query refers into the local dialog, so the optional takes its copy before that dialog is
    // destroyed.
    return dialog.Query();
}

void CSearchKeyDlg::SetPreset(int year, bool fold) {
    // A negative year leaves both fields empty: -1 gives no text, 0 gives "0" and 1998 gives
    // "1998".
    const QString text = year >= 0 ? QString::number(year) : QString();
    m_editFirstYear->setText(text);
    m_editLastYear->setText(text);
    m_checkFold->setChecked(fold);
    m_editKey->setFocus();
}

void CSearchKeyDlg::UpdateRangeFields() {
    m_editFirstYear->setEnabled(m_radioRange->isChecked());
    m_editLastYear->setEnabled(m_radioRange->isChecked());
}

void CSearchKeyDlg::accept() {
    SearchQuery query;
    query.fold = m_checkFold->isChecked();
    const SearchKeyFailure failure =
        CheckSearchKey(ToCp932(m_editKey->text()), m_radioRange->isChecked(),
                       ToCp932(m_editFirstYear->text()), ToCp932(m_editLastYear->text()), query);
    QLineEdit* field = failure == SearchKeyFailure::Key         ? m_editKey
                       : failure == SearchKeyFailure::FirstYear ? m_editFirstYear
                       : failure == SearchKeyFailure::LastYear  ? m_editLastYear
                                                                : nullptr;
    // A result other than the three field failures leaves this null and counts as passed.
    // Returning early skips QDialog::accept, so exec goes on, and the selected text is replaced by
    // whatever is typed next.
    if (field) {
        field->setFocus();
        field->selectAll();
        return;
    }
    m_query = query;
    QDialog::accept();
}

} // namespace koyo
