/*
 * Drives the store through its public calls and checks it from outside as well, by reading,
 * planting and damaging hive files and by running a probe program in other processes. Most checks
 * compare text dumps: the helpers turn a key's values into one line each, in enumeration order, so
 * a single comparison covers names, types, bytes and order. Tests that plant a hive create the
 * folder first and close the file before the store reads it. Tests that replace the corrupt-hive
 * reporter put the old one back at their end, because theirs writes to local variables.
 */
#include "platform/registry/registry.h"
#include "common/testsupport/regtestdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>

using namespace winreg;

namespace {

// Gives the bytes of a string value as a caller stores them, with the closing zero counted:
// "abcdef" becomes 7 bytes.
QByteArray Sz(const QString& s) { return s.toUtf8() + QByteArray(1, '\0'); }

// The values of a key as another process sees them: "name\ttype\thex" lines.
QString DumpInOtherProcess(const QString& fullKey) {
    // The other process shares nothing with this one but the hive files, so what it prints must
    // have reached the disk.
    QProcess p;
    p.start(REGISTRY_PROBE, {"dump", fullKey});
    // A timeout is recorded without stopping here; the caller then compares whatever output there
    // was.
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Uses the same line layout as the probe's dump. A missing key gives "<missing>", which keeps it
// apart from a key without values, whose dump is empty.
QString DumpHere(HKEY root, const QString& key) {
    HKEY h = 0;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return QStringLiteral("<missing>");
    QString out, name;
    DWORD type = 0;
    QByteArray data;
    for (DWORD i = 0; RegEnumValue(h, i, &name, &type, &data) == ERROR_SUCCESS; ++i)
        out += QStringLiteral("%1\t%2\t%3\n").arg(name).arg(type).arg(QString::fromLatin1(data.toHex()));
    RegCloseKey(h);
    return out;
}

// Lists subkeys in the order the store enumerates them. A missing key and a key without subkeys
// both give an empty list, so callers that must tell them apart need KeyExists.
QStringList SubKeys(HKEY root, const QString& key) {
    HKEY h = 0;
    QStringList out;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return out;
    QString name;
    for (DWORD i = 0; RegEnumKey(h, i, &name) == ERROR_SUCCESS; ++i) out << name;
    RegCloseKey(h);
    return out;
}

// Returns an open handle that the caller has to close. A failure is recorded with the key's path
// but does not end the test.
HKEY Create(HKEY root, const QString& key) {
    HKEY h = 0;
    EXPECT_EQ(RegCreateKeyEx(root, key, 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS) << key.toStdString();
    return h;
}

} // namespace

using RegistryStore = FreshRegistry;

TEST_F(RegistryStore, StatusCodesOfMissingAndRefusedOperations) {
    HKEY h = Create(HKEY_CURRENT_USER, "Software\\Prova\\Figlio");
    ASSERT_EQ(RegSetValueEx(h, "Nome", REG_SZ, Sz("abcdef")), ERROR_SUCCESS);
    RegCloseKey(h);

    HKEY k = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Manca", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Prova", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    // The key is opened in another spelling than it was created with. This handle stays open
    // through the deletions below, to show what becomes of it.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\PROVA\\figlio", 0, KEY_READ, &k), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueEx(k, "Manca", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // Type and size first, then a buffer too small, then one that fits.
    EXPECT_EQ(RegQueryValueEx(k, "nome", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Six letters and the closing zero.
    EXPECT_EQ(size, 7u);
    uint8_t buf[16] = {};
    // The size goes both ways: the room in the buffer goes in, the full size of the value comes
    // out. With 3 going in, the call refuses and leaves 7 here.
    size = 3;
    EXPECT_EQ(RegQueryValueEx(k, "Nome", &type, buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    // Set again before the next call, since the refused one left the needed size in it, not the
    // size of the buffer.
    size = sizeof buf;
    EXPECT_EQ(RegQueryValueEx(k, "Nome", &type, buf, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(buf), "abcdef");

    QString name;
    EXPECT_EQ(RegEnumValue(k, 0, &name), ERROR_SUCCESS);
    // The key holds one value and no subkeys, so value index 1 and subkey index 0 are both just
    // past the end.
    EXPECT_EQ(RegEnumValue(k, 1, &name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumKey(k, 0, &name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegDeleteValue(k, "Manca"), ERROR_FILE_NOT_FOUND);

    // A key with subkeys is not deleted by RegDeleteKey, only by the tree delete.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Prova"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Manca"), ERROR_FILE_NOT_FOUND);
    // An empty path means the root itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Prova"), ERROR_SUCCESS);
    // The open handle now stands for a deleted key.
    EXPECT_EQ(RegQueryValueEx(k, "Nome", &type, nullptr, &size), ERROR_KEY_DELETED);
    // A handle outlives its key and still has to be closed. Only after that does its number become
    // invalid, so the second close and the enumeration answer differently from the query above.
    EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegEnumValue(k, 0, &name), ERROR_INVALID_HANDLE);

    HKEY remote = 0;
    EXPECT_EQ(RegConnectRegistry("\\\\pc1", HKEY_LOCAL_MACHINE, &remote), ERROR_BAD_NETPATH);
    EXPECT_EQ(RegConnectRegistry("", HKEY_LOCAL_MACHINE, &remote), ERROR_SUCCESS);
    // A local connection hands back the predefined root itself, not a new handle.
    EXPECT_EQ(remote, HKEY_LOCAL_MACHINE);
}

TEST_F(RegistryStore, NamesIgnoreCaseKeepTheirSpellingAndEnumerateInStableOrder) {
    // This first creation fixes the spelling "Software"; the two below reach the same key with
    // other spellings and do not rename it.
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Zeta"));
    RegCloseKey(Create(HKEY_CURRENT_USER, "software\\alpha"));
    // The closing backslash must not add a subkey with an empty name; the list below shows plain
    // "Beta".
    RegCloseKey(Create(HKEY_CURRENT_USER, "SOFTWARE\\Beta\\"));
    DWORD disposition = 0;
    HKEY h = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\ZETA", 0, KEY_ALL_ACCESS, &h, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER, ""), QStringList{"Software"});
    // The order ignores case. By character code "Beta" would come before "alpha", as capitals sort
    // first.
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER, "Software"), (QStringList{"alpha", "Beta", "Zeta"}));

    // Values keep the order they were first written; a rewrite keeps its place.
    for (const char* n : {"uno", "Due", "tre"}) RegSetValueEx(h, n, REG_SZ, Sz(n));
    // Another spelling and another type: the value is replaced where it stands, second in the
    // list, and is still called "Due".
    RegSetValueEx(h, "DUE", REG_DWORD, QByteArray("\x02\0\0\0", 4));
    // The empty name is the key's default value. It is listed like the others, so its dump line
    // starts with the tab.
    RegSetValueEx(h, "", REG_SZ, Sz("predefinito"));
    EXPECT_EQ(DumpHere(HKEY_CURRENT_USER, "Software\\Zeta"),
              "uno\t1\t756e6f00\nDue\t4\t02000000\ntre\t1\t74726500\n\t1\t" +
                  QString::fromLatin1(Sz("predefinito").toHex()) + "\n");
    DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0;
    EXPECT_EQ(RegQueryInfoKey(h, &subKeys, &maxSub, &values, &maxName), ERROR_SUCCESS);
    EXPECT_EQ(values, 4u);
    // The longest name is "uno" or one of its equals, 3 characters; no closing zero is counted.
    EXPECT_EQ(maxName, 3u);
    RegCloseKey(h);

    QString v;
    EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "SOFTWARE\\zeta", "TRE", &v));
    EXPECT_EQ(v, "tre");
    EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "SOFTWARE\\zeta", "due", &v));
    // A dword read as a string comes back as decimal text: the bytes 02 00 00 00 give "2".
    EXPECT_EQ(v, "2");
}

// Every kind of value comes back byte for byte, from the file and in a
// process that did not write it.
TEST_F(RegistryStore, EveryValueTypeRoundTripsThroughTheFileAndAnotherProcess) {
    struct Case {
        const char* name;
        DWORD type;
        QByteArray data;
    };
    // Every byte value once, so that zeros, line ends, quotes and bytes above 127 all pass through
    // the file.
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    // Chosen for what a text format can lose: quotes and backslashes in a value or a name, a line
    // break inside a string, a string without its closing zero, and empty strings and data. Arrays
    // with zeros inside carry their length: "uno", "due", a zero after each and a final one make 9
    // bytes.
    const std::vector<Case> cases = {
        {"Testo", REG_SZ, Sz(QString::fromUtf8("C:\\Programmi\\\"Kyklo\" àèé €"))},
        {"Vuoto", REG_SZ, Sz("")},
        {"Righe", REG_SZ, Sz("a\r\nb")},
        {"SenzaZero", REG_SZ, QByteArray("abc")},
        {"Espandi", REG_EXPAND_SZ, Sz("%USERPROFILE%\\x")},
        {"Binario", REG_BINARY, all},
        {"BinarioVuoto", REG_BINARY, QByteArray()},
        {"Numero", REG_DWORD, QByteArray("\x02\x01\0\0", 4)},
        {"Negativo", REG_DWORD, QByteArray("\xff\xff\xff\xff", 4)},
        {"BigEndian", REG_DWORD_BIG_ENDIAN, QByteArray("\0\0\x01\x02", 4)},
        {"Multi", REG_MULTI_SZ, QByteArray("uno\0due\0\0", 9)},
        {"Qword", REG_QWORD, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
        {"Nessuno", REG_NONE, QByteArray("\x01", 1)},
        {"\"Strano\" \\ nome", REG_SZ, Sz("x")},
    };
    HKEY h = Create(HKEY_LOCAL_MACHINE, "Software\\Tipi");
    QString expected;
    for (const Case& c : cases) {
        ASSERT_EQ(RegSetValueEx(h, c.name, c.type, c.data), ERROR_SUCCESS) << c.name;
        // Built in writing order and in the probe's layout, so the comparison also fails if values
        // come back in another order.
        expected += QStringLiteral("%1\t%2\t%3\n")
                        .arg(QString::fromUtf8(c.name))
                        .arg(c.type)
                        .arg(QString::fromLatin1(c.data.toHex()));
    }
    RegCloseKey(h);
    EXPECT_EQ(DumpInOtherProcess("HKEY_LOCAL_MACHINE\\Software\\Tipi"), expected);

    // And what another process writes is seen here at once.
    QProcess p;
    // The short root name must lead to the same hive as the long one. Type 4 is a dword, stored
    // lowest byte first, so 2a000000 reads as 0x2a, which is 42.
    p.start(REGISTRY_PROBE, {"set", "HKLM\\Software\\Tipi", "Nuovo", "4", "2a000000"});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);
    QString v;
    EXPECT_TRUE(ReadStringValue(HKEY_LOCAL_MACHINE, "Software\\Tipi", "Nuovo", &v));
    EXPECT_EQ(v, "42");
}

// The export reads the way the detection's reader expects: a header per
// key, subkeys included, strings quoted with doubled backslashes.
TEST_F(RegistryStore, ExportWritesTheRegistryEditorFormatAndReimportsToTheSameStore) {
    const QString base = "Software\\Autodesk\\AutoCAD\\R17.2";
    ASSERT_TRUE(
        WriteStringValue(HKEY_LOCAL_MACHINE, base + "\\ACAD-7001:410", "Location", "C:\\Program Files\\AutoCAD 2009"));
    ASSERT_TRUE(WriteStringValue(HKEY_LOCAL_MACHINE, base + "\\ACAD-7001:410", "Language", "Italiano"));
    // Written after the subkey's values, yet exported before them: a key's own values follow its
    // header, and its subkeys come next.
    ASSERT_TRUE(WriteStringValue(HKEY_LOCAL_MACHINE, base, "CurVer", "ACAD-7001:410"));
    HKEY h = Create(HKEY_LOCAL_MACHINE, base + "\\ACAD-7001:410\\Vuota");
    // Stored lowest byte first but exported as a number of eight hex digits, so these bytes appear
    // as dword:00000010.
    RegSetValueEx(h, "N", REG_DWORD, QByteArray("\x10\0\0\0", 4));
    RegCloseKey(h);

    const QString file = dir_.path() + "/Tmp/Tmp.Txt";
    QString error;
    // The path is asked for in lower case, while the headers below must show the spelling the keys
    // were created with.
    ASSERT_TRUE(ExportKey(file, "HKEY_LOCAL_MACHINE\\software\\autodesk\\AutoCAD\\R17.2", &error))
        << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    f.close();
    // Compared as a whole, so CR LF endings, the blank line after each key and the order of keys
    // and values are all fixed by this test.
    EXPECT_EQ(text,
              "REGEDIT4\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Autodesk\\AutoCAD\\R17.2]\r\n"
              "\"CurVer\"=\"ACAD-7001:410\"\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001:410]\r\n"
              "\"Location\"=\"C:\\\\Program Files\\\\AutoCAD 2009\"\r\n"
              "\"Language\"=\"Italiano\"\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001:410\\Vuota]\r\n"
              "\"N\"=dword:00000010\r\n\r\n");

    // A missing key writes no file, as the registry editor does.
    const QString none = dir_.path() + "/none.txt";
    EXPECT_FALSE(ExportKey(none, "HKEY_CURRENT_USER\\Software\\Manca"));
    EXPECT_FALSE(QFile::exists(none));

    // Delete and import again: the same store, also for every value kind.
    HKEY t = Create(HKEY_LOCAL_MACHINE, base + "\\Tipi");
    // These three cannot be written as a plain quoted line or a dword: long binary data, a list
    // with zeros inside, and a string with a line break.
    RegSetValueEx(t, "Bin", REG_BINARY, QByteArray(200, '\x7f'));
    RegSetValueEx(t, "Multi", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5));
    RegSetValueEx(t, "Righe", REG_SZ, Sz("x\ny"));
    RegCloseKey(t);
    ASSERT_TRUE(ExportKey(file, "HKLM\\" + base));
    // Taken after the export and before the deletion, so it describes the same state that the file
    // holds.
    const QString before =
        DumpHere(HKEY_LOCAL_MACHINE, base + "\\Tipi") + DumpHere(HKEY_LOCAL_MACHINE, base + "\\ACAD-7001:410");
    // Deletes from two levels above the exported key, so the import has to create the missing
    // parents as well.
    ASSERT_TRUE(DeleteKeyTree(HKEY_LOCAL_MACHINE, "Software\\Autodesk"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, base));
    ASSERT_TRUE(ImportRegFile(file, &error)) << error.toStdString();
    EXPECT_EQ(DumpHere(HKEY_LOCAL_MACHINE, base + "\\Tipi") + DumpHere(HKEY_LOCAL_MACHINE, base + "\\ACAD-7001:410"),
              before);
    // The dumps show values only, so the return of the subkey is checked on its own.
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, base + "\\ACAD-7001:410"), QStringList{"Vuota"});
}

TEST_F(RegistryStore, ImportAppliesDeletionsAndRefusesBadFiles) {
    ASSERT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software\\A\\B", "x", "1"));
    ASSERT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software\\A", "y", "2"));
    // One file with a comment line, a key deletion, a value deletion, a default value written as
    // @, and hex data continued on a second line after a backslash.
    const QString good =
        dir_.Write("good.reg",
                   "REGEDIT4\r\n\r\n; commento\r\n[-HKEY_CURRENT_USER\\Software\\A\\B]\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\A]\r\n\"y\"=-\r\n@=\"def\"\r\n\"h\"=hex:01,02,\\\r\n  03\r\n");
    ASSERT_TRUE(ImportRegFile(good));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\A\\B"));
    // "y" is gone, @ has become the value with the empty name, holding "def" and its closing zero,
    // and the two hex lines have joined into 010203.
    EXPECT_EQ(DumpHere(HKEY_CURRENT_USER, "Software\\A"), "\t1\t64656600\nh\t3\t010203\n");

    // One fault per file. The last one lacks the quote that closes the value's name.
    const std::vector<QByteArray> bad = {
        "[HKEY_CURRENT_USER\\x]\r\n", // no header
        "REGEDIT4\r\n\"v\"=\"fuori\"\r\n", // value before any key
        "REGEDIT4\r\n[HKEY_NESSUNO\\x]\r\n", // unknown root
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=dword:zz\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\x]\r\n\"v\"=hex:1,2g\r\n",
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\x]\r\n\"v=\"a\"\r\n",
    };
    for (const QByteArray& b : bad) {
        QString error;
        EXPECT_FALSE(ImportRegFile(dir_.Write("bad.reg", b), &error)) << b.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // Several of these files name the key correctly before the faulty line. The key must still
        // not exist: a file is applied whole or not at all.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "x"));
    }
}

TEST_F(RegistryStore, CorruptHiveIsKeptAsideReportedOnceAndReplaced) {
    std::vector<std::pair<QString, QString>> reports;
    // The reporter keeps a reference to the local list, so it has to be replaced again before this
    // test returns.
    const CorruptHiveReporter old =
        SetCorruptHiveReporter([&](const QString& file, const QString& kept) { reports.emplace_back(file, kept); });
    const QString hive = RegistryDir() + "/HKEY_CURRENT_USER.reg";
    // The first value is well formed and only the line after it is not. The read below must fail
    // all the same, as a damaged hive is not used in part.
    const QByteArray garbage =
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software]\r\n\"a\"=\"ok\"\r\nquesta riga non è un valore\r\n";
    // The store makes its folder on the first write, and nothing has been written yet.
    QDir().mkpath(RegistryDir());
    {
        QFile f(hive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    QString v;
    EXPECT_FALSE(ReadStringValue(HKEY_CURRENT_USER, "Software", "a", &v));
    // Stops the test if there is no report, because the next lines index the first one.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, hive);
    // Only the start of the new name is fixed; what follows the hyphen is left open here.
    EXPECT_TRUE(reports[0].second.startsWith(hive + ".corrupt-"));
    QFile kept(reports[0].second);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The file put aside holds the damaged bytes unchanged, so its owner can still recover them by
    // hand.
    EXPECT_EQ(kept.readAll(), garbage);

    // The new hive is empty and usable; nothing further is reported.
    EXPECT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software", "b", "nuovo"));
    EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Software", "b", &v));
    EXPECT_EQ(v, "nuovo");
    EXPECT_EQ(reports.size(), 1u);
    // Other hives are not touched.
    EXPECT_TRUE(WriteStringValue(HKEY_LOCAL_MACHINE, "Software", "c", "1"));
    EXPECT_EQ(reports.size(), 1u);
    SetCorruptHiveReporter(old);
}

namespace {

// While it lives, this thread opens files by their permission bits only, as
// every user but root does: root's power to read and write any file (its
// effective CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH) is set aside, and
// comes back after. A user without it has nothing to set aside.
class PermessiComeOgniUtente {
public:
    PermessiComeOgniUtente() {
        // If the capabilities cannot be read, set_ stays false and the destructor changes nothing.
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        // The change is made on a copy, because saved_ must keep the state to return to.
        __user_cap_data_struct ridotti[2] = {saved_[0], saved_[1]};
        // Only the effective set is reduced. The permitted set keeps both bits, and that is what
        // lets the destructor raise them again. Both capability numbers are below 32, so they lie
        // in the first of the two structures.
        ridotti[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        set_ = ::syscall(SYS_capset, &header_, ridotti) == 0;
    }
    // Capabilities belong to a thread, so the object has to be destroyed on the thread that made
    // it.
    ~PermessiComeOgniUtente() {
        if (set_) ::syscall(SYS_capset, &header_, saved_);
    }
    // A copy would put the capabilities back a second time, perhaps while the original still needs
    // them set aside.
    PermessiComeOgniUtente(const PermessiComeOgniUtente&) = delete;
    PermessiComeOgniUtente& operator=(const PermessiComeOgniUtente&) = delete;

private:
    // Version 3 of the interface spreads 64 capability bits over two structures, hence the array
    // of two below. Process id 0 means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool set_ = false;
};

} // namespace

// A hive that cannot be read, whether this process read it before or never
// did, is left as it is: a write fails.
TEST_F(RegistryStore, UnreadableHiveIsNeverOverwritten) {
    // Read (and written) by this process first, then made unreadable.
    ASSERT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software", "a", "1"));
    // Never read here: another program's, unreadable from the start.
    QDir().mkpath(RegistryDir());
    // Planted directly on disk, so that the store in this process has not loaded this hive when it
    // becomes unreadable.
    QFile altro(RegistryDir() + "/HKEY_LOCAL_MACHINE.reg");
    ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
    altro.write("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\"a\"=\"1\"\r\n");
    altro.close();
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const QString hive =
            RegistryDir() + (root == HKEY_CURRENT_USER ? "/HKEY_CURRENT_USER.reg" : "/HKEY_LOCAL_MACHINE.reg");
        SCOPED_TRACE(hive.toStdString());
        QFile f(hive);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        // An empty permission set takes reading and writing away from everyone, the owner
        // included.
        ASSERT_TRUE(QFile::setPermissions(hive, QFileDevice::Permissions()));
        {
            const PermessiComeOgniUtente comeOgniUtente;
            QFile prova(hive);
            // Proves the setup first: if the file could still be opened, the failed write below
            // would show nothing about unreadable hives.
            ASSERT_FALSE(prova.open(QIODevice::ReadOnly)) << "the hive can still be read";
            EXPECT_FALSE(WriteStringValue(root, "Software", "b", "2"));
        }
        // The owner's rights come back so that the contents can be compared.
        QFile::setPermissions(hive, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

// Threads of this process and two other processes write into one hive at
// once: every value arrives.
TEST_F(RegistryStore, ConcurrentWritersLoseNothing) {
    // Two processes and three threads with 40 values each make 200 distinct names, so no writer
    // replaces another's value and a lost write lowers the count.
    const int perWriter = 40;
    const QString key = "Software\\Martello";
    std::vector<QProcess*> procs;
    for (int p = 0; p < 2; ++p) {
        auto* proc = new QProcess;
        // The processes are started before the threads and not waited for yet, so that both kinds
        // of writer can overlap. The prefixes become "p0_" and "p1_".
        proc->start(REGISTRY_PROBE,
                    {"hammer", "HKCU\\" + key, QStringLiteral("p%1_").arg(p), QString::number(perWriter)});
        procs.push_back(proc);
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < perWriter; ++i)
                EXPECT_TRUE(WriteStringValue(HKEY_CURRENT_USER, key, QStringLiteral("t%1_%2").arg(t).arg(i),
                                             QString::number(i)));
        });
    for (auto& th : threads) th.join();
    for (QProcess* p : procs) {
        // Both must have finished before the values are counted.
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        delete p;
    }
    HKEY h = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &h), ERROR_SUCCESS);
    DWORD values = 0;
    // A null pointer is passed for each figure that is not wanted.
    RegQueryInfoKey(h, nullptr, nullptr, &values, nullptr);
    RegCloseKey(h);
    EXPECT_EQ(values, DWORD(5 * perWriter));
    QString v;
    for (const char* prefix : {"p0_", "p1_", "t0_", "t1_", "t2_"})
        for (int i = 0; i < perWriter; ++i) {
            // The count alone would not show a wrong value, so each name is read back with the
            // number its writer gave it.
            ASSERT_TRUE(ReadStringValue(HKEY_CURRENT_USER, key, QString(prefix) + QString::number(i), &v))
                << prefix << i;
            EXPECT_EQ(v, QString::number(i));
        }
}

TEST_F(RegistryStore, HivesLiveInTheConfiguredFolder) {
    ASSERT_TRUE(WriteStringValue(HKEY_CLASSES_ROOT, ".kyk", "", "Kyklo.Progetto"));
    EXPECT_EQ(RegistryFolder(), RegistryDir());
    EXPECT_TRUE(QFile::exists(RegistryDir() + "/HKEY_CLASSES_ROOT.reg"));
    // Kept because the variable is removed for the next check and has to be set again for whatever
    // runs later in this process.
    const QByteArray saved = qgetenv("KYKLO_REGISTRY_DIR");
    qunsetenv("KYKLO_REGISTRY_DIR");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // Without the store's own variable the folder falls back to the configuration directory. Only
    // the path is compared; nothing is written there.
    EXPECT_EQ(RegistryFolder(), QString::fromLocal8Bit(config) + "/kyklo/registry");
    qputenv("KYKLO_REGISTRY_DIR", saved);
}

TEST_F(RegistryStore, Windows1252TextInAHiveIsKeptAndWrittenBackAsUtf8) {
    const QString hive = RegistryDir() + "/HKEY_CURRENT_USER.reg";
    QDir().mkpath(RegistryDir());
    {
        QFile f(hive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // In Windows-1252 the bytes E0, EC and 80 are à, ì and €. None of them forms valid UTF-8
        // with what follows it here, so the text cannot be taken for UTF-8.
        f.write("REGEDIT4\r\n[HKEY_CURRENT_USER\\Software]\r\n\"citt\xE0\"=\"Forl\xEC \x80 5\"\r\n");
    }
    QString v;
    ASSERT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Software", QStringLiteral("città"), &v));
    EXPECT_EQ(v, QStringLiteral("Forlì € 5"));
    // A write saves the whole hive again, now in UTF-8, with the letters kept.
    EXPECT_TRUE(WriteStringValue(HKEY_CURRENT_USER, "Software", "b", "1"));
    QFile f(hive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dopo = f.readAll();
    EXPECT_TRUE(dopo.contains(QStringLiteral("\"città\"=\"Forlì € 5\"").toUtf8())) << dopo.toStdString();
}

TEST_F(RegistryStore, KeyPathsBeyondTheLimitsAreRefusedAndDeepHivesCrashNothing) {
    // Builds a path of the given depth from one repeated name: 3 gives k\k\k.
    auto profondo = [](int livelli) {
        QStringList parti;
        for (int i = 0; i < livelli; ++i) parti << QStringLiteral("k");
        return parti.join(u'\\');
    };
    HKEY h = 0;
    // 512 levels below the root are the most a key may have.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, profondo(512), 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(h, "v", REG_SZ, Sz("fondo")), ERROR_SUCCESS);
    RegCloseKey(h);
    QString v;
    EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, profondo(512), "v", &v));
    EXPECT_EQ(v, "fondo");
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, profondo(513), 0, KEY_ALL_ACCESS, &h), ERROR_BADKEY);
    // A path that is too deep is told apart from one that is merely missing, which would give
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, profondo(513), 0, KEY_READ, &h), ERROR_BADKEY);
    // The limit for one name is 255 characters: 256 are refused here and 255 accepted below.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QString(256, u'n'), 0, KEY_ALL_ACCESS, &h), ERROR_BADKEY);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QString(255, u'n'), 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    RegCloseKey(h);
    // Deleting the whole deep tree works level by level.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "k"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "k", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);

    // A hive file with a key 50,000 levels deep is a corrupt hive, no crash.
    std::vector<QString> messi;
    const CorruptHiveReporter old =
        SetCorruptHiveReporter([&](const QString& file, const QString&) { messi.push_back(file); });
    const QString hive = RegistryDir() + "/HKEY_LOCAL_MACHINE.reg";
    {
        QFile f(hive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written straight to disk, since the store's own calls would refuse such a path.
        f.write("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\" + profondo(50000).toUtf8() + "]\r\n\"a\"=\"1\"\r\n");
    }
    EXPECT_FALSE(ReadStringValue(HKEY_LOCAL_MACHINE, profondo(50000), "a", &v));
    EXPECT_FALSE(ReadStringValue(HKEY_LOCAL_MACHINE, "k", "a", &v));
    // Two reads, one report: once the hive has been put aside, the second read finds an empty one.
    EXPECT_EQ(messi.size(), 1u);
    EXPECT_TRUE(WriteStringValue(HKEY_LOCAL_MACHINE, "Software", "b", "1"));
    SetCorruptHiveReporter(old);
}

TEST_F(RegistryStore, LargeKeysLoadAndEnumerateInOrder) {
    // Written as a file, as another program would leave it.
    QByteArray testo = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Grande]\r\n";
    for (int i = 0; i < 20000; ++i)
        testo +=
            "\"v" + QByteArray::number(i) + "\"=dword:" + QByteArray::number(i % 10).rightJustified(8, '0') + "\r\n";
    // The numbers are padded to five digits so that name order equals number order; unpadded,
    // "s10" would come before "s2".
    for (int i = 0; i < 20000; ++i)
        testo += "\r\n[HKEY_CURRENT_USER\\Grande\\s" + QByteArray::number(i).rightJustified(5, '0') + "]\r\n";
    QDir().mkpath(RegistryDir());
    {
        QFile f(RegistryDir() + "/HKEY_CURRENT_USER.reg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    HKEY h = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Grande", 0, KEY_READ, &h), ERROR_SUCCESS);
    DWORD sub = 0, values = 0;
    ASSERT_EQ(RegQueryInfoKey(h, &sub, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(sub, 20000u);
    EXPECT_EQ(values, 20000u);
    QString name;
    for (DWORD i = 0; i < 20000; ++i) {
        ASSERT_EQ(RegEnumKey(h, i, &name), ERROR_SUCCESS);
        // The same padding as in the file: index 42 must give "s00042".
        ASSERT_EQ(name, QStringLiteral("s%1").arg(i, 5, 10, QChar('0')));
    }
    EXPECT_EQ(RegEnumKey(h, 20000, &name), ERROR_NO_MORE_ITEMS);
    QByteArray data;
    DWORD type = 0;
    // Finds the last of the 20,000 values by a name in the other case.
    ASSERT_EQ(RegQueryValueEx(h, "V19999", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_DWORD));
    // Values found by name after a delete and an add keep their places.
    EXPECT_EQ(RegDeleteValue(h, "v5"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(h, "nuovo", REG_SZ, Sz("x")), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(h, "v5", &type, &data), ERROR_FILE_NOT_FOUND);
    // Removing "v5" moves every later value up one place, so a lookup by name must still reach
    // "v6" and the value just added.
    ASSERT_EQ(RegQueryValueEx(h, "v6", &type, &data), ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueEx(h, "NUOVO", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, Sz("x"));
    RegCloseKey(h);
}
