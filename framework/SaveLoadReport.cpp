#include "framework/SaveLoadReport.h"

#include "framework/Messages.h"
#include "framework/StringIds.h"
#include "framework/StringTable.h"

namespace koyo {

std::string FileTitle(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReportSaveLoadException(const std::string& fileName, const FileError* error, bool saving,
                             unsigned defaultId) {
    if (error) {
        unsigned id = ids::FileErrorMessage(error->Cause());
        const std::string& name = error->FileName().empty() ? fileName : error->FileName();
        std::string shown = name.empty() ? std::string(LoadString(ids::UntitledFile)) : name;
        ShowText(id, FormatString(id, shown));
        return;
    }
    if (defaultId == 0)
        defaultId = saving ? ids::FailedToSaveDoc : ids::FailedToOpenDoc;
    ShowText(defaultId, FormatString(defaultId, FileTitle(fileName)));
}

} // namespace koyo
