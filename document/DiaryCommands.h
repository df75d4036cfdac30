#pragma once

#include "framework/CommandIds.h"

// The diary's command ids beside the framework's, shared by the menu, the
// accelerators, the toolbar, the panes' buttons and every handler. The
// numbers are fixed.
namespace koyo::cmd {

inline constexpr unsigned Password = 61205;
inline constexpr unsigned BackupSettings = 32842;
inline constexpr unsigned ForcedBackup = 32843;
inline constexpr unsigned ExportPdf = 32850;
inline constexpr unsigned SaveAndQuit = 32790;
inline constexpr unsigned Options = 102;
inline constexpr unsigned Jump = 61208;
inline constexpr unsigned GoToday = 61204;
inline constexpr unsigned PrevDay = 61209;
inline constexpr unsigned NextDay = 61210;
inline constexpr unsigned PrevWrittenDay = 32791;
inline constexpr unsigned NextWrittenDay = 32792;
inline constexpr unsigned NextYear = 61206;
inline constexpr unsigned PrevYear = 61207;
inline constexpr unsigned Anniversary = 32793;
inline constexpr unsigned EntryList = 32798;
inline constexpr unsigned ChoosePerson = 32840;
inline constexpr unsigned AddPerson = 32841;
inline constexpr unsigned ThreeYears = 32797;
inline constexpr unsigned TwoYears = 32796;
inline constexpr unsigned OneYear = 32795;
inline constexpr unsigned InsertStamp = 32836;
inline constexpr unsigned InsertWord = 32837;
inline constexpr unsigned StampSettings = 32838;
inline constexpr unsigned WordSettings = 32839;
inline constexpr unsigned StampKey1 = 32806; // .. 32808: Alt+1 .. Alt+3
inline constexpr unsigned StampKey3 = 32808;
inline constexpr unsigned WordKeyA = 32809; // .. 32834: Ctrl+Alt+A .. Ctrl+Alt+Z
inline constexpr unsigned WordKeyZ = 32834;
inline constexpr unsigned NextPerson = 103;
inline constexpr unsigned AgeForm = 104;

} // namespace koyo::cmd
