#include "platform/system/environment.h"

#include <QDir>
#include <QProcessEnvironment>

#include <unistd.h>

namespace {
QString Env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

QString XdgOr(const char* name, const QString& fallback) {
    const QString v = Env(name);
    return v.isEmpty() ? fallback : v;
}

QString HostName() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return QString();
    return QString::fromLocal8Bit(buf);
}

// The value and whether the name is known at all (a known name may be empty).
QString Lookup(const QString& name, bool* known) {
    *known = true;
    const QString n = name.trimmed().toUpper();
    const QString home = QDir::homePath();
    if (n == u"USERPROFILE" || n == u"HOMEPATH" || n == u"HOME") return home;
    if (n == u"HOMEDRIVE" || n == u"SYSTEMDRIVE") return QString();
    if (n == u"TEMP" || n == u"TMP") return QDir::tempPath();
    if (n == u"APPDATA") return XdgOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    if (n == u"LOCALAPPDATA") return XdgOr("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    if (n == u"USERNAME") {
        const QString u = Env("USER");
        return u.isEmpty() ? Env("LOGNAME") : u;
    }
    if (n == u"COMPUTERNAME") return HostName();
    // Anything else by its own name, in the spelling given or in upper case.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!name.isEmpty() && env.contains(name)) return env.value(name);
    if (!n.isEmpty() && env.contains(n)) return env.value(n);
    *known = false;
    return QString();
}
} // namespace

QString Environ(const QString& name) {
    bool known = false;
    return Lookup(name, &known);
}

QString ExpandEnvironmentStrings(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'%', i);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0) break;
        out += text.mid(i, open - i);
        const QString name = text.mid(open + 1, close - open - 1);
        bool known = false;
        const QString value = name.isEmpty() ? QString() : Lookup(name, &known);
        if (known) {
            out += value;
            i = close + 1;
        } else {
            // Not a name: keep the first "%" and look again from the second.
            out += u'%';
            out += name;
            i = close;
        }
    }
    out += text.mid(i);
    return out;
}
