// Damaged hive files, made by seeded mutations of one the store wrote: each
// is read or put aside as corrupt, never a crash, and the store stays usable.

#include "common/testsupport/regtestdir.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>

using namespace winreg;

using RegistryFuzz = FreshRegistry;

TEST_F(RegistryFuzz, HiveFiles) {
    ASSERT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software\\Kyklo\\Opzioni", "Percorso", "città/progetti"));
    ASSERT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software\\Kyklo\\Opzioni", "", "predefinito"));
    HKEY h = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kyklo\\Numeri", 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    // The length is given because the literal holds zero bytes: without it the array would stop at
    // the first zero and be one byte long, not four.
    const QByteArray dword("\x2A\0\0\0", 4);
    EXPECT_EQ(RegSetValueEx(h, "Quanti", REG_DWORD, dword), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(h, "Dati", REG_BINARY, QByteArray("\x01\x02\xFF", 3)), ERROR_SUCCESS);
    RegCloseKey(h);
    const QString hive = RegistryDir() + "/HKEY_CURRENT_USER.reg";
    QFile f(hive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The one seed holds a named string, a default value, a dword and binary data, so mutations
    // can strike each of these kinds of line.
    const std::vector<QByteArray> seeds = {f.readAll()};
    f.close();

    // The default reporter would show a message box for a corrupt hive, so a silent one stands in
    // until the runs are over.
    const CorruptHiveReporter old = SetCorruptHiveReporter([](const QString&, const QString&) {});
    const int runs = testsupport::Fuzz(seeds, 1500, 5.0, 777, [&](const QByteArray& data) {
        // Each run starts from an empty folder, so neither the last run's hive nor a file put
        // aside can affect it.
        QDir(RegistryDir()).removeRecursively();
        QDir().mkpath(RegistryDir());
        QFile out(hive);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        out.close();
        QString v;
        // The result is not checked: a mutation may have removed or changed the value, and either
        // answer is right as long as the call returns.
        ReadStringValue(HKEY_CURRENT_USER, "Software\\Kyklo\\Opzioni", "Percorso", &v);
        HKEY k = 0;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &k) == ERROR_SUCCESS) {
            QString name;
            for (DWORD i = 0; RegEnumKey(k, i, &name) == ERROR_SUCCESS && i < 10000; ++i) {
            }
            RegCloseKey(k);
        }
        // This must succeed whether the damaged hive was still readable or was replaced by an
        // empty one.
        EXPECT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software\\Dopo", "x", "1"));
        EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Software\\Dopo", "x", &v));
        EXPECT_EQ(v, "1");
    });
    SetCorruptHiveReporter(old);
    EXPECT_GT(runs, 10); // on a loaded machine the time runs out first
}
