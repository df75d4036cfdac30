#pragma once

#include "framework/StringIds.h"

// Ids of the diary's own texts in the string table (DiaryStrings.cpp holds
// the texts), beside the framework's. The numbers are fixed: they name the
// same texts in every part of the program and in the tests.
namespace koyo::ids {

inline constexpr unsigned FileFull = 61211;
inline constexpr unsigned BadDate = 61738;
inline constexpr unsigned NotKoyoFile = 61739;
inline constexpr unsigned BadPassword = 61748;
inline constexpr unsigned WrongPassword = 61749;
inline constexpr unsigned PasswordThreeTimes = 61750;
inline constexpr unsigned OldAnnivAsDiary = 61751;
inline constexpr unsigned AnnivAsDiary = 61752;
inline constexpr unsigned DiaryAsAnniv = 61753;
inline constexpr unsigned BrokenFile = 61754;
inline constexpr unsigned NameRequired = 61755;
inline constexpr unsigned OptionFileMissing = 61756;
inline constexpr unsigned OptionFileCannotOpen = 61757;
inline constexpr unsigned OptionFileBroken = 61758;
inline constexpr unsigned Today = 61760;
inline constexpr unsigned EncyclopediaMissing = 61762;
inline constexpr unsigned SearchYearRange = 61763;
inline constexpr unsigned SearchYearOrder = 61764;
inline constexpr unsigned SearchKeyRequired = 61765;
inline constexpr unsigned EquinoxFixed = 61766;
inline constexpr unsigned Birthday = 61767;
inline constexpr unsigned BackupFolderNotReady = 61770;
inline constexpr unsigned BackupDiskFull = 61771;
inline constexpr unsigned BackupFolderReadOnly = 61772;
inline constexpr unsigned BackupDriveRequired = 61773;
inline constexpr unsigned ExitWithoutSave = 61774;
inline constexpr unsigned BackupMismatch = 61900;
inline constexpr unsigned PrintRangeReversed = 61901;
inline constexpr unsigned NothingToPrint = 61902;
inline constexpr unsigned PdfNotWritten = 61903;
inline constexpr unsigned RecoverWorkCopy = 61904;
inline constexpr unsigned PasswordMismatch = 61910;
inline constexpr unsigned PasswordNotSet = 61911;
inline constexpr unsigned EntryTooLong = 62100;
inline constexpr unsigned AlreadyRunning = 62101;
// The options sheet's questions and the short-sentence window's messages.
inline constexpr unsigned DeleteHoliday = 62200;
inline constexpr unsigned DeleteHolidaySeries = 62201;
inline constexpr unsigned DeletePerson = 62202;
inline constexpr unsigned DeleteSentence = 62203;
inline constexpr unsigned SentenceKeyRequired = 62204;
inline constexpr unsigned SentenceRequired = 62205;
// The last word of a start that could not show a diary, and the About box.
inline constexpr unsigned QuitAtStart = 62300;
inline constexpr unsigned AboutTitle = 62301;
inline constexpr unsigned AboutText = 62302;
// The title of a new diary when a recent file already carries the default name.
inline constexpr unsigned UntitledDiary = 62303;
// Printing when the print module cannot be loaded.
inline constexpr unsigned PrintModuleMissing = 62400;

} // namespace koyo::ids
