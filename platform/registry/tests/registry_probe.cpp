// registry_probe dump <key>                     values of a key: name, type, hex data
// registry_probe set <key> <name> <type> <hex>  writes one value
// registry_probe hammer <key> <prefix> <count>  writes <prefix>0.. one call each
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace winreg;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) return 2;
    HKEY root = 0;
    QString path;
    if (!SplitKeyPath(a[2], &root, &path)) return 2;
    if (a[1] == "dump") {
        HKEY h = 0;
        if (RegOpenKeyEx(root, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return 1;
        QString name;
        DWORD type = 0;
        QByteArray data;
        for (DWORD i = 0; RegEnumValue(h, i, &name, &type, &data) == ERROR_SUCCESS; ++i)
            std::printf("%s\t%u\t%s\n", name.toUtf8().constData(), type, data.toHex().constData());
        RegCloseKey(h);
        return 0;
    }
    if (a[1] == "set" && a.size() == 6) {
        HKEY h = 0;
        if (RegCreateKeyEx(root, path, 0, KEY_WRITE, &h) != ERROR_SUCCESS) return 1;
        const LONG rc = RegSetValueEx(h, a[3], a[4].toUInt(), QByteArray::fromHex(a[5].toLatin1()));
        RegCloseKey(h);
        return rc == ERROR_SUCCESS ? 0 : 1;
    }
    if (a[1] == "hammer" && a.size() == 5) {
        const int n = a[4].toInt();
        for (int i = 0; i < n; ++i)
            if (!WriteStringValue(root, path, a[3] + QString::number(i), QString::number(i))) return 1;
        return 0;
    }
    return 2;
}
