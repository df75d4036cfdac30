#include "store/StoreError.h"

#include "framework/Messages.h"
#include "framework/SaveLoadReport.h"
#include "framework/StringTable.h"
#include "store/DiaryFile.h"

namespace koyo {

StoreError StoreError::FromFile(const FileError& error, const std::string& name) {
    // With a file error the open and the save tell the same message.
    SaveLoadMessage message = DescribeSaveLoadException(name, &error, false, 0);
    return {message.id, std::move(message.argument),
            error.FileName().empty() ? name : error.FileName(), error.Cause(), error.OsError()};
}

StoreError StoreError::Naming(unsigned messageId, const std::string& path) {
    return {messageId, path, path};
}

std::string StoreError::Text() const { return FormatString(messageId, argument); }

// A file failure is told as the framework tells a failed open or save.
void ReportStoreError(const StoreError& error) {
    if (error.cause != FileCause::None) {
        const FileError failure(error.cause, error.path, error.osError);
        ReportSaveLoadException(error.path, &failure, false, error.messageId);
        return;
    }
    ShowMessage(error.messageId, error.argument);
}

void ReportStoreErrors(const StoreErrors& errors) {
    for (const StoreError& error : errors)
        ReportStoreError(error);
}

void ReportErrorsOf(CDiaryFile& store) { ReportStoreErrors(store.TakeErrors()); }

} // namespace koyo
