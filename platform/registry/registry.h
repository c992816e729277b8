#pragma once
// The registry store: hives kept as text files in the registry export format
// ("REGEDIT4", typed values), one file per hive in $KYKLO_REGISTRY_DIR or
// $XDG_CONFIG_HOME/kyklo/registry. Calls have the shape and the status codes
// of the Windows registry functions the programs were written against, so
// their callers read the same. Key names are case-insensitive and keep the
// case they were created with. Every change is made under a lock on the
// hive, written to a temporary file and renamed over it: a crash never
// leaves a half-written hive and two programs never lose each other's writes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace winreg {

using LONG = int32_t;
using DWORD = uint32_t;
using HKEY = uint32_t;

// Predefined roots; opened keys get small handle numbers of their own.
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

// Status codes.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5; // also: deleting a key that has subkeys
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_DATA = 13;
constexpr LONG ERROR_BAD_NETPATH = 53; // remote registries are not supported
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_BADKEY = 1010; // a key path deeper or a name longer than the store allows
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_KEY_DELETED = 1018;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_LINK = 6;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights and options (accepted for the callers' sake; every key of
// the store belongs to the user).
constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr DWORD KEY_NOTIFY = 0x0010;
constexpr DWORD KEY_CREATE_LINK = 0x0020;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Remote registries: an empty machine name gives the local root back;
// any other name answers ERROR_BAD_NETPATH.
LONG RegConnectRegistry(const QString& machine, HKEY root, HKEY* result);

LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD options, DWORD sam, HKEY* result);
LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD options, DWORD sam, HKEY* result,
                    DWORD* disposition = nullptr);
LONG RegCloseKey(HKEY key);

// As the Windows call: `data` may be null to ask for type and size; a buffer
// smaller than the value gives ERROR_MORE_DATA with the size needed.
LONG RegQueryValueEx(HKEY key, const QString& name, DWORD* type, uint8_t* data, DWORD* cbData);
LONG RegQueryValueEx(HKEY key, const QString& name, DWORD* type, QByteArray* data);
LONG RegSetValueEx(HKEY key, const QString& name, DWORD type, const uint8_t* data, DWORD cbData);
LONG RegSetValueEx(HKEY key, const QString& name, DWORD type, const QByteArray& data);

// Deletes one key; a key with subkeys is refused (ERROR_ACCESS_DENIED).
LONG RegDeleteKey(HKEY key, const QString& subKey);
// Deletes a key with all it holds; with an empty subKey, empties `key`.
LONG RegDeleteTree(HKEY key, const QString& subKey);
LONG RegDeleteValue(HKEY key, const QString& name);

// Enumeration: subkeys in case-insensitive name order, values in the order
// they were first written. ERROR_NO_MORE_ITEMS past the end.
LONG RegEnumKey(HKEY key, DWORD index, QString* name);
LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* type = nullptr, QByteArray* data = nullptr);
LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values, DWORD* maxValueNameLen,
                     DWORD* maxValueLen = nullptr);

// Names of the roots as the export writes them ("HKEY_CURRENT_USER").
QString RootName(HKEY root);
// "HKEY_CURRENT_USER\Software\x" or "HKCU\Software\x" into root and path.
bool SplitKeyPath(const QString& full, HKEY* root, QString* path);

// Small helpers for callers that want a string in one call.
bool ReadStringValue(HKEY root, const QString& key, const QString& name, QString* value);
bool WriteStringValue(HKEY root, const QString& key, const QString& name, const QString& value);
bool KeyExists(HKEY root, const QString& key);
// Deletes a key and everything below it; true when it is gone.
bool DeleteKeyTree(HKEY root, const QString& key);

// The export format: writes `fullKey` ("HKEY_CURRENT_USER\Software\x") with
// its values and every subkey to `file` (CR LF, UTF-8). A key that does not
// exist writes no file and answers false, like the registry editor.
bool ExportKey(const QString& file, const QString& fullKey, QString* error = nullptr);
// Merges a file in the export format into the store ("[-key]" deletes a
// key, "name"=- a value).
bool ImportRegFile(const QString& file, QString* error = nullptr);

// Where the hives live (the folder is created on first write).
QString RegistryFolder();

// A hive file that cannot be read as a hive is put aside and replaced by an
// empty hive; the reporter is told the file and where it went. The default
// reporter warns on standard error and shows a message box.
using CorruptHiveReporter = std::function<void(const QString& hiveFile, const QString& keptAs)>;
CorruptHiveReporter SetCorruptHiveReporter(CorruptHiveReporter reporter);

} // namespace winreg
