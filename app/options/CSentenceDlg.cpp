/*
 * Asks for one sentence and its key, which the caller reads with Key() and Text() after exec()
 * returns Accepted. Line n of the combo box stands for m_keys[n]. m_key follows the list at once,
 * while m_text changes only when accept() passes the check.
 */
#include "app/options/CSentenceDlg.h"

#include "features/SentenceCheck.h"
#include "qtframework/DialogParts.h"
#include "qtframework/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace koyo {

// InitialSentenceKey reads m_keys, so m_keys must stay declared before m_key.
CSentenceDlg::CSentenceDlg(const OptionLists& lists, int key, const std::string& text,
                           QWidget* parent)
    : QDialog(parent), m_keys(FreeSentenceKeys(lists, key)),
      m_key(InitialSentenceKey(m_keys, key)), m_text(text), m_keyList(new QComboBox),
      m_edit(MakeNamedEdit("text", 0)) {
    setWindowTitle(QStringLiteral("短文"));
    m_keyList->setObjectName(QStringLiteral("key"));
    for (int free : m_keys)
        m_keyList->addItem(FromUtf8(SentenceKeyLine(free)));
    const auto at = std::find(m_keys.begin(), m_keys.end(), m_key);
    m_keyList->setCurrentIndex(at == m_keys.end() ? -1 : static_cast<int>(at - m_keys.begin()));
    // Connected after filling: the first item added becomes current by itself and would overwrite
    // m_key.
    connect(m_keyList, &QComboBox::currentIndexChanged, this, [this](int line) {
        m_key = line < 0 ? -1 : m_keys[static_cast<std::size_t>(line)];
    });
    m_edit->setText(ToQString(text));
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QString(24, u'日')));

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("キー：")));
    keyRow->addWidget(m_keyList);
    keyRow->addStretch();
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(QStringLiteral("短文：")));
    textRow->addWidget(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("キーを選び、文を入力してください")));
    layout->addLayout(keyRow);
    layout->addLayout(textRow);
    layout->addLayout(MakeOkCancelRow(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_edit->setFocus();
}

void CSentenceDlg::accept() {
    const std::string text = ToCp932(m_edit->text());
    const SentenceFailure failure = CheckSentence(m_key, text);
    if (failure == SentenceFailure::Text) {
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->selectAll();
    } else if (failure == SentenceFailure::Key) {
        m_keyList->setFocus(Qt::OtherFocusReason);
    }
    // Returning without QDialog::accept() keeps the window open with the typed text.
    if (failure != SentenceFailure::None)
        return;
    m_text = text;
    QDialog::accept();
}

} // namespace koyo
