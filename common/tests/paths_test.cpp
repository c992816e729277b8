/*
 * Checks the path helpers on real temporary folders: Windows-style relative paths matched to the
 * names on disk, the test for a readable file, name splitting, and the choice of a writable
 * folder. Backslashes count as separators, and letter case is ignored when a name is looked up.
 */
#include "common/paths.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QDir>

TEST(Paths, ResolveCaseInsensitively) {
    testsupport::TempDir t;
    t.Write("Support/default3.kyk", "x");
    t.Write("Dwt/KykloCAD 2014.Dwt", "x");
    t.Mkdir("Tmp");
    const QString b = t.path();
    struct {
        const char* rel;
        const char* want;
    } cases[] = {
        {"support\\default3.kyk", "Support/default3.kyk"},
        {"Support\\", "Support"},
        {"SUPPORT\\DEFAULT3.KYK", "Support/default3.kyk"},
        {"Dwt\\KykloCAD 2014.Dwt", "Dwt/KykloCAD 2014.Dwt"},
        {"dwt/kyklocad 2014.dwt", "Dwt/KykloCAD 2014.Dwt"},
        {"tmp\\TEMP_.kyk", "Tmp/TEMP_.kyk"}, // the folder exists, the file not yet
        {"Tmp", "Tmp"},
        {"Missing\\File.txt", "Missing/File.txt"}, // spelled as written
        {".\\Support\\..\\Tmp", "Tmp"},
    };
    // Each part takes the spelling found on disk, and a part that is not found keeps its own: in
    // "tmp\TEMP_.kyk" only the folder changes, to "Tmp/TEMP_.kyk". A trailing separator is
    // dropped, and "." and ".." are resolved.
    for (const auto& c : cases) EXPECT_EQ(JoinProgramPath(b, c.rel), b + '/' + c.want) << c.rel;
    EXPECT_TRUE(EsisteFile(JoinProgramPath(b, "SUPPORT\\default3.KYK")));
}

TEST(Paths, EsisteFileMeansReadableRegularFile) {
    testsupport::TempDir t;
    const QString f = t.Write("a.txt", "x");
    const QString hidden = t.Write(".hidden", "x");
    t.Mkdir("folder");
    EXPECT_TRUE(EsisteFile(f));
    EXPECT_TRUE(EsisteFile(hidden));
    EXPECT_FALSE(EsisteFile(t.path() + "/folder"));
    EXPECT_FALSE(EsisteFile(t.path() + "/nothing"));
    EXPECT_FALSE(EsisteFile(QString()));
    QFile::setPermissions(f, QFileDevice::ReadOwner); // read-only is still there
    EXPECT_TRUE(EsisteFile(f));
}

TEST(Paths, FoldersAndImageNames) {
    EXPECT_EQ(ParentFolder("/suite/KYKLOCAD 2014/Exe"), "/suite/KYKLOCAD 2014");
    // A trailing slash does not count as a level, so the parent is the same as without it.
    EXPECT_EQ(ParentFolder("/suite/KYKLOCAD 2014/Exe/"), "/suite/KYKLOCAD 2014");
    EXPECT_EQ(ParentFolder("/a"), "/");
    EXPECT_EQ(FileNameOf("C:\\x\\Kyklo 2014.exe"), "Kyklo 2014.exe");
    EXPECT_EQ(WithoutExtension("/p/progetto.kyk"), "progetto");
    EXPECT_TRUE(SameImageName("Kyklo 2014.exe", "kyklo 2014"));
    EXPECT_TRUE(SameImageName("/opt/x/KYKLO 2014", "Kyklo 2014.EXE"));
    // Folder, letter case and ".exe" are ignored, but the rest of the name must match whole, not
    // just at its end.
    EXPECT_FALSE(SameImageName("xKyklo 2014", "Kyklo 2014"));
}

TEST(Paths, WritableFolderFallsBack) {
    testsupport::TempDir t;
    // Tmp does not exist yet: the call creates it and returns the wanted path.
    const QString ok = WritableFolder(t.path() + "/Tmp", "tmp");
    EXPECT_EQ(ok, t.path() + "/Tmp");
    EXPECT_TRUE(QDir(ok).exists());
    // A file stands where the folder should be: it can never be made.
    const QString blocker = t.Write("blocker", "x");
    const QString fb = WritableFolder(blocker + "/Tmp", "tmp");
    // The second argument names the folder used in the fallback place, which must exist on return
    // too.
    EXPECT_TRUE(fb.endsWith("/kyklo/tmp"));
    EXPECT_TRUE(QDir(fb).exists());
}
