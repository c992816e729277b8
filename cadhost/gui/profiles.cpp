/*
 * Registers the program in the registry store and manages the user's profiles there.
 * RegisterProduct writes the CurVer value from which ProductKey builds the product key, and a
 * Profiles object works below that key. A profile is a subkey with sections of string values, and
 * the current one is named by the default value of the Profiles key. Nothing is cached except the
 * product key, so each call reads or writes the store. TemplateForNewDrawing stands apart and
 * looks only at files.
 */
#include "cadhost/gui/profiles.h"

#include "common/paths.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>

namespace kyklodraw {

using namespace winreg;

QString ProductKey() {
    // Only the user's CurVer is asked. An empty one counts as missing, since the key would
    // otherwise end in a bare backslash.
    QString v;
    if (!ReadStringValue(HKEY_CURRENT_USER, kProductBaseKey, QStringLiteral("CurVer"), &v) || v.isEmpty())
        v = QStringLiteral("KD1:410");
    return kProductBaseKey + u'\\' + v;
}

namespace {

// A key that cannot be opened gives an empty list, the same as one without subkeys.
QStringList SubKeys(HKEY root, const QString& key) {
    QStringList out;
    HKEY h = 0;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return out;
    QString name;
    for (DWORD i = 0; RegEnumKey(h, i, &name) == ERROR_SUCCESS; ++i) out << name;
    RegCloseKey(h);
    return out;
}

// Copies values and subkeys; `overwrite` false keeps what the target has.
bool CopyTree(HKEY root, const QString& from, const QString& to, bool overwrite) {
    // A failure to open either key stops this branch; a value that fails is noted and the rest
    // still copied. Nothing already written is undone.
    HKEY src = 0, dst = 0;
    if (RegOpenKeyEx(root, from, 0, KEY_READ, &src) != ERROR_SUCCESS) return false;
    DWORD disp = 0;
    if (RegCreateKeyEx(root, to, 0, KEY_ALL_ACCESS, &dst, &disp) != ERROR_SUCCESS) {
        RegCloseKey(src);
        return false;
    }
    bool ok = true;
    QString name;
    DWORD type = 0;
    QByteArray data;
    for (DWORD i = 0; RegEnumValue(src, i, &name, &type, &data) == ERROR_SUCCESS; ++i) {
        if (!overwrite) {
            QByteArray existing;
            DWORD t = 0;
            // Keeps the target's own value: with Support=A and TemplatePath=B copied onto
            // Support=C, the result is C and B.
            if (RegQueryValueEx(dst, name, &t, &existing) == ERROR_SUCCESS) continue;
        }
        ok = RegSetValueEx(dst, name, type, data) == ERROR_SUCCESS && ok;
    }
    RegCloseKey(dst);
    // The names are gathered first so that both keys are closed before the recursion opens their
    // subkeys by path.
    QStringList subs;
    for (DWORD i = 0; RegEnumKey(src, i, &name) == ERROR_SUCCESS; ++i) subs << name;
    RegCloseKey(src);
    for (const QString& s : subs) ok = CopyTree(root, from + u'\\' + s, to + u'\\' + s, overwrite) && ok;
    return ok;
}

// A backslash would reach into another level: "Default\General" names a section, not a profile.
// 255 characters is the registry's limit for a key name.
bool ValidProfileName(const QString& name) {
    return !name.trimmed().isEmpty() && !name.contains(u'\\') && name.size() <= 255;
}

} // namespace

bool RegisterProduct(const Registration& r) {
    // Any language but "Italiano", in whatever case, registers as English. Each version has a key
    // of its own, so changing the language also changes to another set of profiles.
    const bool italiano = r.language.compare(QStringLiteral("Italiano"), Qt::CaseInsensitive) == 0;
    const QString version = italiano ? QStringLiteral("KD1:410") : QStringLiteral("KD1:409");
    const QString product = kProductBaseKey + u'\\' + version;
    // The stored folder is absolute and ends in one slash: "/opt/x/../cad" becomes "/opt/cad/".
    QString folder = QDir::cleanPath(QDir(r.installFolder).absolutePath());
    if (!folder.endsWith(u'/')) folder += u'/';

    // Here and below the write stands before "&& ok", so that an earlier failure does not skip the
    // later writes.
    bool ok = WriteStringValue(HKEY_CURRENT_USER, kProductBaseKey, QStringLiteral("CurVer"), version);
    ok = WriteStringValue(HKEY_LOCAL_MACHINE, kProductBaseKey, QStringLiteral("CurVer"), version) && ok;
    const struct {
        const char* name;
        QString value;
    } machine[] = {
        {"InstallDir", folder},        {"Language", italiano ? QStringLiteral("Italiano") : QStringLiteral("English")},
        {"Productname", kProductName}, {"Executable", r.executable},
        {"ClassName", kClassName},
    };
    for (const auto& m : machine)
        ok = WriteStringValue(HKEY_LOCAL_MACHINE, product, QString::fromLatin1(m.name), m.value) && ok;

    // The default profile and the current one: kept when the user has them.
    const QString profiles = product + QStringLiteral("\\Profiles");
    const QString general = profiles + u'\\' + kDefaultProfile + QStringLiteral("\\General");
    QString v;
    const QString support = JoinProgramPath(folder, QStringLiteral("Support"));
    // A Support value that can be read is kept even when empty; the current profile's name,
    // further down, is also replaced when empty.
    if (!ReadStringValue(HKEY_CURRENT_USER, general, QStringLiteral("Support"), &v))
        ok = WriteStringValue(HKEY_CURRENT_USER, general, QStringLiteral("Support"), support) && ok;
    if (!ReadStringValue(HKEY_CURRENT_USER, general, QStringLiteral("TemplatePath"), &v))
        ok = WriteStringValue(HKEY_CURRENT_USER, general, QStringLiteral("TemplatePath"), QString()) && ok;
    if (!ReadStringValue(HKEY_CURRENT_USER, profiles, QString(), &v) || v.isEmpty())
        ok = WriteStringValue(HKEY_CURRENT_USER, profiles, QString(), kDefaultProfile) && ok;
    const QString fixed = product + QStringLiteral("\\FixedProfile\\General");
    for (const char* name : {"StartUp", "StartAr"})
        if (!ReadStringValue(HKEY_CURRENT_USER, fixed, QString::fromLatin1(name), &v))
            ok = WriteStringValue(HKEY_CURRENT_USER, fixed, QString::fromLatin1(name), QStringLiteral("0")) && ok;
    return ok;
}

// The product key is fixed here; an object made before a registration that changes CurVer goes on
// using the old key.
Profiles::Profiles() : product_(ProductKey()) {}

QString Profiles::Key() const { return product_ + QStringLiteral("\\Profiles"); }
QString Profiles::ProfileKey(const QString& name) const { return Key() + u'\\' + name; }

QStringList Profiles::Names() const { return SubKeys(HKEY_CURRENT_USER, Key()); }

// The name check comes first so that Delete, which relies on this, cannot be led to a section's
// key.
bool Profiles::Exists(const QString& name) const {
    return ValidProfileName(name) && KeyExists(HKEY_CURRENT_USER, ProfileKey(name));
}

// The name is given as stored, without checking that its profile still exists.
QString Profiles::Active() const {
    QString v;
    ReadStringValue(HKEY_CURRENT_USER, Key(), QString(), &v);
    return v;
}

bool Profiles::Activate(const QString& name) {
    if (!ValidProfileName(name)) return false;
    const QString def = ProfileKey(kDefaultProfile);
    // The default's missing values are filled in at every activation, so a value removed from
    // another profile returns the next time. The comparison ignores case to keep the default from
    // being copied onto itself.
    if (name.compare(kDefaultProfile, Qt::CaseInsensitive) != 0 && KeyExists(HKEY_CURRENT_USER, def)) {
        if (!CopyTree(HKEY_CURRENT_USER, def, ProfileKey(name), false)) return false;
    } else if (!KeyExists(HKEY_CURRENT_USER, ProfileKey(name))) {
        // Without a default to copy from, a new profile starts with an empty General section.
        HKEY h = 0;
        DWORD disp = 0;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, ProfileKey(name) + QStringLiteral("\\General"), 0, KEY_ALL_ACCESS, &h,
                           &disp) != ERROR_SUCCESS)
            return false;
        RegCloseKey(h);
    }
    // Written last: when the filling fails, the previous profile stays current.
    return WriteStringValue(HKEY_CURRENT_USER, Key(), QString(), name);
}

// The target must not exist, so two profiles are never merged.
bool Profiles::Copy(const QString& from, const QString& to) {
    if (!Exists(from) || !ValidProfileName(to) || Exists(to)) return false;
    return CopyTree(HKEY_CURRENT_USER, ProfileKey(from), ProfileKey(to), true);
}

// The default profile may go too while another is current.
bool Profiles::Delete(const QString& name) {
    if (!Exists(name) || name.compare(Active(), Qt::CaseInsensitive) == 0) return false;
    return DeleteKeyTree(HKEY_CURRENT_USER, ProfileKey(name));
}

QString Profiles::Value(const QString& profile, const QString& section, const QString& name) const {
    QString v;
    ReadStringValue(HKEY_CURRENT_USER, ProfileKey(profile) + u'\\' + section, name, &v);
    return v;
}

// The profile need not exist yet: values can be set first and Activate adds the rest.
bool Profiles::SetValue(const QString& profile, const QString& section, const QString& name, const QString& value) {
    if (!ValidProfileName(profile)) return false;
    return WriteStringValue(HKEY_CURRENT_USER, ProfileKey(profile) + u'\\' + section, name, value);
}

// Order is kept, as UseProfile lets later folders redefine commands. Duplicates are dropped after
// resolving, so two spellings of one folder count once.
QStringList Profiles::SupportFolders(const QString& profile) const {
    QStringList out;
    for (const QString& part : Value(profile, QStringLiteral("General"), QStringLiteral("Support")).split(u';')) {
        const QString t = part.trimmed();
        if (t.isEmpty()) continue;
        // The CAD program writes folders the Windows way.
        const QString f = ResolvePath(t);
        if (!out.contains(f)) out << f;
    }
    return out;
}

// A path that is neither a readable file nor a folder falls through to the start template. From a
// folder with "b.dwt" and "A.dwt", "A.dwt" is taken, unless the start template lies directly in
// that folder.
QString TemplateForNewDrawing(const QString& templatePath, const QString& startTemplate) {
    const QString start = EsisteFile(startTemplate) ? QFileInfo(startTemplate).absoluteFilePath() : QString();
    const QString given = templatePath.trimmed();
    if (!given.isEmpty()) {
        const QFileInfo fi(ResolvePath(given));
        if (fi.isFile() && fi.isReadable()) return fi.absoluteFilePath();
        if (fi.isDir()) {
            const QDir dir(fi.absoluteFilePath());
            if (!start.isEmpty() && QFileInfo(start).absoluteDir() == dir) return start;
            const QFileInfoList dwt = dir.entryInfoList({QStringLiteral("*.dwt")}, QDir::Files | QDir::Readable,
                                                        QDir::Name | QDir::IgnoreCase);
            if (!dwt.isEmpty()) return dwt.front().absoluteFilePath();
        }
    }
    return start;
}

} // namespace kyklodraw
