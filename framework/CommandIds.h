#pragma once

// The framework's own command ids: the single-document commands, the recent
// files, the edit commands, the bars, about and the pane switch. The numbers
// are fixed. The application adds its commands in the same namespace.
namespace koyo::cmd {

inline constexpr unsigned FileNew = 57600;
inline constexpr unsigned FileOpen = 57601;
inline constexpr unsigned FileSave = 57603;
inline constexpr unsigned FileSaveAs = 57604;
inline constexpr unsigned FilePrint = 57607;
inline constexpr unsigned RecentFile1 = 57616; // .. 57619
inline constexpr unsigned RecentFile4 = 57619;
inline constexpr unsigned AppExit = 57665;
inline constexpr unsigned EditUndo = 57643;
inline constexpr unsigned EditCut = 57635;
inline constexpr unsigned EditCopy = 57634;
inline constexpr unsigned EditPaste = 57637;
inline constexpr unsigned EditFind = 57636;
inline constexpr unsigned ViewToolbar = 59392;
inline constexpr unsigned ViewStatusBar = 59393;
inline constexpr unsigned AppAbout = 57664;
inline constexpr unsigned NextPane = 57680;
inline constexpr unsigned PrevPane = 57681;

} // namespace koyo::cmd
