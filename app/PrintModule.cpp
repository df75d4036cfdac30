/*
 * Fetches the print module's function table on each request and reports a failed load to the user.
 */
#include "app/PrintModule.h"

#include "framework/Messages.h"
#include "store/DiaryStrings.h"

namespace koyo {

PrintModule::PrintModule(QStringList folders)
    : m_module(QString::fromLatin1(kPrintModuleName), std::move(folders)) {}

const PrintModuleApi* PrintModule::Api() {
    const auto* api = m_module.Table<PrintModuleApi>(kPrintModuleEntry, kPrintModuleVersion);
    if (!api)
        ShowMessage(ids::PrintModuleMissing, m_module.Error().toStdString());
    return api;
}

PrintModule& PrintModule::Program() {
    // Built on the first call, so its folders are looked up only then.
    static PrintModule module;
    return module;
}

} // namespace koyo
