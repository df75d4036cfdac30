/*
 * Keeps one module object for the process, built by the first Program() call, and hands out its
 * function table. Api() asks for the table on each call, while m_reported limits the message to
 * the first failure of an object.
 */
#include "qtframework/SvgModule.h"

#include <cstdio>
#include <memory>

namespace koyo {
namespace {

std::unique_ptr<SvgModule>& ProgramModule() {
    static std::unique_ptr<SvgModule> module;
    return module;
}

} // namespace

SvgModule::SvgModule(QStringList folders)
    : m_module(QString::fromLatin1(kSvgModuleName), std::move(folders)) {}

const SvgModuleApi* SvgModule::Api() {
    const auto* api = m_module.Table<SvgModuleApi>(kSvgModuleEntry, kSvgModuleVersion);
    if (!api && !m_reported) {
        std::fprintf(stderr, "koyo: images are not drawn: %s\n", m_module.Error().toLocal8Bit().constData());
        m_reported = true;
    }
    return api;
}

SvgModule& SvgModule::Program() {
    std::unique_ptr<SvgModule>& module = ProgramModule();
    if (!module)
        module = std::make_unique<SvgModule>(OnDemandModule::ProgramFolders());
    return *module;
}

// Destroys the object set before, so references and tables obtained through an earlier Program()
// must not be used afterwards.
void SvgModule::SetProgramFolders(QStringList folders) {
    ProgramModule() = std::make_unique<SvgModule>(std::move(folders));
}

} // namespace koyo
