#pragma once
// cRegistry: the programs' one class for the registry (on the registry
// store). An object holds the address of one value (hive, key path, value
// name), its type and the default a failed read returns; every operation
// opens the key it needs and closes it again.
//
// Properties follow VB's get/let pairs: X() reads, X(value) sets.
// Lists (EnumerateValues, EnumerateSections) are 1-based in VB: here
// names[i - 1] is VB's names(i), and count is the number of names.
//
// Errors are raised as RegistryError (a vb::Error with the source text
// "<program>.cRegistry") with the numbers and texts the programs test:
//   26001        create, delete, open-for-write failures
//   0x800469A9   a write the store refused
//   0x800469AA   a failure while listing
//   0x800469AC   CreateAdditionalEXEAssociations: items not in threes
//   0x800469AD   CreateAdditionalEXEAssociations: class not registered
// A failed read is not an error: it returns Default.
//
// A remote Machine is not supported: reads then return Default and writes
// raise 26001.

#include "common/vbnum.h"
#include "platform/registry/registry.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

class RegistryError : public vb::Error {
public:
    RegistryError(int number, const QString& description, const QString& source)
        : vb::Error(number, description), source_(source) {}
    const QString& Source() const { return source_; }

private:
    QString source_;
};

class cRegistry {
public:
    // Registry types of ValueType.
    enum : int32_t {
        REG_SZ = 1,
        REG_EXPAND_SZ = 2,
        REG_BINARY = 3,
        REG_DWORD = 4,
        REG_DWORD_BIG_ENDIAN = 5,
        REG_MULTI_SZ = 7
    };
    static constexpr int kErrBase = 26001;
    static constexpr int kErrSetValue = int(0x800469A9u);
    static constexpr int kErrEnumerate = int(0x800469AAu);
    static constexpr int kErrAssociationItems = int(0x800469ACu);
    static constexpr int kErrAssociationClass = int(0x800469ADu);

    QString Machine() const { return machine_; }
    void Machine(const QString& name);

    bool KeyExists() const;
    bool CreateKey();
    bool DeleteKey();
    bool DeleteValue();

    QVariant Value();
    void Value(const QVariant& value);

    bool EnumerateValues(QStringList& names, int32_t& count);
    bool EnumerateSections(QStringList& names, int32_t& count);

    void CreateEXEAssociation(const QString& programPath, const QString& className, const QString& classDescription,
                              const QString& fileExtension, const QString& openMenuText = QString(),
                              bool supportPrint = false, const QString& printMenuText = QString(),
                              bool supportNew = false, const QString& newMenuText = QString(),
                              bool supportInstall = false, const QString& installMenuText = QString(),
                              int32_t defaultIconIndex = -1);
    void CreateAdditionalEXEAssociations(const QString& className, const QVariantList& items);

    int32_t ValueType() const { return valueType_; }
    void ValueType(int32_t type) { valueType_ = type; }
    uint32_t ClassKey() const { return classKey_; }
    void ClassKey(uint32_t hive) { classKey_ = hive; }
    QString SectionKey() const { return sectionKey_; }
    void SectionKey(const QString& key) { sectionKey_ = key; }
    QString ValueKey() const { return valueKey_; }
    void ValueKey(const QString& name) { valueKey_ = name; }

    QVariant ValueEx(uint32_t hive, const QString& sectionKey, const QString& valueKey, int32_t type,
                     const QVariant& defaultValue);
    void ValueEx(uint32_t hive, const QString& sectionKey, const QString& valueKey, int32_t type,
                 const QVariant& defaultValue, const QVariant& value);

    QVariant Default() const { return default_; }
    void Default(const QVariant& value) { default_ = value; }

private:
    void ScriviValoreClassi(const QString& text);
    static uint32_t InvertiByte(uint32_t v);
    static QString EspandiVariabili(const QString& text);
    [[noreturn]] void Raise(int number, const QString& description) const;
    QString HiveNumber() const;

    uint32_t classKey_ = winreg::HKEY_CURRENT_USER;
    QString sectionKey_;
    QString valueKey_;
    QVariant default_;
    int32_t valueType_ = REG_SZ;
    QString machine_;
};

// The CAD program's small reader: the value as text (REG_SZ and
// REG_EXPAND_SZ unexpanded, REG_DWORD as its decimal number), empty when it
// cannot be read or is of another type.
namespace KeyRegistry {
QString LeggiValoreChiave(uint32_t hive, const QString& keyPath, const QString& valueName);
}

// Where CreateEXEAssociation also registers the file type with the desktop:
// a MIME type and a .desktop entry under $XDG_DATA_HOME (~/.local/share).
QString DesktopDataFolder();
