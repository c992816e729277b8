/*
 * Checks the registry class, the text reader and the desktop registration against a registry store
 * and folders supplied by the fixture. Values are written through the class and then checked from
 * outside it, by a separate probe process or by direct registry calls, and values written by
 * direct calls are read back through the class. The error tests catch the raised object and
 * compare its number and text. Several tests reuse one cRegistry object, whose hive, section,
 * value name and type carry over from one call to the next, so the order of statements matters in
 * them.
 */
#include "common/registry/cRegistry.h"
#include "common/registry/desktopassoc.h"
#include "platform/system/shell.h"

#include "common/testsupport/regtestdir.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

using namespace winreg;

namespace {

using RegistryClass = FreshRegistry;

// What a process that did not write them reads: "name\ttype\thex" lines.
QString DumpInOtherProcess(const QString& fullKey) {
    // The probe is a new process, so the dump shows what reached the store and not something held
    // in this process.
    QProcess p;
    p.start(REGISTRY_PROBE, {"dump", fullKey});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A missing key and a missing value both give "<missing>", with the type left at 0 when the key
// cannot be opened.
QByteArray Raw(HKEY root, const QString& key, const QString& name, DWORD* type) {
    HKEY h = 0;
    QByteArray data;
    *type = 0;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return "<missing>";
    if (RegQueryValueEx(h, name, type, &data) != ERROR_SUCCESS) data = "<missing>";
    RegCloseKey(h);
    return data;
}

// Every key below `key`, as paths relative to it.
QStringList AllKeys(HKEY root, const QString& key) {
    QStringList out;
    // A std::function, because the lambda has to call itself by name. A parent is listed before
    // its children, and the expected lists in the tests follow that order.
    std::function<void(const QString&, const QString&)> walk = [&](const QString& full, const QString& rel) {
        HKEY h = 0;
        if (RegOpenKeyEx(root, full, 0, KEY_READ, &h) != ERROR_SUCCESS) return;
        QStringList subs;
        QString name;
        for (DWORD i = 0; RegEnumKey(h, i, &name) == ERROR_SUCCESS; ++i) subs << name;
        // The names are collected first and the key closed before going deeper, so only one key is
        // open at a time.
        RegCloseKey(h);
        for (const QString& s : subs) {
            const QString r = rel.isEmpty() ? s : rel + "\\" + s;
            out << r;
            walk(full.isEmpty() ? s : full + "\\" + s, r);
        }
    };
    walk(key, QString());
    return out;
}

// Returns a copy of the caught error, so a test can look at its number, text and source
// afterwards. If nothing is raised the test is marked as failed and an error with number 0 comes
// back. An exception of another type passes through.
template <typename F>
RegistryError Raised(F f) {
    try {
        f();
    } catch (const RegistryError& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return RegistryError(0, QString(), QString());
}

} // namespace

// Needs no registry, hence the plain TEST. A name of two characters or fewer is expected to clear
// the machine, and one that already starts with two backslashes stays unchanged.
TEST(RegistryClassMachine, NamesGetTheirDoubleBackslash) {
    cRegistry r;
    const std::vector<std::pair<QString, QString>> cases = {
        {"pc1", "\\\\pc1"}, {"\\\\pc1", "\\\\pc1"}, {"ab", ""}, {"", ""}, {"abc", "\\\\abc"},
    };
    for (const auto& [in, out] : cases) {
        r.Machine(in);
        EXPECT_EQ(r.Machine(), out) << in.toStdString();
    }
}

// What each write stores, byte for byte, as a fresh process reads it, and
// what a read of it gives back.
TEST_F(RegistryClass, WritesStoreTheTypeTheTextCallsForAndReadBack) {
    // Set before the reads, because the "Espandi" case expects its variable replaced on reading
    // while the stored bytes keep the percent signs.
    qputenv("KYKLO_TEST_DIR_NAME", "tmpdir");
    struct Case {
        const char* name;
        int32_t type;
        QVariant value;
        DWORD storedType;
        QByteArray stored;
        QVariant readBack;
    };
    // The length is given because the first byte is zero, and a plain C string would end there.
    const QByteArray bin("\x00\x01\xfe\xff", 4);
    // For texts the content picks the stored type, not the type asked for. Something between two
    // percent signs gives REG_EXPAND_SZ, even "%a%", while a single sign or two adjacent ones give
    // REG_SZ. Numbers are stored low byte first: 258 is 0x0102 and becomes 02 01 00 00. The
    // big-endian type is also written as a plain REG_DWORD, so -2 becomes fe ff ff ff.
    const std::vector<Case> cases = {
        {"Testo", cRegistry::REG_SZ, QString::fromUtf8("Città \"x\""), REG_SZ,
         QString::fromUtf8("Città \"x\"").toUtf8() + '\0', QString::fromUtf8("Città \"x\"")},
        {"Espandi", cRegistry::REG_SZ, "%KYKLO_TEST_DIR_NAME%\\file.txt", REG_EXPAND_SZ,
         QByteArray("%KYKLO_TEST_DIR_NAME%\\file.txt") + '\0', "tmpdir\\file.txt"},
        {"UnoSolo", cRegistry::REG_EXPAND_SZ, "50% di sconto", REG_SZ, QByteArray("50% di sconto") + '\0',
         "50% di sconto"},
        {"Adiacenti", cRegistry::REG_SZ, "a%%b", REG_SZ, QByteArray("a%%b") + '\0', "a%%b"},
        {"UnCarattere", cRegistry::REG_SZ, "%a%", REG_EXPAND_SZ, QByteArray("%a%") + '\0', "%a%"},
        {"Numero", cRegistry::REG_SZ, 12, REG_SZ, QByteArray("12") + '\0', "12"},
        {"Intero", cRegistry::REG_DWORD, QVariant::fromValue<short>(5), REG_DWORD, QByteArray("\x05\0\0\0", 4), 5},
        {"Lungo", cRegistry::REG_DWORD, 258, REG_DWORD, QByteArray("\x02\x01\0\0", 4), 258},
        {"Negativo", cRegistry::REG_DWORD_BIG_ENDIAN, -2, REG_DWORD, QByteArray("\xfe\xff\xff\xff", 4), -2},
        {"Binario", cRegistry::REG_BINARY, bin, REG_BINARY, bin, bin},
    };
    cRegistry r;
    r.ClassKey(HKEY_CURRENT_USER);
    r.SectionKey("Software\\Kyklo\\Tipi");
    QString expected;
    for (const Case& c : cases) {
        r.ValueKey(c.name);
        r.ValueType(c.type);
        r.Value(c.value);
        // Builds the line the probe should print, for example "Numero", 1 and 313200 for the
        // number 12 stored as text with its closing zero. The lines are in writing order, so the
        // dump must keep that order too.
        expected +=
            QStringLiteral("%1\t%2\t%3\n").arg(c.name).arg(c.storedType).arg(QString::fromLatin1(c.stored.toHex()));
    }
    EXPECT_EQ(DumpInOtherProcess("HKEY_CURRENT_USER\\Software\\Kyklo\\Tipi"), expected);
    for (const Case& c : cases) {
        r.ValueKey(c.name);
        // Set to binary before each read to show that the stored type decides how the bytes are
        // converted. The read then leaves the stored type in ValueType.
        r.ValueType(cRegistry::REG_BINARY);
        EXPECT_EQ(r.Value(), c.readBack) << c.name;
        EXPECT_EQ(r.ValueType(), int32_t(c.storedType)) << c.name;
    }
    qunsetenv("KYKLO_TEST_DIR_NAME");

    // A text with type 4 is not stored and raises nothing.
    r.ValueKey("Testo5");
    r.ValueType(cRegistry::REG_DWORD);
    r.Value(QString("5"));
    DWORD type = 0;
    // Looks in the store directly, since a read through the class would give the default and hide
    // the difference.
    EXPECT_EQ(Raw(HKEY_CURRENT_USER, "Software\\Kyklo\\Tipi", "Testo5", &type), "<missing>");
}

TEST_F(RegistryClass, ReadsStoredKindsTheClassDoesNotWrite) {
    HKEY h = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Altro", 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    // Written by direct calls, because the class itself stores none of these three types. The
    // explicit lengths keep the zero bytes inside the data.
    RegSetValueEx(h, "Big", REG_DWORD_BIG_ENDIAN, QByteArray("\0\0\x01\x02", 4));
    RegSetValueEx(h, "Multi", REG_MULTI_SZ, QByteArray("uno\0due\0\0", 9));
    RegSetValueEx(h, "Qword", REG_QWORD, QByteArray("\x01\0\0\0\0\0\0\0", 8));
    RegCloseKey(h);
    cRegistry r;
    // The bytes 00 00 01 02 are read high byte first, which gives 258. The type 1 passed in does
    // not matter, and ValueType becomes 5 afterwards.
    EXPECT_EQ(r.ValueEx(HKEY_LOCAL_MACHINE, "Software\\Altro", "Big", 1, QVariant()), QVariant(258));
    EXPECT_EQ(r.ValueType(), 5);
    // Nine bytes are stored and eight characters come back: the last zero is dropped, while the
    // one after each item stays.
    EXPECT_EQ(r.ValueEx(HKEY_LOCAL_MACHINE, "Software\\Altro", "Multi", 1, QVariant()).toString(),
              QString::fromLatin1("uno\0due\0", 8));
    // A type without a constant in the class comes back as its raw bytes, and ValueType still
    // reports its number, 11.
    EXPECT_EQ(r.ValueEx(HKEY_LOCAL_MACHINE, "Software\\Altro", "Qword", 1, QVariant()),
              QVariant(QByteArray("\x01\0\0\0\0\0\0\0", 8)));
    EXPECT_EQ(r.ValueType(), 11);
}

TEST_F(RegistryClass, MissingValuesGiveTheDefaultAndRemoteMachinesAreNotSupported) {
    cRegistry r;
    r.ClassKey(HKEY_LOCAL_MACHINE);
    r.SectionKey("Software\\Autodesk\\AutoCAD\\R17.2");
    r.ValueKey("CurVer");
    r.ValueType(cRegistry::REG_DWORD);
    EXPECT_FALSE(r.Value().isValid()); // Empty when no default was set
    r.Default("nessuno");
    EXPECT_EQ(r.Value(), QVariant("nessuno"));
    // A failed read leaves the requested type in place, unlike a successful one.
    EXPECT_EQ(r.ValueType(), cRegistry::REG_DWORD);
    EXPECT_FALSE(r.KeyExists());

    // ValueEx let of an empty text with type 1 writes the default.
    r.ValueEx(HKEY_CURRENT_USER, "Software\\Kyklo", "Vuoto", 1, "predefinito", QString());
    // Read with an empty default, so "predefinito" can only come from the store.
    EXPECT_EQ(r.ValueEx(HKEY_CURRENT_USER, "Software\\Kyklo", "Vuoto", 1, QVariant()), QVariant("predefinito"));

    // The value "Vuoto" exists on this machine from the step above, so getting "d" shows that a
    // remote name does not fall back to the local store.
    r.Machine("pc1");
    r.ValueKey("Vuoto");
    r.Default("d");
    EXPECT_EQ(r.Value(), QVariant("d"));
    const RegistryError e = Raised([&] { r.Value(QString("x")); });
    EXPECT_EQ(e.Number(), 26001);
    // The hive appears as a signed number: HKEY_CURRENT_USER is 0x80000001, which prints as
    // -2147483647. The section is the one the ValueEx calls left in the object.
    EXPECT_TRUE(e.Description().startsWith(
        "Failed to set registry value Key: '-2147483647',Section: 'Software\\Kyklo',Key: 'Vuoto'"));
    EXPECT_TRUE(e.Source().endsWith(".cRegistry"));
}

TEST_F(RegistryClass, RaisesTheNumberedErrorsWithTheirTexts) {
    cRegistry r;
    r.ClassKey(HKEY_LOCAL_MACHINE);
    r.SectionKey("Software\\Prova\\Figlio");
    EXPECT_TRUE(r.CreateKey());
    EXPECT_TRUE(r.KeyExists());

    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
        QString description;
    };
    // The cases share one object and must run in this order. "binary from text" sets neither
    // section nor name and uses "Software\Prova" and "v" from the case before it, and "unknown
    // type" relies on the same section. The texts are compared whole, so a change of punctuation
    // in a message fails here.
    const std::vector<Case> cases = {
        {"delete key with subkeys",
         [&] {
             r.SectionKey("Software\\Prova");
             r.DeleteKey();
         },
         26001, "Failed to delete registry Key: '-2147483646',Section: 'Software\\Prova"},
        {"delete value, missing key",
         [&] {
             r.SectionKey("Software\\Manca");
             r.ValueKey("v");
             r.DeleteValue();
         },
         26001, "Failed to open key '-2147483646',Section: 'Software\\Manca' for delete access"},
        {"delete missing value",
         [&] {
             r.SectionKey("Software\\Prova");
             r.ValueKey("v");
             r.DeleteValue();
         },
         26001, "Failed to delete registry Key: '-2147483646',Section: 'Software\\Prova',Key: 'v"},
        {"binary from text",
         [&] {
             r.ValueType(3);
             r.Value(QString("abc"));
         },
         26001, ""},
        {"unknown type",
         [&] {
             // 9 is none of the types the class declares. The failure is reported as a refused
             // write, with its own number, and not as 26001.
             r.ValueType(9);
             r.ValueKey("w");
             r.Value(1);
         },
         int(0x800469A9u),
         "Failed to set registry value Key: '-2147483646',Section: 'Software\\Prova',Key: 'w' to value: '1'"},
    };
    for (const Case& c : cases) {
        const RegistryError e = Raised(c.call);
        EXPECT_EQ(e.Number(), c.number) << c.what;
        EXPECT_EQ(e.Description(), c.description) << c.what;
    }
    r.SectionKey("Software\\Prova\\Figlio");
    // The child key is still there to delete, so the refused deletion of its parent did not remove
    // it.
    EXPECT_TRUE(r.DeleteKey());
    EXPECT_FALSE(r.KeyExists());
}

TEST_F(RegistryClass, ListsValuesAndSectionsInStoreOrder) {
    cRegistry r;
    r.ClassKey(HKEY_LOCAL_MACHINE);
    r.ValueType(1);
    // Created out of order and in mixed case on purpose. The sections must come back sorted
    // without regard to case, with "r17.2" between "R16.2" and "R18.0", in the spelling they were
    // created with.
    for (const char* s : {"R18.0", "R16.2", "r17.2"}) {
        r.SectionKey(QString("Software\\Autodesk\\AutoCAD\\") + s);
        r.CreateKey();
    }
    // Opens the key created as "r17.2", so key names have to match regardless of case.
    r.SectionKey("Software\\Autodesk\\AutoCAD\\R17.2");
    for (const char* v : {"Location", "Language", "CurVer"}) {
        r.ValueKey(v);
        r.Value(QString("x"));
    }
    // Starts with an old entry and a wrong count, to show that both are replaced and not added to.
    QStringList names{"vecchio"};
    int32_t count = 9;
    EXPECT_TRUE(r.EnumerateValues(names, count));
    EXPECT_EQ(count, 3);
    // Values keep the order in which they were written, unlike the sections below, which are
    // sorted.
    EXPECT_EQ(names, (QStringList{"Location", "Language", "CurVer"}));
    r.SectionKey("Software\\Autodesk\\AutoCAD");
    EXPECT_TRUE(r.EnumerateSections(names, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(names, (QStringList{"R16.2", "r17.2", "R18.0"}));
    r.SectionKey("Software\\Manca");
    // A missing key is not an error when listing: the call returns true with an empty list and a
    // count of 0.
    EXPECT_TRUE(r.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(r.EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
}

TEST_F(RegistryClass, FileAssociationWritesBothRootsAndTheDesktopEntry) {
    const QString program = "/opt/Kyklo Suite/KYKLO 2014/Kyklo 2014";
    cRegistry r;
    // The smallest registration: the empty menu text gives "&Open", the flags leave out the other
    // commands, and the icon index -1 leaves out DefaultIcon. The extension is passed without a
    // dot and the key is still ".kyk".
    r.CreateEXEAssociation(program, "KykloProgetto", "Progetto Kyklo", "kyk", "", false, "", false, "", false, "", -1);
    const QStringList minimal = {"shell", "shell\\open", "shell\\open\\command"};
    EXPECT_EQ(AllKeys(HKEY_CLASSES_ROOT, ""),
              (QStringList{".kyk", "KykloProgetto", "KykloProgetto\\shell", "KykloProgetto\\shell\\open",
                           "KykloProgetto\\shell\\open\\command"}));
    EXPECT_EQ(AllKeys(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\KykloProgetto"), minimal);
    // The call leaves the object on HKEY_LOCAL_MACHINE, so a caller that goes on using it must set
    // the hive again.
    EXPECT_EQ(r.ClassKey(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CLASSES_ROOT, ".kyk", ""), "KykloProgetto");
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CLASSES_ROOT, "KykloProgetto\\shell\\open", ""), "&Open");
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_LOCAL_MACHINE,
                                             "SOFTWARE\\Classes\\KykloProgetto\\shell\\open\\command", ""),
              "\"" + program + "\" \"%1\"");

    // The same class again, now with a path already in quotes. The commands checked below must
    // hold one pair of quotes, not two. Index 0 is a real icon, so DefaultIcon now appears.
    r.CreateEXEAssociation("\"" + program + "\"", "KykloProgetto", "Progetto Kyklo", "kyk", "&Apri", true, "", true, "",
                           true, "", 0);
    const QStringList all = {
        "DefaultIcon",         "shell",       "shell\\add",           "shell\\add\\command", "shell\\new",
        "shell\\new\\command", "shell\\open", "shell\\open\\command", "shell\\print",        "shell\\print\\command"};
    EXPECT_EQ(AllKeys(HKEY_CLASSES_ROOT, "KykloProgetto"), all);
    EXPECT_EQ(AllKeys(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\KykloProgetto"), all);
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CLASSES_ROOT, "KykloProgetto\\shell\\add", ""), "&Install kyk");
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CLASSES_ROOT, "KykloProgetto\\shell\\print\\command", ""),
              "\"" + program + "\" /p \"%1\"");
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CLASSES_ROOT, "KykloProgetto\\DefaultIcon", ""),
              "\"" + program + "\",0");

    // The desktop side, in this test process's own data folder.
    const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // Stops the test before any file is opened if the folder in use is not the one named by the
    // variable.
    ASSERT_EQ(DesktopDataFolder(), data);
    QFile entry(data + "/applications/kykloprogetto.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The spaces in the path stay inside the quotes, and %f stands outside them as an argument of
    // its own.
    EXPECT_TRUE(text.contains("Exec=\"/opt/Kyklo Suite/KYKLO 2014/Kyklo 2014\" %f\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("MimeType=application/x-kykloprogetto;\n"));
    QFile mime(data + "/mime/packages/kykloprogetto.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.kyk\""));
    QFile list(data + "/applications/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The class was registered twice, so a count of 1 shows that the second call replaced the line
    // and did not add another.
    EXPECT_EQ(QString::fromUtf8(list.readAll()).count("application/x-kykloprogetto=kykloprogetto.desktop;"), 1);
}

TEST_F(RegistryClass, AdditionalAssociationsNeedTriplesAndARegisteredClass) {
    cRegistry r;
    const QVariantList five = {"apri", "Apri", "cmd", "stampa", "Stampa"};
    // Five items are not a multiple of three. The check below finds no keys at all, so the list is
    // refused before anything is written.
    EXPECT_EQ(Raised([&] { r.CreateAdditionalEXEAssociations("KykloProgetto", five); }).Number(), int(0x800469ACu));
    EXPECT_TRUE(AllKeys(HKEY_CLASSES_ROOT, "").isEmpty());
    // One triple holds the key name under "shell", the menu text and the command line.
    const QVariantList three = {"verifica", "&Verifica", "\"/opt/k\" /v \"%1\""};
    const RegistryError e = Raised([&] { r.CreateAdditionalEXEAssociations("KykloProgetto", three); });
    EXPECT_EQ(e.Number(), int(0x800469ADu));
    EXPECT_EQ(e.Description(), "Error - attempt to create additional associations before class defined.");

    r.CreateEXEAssociation("/opt/k", "KykloProgetto", "Progetto Kyklo", "kyk");
    // The same triple that failed above is accepted once the class exists, and it is written under
    // both roots.
    r.CreateAdditionalEXEAssociations("KykloProgetto", three);
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CLASSES_ROOT, "KykloProgetto\\shell\\verifica", ""), "&Verifica");
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_LOCAL_MACHINE,
                                             "SOFTWARE\\Classes\\KykloProgetto\\shell\\verifica\\command", ""),
              "\"/opt/k\" /v \"%1\"");
}

TEST_F(RegistryClass, KeyRegistryReadsValuesAsText) {
    HKEY h = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Profilo", 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    // The bytes 02 01 00 00 are 258, low byte first, and come back as the decimal text "258".
    RegSetValueEx(h, "Dword", REG_DWORD, QByteArray("\x02\x01\0\0", 4));
    RegSetValueEx(h, "Exp", REG_EXPAND_SZ, QByteArray("%USERPROFILE%\\x\0", 16));
    // The text ends at the first zero, so "def" is not returned.
    RegSetValueEx(h, "Zero", REG_SZ, QByteArray("abc\0def\0", 8));
    RegSetValueEx(h, "Bin", REG_BINARY, QByteArray("ab", 2));
    // A text of 2000 characters gives an empty result, not a shortened one.
    RegSetValueEx(h, "Lungo", REG_SZ, QByteArray(2000, 'x') + '\0');
    RegCloseKey(h);
    const std::vector<std::pair<const char*, QString>> cases = {
        {"Dword", "258"}, {"Exp", "%USERPROFILE%\\x"}, {"Zero", "abc"}, {"Bin", ""}, {"Lungo", ""}, {"Manca", ""},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CURRENT_USER, "Software\\Profilo", name), text) << name;
    EXPECT_EQ(KeyRegistry::LeggiValoreChiave(HKEY_CURRENT_USER, "Software\\Manca", "Dword"), "");
}

TEST_F(RegistryClass, TheDesktopOpensAProjectWithTheAssociatedProgram) {
    // This test's own executable serves as the program, so the entry points to a file that exists
    // and can be run.
    const QString program = QCoreApplication::applicationFilePath();
    // Points the system-wide association folders into the test's own directory, so the entries
    // installed on the machine cannot change the result.
    SetSystemAssociationFoldersForTests({dir_.path() + "/etc"}, {dir_.path() + "/share"});
    cRegistry r;
    r.CreateEXEAssociation(program, "KykloProgetto", "Progetto Kyklo", "kyk", "", false, "", false, "", false, "", -1);
    // The upper-case extension relies on the glob being written as not case-sensitive. The content
    // is XML, so the match must come from the name and not from the content.
    const QString project = dir_.Write("progetti/Rotatoria Via Roma.KYK", "<?xml version=\"1.0\"?><Rotonda/>");
    EXPECT_EQ(MimeTypeOfFile(project), MimeTypeForClass("KykloProgetto"));
    DesktopApplication app;
    ASSERT_TRUE(AssociatedApplication(project, &app));
    EXPECT_EQ(app.id, DesktopFileNameForClass("KykloProgetto"));
    // The quotes are gone after expansion and the project path, spaces included, is a single
    // argument.
    EXPECT_EQ(ExpandExec(app, project), (QStringList{program, project}));
    ResetSystemAssociationFolders();
}
