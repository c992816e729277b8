#pragma once
// The VB settings store: string settings of the current user by application,
// section and key, kept in the registry store under
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>.
// Names are case-insensitive ("ToolBar" and "Toolbar" are one section).

#include <QString>

#include <utility>
#include <vector>

// The stored text, or `defaultValue` when the key (or its section) is missing.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Stores the text, creating application and section as needed. False when
// an argument is empty or the store cannot be written.
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting);
// Deletes one key; with an empty key the whole section; with an empty
// section too the whole application. False when there was nothing to delete.
bool DeleteSetting(const QString& appName, const QString& section = QString(), const QString& key = QString());
// Every key of a section with its text, in the order first saved; empty when
// the section does not exist.
std::vector<std::pair<QString, QString>> GetAllSettings(const QString& appName, const QString& section);

// The key below HKEY_CURRENT_USER that holds an application's settings.
QString SettingsKey(const QString& appName, const QString& section = QString());
