#pragma once

#include <string>
#include <vector>

namespace koyo {

// Working copies of open diaries live in a private folder of the user that
// survives a restart ($XDG_STATE_HOME/koyo, else ~/.local/state/koyo, mode
// 0700; the temporary folder when it cannot be had), each with a record
// beside it naming its diary, so that the text a crashed run had written to
// its copy but not saved can be offered back when that diary is opened.

std::string WorkCopyFolder();
// Writes (or rewrites) the record of the copy: the diary it belongs to.
void RecordWorkCopy(const std::string& workPath, const std::string& diaryPath);
// Removes the copy and its record; never fails.
void RemoveWorkCopy(const std::string& workPath) noexcept;
// Copies of the diary that no running process holds (their run ended
// without removing them), written after the diary was last saved and
// different from it, newest first. The other such copies hold nothing the
// diary lacks and are removed.
std::vector<std::string> OrphanedWorkCopies(const std::string& diaryPath);

} // namespace koyo
