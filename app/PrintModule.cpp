#include "app/PrintModule.h"

#include "framework/Messages.h"
#include "store/DiaryStrings.h"

namespace koyo {

PrintModule::PrintModule(QStringList folders)
    : m_module(QString::fromLatin1(kPrintModuleName), std::move(folders)) {}

const PrintModuleApi* PrintModule::Api() {
    const auto entry = reinterpret_cast<PrintModuleEntry>(m_module.Resolve(kPrintModuleEntry));
    const PrintModuleApi* api = entry ? entry() : nullptr;
    if (api && api->version == kPrintModuleVersion)
        return api;
    const QString cause = api ? QStringLiteral("%1: a module of another version").arg(kPrintModuleName)
                              : m_module.Error();
    ShowMessage(ids::PrintModuleMissing, cause.toStdString());
    return nullptr;
}

PrintModule& PrintModule::Program() {
    static PrintModule module;
    return module;
}

} // namespace koyo
