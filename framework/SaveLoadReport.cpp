/*
 * Chooses the message for a failed open or save and shows it. The choice is a function of its own,
 * so it can be had without showing anything.
 */
#include "framework/SaveLoadReport.h"

#include "framework/Messages.h"
#include "framework/StringIds.h"
#include "framework/StringTable.h"

namespace koyo {

std::string FileTitle(const std::string& path) {
    // Both kinds of slash count on every platform, and the later one wins.
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SaveLoadMessage DescribeSaveLoadException(const std::string& fileName, const FileError* error,
                                          bool saving, unsigned defaultId) {
    // A file error outranks defaultId, and its own file name outranks the caller's. These names
    // keep their folder, whereas the default message shows the title only: "/d/a.x" becomes "a.x".
    if (error) {
        const std::string& name = error->FileName().empty() ? fileName : error->FileName();
        return {ids::FileErrorMessage(error->Cause()),
                name.empty() ? std::string(LoadString(ids::UntitledFile)) : name};
    }
    if (defaultId == 0)
        defaultId = saving ? ids::FailedToSaveDoc : ids::FailedToOpenDoc;
    return {defaultId, FileTitle(fileName)};
}

void ReportSaveLoadException(const std::string& fileName, const FileError* error, bool saving,
                             unsigned defaultId) {
    const SaveLoadMessage message = DescribeSaveLoadException(fileName, error, saving, defaultId);
    ShowText(message.id, FormatString(message.id, message.argument));
}

} // namespace koyo
