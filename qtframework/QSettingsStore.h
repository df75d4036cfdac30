#pragma once

#include "framework/SettingsStore.h"

#include <QString>

#include <memory>

class QSettings;
class QVariant;

namespace koyo {

// The settings store on QSettings: "section/value" keys under organisation
// "Quillory" and application "百葉記 KOYO" (on Windows the registry key
// Software\Quillory\百葉記 KOYO). Every write reaches the disk at once.
class QSettingsStore : public SettingsStore {
public:
    // The user's settings of the application.
    QSettingsStore();
    // An INI file of its own, for tests and portable copies.
    explicit QSettingsStore(const QString& iniPath);
    // Settings the caller owns.
    explicit QSettingsStore(QSettings* settings);
    ~QSettingsStore() override;

    int GetProfileInt(std::string_view section, std::string_view value,
                      int defaultValue) const override;
    bool WriteProfileInt(std::string_view section, std::string_view value, int number) override;
    std::string GetProfileString(std::string_view section, std::string_view value,
                                 std::string_view defaultValue = {}) const override;
    bool WriteProfileString(std::string_view section, std::string_view value,
                            std::string_view text) override;

    QSettings& Settings() const { return *m_settings; }

private:
    bool Write(std::string_view section, std::string_view value, const QVariant& data);

    std::unique_ptr<QSettings> m_owned;
    QSettings* m_settings;
};

} // namespace koyo
