/*
 * Maps section and value names to QSettings keys and converts between UTF-8 and Qt's strings.
 * Reads fall back to the caller's default, and both kinds of write go through Write, which reports
 * whether the store is free of errors.
 */
#include "qtframework/QSettingsStore.h"

#include "qtframework/QtText.h"

#include <QSettings>

namespace koyo {
namespace {

QString Key(std::string_view section, std::string_view value) {
    return FromUtf8(section) + u'/' + FromUtf8(value);
}

} // namespace

// m_settings is taken from m_owned, so m_owned must stay declared first in the class.
QSettingsStore::QSettingsStore()
    : m_owned(std::make_unique<QSettings>(QStringLiteral("Quillory"), QStringLiteral("百葉記 KOYO"))),
      m_settings(m_owned.get()) {}

QSettingsStore::QSettingsStore(const QString& iniPath)
    : m_owned(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)),
      m_settings(m_owned.get()) {}

// m_owned stays empty here; the caller's object must outlive the store.
QSettingsStore::QSettingsStore(QSettings* settings) : m_settings(settings) {}

// Defined here because destroying m_owned needs the complete QSettings, which the header only
// declares.
QSettingsStore::~QSettingsStore() = default;

int QSettingsStore::GetProfileInt(std::string_view section, std::string_view value,
                                  int defaultValue) const {
    bool ok = false;
    int number = m_settings->value(Key(section, value)).toInt(&ok);
    // A missing value and text that is no number both give the default; a stored "12" reads as 12.
    return ok ? number : defaultValue;
}

bool QSettingsStore::WriteProfileInt(std::string_view section, std::string_view value, int number) {
    return Write(section, value, number);
}

std::string QSettingsStore::GetProfileString(std::string_view section, std::string_view value,
                                             std::string_view defaultValue) const {
    QVariant data = m_settings->value(Key(section, value));
    // Only a missing key gives the default; a stored empty string comes back empty.
    return data.isValid() ? data.toString().toStdString() : std::string(defaultValue);
}

bool QSettingsStore::WriteProfileString(std::string_view section, std::string_view value,
                                        std::string_view text) {
    return Write(section, value, FromUtf8(text));
}

bool QSettingsStore::Write(std::string_view section, std::string_view value, const QVariant& data) {
    m_settings->setValue(Key(section, value), data);
    // Comes before status(), so that an error in writing to storage shows in the result.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace koyo
