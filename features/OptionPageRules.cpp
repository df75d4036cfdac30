/*
 * Holds small rules for option pages: enabled states worked out from the current values, a check
 * of the backup settings, font values, and delete questions built from a record's text.
 */
#include "features/OptionPageRules.h"

#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "options/COptionData.h"
#include "text/Cp932.h"

namespace koyo {

TickerEnabling TickerControlsEnabled(int type, bool showBirthdays) {
    const bool on = type > 0;
    return {on, on && showBirthdays};
}

BackupEnabling BackupControlsEnabled(bool backUp, int type) {
    // The two lists exclude each other; a type other than 0 or 1 leaves both disabled.
    return {backUp, backUp && type == 0, backUp && type == 1};
}

BirthEnabling BirthControlsEnabled(int people, bool shown) {
    return {people > 0, people > 0 && shown};
}

bool CheckBackupFolder(const COptionData& edited) {
    if (edited.m_bIsBackUp && edited.m_strBackUpDir.empty()) {
        ShowMessage(ids::BackupDriveRequired);
        return false;
    }
    return true;
}

void SetFontDefaults(COptionData& edited) {
    if (edited.m_nUseFontSize == 0)
        edited.m_nUseFontSize = 140;
    if (edited.m_strUseFontName.empty())
        edited.m_strUseFontName = "System";
}

// Integer division drops the tenths, so 105 shows as "10" while the stored size keeps its value.
std::string FontSizeText(int tenths) { return std::to_string(tenths / 10); }

bool TakeChosenFont(COptionData& edited, const std::string& name, int tenths) {
    // The result tells the caller whether anything changed; choosing the same name and size again
    // writes nothing.
    if (name == edited.m_strUseFontName && tenths == edited.m_nUseFontSize)
        return false;
    edited.m_strUseFontName = name;
    edited.m_nUseFontSize = tenths;
    return true;
}

ListPageQuestion BirthDeleteQuestion(const CBirthRec& person) {
    return {ids::DeletePerson, Cp932ToUtf8(person.name), {}};
}

ListPageQuestion WordDeleteQuestion(const CWordRec& sentence) {
    return {ids::DeleteSentence, Cp932ToUtf8(sentence.text), {}};
}

} // namespace koyo
