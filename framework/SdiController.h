#pragma once

#include "framework/CommandTarget.h"
#include "framework/DocTemplate.h"

#include <functional>
#include <string>
#include <string_view>

namespace koyo {

class FileDialogs;
struct FileDialogRequest;
class RecentFileList;
class SdiDocument;

// The single-document machinery: new, open, save, save as and the question
// to save changes, calling the document's steps in the order the document
// expects. Owns nothing; the document's path and title are UTF-8.
//
// Handles the commands new (57600), open (57601), save (57603), save as
// (57604) and the recent files (57616 to 57619).
class SdiController : public CommandTarget {
public:
    SdiController(const DocTemplate& docTemplate, SdiDocument& document, FileDialogs& dialogs,
                  RecentFileList& recentFiles);

    // A new untitled diary, after asking to save a modified one. True when
    // the new diary exists.
    bool New();
    // Asks for a file and opens it (see OpenPath). False when cancelled or
    // the file could not be opened.
    bool Open();
    // Opens a diary named on the command line, in the recent-file list or by
    // a second start of the program, after asking to save a modified one.
    // When the open fails, the previous diary stays, unless the document was
    // already emptied (flagged modified), in which case a new untitled diary
    // takes its place. Opening the diary already open does nothing.
    bool OpenPath(const std::string& path);
    // Saves under the current path; an untitled diary is saved as, and so is
    // one open for reading only or whose file is read-only, after saying why.
    // Save as replaces a read-only file only when the user says yes.
    bool Save();
    bool SaveAs();
    // Whether the diary may be closed: asks to save when it is modified. Yes
    // saves (a failed or cancelled save answers false), No answers true,
    // Cancel answers false.
    bool CanClose();

    // Called whenever the document's title may have changed; the main
    // window shows it.
    void SetTitleListener(std::function<void()> listener) { m_titleListener = std::move(listener); }

    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(unsigned id, CommandState& state) override;

private:
    bool MakeNew();
    bool SaveTo(const std::string& path);
    // The file's name, marked when the diary is open for reading only.
    void ShowPathInTitle(const std::string& path);
    static bool IsReadOnlyFile(const std::string& path);
    bool OpenRecent(std::size_t index);
    FileDialogRequest DialogRequest(std::string_view title, std::string proposedName) const;
    void TitleChanged();

    DocTemplate m_template;
    SdiDocument& m_document;
    FileDialogs& m_dialogs;
    RecentFileList& m_recentFiles;
    // Whether a diary was created or opened yet: a failed first open has no
    // diary to fall back on.
    bool m_hasDiary = false;
    std::function<void()> m_titleListener;
};

} // namespace koyo
