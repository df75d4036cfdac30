#pragma once

#include "framework/SettingsStore.h"
#include "options/IniFile.h"

#include <string>

namespace koyo {

// The settings store in a plain UTF-8 file of "[section]" and "name=value"
// lines, for koyo-cli and the tests. Every write replaces the file safely, so
// an interrupted write leaves the previous settings. Backslashes and line
// ends in texts are written as \\, \n and \r.
class FileSettingsStore : public SettingsStore {
public:
    // Reads the file when it exists; a missing file is an empty store.
    explicit FileSettingsStore(std::string path);

    int GetProfileInt(std::string_view section, std::string_view value,
                      int defaultValue) const override;
    bool WriteProfileInt(std::string_view section, std::string_view value, int number) override;
    std::string GetProfileString(std::string_view section, std::string_view value,
                                 std::string_view defaultValue = {}) const override;
    bool WriteProfileString(std::string_view section, std::string_view value,
                            std::string_view text) override;

private:
    bool Write(std::string_view section, std::string_view value, std::string_view stored);

    std::string m_path;
    IniFile m_ini;
};

} // namespace koyo
