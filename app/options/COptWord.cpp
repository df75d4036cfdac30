/*
 * Answers the list page's hooks from the short sentences in Data().m_words. The base class keeps
 * the list, selection and buttons; a selection passed in here is an index into m_words, not a row.
 * Adding and changing go through CSentenceDlg, and the records are touched only once it is
 * accepted.
 */
#include "app/options/COptWord.h"

#include "app/options/CSentenceDlg.h"
#include "features/OptionPageRules.h"
#include "features/SentenceCheck.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"
#include "qtframework/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace koyo {

COptWord::COptWord(COptSheet& sheet)
    : OptListPage(sheet, QStringLiteral("短文登録"), OptionChange::Words,
                   {QStringLiteral("日記にお決まりの短文を挿入することができます。\n"
                                   "キーの Ctrl+Alt+A から Ctrl+Alt+Z を使います。26個まで登録できます。"),
                    QStringLiteral("短文一覧：")}),
      m_key(MakeDetailField("key", 10)), m_text(MakeDetailField("text")) {
    DetailLayout()->addLayout(MakeRow({Label("キー："), m_key}));
    DetailLayout()->addLayout(MakeRow({Label("短文："), m_text}));
}

int COptWord::RecordCount() const { return static_cast<int>(Data().m_words.size()); }

std::vector<ListPageLine> COptWord::Lines() const {
    return listpage::RecordLines(Data().m_words);
}

void COptWord::ShowDetails(int selection) {
    // Only a negative selection is caught here; any other must be a valid index.
    const CWordRec* rec =
        selection < 0 ? nullptr : Data().m_words[static_cast<std::size_t>(selection)].get();
    // The key's text is UTF-8 but the sentence is CP932, hence two conversions.
    m_key->setText(rec ? FromUtf8(rec->KeyText()) : QString());
    m_text->setText(rec ? ToQString(rec->text) : QString());
}

bool COptWord::AddEnabled() const { return RecordCount() < kSentenceKeys; }

bool COptWord::RunAdd() {
    CSentenceDlg dialog(Data(), -1, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    auto sentence = std::make_unique<CWordRec>();
    sentence->key = dialog.Key();
    sentence->text = dialog.Text();
    // Appending leaves the other indexes alone, so the base's selection still names the same
    // record.
    Data().m_words.push_back(std::move(sentence));
    return true;
}

bool COptWord::RunModify(int selection) {
    CWordRec& rec = *Data().m_words[static_cast<std::size_t>(selection)];
    // Passing the record's own key keeps it on offer although it is taken.
    CSentenceDlg dialog(Data(), rec.key, rec.text, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    rec.key = dialog.Key();
    rec.text = dialog.Text();
    return true;
}

ListPageQuestion COptWord::DeleteQuestion(const ListPageLine& line) const {
    // The question is made from the line's first record, so records must not be empty.
    return WordDeleteQuestion(*Data().m_words[static_cast<std::size_t>(line.records.front())]);
}

void COptWord::RemoveRecords(const std::vector<int>& records) {
    listpage::RemoveRecords(Data().m_words, records);
}

} // namespace koyo
