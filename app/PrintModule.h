#pragma once

#include "printmodule/PrintModuleApi.h"
#include "qtframework/OnDemandModule.h"

#include <QStringList>

namespace koyo {

// The print module's functions, loaded the first time the user prints.
class PrintModule {
public:
    explicit PrintModule(QStringList folders = OnDemandModule::ProgramFolders());

    // nullptr when the module cannot be loaded, lacks its entry or is of
    // another build: reported to the user, and asked again on the next call.
    const PrintModuleApi* Api();

    // The program's own, found where the program's modules are.
    static PrintModule& Program();

private:
    OnDemandModule m_module;
};

} // namespace koyo
