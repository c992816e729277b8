#pragma once
// The text format of hives and exports, and the in-memory key tree. Private
// to the registry store.

#include "platform/registry/registry.h"

#include <map>
#include <memory>
#include <vector>

namespace winreg::detail {

struct RegValue {
    QString name; // empty: the key's default value
    DWORD type = REG_SZ;
    QByteArray data;
};

struct RegKey {
    QString name;
    std::vector<RegValue> values; // in the order first written
    std::map<QString, std::unique_ptr<RegKey>> subkeys; // by case-folded name

    RegValue* FindValue(const QString& n);
    RegKey* Child(const QString& n) const;
    RegKey* EnsureChild(const QString& n, bool* created = nullptr);
    bool RemoveChild(const QString& n);
    bool RemoveValue(const QString& n);
};

// One statement of a file in the export format.
struct RegEntry {
    enum Kind { Key, DeleteKey, Value, DeleteValue } kind = Key;
    HKEY root = 0;
    QStringList path; // of the key the statement is about
    RegValue value; // Value / DeleteValue (name only)
    int line = 0;
};

// Parses the text; on the first line it cannot read, answers false with a
// message naming the line.
bool ParseRegText(const QByteArray& text, std::vector<RegEntry>* out, QString* error);

// The key (header, values, then every subkey) in the export format, CR LF.
void FormatKey(const QString& headerPath, const RegKey& key, QByteArray* out);
QByteArray FileHeader();

QStringList SplitPath(const QString& path);
QString FoldName(const QString& n);

} // namespace winreg::detail
