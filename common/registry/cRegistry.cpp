/*
 * Reads, writes, deletes and lists registry values through an object that holds the current hive,
 * section, value name, type and default. Callers set these fields and then call a method, or pass
 * them together to ValueEx; they keep their values between calls. A failed read returns the
 * default, while a failed write or delete throws RegistryError through Raise. The file association
 * methods build their keys in the same fields and write them with the Value setter, so they leave
 * the object pointing elsewhere. KeyRegistry is a separate reader that needs none of this state.
 */
#include "common/registry/cRegistry.h"

#include "common/registry/desktopassoc.h"
#include "platform/system/environment.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

using namespace winreg;

namespace {

// Gives the program name used as the source of raised errors, with a fixed name when Qt knows no
// application path.
QString ExeName() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("Kyklo") : QFileInfo(path).fileName();
}

// Keys are closed on every way out.
class OpenKey {
public:
    // Raise throws while keys are open, so closing has to happen here. Use one object per open
    // call: a second handle stored through out() would replace the first without closing it.
    ~OpenKey() {
        if (h_) RegCloseKey(h_);
    }
    HKEY* out() { return &h_; }
    HKEY get() const { return h_; }

private:
    HKEY h_ = 0;
};

// Puts the low byte first whatever the machine's own byte order: 0x12345678 becomes 78 56 34 12.
QByteArray Dword(uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// Reverse of Dword. Missing bytes count as zero, so 34 12 gives 0x1234; the cast to uint8_t stops
// bytes above 0x7F from spreading their sign.
uint32_t FromDword(const QByteArray& data) {
    uint32_t v = 0;
    for (int i = 0; i < 4 && i < data.size(); ++i) v |= uint32_t(uint8_t(data[i])) << (8 * i);
    return v;
}

// "%" followed by a second "%" at least two places on: an environment reference.
bool HasReference(const QString& text) {
    // "%PATH%" qualifies, while "100%" and "%%" do not. The text in between is not checked, so "5%
    // or 6%" qualifies too.
    const qsizetype first = text.indexOf(u'%');
    return first >= 0 && text.indexOf(u'%', first + 2) >= 0;
}

QString VariantText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double: return vb::CStr(v.toDouble());
    case QMetaType::Float: return vb::CStr(v.toFloat());
    // QVariant's own text for a bool is in lower case, hence the explicit words.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

} // namespace

// Never returns, so callers need no return or cleanup after it.
void cRegistry::Raise(int number, const QString& description) const {
    throw RegistryError(number, description, ExeName() + QStringLiteral(".cRegistry"));
}

// The handle is shown as a signed number: 0x80000000 appears as -2147483648.
QString cRegistry::HiveNumber() const { return QString::number(int32_t(classKey_)); }

void cRegistry::Machine(const QString& name) {
    // Names under three characters select the local machine. "SRV1" becomes "\\SRV1", and a name
    // already prefixed is kept. Only the Value overloads connect to this machine; the other
    // methods use classKey_ directly.
    if (name.size() < 3)
        machine_.clear();
    else
        machine_ = name.startsWith(QStringLiteral("\\\\")) ? name : QStringLiteral("\\\\") + name;
}

// False means the key could not be opened for reading, for whatever reason, not strictly that it
// is absent.
bool cRegistry::KeyExists() const {
    OpenKey k;
    return RegOpenKeyEx(classKey_, sectionKey_, 0, KEY_READ, k.out()) == ERROR_SUCCESS;
}

bool cRegistry::CreateKey() {
    OpenKey k;
    DWORD disposition = 0;
    // This call also opens a key that already exists, so repeating it is not an error. The result
    // is never false: failure throws.
    if (RegCreateKeyEx(classKey_, sectionKey_, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, k.out(), &disposition) !=
        ERROR_SUCCESS)
        Raise(kErrBase, QStringLiteral("Failed to create registry Key: '") + sectionKey_);
    return true;
}

bool cRegistry::DeleteKey() {
    if (RegDeleteKey(classKey_, sectionKey_) != ERROR_SUCCESS)
        Raise(kErrBase, QStringLiteral("Failed to delete registry Key: '") + HiveNumber() +
                            QStringLiteral("',Section: '") + sectionKey_);
    return true;
}

bool cRegistry::DeleteValue() {
    OpenKey k;
    // Opening and deleting fail with the same error number; only the message tells them apart.
    if (RegOpenKeyEx(classKey_, sectionKey_, 0, KEY_ALL_ACCESS, k.out()) != ERROR_SUCCESS)
        Raise(kErrBase, QStringLiteral("Failed to open key '") + HiveNumber() + QStringLiteral("',Section: '") +
                            sectionKey_ + QStringLiteral("' for delete access"));
    if (RegDeleteValue(k.get(), valueKey_) != ERROR_SUCCESS)
        Raise(kErrBase, QStringLiteral("Failed to delete registry Key: '") + HiveNumber() +
                            QStringLiteral("',Section: '") + sectionKey_ + QStringLiteral("',Key: '") + valueKey_);
    return true;
}

QVariant cRegistry::Value() {
    HKEY hive = classKey_;
    if (!machine_.isEmpty() && RegConnectRegistry(machine_, classKey_, &hive) != ERROR_SUCCESS) return default_;
    OpenKey k;
    if (RegOpenKeyEx(hive, sectionKey_, 0, KEY_QUERY_VALUE, k.out()) != ERROR_SUCCESS) return default_;
    DWORD type = 0, size = 0;
    // The first query, without a data buffer, only finds out whether the value exists, so "more
    // data" is a good answer here. The second one fetches the bytes.
    const LONG rc = RegQueryValueEx(k.get(), valueKey_, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) return default_;
    QByteArray data;
    if (RegQueryValueEx(k.get(), valueKey_, &type, &data) != ERROR_SUCCESS) return default_;
    // The type found replaces the one set by the caller, and the next write through this object
    // follows it. When the default is returned, the type stays as it was.
    valueType_ = int32_t(type);
    switch (type) {
    case winreg::REG_SZ:
    case winreg::REG_MULTI_SZ:
    case winreg::REG_EXPAND_SZ: {
        // Just one closing zero is dropped, so the zeros between the strings of a REG_MULTI_SZ
        // stay in the text.
        if (data.endsWith('\0')) data.chop(1);
        const QString text = QString::fromUtf8(data);
        // The caller gets the text with its variables already replaced, not the text as stored.
        return type == winreg::REG_EXPAND_SZ ? EspandiVariabili(text) : text;
    }
    case winreg::REG_DWORD: return QVariant(int32_t(FromDword(data)));
    // The bytes 00 00 00 05 are first read as 0x05000000; swapping them gives 5.
    case winreg::REG_DWORD_BIG_ENDIAN: return QVariant(int32_t(InvertiByte(FromDword(data))));
    default: return QVariant(data);
    }
}

void cRegistry::Value(const QVariant& value) {
    // Builds the message only when something fails; it reads the fields at that moment.
    const auto failure = [&] {
        return QStringLiteral("Failed to set registry value Key: '") + HiveNumber() + QStringLiteral("',Section: '") +
               sectionKey_ + QStringLiteral("',Key: '") + valueKey_ + QStringLiteral("' to value: '") +
               VariantText(value) + u'\'';
    };
    HKEY hive = classKey_;
    if (!machine_.isEmpty() && RegConnectRegistry(machine_, classKey_, &hive) != ERROR_SUCCESS)
        Raise(kErrBase, failure());
    OpenKey k;
    DWORD disposition = 0;
    // Creates the section if needed, so callers need not call CreateKey first.
    if (RegCreateKeyEx(hive, sectionKey_, REG_OPTION_NON_VOLATILE,
                       KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_NOTIFY | KEY_CREATE_LINK, k.out(),
                       &disposition) != ERROR_SUCCESS)
        Raise(kErrBase, failure());
    LONG rc = ERROR_SUCCESS;
    // Types without a case here, REG_MULTI_SZ among them, end in the default branch and raise
    // kErrSetValue.
    switch (valueType_) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        const QString text = VariantText(value);
        QByteArray data = text.toUtf8();
        data.append('\0');
        // The stored type comes from the text, not from valueType_: "%HOME%/x" is saved as
        // REG_EXPAND_SZ and plain text as REG_SZ, whichever of the two was asked for.
        rc = RegSetValueEx(k.get(), valueKey_, HasReference(text) ? winreg::REG_EXPAND_SZ : winreg::REG_SZ, data);
        break;
    }
    case REG_BINARY:
        // Only a byte array is accepted; other variants are refused instead of being converted.
        if (value.typeId() != QMetaType::QByteArray) Raise(kErrBase, QString());
        rc = RegSetValueEx(k.get(), valueKey_, winreg::REG_BINARY, value.toByteArray());
        break;
    // Both types are saved as REG_DWORD, low byte first. A big-endian value was already swapped on
    // reading, so writing it back keeps the number but changes the stored type. A skipped write
    // leaves rc at success and raises nothing.
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        // Only a Long or an Integer is stored; anything else is left alone.
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Short)
            rc = RegSetValueEx(k.get(), valueKey_, winreg::REG_DWORD, Dword(uint32_t(value.toInt())));
        break;
    default: rc = ERROR_INVALID_DATA; break;
    }
    if (rc != ERROR_SUCCESS) Raise(kErrSetValue, failure());
}

bool cRegistry::EnumerateValues(QStringList& names, int32_t& count) {
    names.clear();
    count = 0;
    OpenKey k;
    // A section that cannot be opened counts as empty: the result is true with no names.
    if (RegOpenKeyEx(classKey_, sectionKey_, 0, KEY_QUERY_VALUE, k.out()) != ERROR_SUCCESS) return true;
    try {
        DWORD values = 0, maxName = 0;
        RegQueryInfoKey(k.get(), nullptr, nullptr, &values, &maxName);
        QString name;
        for (DWORD i = 0; RegEnumValue(k.get(), i, &name) == ERROR_SUCCESS; ++i) {
            names << name.left(qsizetype(maxName));
            ++count;
        }
    } catch (const std::exception& e) {
        // Callers then have a single error type to handle, with its own number for listing.
        Raise(kErrEnumerate, QString::fromLocal8Bit(e.what()));
    }
    return true;
}

bool cRegistry::EnumerateSections(QStringList& names, int32_t& count) {
    names.clear();
    count = 0;
    OpenKey k;
    if (RegOpenKeyEx(classKey_, sectionKey_, 0, KEY_ENUMERATE_SUB_KEYS, k.out()) != ERROR_SUCCESS) return true;
    try {
        QString name;
        for (DWORD i = 0; RegEnumKey(k.get(), i, &name) == ERROR_SUCCESS; ++i) {
            // Names are cut at an embedded zero, if there is one, and then to 255 characters.
            const qsizetype zero = name.indexOf(QChar(0));
            names << (zero >= 0 ? name.left(zero) : name).left(255);
            ++count;
        }
    } catch (const std::exception& e) {
        Raise(kErrEnumerate, QString::fromLocal8Bit(e.what()));
    }
    return true;
}

// Writes the same text twice: under the classes root, then under SOFTWARE\Classes of the local
// machine. valueType_ and valueKey_ must be set beforehand. sectionKey_ is put back even when the
// second write throws, but classKey_ stays on the last hive used.
void cRegistry::ScriviValoreClassi(const QString& text) {
    const QString section = sectionKey_;
    classKey_ = HKEY_CLASSES_ROOT;
    Value(text);
    classKey_ = HKEY_LOCAL_MACHINE;
    sectionKey_ = QStringLiteral("SOFTWARE\\Classes\\") + section;
    try {
        Value(text);
    } catch (...) {
        sectionKey_ = section;
        throw;
    }
    sectionKey_ = section;
}

// Registers a file type: extension, class, then the open, print, add and new commands. The
// extension is passed without its dot. A write that fails throws and ends the registration there,
// leaving the keys already written and skipping the desktop step.
void cRegistry::CreateEXEAssociation(const QString& programPath, const QString& className,
                                     const QString& classDescription, const QString& fileExtension,
                                     const QString& openMenuText, bool supportPrint, const QString& printMenuText,
                                     bool supportNew, const QString& newMenuText, bool supportInstall,
                                     const QString& installMenuText, int32_t defaultIconIndex) {
    QString path = programPath.trimmed();
    if (!path.startsWith(u'"')) path.prepend(u'"');
    // An empty path is a lone quote at this point and passes the endsWith test, so the size check
    // adds the second one.
    if (!path.endsWith(u'"') || path.size() == 1) path.append(u'"');
    valueType_ = REG_SZ;
    // With no value name, the writes below go to each key's default value, where the shell looks
    // for these texts.
    valueKey_.clear();
    const auto write = [&](const QString& key, const QString& text) {
        sectionKey_ = key;
        ScriviValoreClassi(text);
    };
    const QString x = className;
    const auto orDefault = [](const QString& t, const QString& d) { return t.isEmpty() ? d : t; };
    write(u'.' + fileExtension, x);
    write(x, classDescription);
    write(x + QStringLiteral("\\shell\\open"), orDefault(openMenuText, QStringLiteral("&Open")));
    // The quotes around %1 keep a document path with spaces as one argument. A single percent sign
    // is no reference for HasReference, so unless the path adds another, the command is stored as
    // REG_SZ.
    write(x + QStringLiteral("\\shell\\open\\command"), path + QStringLiteral(" \"%1\""));
    if (supportPrint) {
        write(x + QStringLiteral("\\shell\\print"), orDefault(printMenuText, QStringLiteral("&Print")));
        write(x + QStringLiteral("\\shell\\print\\command"), path + QStringLiteral(" /p \"%1\""));
    }
    if (supportInstall) {
        write(x + QStringLiteral("\\shell\\add"),
              orDefault(installMenuText, QStringLiteral("&Install ") + fileExtension));
        write(x + QStringLiteral("\\shell\\add\\command"), path + QStringLiteral(" /a \"%1\""));
    }
    if (supportNew) {
        write(x + QStringLiteral("\\shell\\new"), orDefault(newMenuText, QStringLiteral("&New")));
        write(x + QStringLiteral("\\shell\\new\\command"), path + QStringLiteral(" /n \"%1\""));
    }
    // A negative index means no icon entry.
    if (defaultIconIndex >= 0)
        write(x + QStringLiteral("\\DefaultIcon"), path + u',' + QString::number(defaultIconIndex));

    // The desktop opens the file type with the same program.
    RegisterDesktopAssociation(programPath.trimmed().remove(u'"'), className, classDescription, fileExtension);
}

void cRegistry::CreateAdditionalEXEAssociations(const QString& className, const QVariantList& items) {
    // The list is flat, three items per command. An empty list passes this check, but the class
    // must still exist.
    if (items.size() % 3 != 0)
        Raise(kErrAssociationItems,
              QStringLiteral(
                  "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command"));
    // The class is defined where file types are looked up.
    classKey_ = HKEY_CLASSES_ROOT;
    sectionKey_ = className;
    // CreateEXEAssociation, or something else that creates the class key, has to come first.
    if (!KeyExists())
        Raise(kErrAssociationClass,
              QStringLiteral("Error - attempt to create additional associations before class defined."));
    for (qsizetype i = 0; i + 2 < items.size(); i += 3) {
        valueType_ = REG_SZ;
        valueKey_.clear();
        // The items "edit", "&Edit" and a command line give the keys shell\edit and
        // shell\edit\command under the class.
        const QString shell = className + QStringLiteral("\\shell\\") + items[i].toString();
        // The try is inside the loop, so a failed triple does not stop the next ones. If the text
        // fails, that triple's command is not written.
        try {
            sectionKey_ = shell;
            ScriviValoreClassi(items[i + 1].toString());
            sectionKey_ = shell + QStringLiteral("\\command");
            ScriviValoreClassi(items[i + 2].toString());
        } catch (const vb::Error&) {
            // Errors while writing the triples are ignored.
        }
    }
}

// The fields set here outlive the call, except that a successful read replaces the type with the
// one found.
QVariant cRegistry::ValueEx(uint32_t hive, const QString& sectionKey, const QString& valueKey, int32_t type,
                            const QVariant& defaultValue) {
    classKey_ = hive;
    sectionKey_ = sectionKey;
    valueKey_ = valueKey;
    valueType_ = type;
    default_ = defaultValue;
    return Value();
}

void cRegistry::ValueEx(uint32_t hive, const QString& sectionKey, const QString& valueKey, int32_t type,
                        const QVariant& defaultValue, const QVariant& value) {
    classKey_ = hive;
    sectionKey_ = sectionKey;
    valueKey_ = valueKey;
    valueType_ = type;
    default_ = defaultValue;
    // Empty text falls back to the default only for REG_SZ; a REG_DWORD of 0 is written as 0.
    if (type == REG_SZ && VariantText(value).isEmpty())
        Value(defaultValue);
    else
        Value(value);
}

// Reverses the four bytes: 0x12345678 becomes 0x78563412. Applying it twice gives the original
// number.
uint32_t cRegistry::InvertiByte(uint32_t v) {
    return ((v & 0xFF) << 24) | ((v & 0xFF00) << 8) | ((v >> 8) & 0xFF00) | (v >> 24);
}

QString cRegistry::EspandiVariabili(const QString& text) { return ExpandEnvironmentStrings(text); }

// An empty result can mean a missing key, a missing value, an unsupported type or text that really
// is empty; callers cannot tell which.
QString KeyRegistry::LeggiValoreChiave(uint32_t hive, const QString& keyPath, const QString& valueName) {
    OpenKey k;
    if (RegOpenKeyEx(hive, keyPath, 0, 0x2003F, k.out()) != ERROR_SUCCESS) return QString();
    uint8_t buffer[1024] = {};
    // Goes in as the room available and comes back as the length of the data.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueEx(k.get(), valueName, &type, buffer, &size) != ERROR_SUCCESS) return QString();
    if (type == winreg::REG_SZ || type == winreg::REG_EXPAND_SZ) {
        const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
        // Text ends at the first zero. Unlike cRegistry's Value, REG_EXPAND_SZ text is returned
        // with its variables unexpanded.
        const qsizetype zero = bytes.indexOf('\0');
        return QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes);
    }
    // The buffer starts zeroed, so reading four bytes is well defined even for shorter data. The
    // number comes out signed: FF FF FF FF gives "-1".
    if (type == winreg::REG_DWORD)
        return QString::number(int32_t(FromDword(QByteArray(reinterpret_cast<const char*>(buffer), 4))));
    return QString();
}
