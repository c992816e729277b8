/*
 * Checks how a document finds the program that opens it, from its type through the desktop's
 * association files to the command line that is run. The fixture empties the private association
 * folders around each test, and the tests write entries with AddViewer and choose among them with
 * SetDefault. Most tests put a recording launcher in place or only look up the program; one really
 * starts the probe and reads back what it was given. Expansion of field codes is tested apart,
 * without the fixture, since it needs no files.
 */
#include "platform/system/shell.h"
#include "platform/system/waits.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// A desktop of our own: the user's folders are the test process's private
// XDG folders, the system-wide ones an empty folder.
class Shell : public ::testing::Test {
protected:
    // The system-wide folders point into an empty temporary folder, so programs installed on the
    // machine cannot answer for a type.
    void SetUp() override {
        SetSystemAssociationFoldersForTests({system_.path() + QStringLiteral("/etc")},
                                            {system_.path() + QStringLiteral("/share")});
        apps_ = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
        QDir(apps_).removeRecursively();
        // SetDefault only appends to this file, so what an earlier test left would still count. It
        // lies outside the applications folder and needs its own removal.
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"));
        QDir().mkpath(apps_);
    }
    void TearDown() override {
        // The launchers set by the tests hold references to their local variables, so none may
        // stay in place once a test has returned.
        SetDocumentLauncher(nullptr);
        ResetSystemAssociationFolders();
        QDir(apps_).removeRecursively();
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"));
    }
    // A viewer entry that runs the probe, which writes what it was given.
    void AddViewer(const QString& id, const QString& execTail, const QString& extra = QString()) {
        // `extra` is added after the Exec line and must bring its own line ends, as in
        // "Hidden=true\n".
        QFile f(apps_ + u'/' + id);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One arg call fills all three places at once, so a percent sign inside a value is not
        // taken for another place.
        f.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Visore\nExec=\"%1\" args %2\n%3")
                    .arg(QStringLiteral(SYSTEM_PROBE), execTail, extra)
                    .toUtf8());
    }
    // `id` may be several ids joined by semicolons, in order of preference. Each call adds a
    // further group at the end of the file, so one test can set a default and later add or remove
    // an association.
    void SetDefault(const QString& mime, const QString& id,
                    const QString& group = QStringLiteral("Default Applications")) {
        QFile f(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QStringLiteral("[%1]\n%2=%3;\n").arg(group, mime, id).toUtf8());
    }
    testsupport::TempDir system_;
    testsupport::TempDir files_;
    QString apps_;
};

TEST_F(Shell, MissingFileAndNoAssociationGiveTheShellCodes) {
    std::vector<QString> launched;
    SetDocumentLauncher([&](const DesktopApplication&, const QString& p) {
        launched.push_back(p);
        return true;
    });
    EXPECT_EQ(ShellOpenDocument(files_.path() + QStringLiteral("/manca.pdf")), SE_ERR_FNF);
    EXPECT_EQ(ShellOpenDocument(QString()), SE_ERR_FNF);
    const QString pdf = files_.Write(QStringLiteral("UserGuide.Pdf"), "%PDF-1.4\n");
    // The type is known in spite of the mixed-case ending, but SetUp has left no program for it:
    // this is another code than that of a missing file.
    EXPECT_EQ(ShellOpenDocument(pdf), SE_ERR_NOASSOC);
    // An unknown binary type is an octet stream, which no program "opens".
    const QString bin = files_.Write(QStringLiteral("dati.zzq"), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(ShellOpenDocument(bin), SE_ERR_NOASSOC);
    // None of the failures above may get as far as starting something.
    EXPECT_TRUE(launched.empty());
}

TEST_F(Shell, TheDefaultProgramOpensTheDocument) {
    AddViewer(QStringLiteral("kyklo-pdf.desktop"), QStringLiteral("%f"));
    SetDefault(QStringLiteral("application/pdf"), QStringLiteral("kyklo-pdf.desktop"));
    const QString pdf = files_.Write(QStringLiteral("Help/DM19-04-06.pdf"), "%PDF-1.4\n");
    std::vector<std::pair<QString, QString>> launched;
    SetDocumentLauncher([&](const DesktopApplication& a, const QString& p) {
        launched.emplace_back(a.id, p);
        return true;
    });
    // Blanks around the path are dropped, as the recorded path below shows. As with the Windows
    // ShellExecute, a result above 32 means success and 32 or less an error.
    EXPECT_GT(ShellOpenDocument(QStringLiteral("  ") + pdf + QStringLiteral(" ")), 32);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].first, QStringLiteral("kyklo-pdf.desktop"));
    EXPECT_EQ(launched[0].second, pdf);

    // A launcher that cannot start is a failure, not a success.
    SetDocumentLauncher([](const DesktopApplication&, const QString&) { return false; });
    EXPECT_LE(ShellOpenDocument(pdf), 32);
}

TEST_F(Shell, TheProgramReallyGetsThePathAsOneArgument) {
    const QString out = files_.path() + QStringLiteral("/opened.txt");
    // The probe writes to the file named by its first argument, so `out` comes before the
    // document. The quotes keep it one argument.
    AddViewer(QStringLiteral("kyklo-view.desktop"), QStringLiteral("\"%1\" %U").arg(out));
    SetDefault(QStringLiteral("text/plain"), QStringLiteral("kyklo-view.desktop"));
    // Spaces and quotes in the folder and file name would break the path apart if the command were
    // put together as text for a shell.
    const QString doc = files_.Write(QStringLiteral("Relazioni/Relazione finale \"v2\".txt"), "testo\n");
    EXPECT_EQ(ShellOpenDocument(doc), kShellOk);
    QFile f(out);
    // Another process writes the file: its start is awaited in real time.
    SetWaitScaleForTests(1.0);
    const bool scritto = WaitUntil([&] { return f.exists() && f.size() > 0; }, 10000, 20);
    // Put back before the ASSERT, which leaves the test at once on failure and would carry the
    // real-time scale into the tests after it.
    SetWaitScaleForTests(-1.0);
    ASSERT_TRUE(scritto);
    WaitMs(50);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the first line is the document; the probe writes more after it.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(u'\n').value(0), doc);
}

TEST_F(Shell, ATypeWithoutItsOwnProgramUsesItsParentType) {
    AddViewer(QStringLiteral("kyklo-text.desktop"), QStringLiteral("%f"));
    SetDefault(QStringLiteral("text/plain"), QStringLiteral("kyklo-text.desktop"));
    DesktopApplication app;
    // A log file has a type of its own, derived from plain text. No program is set for that type,
    // so the search goes on to text/plain and finds the viewer there.
    const QString log = files_.Write(QStringLiteral("KykloErrori.log"), "riga\r\n");
    ASSERT_TRUE(AssociatedApplication(log, &app)) << MimeTypeOfFile(log).toStdString();
    EXPECT_EQ(app.id, QStringLiteral("kyklo-text.desktop"));
    EXPECT_EQ(app.name, QStringLiteral("Visore"));

    // "Notepad" opens any file with the text program, whatever its type says.
    std::vector<QString> launched;
    SetDocumentLauncher([&](const DesktopApplication& a, const QString&) {
        launched.push_back(a.id);
        return true;
    });
    const QString pdfNamed = files_.Write(QStringLiteral("note.pdf"), "%PDF-1.4\n");
    // Only text/plain has a program here, and PDF is not derived from it, so the ordinary open
    // fails where the text open succeeds. The single launch recorded below is that of the second
    // call.
    EXPECT_EQ(ShellOpenDocument(pdfNamed), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellOpenTextFile(pdfNamed), kShellOk);
    EXPECT_EQ(launched, std::vector<QString>{QStringLiteral("kyklo-text.desktop")});
}

TEST_F(Shell, AnEntryThatCannotRunIsNoAssociation) {
    // The first default cannot run (its program is gone); the next one can.
    QFile broken(apps_ + QStringLiteral("/kyklo-broken.desktop"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[Desktop Entry]\nType=Application\nName=Rotto\nExec=/nonexistent/viewer %f\n");
    // Closing writes out the buffered text; the lookup reads the entry from disk.
    broken.close();
    AddViewer(QStringLiteral("kyklo-hidden.desktop"), QStringLiteral("%f"), QStringLiteral("Hidden=true\n"));
    AddViewer(QStringLiteral("kyklo-try.desktop"), QStringLiteral("%f"), QStringLiteral("TryExec=/nonexistent/try\n"));
    // Each of the four ids fails for its own reason: its program is gone, it is marked hidden, its
    // TryExec is missing, or no entry file exists.
    SetDefault(QStringLiteral("application/pdf"),
               QStringLiteral("kyklo-broken.desktop;kyklo-hidden.desktop;kyklo-try.desktop;kyklo-missing.desktop"));
    DesktopApplication app;
    EXPECT_FALSE(DefaultApplicationForType(QStringLiteral("application/pdf"), &app));

    AddViewer(QStringLiteral("kyklo-good.desktop"), QStringLiteral("%f"));
    // The unusable defaults stay in the file, so this also shows that added associations are
    // looked at after the defaults have failed.
    SetDefault(QStringLiteral("application/pdf"), QStringLiteral("kyklo-good.desktop"),
               QStringLiteral("Added Associations"));
    ASSERT_TRUE(DefaultApplicationForType(QStringLiteral("application/pdf"), &app));
    EXPECT_EQ(app.id, QStringLiteral("kyklo-good.desktop"));

    // A removed association is not offered.
    SetDefault(QStringLiteral("application/pdf"), QStringLiteral("kyklo-good.desktop"),
               QStringLiteral("Removed Associations"));
    EXPECT_FALSE(DefaultApplicationForType(QStringLiteral("application/pdf"), &app));
}

TEST_F(Shell, AProgramForTheTerminalRunsInTheDesktopsTerminal) {
    AddViewer(QStringLiteral("kyklo-term.desktop"), QStringLiteral("%f"), QStringLiteral("Terminal=true\n"));
    SetDefault(QStringLiteral("text/plain"), QStringLiteral("kyklo-term.desktop"));
    DesktopApplication app;
    const bool found = DefaultApplicationForType(QStringLiteral("text/plain"), &app);
    if (QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator")).isEmpty()) {
        EXPECT_FALSE(found); // it could not be seen running
    } else {
        // The terminal becomes the command itself, "-e" follows, and the entry's own program moves
        // from place 0 to place 2.
        ASSERT_TRUE(found);
        EXPECT_EQ(app.exec.value(1), QStringLiteral("-e"));
        EXPECT_EQ(app.exec.value(2), QStringLiteral(SYSTEM_PROBE));
    }
}

TEST_F(Shell, WhatInstalledProgramsDeclareCountsWhenNoDefaultIsSet) {
    AddViewer(QStringLiteral("kyklo-sys.desktop"), QStringLiteral("%f"));
    QFile cache(apps_ + QStringLiteral("/mimeinfo.cache"));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // No mimeapps.list exists in this test, so this cache, which lists the entries by type, is the
    // only link from PDF to the viewer.
    cache.write("[MIME Cache]\napplication/pdf=kyklo-sys.desktop;\n");
    cache.close();
    DesktopApplication app;
    ASSERT_TRUE(DefaultApplicationForType(QStringLiteral("application/pdf"), &app));
    EXPECT_EQ(app.id, QStringLiteral("kyklo-sys.desktop"));
}

TEST(ShellExec, FieldCodesAreExpanded) {
    DesktopApplication app;
    app.name = QStringLiteral("Visore");
    app.entryPath = QStringLiteral("/usr/share/applications/v.desktop");
    struct Case {
        QStringList exec;
        QStringList out;
    };
    const QString f = QStringLiteral("/tmp/a b.pdf");
    // A code with nothing to give takes its whole argument away, so "%F %d %D %n %m" leaves just
    // the file. An argument that was empty from the start stays, and "100%%" becomes "100%".
    const Case cases[] = {
        {{"viewer", "%f"}, {"viewer", f}},
        {{"viewer", "--file=%u"}, {"viewer", "--file=" + f}},
        {{"viewer", "%F", "%d", "%D", "%n", "%m"}, {"viewer", f}},
        {{"viewer", "100%%", "%c", "%k"}, {"viewer", "100%", "Visore", app.entryPath}},
        {{"viewer", "%i", "%U"}, {"viewer", f}},
        {{"viewer", ""}, {"viewer", ""}},
    };
    for (const Case& c : cases) {
        app.exec = c.exec;
        EXPECT_EQ(ExpandExec(app, f), c.out) << c.exec.join(u' ').toStdString();
    }
    app.exec = QStringList{"viewer", "%i", "%f"};
    // With an icon name given, the single "%i" turns into two arguments, "--icon" and the name;
    // without one, as in the cases above, it disappears.
    EXPECT_EQ(ExpandExec(app, f, QStringLiteral("kyklo")), (QStringList{"viewer", "--icon", "kyklo", f}));
}

} // namespace
