#pragma once

#include <string>

namespace koyo {

// Where to look for the application folder, the folder of KOYO.OPT,
// SAMPLE.OPT and the anniversary files.
struct FolderCandidates {
    std::string appDirVariable;   // KOYO_APPDIR; empty when not set
    std::string executableFolder; // empty when unknown
    std::string userDataFolder;   // $XDG_DATA_HOME/koyo or ~/.local/share/koyo; empty when unknown
    std::string sharedDataFolder; // the installed data folder holding SAMPLE.OPT
};

// The candidates of this process and its environment.
FolderCandidates CurrentFolderCandidates();

// KOYO_APPDIR when set; else the executable's folder when it holds
// SAMPLE.OPT and is writable (a build tree, a portable copy); else the
// per-user data folder. The folder chosen is created when missing and given
// SAMPLE.OPT and PUBLIC.365 when it lacks them, copied from the executable's
// folder or the shared data folder. "." when no folder is known.
std::string ResolveApplicationFolder(const FolderCandidates& candidates);
std::string ResolveApplicationFolder();

} // namespace koyo
