#include "qtframework/FontConfigWarmUp.h"

#include <clocale>
#include <cstdlib>
#include <string>

#ifdef KOYO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace koyo {

WarmUpThread WarmUpFontConfig() {
#ifdef KOYO_HAVE_FONTCONFIG
    std::setlocale(LC_ALL, "");
    MoveToEndOfEnvironment("DESKTOP_STARTUP_ID");
    return WarmUpThread([] { FcInit(); });
#else
    return {};
#endif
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
