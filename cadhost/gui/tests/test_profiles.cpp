/*
 * Exercises product registration, profile handling and the choice of a template for new drawings.
 * RegisterProduct writes the product's keys, Profiles then reads and changes the per-user part,
 * and the local Detect reads the result back through the registry alone, so the written layout is
 * checked apart from the code that wrote it. The registry is state shared between the tests: those
 * that use it call Clear first and register before they touch a profile. The template test needs
 * only a temporary folder.
 */
#include "cadhost/gui/profiles.h"

#include "common/testsupport/testsupport.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

using namespace kyklodraw;
using namespace winreg;

namespace {

// The flag tells a value that is missing from one that is there but empty. Callers that don't pass
// ok can't see that difference and test the text for emptiness instead.
QString Read(HKEY root, const QString& key, const QString& name, bool* ok = nullptr) {
    QString v;
    const bool found = ReadStringValue(root, key, name, &v);
    if (ok) *ok = found;
    return v;
}

// Registering keeps profile values it finds, so whatever an earlier test left would change the
// results of the next one. Both roots are emptied because registration data is split between them.
void Clear() {
    DeleteKeyTree(HKEY_CURRENT_USER, QStringLiteral("Software\\Kyklo\\KykloDraw"));
    DeleteKeyTree(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kyklo\\KykloDraw"));
    DeleteKeyTree(HKEY_CURRENT_USER, QStringLiteral("Software\\Autodesk"));
    DeleteKeyTree(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Autodesk"));
}

// A product read the way detection reads AutoCAD's: the current version
// from HKCU, the current profile as the Profiles key's default value, the
// install folder, language and product name from HKLM.
struct Product {
    // The key holds no root, since the same path is read under HKCU for the profile and under HKLM
    // for the rest.
    QString key, profile, folder, language, name, exe, className;
};
// The name of the folder value is a parameter because the two products differ: "Location" for
// AutoCAD, "InstallDir" for KykloDraw. The result is empty when the version, the current profile,
// the folder, the language or the product name can't be found.
std::optional<Product> Detect(const QString& base, const QString& folderValue) {
    Product p;
    const QString v = Read(HKEY_CURRENT_USER, base, QStringLiteral("CurVer"));
    if (v.isEmpty()) return std::nullopt;
    p.key = base + u'\\' + v;
    bool ok = false;
    // An empty value name addresses the key's default value, which holds the name of the current
    // profile.
    p.profile = Read(HKEY_CURRENT_USER, p.key + QStringLiteral("\\Profiles"), QString(), &ok);
    // The profile is judged by its presence, not its text, so an empty default value would still
    // pass.
    if (!ok) return std::nullopt;
    p.folder = Read(HKEY_LOCAL_MACHINE, p.key, folderValue);
    p.language = Read(HKEY_LOCAL_MACHINE, p.key, QStringLiteral("Language"));
    p.name = Read(HKEY_LOCAL_MACHINE, p.key, QStringLiteral("Productname"));
    p.exe = Read(HKEY_LOCAL_MACHINE, p.key, QStringLiteral("Executable"));
    p.className = Read(HKEY_LOCAL_MACHINE, p.key, QStringLiteral("ClassName"));
    // The executable and the class name are left out of this test: the AutoCAD fixture below
    // writes neither and must still be detected.
    if (p.folder.isEmpty() || p.language.isEmpty() || p.name.isEmpty()) return std::nullopt;
    return p;
}

} // namespace

TEST(Registration, ReadBackAsDetectionReadsBesideAnAutoCAD) {
    Clear();
    // An AutoCAD 2010 fixture, as its installation leaves it.
    const QString acad = QStringLiteral("Software\\Autodesk\\AutoCAD\\R18.0");
    WriteStringValue(HKEY_CURRENT_USER, acad, QStringLiteral("CurVer"), QStringLiteral("ACAD-8001:410"));
    WriteStringValue(HKEY_CURRENT_USER, acad + QStringLiteral("\\ACAD-8001:410\\Profiles"), QString(),
                     QStringLiteral("<<Profilo senza nome>>"));
    WriteStringValue(HKEY_LOCAL_MACHINE, acad + QStringLiteral("\\ACAD-8001:410"), QStringLiteral("Location"),
                     QStringLiteral("C:\\Programmi\\AutoCAD 2010"));
    WriteStringValue(HKEY_LOCAL_MACHINE, acad + QStringLiteral("\\ACAD-8001:410"), QStringLiteral("Language"),
                     QStringLiteral("Italiano"));
    WriteStringValue(HKEY_LOCAL_MACHINE, acad + QStringLiteral("\\ACAD-8001:410"), QStringLiteral("Productname"),
                     QStringLiteral("AutoCAD 2010 - Italiano"));

    Registration r;
    r.installFolder = QStringLiteral("/opt/kyklo/KYKLOCAD 2014");
    ASSERT_TRUE(RegisterProduct(r));

    const auto kd = Detect(kProductBaseKey, QStringLiteral("InstallDir"));
    ASSERT_TRUE(kd.has_value());
    // The key is the base, a backslash and CurVer, so the base key here ends in R1 and CurVer
    // holds "KD1:410".
    EXPECT_EQ(kd->key, "Software\\Kyklo\\KykloDraw\\R1\\KD1:410");
    EXPECT_EQ(kd->profile, "Default");
    // The folder was given without a final slash; registration adds it, and readers can append a
    // file name directly.
    EXPECT_EQ(kd->folder, "/opt/kyklo/KYKLOCAD 2014/");
    EXPECT_EQ(kd->language, "Italiano");
    EXPECT_TRUE(kd->name.startsWith("KykloDraw"));
    EXPECT_EQ(kd->exe, "KykloDraw");
    EXPECT_EQ(kd->className, "KykloDraw.Application.1");
    EXPECT_EQ(
        Read(HKEY_CURRENT_USER, kd->key + QStringLiteral("\\Profiles\\Default\\General"), QStringLiteral("Support")),
        "/opt/kyklo/KYKLOCAD 2014/Support");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kd->key + QStringLiteral("\\FixedProfile\\General"), QStringLiteral("StartUp")),
              "0");

    const auto ac = Detect(acad, QStringLiteral("Location"));
    ASSERT_TRUE(ac.has_value());
    EXPECT_EQ(ac->profile, "<<Profilo senza nome>>");
    EXPECT_EQ(ac->name, "AutoCAD 2010 - Italiano");

    // Registering again keeps the user's current profile and profile values.
    Profiles p;
    // No profile of this name exists yet, so activating it also creates it. That makes the current
    // profile differ from "Default", and a second registration that reset it would show.
    ASSERT_TRUE(p.Activate(QStringLiteral("KykloCAD2014")));
    p.SetValue(QStringLiteral("Default"), QStringLiteral("General"), QStringLiteral("Support"), QStringLiteral("/mio"));
    r.installFolder = QStringLiteral("/altrove");
    ASSERT_TRUE(RegisterProduct(r));
    EXPECT_EQ(Detect(kProductBaseKey, QStringLiteral("InstallDir"))->profile, "KykloCAD2014");
    // The install folder does follow the new registration, while the profile and its Support value
    // stay as the user left them.
    EXPECT_EQ(Detect(kProductBaseKey, QStringLiteral("InstallDir"))->folder, "/altrove/");
    EXPECT_EQ(p.Value(QStringLiteral("Default"), QStringLiteral("General"), QStringLiteral("Support")), "/mio");
}

TEST(Profiles, StartSwitchProfileCopyActivateDelete) {
    Clear();
    Registration r;
    r.installFolder = QStringLiteral("/opt/kd");
    ASSERT_TRUE(RegisterProduct(r));
    Profiles p;
    EXPECT_EQ(p.Key(), "Software\\Kyklo\\KykloDraw\\R1\\KD1:410\\Profiles");
    EXPECT_EQ(p.Names(), QStringList{"Default"});
    EXPECT_EQ(p.Active(), "Default");

    // The CAD program writes a few values of its profile, then starts us with " /p KykloCAD2014".
    const QString prog = QStringLiteral("KykloCAD2014");
    p.SetValue(prog, QStringLiteral("General"), QStringLiteral("Support"),
               QStringLiteral("C:\\Kyklo\\Support;/opt/kd/Support;"));
    p.SetValue(prog, QStringLiteral("General"), QStringLiteral("TemplatePath"), QStringLiteral("/k/Dwt"));
    // Set only in "Default" and before the activation, so finding it later in the program's
    // profile proves that it was filled in from there.
    p.SetValue(QStringLiteral("Default"), QStringLiteral("Drawing"), QStringLiteral("Griglia"), QStringLiteral("1"));

    // Activation fills what the program's profile lacks from the default one, keeping what it has.
    ASSERT_TRUE(p.Activate(prog));
    EXPECT_EQ(p.Active(), prog);
    EXPECT_EQ(p.Value(prog, QStringLiteral("General"), QStringLiteral("TemplatePath")), "/k/Dwt");
    EXPECT_EQ(p.Value(prog, QStringLiteral("Drawing"), QStringLiteral("Griglia")), "1");
    // The list is split at semicolons, the empty piece after the last one is dropped, and
    // backslashes become forward slashes.
    EXPECT_EQ(p.SupportFolders(prog), QStringList({"C:/Kyklo/Support", "/opt/kd/Support"}));

    const struct {
        const char* what;
        std::function<bool()> act;
        bool ok;
    } rows[] = {
        {"copy to a new name", [&] { return p.Copy(prog, QStringLiteral("Copia")); }, true},
        {"copy onto an existing name", [&] { return p.Copy(prog, QStringLiteral("Default")); }, false},
        {"copy of a missing profile", [&] { return p.Copy(QStringLiteral("Nessuno"), QStringLiteral("X")); }, false},
        {"copy to a bad name", [&] { return p.Copy(prog, QStringLiteral("a\\b")); }, false},
        {"delete the current profile", [&] { return p.Delete(prog); }, false},
        {"delete a missing profile", [&] { return p.Delete(QStringLiteral("Nessuno")); }, false},
        {"activate an empty name", [&] { return p.Activate(QStringLiteral("  ")); }, false},
        {"delete another profile", [&] { return p.Delete(QStringLiteral("Copia")); }, true},
    };
    // The order of the rows matters: the first creates "Copia" and the last deletes it. The
    // actions run here, not when the table is built, and none of them, refused or not, may change
    // the current profile.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.act(), row.ok);
        EXPECT_EQ(p.Active(), prog);
    }
    EXPECT_FALSE(p.Exists(QStringLiteral("Copia")));
    EXPECT_TRUE(p.Exists(QStringLiteral("kykloCAD2014"))); // any case
    // A copy carries every section.
    ASSERT_TRUE(p.Copy(prog, QStringLiteral("Altro")));
    EXPECT_EQ(p.Value(QStringLiteral("Altro"), QStringLiteral("Drawing"), QStringLiteral("Griglia")), "1");
    // A profile the switch names that does not exist yet is made from the default one.
    ASSERT_TRUE(p.Activate(QStringLiteral("Nuovo")));
    // The value is the one from "Default"; the program's profile, current until now, has a longer
    // Support list. "Nuovo" is now the current profile, which is what allows the old one to be
    // deleted next.
    EXPECT_EQ(p.Value(QStringLiteral("Nuovo"), QStringLiteral("General"), QStringLiteral("Support")),
              "/opt/kd/Support");
    // Now the old one can go.
    EXPECT_TRUE(p.Delete(prog));
}

// The template of "Nuovo": a file named by the profile, the start template
// when it lies in the profile's folder, else that folder's first template.
TEST(Profiles, TemplateOfANewDrawing) {
    testsupport::TempDir t;
    t.Mkdir("Dwt");
    t.Mkdir("vuota");
    t.Mkdir("altra");
    // The names are chosen for their case: sorted by character code "B.dwt" would come before
    // "a.DWT", and a search for lower-case extensions would miss the second. The text file must be
    // skipped.
    t.Write("Dwt/B.dwt", "");
    t.Write("Dwt/a.DWT", "");
    t.Write("Dwt/nota.txt", "");
    t.Write("altra/Avvio.dwt", "");
    const QString dwt = t.path() + "/Dwt", avvio = t.path() + "/altra/Avvio.dwt";
    struct Row {
        const char* what;
        QString templatePath, start, expected;
    } rows[] = {
        {"a folder: its first template by name, whatever the case", dwt, {}, dwt + "/a.DWT"},
        {"a folder and a start template elsewhere", dwt, avvio, dwt + "/a.DWT"},
        {"the start template in the folder", t.path() + "/altra", avvio, avvio},
        {"a file", dwt + "/B.dwt", avvio, dwt + "/B.dwt"},
        {"a folder without templates: the start template", t.path() + "/vuota", avvio, avvio},
        {"nothing: the built-in default", {}, {}, {}},
        {"a missing folder and start template", t.path() + "/manca", t.path() + "/manca.dwt", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // An empty result means that no template file applies. A start template that does not
        // exist is not handed back either, as the last row shows.
        EXPECT_EQ(TemplateForNewDrawing(r.templatePath, r.start), r.expected);
    }
}
