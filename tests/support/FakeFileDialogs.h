#pragma once

#include "framework/FileDialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace koyo::test {

// File dialogs that answer with paths prepared in advance and remember what
// they were asked.
class FakeFileDialogs : public FileDialogs {
public:
    std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override {
        openRequests.push_back(request);
        return openAnswer;
    }
    std::optional<std::string> AskSavePath(const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return saveAnswer;
    }

    std::optional<std::string> openAnswer;
    std::optional<std::string> saveAnswer;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
};

} // namespace koyo::test
