#pragma once

#include <string>
#include <string_view>

namespace koyo {

// The per-user settings store: numbers and texts under a section and a value
// name. The application keeps them in QSettings, koyo-cli and the tests in a
// plain file. Texts are UTF-8 (font face names, folder paths, file names).
// A value that is missing reads as the default given; writes report success
// but callers may ignore failures.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetProfileInt(std::string_view section, std::string_view value,
                              int defaultValue) const = 0;
    virtual bool WriteProfileInt(std::string_view section, std::string_view value,
                                 int number) = 0;
    virtual std::string GetProfileString(std::string_view section, std::string_view value,
                                         std::string_view defaultValue = {}) const = 0;
    virtual bool WriteProfileString(std::string_view section, std::string_view value,
                                    std::string_view text) = 0;
};

} // namespace koyo
