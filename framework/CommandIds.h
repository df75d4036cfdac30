#pragma once

// Command ids shared by the menu, the accelerators, the toolbar, the panes'
// buttons and every handler. The numbers are fixed.
namespace koyo::cmd {

// File
inline constexpr unsigned FileNew = 57600;
inline constexpr unsigned FileOpen = 57601;
inline constexpr unsigned FileSave = 57603;
inline constexpr unsigned FileSaveAs = 57604;
inline constexpr unsigned Password = 61205;
inline constexpr unsigned BackupSettings = 32842;
inline constexpr unsigned ForcedBackup = 32843;
inline constexpr unsigned RecentFile1 = 57616; // .. 57619
inline constexpr unsigned RecentFile4 = 57619;
inline constexpr unsigned SaveAndQuit = 32790;
inline constexpr unsigned AppExit = 57665;
// Edit
inline constexpr unsigned EditUndo = 57643;
inline constexpr unsigned EditCut = 57635;
inline constexpr unsigned EditCopy = 57634;
inline constexpr unsigned EditPaste = 57637;
inline constexpr unsigned EditFind = 57636;
inline constexpr unsigned Options = 102;
// Navigation
inline constexpr unsigned Jump = 61208;
inline constexpr unsigned GoToday = 61204;
inline constexpr unsigned PrevDay = 61209;
inline constexpr unsigned NextDay = 61210;
inline constexpr unsigned PrevWrittenDay = 32791;
inline constexpr unsigned NextWrittenDay = 32792;
inline constexpr unsigned NextYear = 61206;
inline constexpr unsigned PrevYear = 61207;
// View
inline constexpr unsigned ViewToolbar = 59392;
inline constexpr unsigned ViewStatusBar = 59393;
inline constexpr unsigned Anniversary = 32793;
inline constexpr unsigned EntryList = 32798;
inline constexpr unsigned ChoosePerson = 32840;
inline constexpr unsigned AddPerson = 32841;
inline constexpr unsigned ThreeYears = 32797;
inline constexpr unsigned TwoYears = 32796;
inline constexpr unsigned OneYear = 32795;
// Insert
inline constexpr unsigned InsertStamp = 32836;
inline constexpr unsigned InsertWord = 32837;
inline constexpr unsigned StampSettings = 32838;
inline constexpr unsigned WordSettings = 32839;
inline constexpr unsigned StampKey1 = 32806; // .. 32808: Alt+1 .. Alt+3
inline constexpr unsigned StampKey3 = 32808;
inline constexpr unsigned WordKeyA = 32809; // .. 32834: Ctrl+Alt+A .. Ctrl+Alt+Z
inline constexpr unsigned WordKeyZ = 32834;
// Help
inline constexpr unsigned AppAbout = 57664;
// Panes
inline constexpr unsigned NextPane = 57680;
inline constexpr unsigned PrevPane = 57681;
inline constexpr unsigned NextPerson = 103;
inline constexpr unsigned AgeForm = 104;

} // namespace koyo::cmd
