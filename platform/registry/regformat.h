#pragma once
// The text format of hives and exports, and the in-memory key tree. Private
// to the registry store.

#include "platform/registry/registry.h"

#include <QHash>

#include <map>
#include <memory>
#include <vector>

namespace winreg::detail {

struct RegValue {
    QString name; // empty: the key's default value
    DWORD type = REG_SZ;
    QByteArray data;
};

// The limits of a key path: levels below the root and characters of a name.
constexpr int kMaxKeyDepth = 512;
constexpr int kMaxKeyNameLength = 255;

struct RegKey {
    QString name;
    // Read freely; changed only through the members below, which keep the
    // look-ups by name and by position in step.
    std::vector<RegValue> values; // in the order first written
    std::map<QString, std::unique_ptr<RegKey>> subkeys; // by case-folded name

    RegValue* FindValue(const QString& n);
    RegValue& AddValue(RegValue v);
    bool RemoveValue(const QString& n);
    void ClearValues();
    RegKey* Child(const QString& n) const;
    RegKey* ChildAt(size_t index) const; // in the order of `subkeys`
    RegKey* EnsureChild(const QString& n, bool* created = nullptr);
    bool RemoveChild(const QString& n);
    void ClearChildren();

    RegKey() = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey();

private:
    mutable QHash<QString, size_t> valueIndex_; // folded name -> position
    mutable bool indexValid_ = false;
    mutable std::vector<RegKey*> order_;
    mutable bool orderValid_ = false;
};

// A path within the limits above (`parts` from the root).
bool PathWithinLimits(const QStringList& parts);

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
