#pragma once

#include <optional>
#include <string>
#include <vector>

namespace koyo {

// What a file dialog shows: its title, the filters ("name (*.ext)") in the
// order of the filter box, the file name proposed (save only) and the
// extension added to a name typed without one. UTF-8.
struct FileDialogRequest {
    std::string title;
    std::vector<std::string> filters;
    std::string proposedName;
    std::string defaultExtension;
};

// Where the document machinery asks for file names: file dialogs in the
// application, answers prepared in advance in the tests.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The path of an existing file to open; nullopt when cancelled.
    virtual std::optional<std::string> AskOpenPath(const FileDialogRequest& request) = 0;
    // The path to save under; nullopt when cancelled.
    virtual std::optional<std::string> AskSavePath(const FileDialogRequest& request) = 0;
};

} // namespace koyo
