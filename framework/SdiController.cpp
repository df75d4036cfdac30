/*
 * Takes the one document through new, open, save and close, and answers the file commands by
 * calling the same methods. New and open pass CanClose before they touch the contents, and
 * CanClose may itself run a save. After a successful open or save the document gets its path and
 * title, the path goes to the top of the recent files, and the title listener is called last.
 * m_hasDiary records that a new or open has succeeded at least once.
 */
#include "framework/SdiController.h"

#include "framework/CommandIds.h"
#include "framework/FileDialogs.h"
#include "framework/Messages.h"
#include "framework/RecentFileList.h"
#include "framework/SdiDocument.h"
#include "framework/StringIds.h"
#include "framework/StringTable.h"
#include "file/File.h"
#include "file/PathCompare.h"

#include <filesystem>

namespace koyo {
namespace {

std::string FullPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    // When no absolute path can be formed, the path is used as it was given.
    return error ? path : full.lexically_normal().string();
}

std::string FileTitle(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The framework's texts of the file dialogs.
constexpr std::string_view kOpenTitle = "開く";
constexpr std::string_view kSaveAsTitle = "名前を付けて保存";
constexpr std::string_view kAllFilesFilter = "すべてのﾌｧｲﾙ (*.*)";

// The name proposed when an untitled document is first saved: its title up
// to the first character that does not belong in a file name, and the
// extension.
std::string ProposedName(const std::string& title, std::string_view extension) {
    // A title without such a character is taken whole, since substr accepts npos as the length.
    // With the extension ".x", "a b" gives "a.x".
    return title.substr(0, title.find_first_of(" #%;/\\")) + std::string(extension);
}

} // namespace

SdiController::SdiController(const DocTemplate& docTemplate, SdiDocument& document,
                             FileDialogs& dialogs, RecentFileList& recentFiles)
    : m_template(docTemplate), m_document(document), m_dialogs(dialogs),
      m_recentFiles(recentFiles) {}

FileDialogRequest SdiController::DialogRequest(std::string_view title,
                                               std::string proposedName) const {
    return {std::string(title),
            {std::string(m_template.filterName), std::string(kAllFilesFilter)},
            std::move(proposedName),
            std::string(m_template.extension)};
}

bool SdiController::New() {
    // The order matters: MakeNew discards the contents without asking.
    return CanClose() && MakeNew();
}

bool SdiController::MakeNew() {
    // Everything is reset before OnNewDocument, so the document starts empty, untitled and
    // unmodified, and a title it sets there is not overwritten.
    m_document.DeleteContents();
    m_document.SetPathName({});
    m_document.SetTitle(std::string(m_template.defaultName));
    m_document.SetModifiedFlag(false);
    // The document may give the new diary another title here.
    bool created = m_document.OnNewDocument();
    // A failed attempt does not take back an earlier success.
    m_hasDiary = m_hasDiary || created;
    TitleChanged();
    return created;
}

bool SdiController::Open() {
    std::optional<std::string> path = m_dialogs.AskOpenPath(DialogRequest(kOpenTitle, {}));
    return path && OpenPath(*path);
}

bool SdiController::OpenPath(const std::string& path) {
    const std::string full = FullPath(path);
    // Opening the file already shown counts as success and leaves unsaved changes alone, with no
    // question asked. An untitled document has no path to compare.
    if (m_hasDiary && !m_document.GetPathName().empty() && SamePath(full, m_document.GetPathName()))
        return true;
    if (!CanClose())
        return false;

    // Still true when the user answered No to saving. The flag is cleared so that, after a
    // failure, it shows whether the document gave up its contents; if it did not, the old value is
    // put back and the changes are asked about again next time.
    const bool wasModified = m_document.IsModified();
    m_document.SetModifiedFlag(false);
    if (!m_document.OnOpenDocument(full)) {
        // The document flags itself modified once it has given up its old
        // contents; an unflagged document still holds the previous diary.
        if (!m_document.IsModified())
            m_document.SetModifiedFlag(wasModified);
        else if (m_hasDiary)
            MakeNew();
        return false;
    }
    // Reached only after a successful open, so a file that failed does not enter the recent files
    // or the title.
    m_document.SetPathName(full);
    ShowPathInTitle(full);
    m_recentFiles.Add(full);
    m_hasDiary = true;
    TitleChanged();
    return true;
}

bool SdiController::Save() {
    const std::string& path = m_document.GetPathName();
    if (path.empty())
        return SaveAs();
    // Either a document that is read-only itself or a write-protected file rules out saving in
    // place. The user is told why before the dialog asks for another name.
    if (m_document.IsReadOnly() || IsReadOnlyFile(path)) {
        ShowMessage(ids::ReadOnlySaveAs, path);
        return SaveAs();
    }
    return SaveTo(path);
}

// A document with a path proposes that path; an untitled one proposes a name made from its title.
// Cancelling returns false, which also stops a close that was waiting for the save.
bool SdiController::SaveAs() {
    const std::string& path = m_document.GetPathName();
    std::optional<std::string> chosen = m_dialogs.AskSavePath(DialogRequest(
        kSaveAsTitle,
        path.empty() ? ProposedName(m_document.GetTitle(), m_template.extension) : path));
    if (!chosen)
        return false;
    const std::string target = FullPath(*chosen);
    // A file that may not be written is replaced only on the user's yes.
    if (IsReadOnlyFile(target) && AskYesNo(ids::ReplaceReadOnly, target) != Answer::Yes)
        return false;
    return SaveTo(target);
}

bool SdiController::SaveTo(const std::string& path) {
    // Path, title and recent files change only after the write succeeded, so a failed save leaves
    // the document under its old name.
    if (!m_document.OnSaveDocument(path))
        return false;
    m_document.SetPathName(path);
    ShowPathInTitle(path);
    m_recentFiles.Add(path);
    TitleChanged();
    return true;
}

void SdiController::ShowPathInTitle(const std::string& path) {
    const std::string title = FileTitle(path);
    m_document.SetTitle(m_document.IsReadOnly() ? FormatString(ids::ReadOnlyTitle, title) : title);
}

bool SdiController::IsReadOnlyFile(const std::string& path) {
    // A file that does not exist is not read-only, so saving under a new name raises no question.
    return FileExists(path) && !IsWritableFile(path);
}

bool SdiController::CanClose() {
    if (!m_document.IsModified())
        return true;
    std::string name = m_document.GetTitle();
    if (name.empty())
        name = LoadString(ids::UntitledFile);
    switch (AskYesNoCancel(ids::AskToSaveDoc, name)) {
    case Answer::Yes:
        // A save that fails or is cancelled returns false and so calls off the close, which keeps
        // the unsaved changes.
        return Save();
    case Answer::No:
        return true;
    // Cancel keeps the document, as does any answer other than Yes and No.
    default:
        return false;
    }
}

bool SdiController::OpenRecent(std::size_t index) {
    if (index >= m_recentFiles.Size())
        return false;
    // A copy, because OpenPath may reorder the list through Add, and a reference into it would no
    // longer name this entry.
    const std::string path = m_recentFiles[index];
    bool opened = OpenPath(path);
    // An entry whose file is gone would fail every time; one that failed for
    // another reason (a refused password, a file in use) stays.
    if (!opened && !FileExists(path))
        m_recentFiles.Remove(path);
    return opened;
}

void SdiController::TitleChanged() {
    if (m_titleListener)
        m_titleListener();
}

// True means that the command belongs here, not that it succeeded. The results are dropped so that
// a cancelled dialog does not send the command on to the next target.
bool SdiController::OnCommand(unsigned id) {
    switch (id) {
    case cmd::FileNew:
        New();
        return true;
    case cmd::FileOpen:
        Open();
        return true;
    case cmd::FileSave:
        Save();
        return true;
    case cmd::FileSaveAs:
        SaveAs();
        return true;
    default:
        if (id >= cmd::RecentFile1 && id <= cmd::RecentFile4) {
            // The offset from the first id is the list index: 57618 - 57616 = 2, the third entry.
            OpenRecent(id - cmd::RecentFile1);
            return true;
        }
        return false;
    }
}

bool SdiController::OnUpdateCommand(unsigned id, CommandState& state) {
    if (id >= cmd::RecentFile1 && id <= cmd::RecentFile4) {
        // With two recent files, 57616 and 57617 are enabled and 57618 and 57619 are not.
        state.enabled = id - cmd::RecentFile1 < m_recentFiles.Size();
        return true;
    }
    // The state stays as passed in, which from CommandRouter::Update means enabled and unchecked.
    return id == cmd::FileNew || id == cmd::FileOpen || id == cmd::FileSave ||
           id == cmd::FileSaveAs;
}

} // namespace koyo
