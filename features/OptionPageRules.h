#pragma once

#include "features/ListPageModel.h"

#include <string>

namespace koyo {

class CBirthRec;
class COptionData;
class CWordRec;

// The rules of the options sheet's pages that are not lists: which
// controls are enabled, the font page's values, and the sheet's check
// before it applies.

// The ticker page: the three "show" checks and the look-ahead list are off
// while the ticker shows nothing (type 0 or less); the list also while
// birthdays are not shown.
struct TickerEnabling {
    bool checks;
    bool days;
};
TickerEnabling TickerControlsEnabled(int type, bool showBirthdays);

// The backup page: without scheduled backups only "keep the old file" is
// on; with them the radios, the folder and the list of the chosen schedule.
struct BackupEnabling {
    bool schedule; // the two radios, the folder edit and its browse button
    bool weekday;
    bool interval;
};
BackupEnabling BackupControlsEnabled(bool backUp, int type);

// The birthday page: the show check while the list has people, the form
// radios while it has people and the age line is shown.
struct BirthEnabling {
    bool show;
    bool form;
};
BirthEnabling BirthControlsEnabled(int people, bool shown);

// Whether the edited data may be applied: scheduled backups need a folder
// (else message 61773).
bool CheckBackupFolder(const COptionData& edited);

// The font page's defaults: a size of 0 becomes 140 and an empty name
// "System", in the edited copy and without a change bit.
void SetFontDefaults(COptionData& edited);
// The size as the page shows it: whole points ("10" for 105).
std::string FontSizeText(int tenths);
// A font chosen in the font dialog (name UTF-8, size in tenths of a point):
// written into the copy when it differs from the copy's; true then.
bool TakeChosenFont(COptionData& edited, const std::string& name, int tenths);

// The questions before a delete on the birthday and short-sentence pages:
// "<name>さんを削除してもいいですか？", "「text」\nを削除してもいいですか？".
ListPageQuestion BirthDeleteQuestion(const CBirthRec& person);
ListPageQuestion WordDeleteQuestion(const CWordRec& sentence);

} // namespace koyo
