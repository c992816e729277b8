#include "platform/registry/vbsettings.h"

#include "platform/registry/registry.h"

using namespace winreg;

QString SettingsKey(const QString& appName, const QString& section) {
    QString key = QStringLiteral("Software\\VB and VBA Program Settings\\") + appName;
    if (!section.isEmpty()) key += u'\\' + section;
    return key;
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty()) return defaultValue;
    QString value;
    if (!ReadStringValue(HKEY_CURRENT_USER, SettingsKey(appName, section), key, &value)) return defaultValue;
    return value;
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting) {
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty()) return false;
    return WriteStringValue(HKEY_CURRENT_USER, SettingsKey(appName, section), key, setting);
}

bool DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    if (appName.isEmpty()) return false;
    if (section.isEmpty()) return RegDeleteTree(HKEY_CURRENT_USER, SettingsKey(appName)) == ERROR_SUCCESS;
    if (key.isEmpty()) return RegDeleteTree(HKEY_CURRENT_USER, SettingsKey(appName, section)) == ERROR_SUCCESS;
    HKEY h = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SettingsKey(appName, section), 0, KEY_SET_VALUE, &h) != ERROR_SUCCESS)
        return false;
    const LONG rc = RegDeleteValue(h, key);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

std::vector<std::pair<QString, QString>> GetAllSettings(const QString& appName, const QString& section) {
    std::vector<std::pair<QString, QString>> out;
    if (appName.isEmpty() || section.isEmpty()) return out;
    HKEY h = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SettingsKey(appName, section), 0, KEY_READ, &h) != ERROR_SUCCESS) return out;
    QString name;
    DWORD type = 0;
    QByteArray data;
    for (DWORD i = 0; RegEnumValue(h, i, &name, &type, &data) == ERROR_SUCCESS; ++i) {
        if (name.isEmpty() || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
        if (data.endsWith('\0')) data.chop(1);
        out.emplace_back(name, QString::fromUtf8(data));
    }
    RegCloseKey(h);
    return out;
}
