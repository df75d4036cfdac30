#include "qtframework/FontConfigWarmUp.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>

#ifdef KOYO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace koyo {
namespace {

#ifdef KOYO_HAVE_FONTCONFIG
// A thread that loads fontconfig; none where the system has no thread to
// give, and Qt then loads fontconfig itself, as it would without this.
std::thread FontConfigLoader() {
    try {
        return std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        return {};
    }
}
#endif

} // namespace

FontConfigWarmUp::FontConfigWarmUp() {
#ifdef KOYO_HAVE_FONTCONFIG
    std::setlocale(LC_ALL, "");
    MoveToEndOfEnvironment("DESKTOP_STARTUP_ID");
    m_thread = FontConfigLoader();
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

void MoveToEndOfEnvironment(const char* name) {
#ifndef _WIN32
    const char* value = std::getenv(name);
    if (value == nullptr)
        return;
    const std::string kept = value;
    // Set anew after it was removed, a variable is appended to the others.
    unsetenv(name);
    setenv(name, kept.c_str(), 1);
#else
    (void)name; // Windows keeps no such order that a removal could shift
#endif
}

} // namespace koyo
