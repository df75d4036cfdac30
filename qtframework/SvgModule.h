#pragma once

#include "qtframework/OnDemandModule.h"
#include "svgmodule/SvgModuleApi.h"

#include <QStringList>

namespace koyo {

// The SVG module's functions, loaded the first time an image is drawn that
// the image cache lacks (a first start, another palette or screen density).
class SvgModule {
public:
    explicit SvgModule(QStringList folders);

    // nullptr when the module cannot be loaded, lacks its entry or is of
    // another build. Images are then not drawn, which their users live with;
    // as that does not happen in a sound installation, the first failure is
    // written on stderr and no window shows it.
    const SvgModuleApi* Api();

    // The program's own, found where the program's modules are.
    static SvgModule& Program();
    // For programs that run from the build tree (the tests, the benchmarks),
    // where the program's own folders do not hold the module: where the build
    // put it (Program() is then a module to be loaded from there). The
    // program never calls it, so that it loads modules only from its own folders.
    static void SetProgramFolders(QStringList folders);

private:
    OnDemandModule m_module;
    bool m_reported = false;
};

} // namespace koyo
