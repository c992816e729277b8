#include "platform/system/shutdown.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>
#include <csignal>
#include <vector>

namespace {

struct Ended {
    bool inTime = false;
    int exitCode = -1;
    qint64 ms = 0;
    QByteArray out;
};

// Starts the probe and waits for its word; false when it never came.
bool StartProbe(QProcess& p, const QStringList& args, const QByteArray& word, QByteArray* out = nullptr) {
    p.start(QStringLiteral(SYSTEM_PROBE), args);
    if (!p.waitForStarted(5000)) return false;
    QByteArray seen;
    QElapsedTimer wait;
    wait.start();
    while (!seen.contains(word) && wait.elapsed() < 10000) {
        p.waitForReadyRead(50);
        seen += p.readAllStandardOutput();
    }
    if (out) *out = seen;
    return seen.contains(word);
}

// Starts the probe, waits for its word, sends SIGTERM and times the end.
Ended TerminateProbe(const QStringList& args, const QByteArray& word) {
    QProcess p;
    p.start(QStringLiteral(SYSTEM_PROBE), QStringList{QStringLiteral("shutdown")} + args);
    Ended e;
    if (!p.waitForStarted(5000)) return e;
    QByteArray out;
    QElapsedTimer wait;
    wait.start();
    while (!out.contains(word) && wait.elapsed() < 10000) {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
    }
    if (!out.contains(word)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    QElapsedTimer t;
    t.start();
    ::kill(pid_t(p.processId()), SIGTERM);
    e.inTime = p.waitForFinished(2000);
    e.ms = t.elapsed();
    if (!e.inTime) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.out = out + p.readAllStandardOutput();
    return e;
}

QString ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class Shutdown : public ::testing::Test {
protected:
    void SetUp() override { ForgetAll(QStringLiteral("system_probe")); }
    // Takes every earlier file of `program` off its list.
    static void ForgetAll(const QString& program) {
        for (const QString& p : PendingRecoveryFiles(program)) ForgetRecoveryFile(program, p);
    }
    // A recovery file holding "r".
    static bool WriteR(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("r") == 1;
    }
    // Sessions of `program` ended on a signal, one per document name in this
    // folder, each with unsaved work.
    void EndSessions(const QString& program, std::initializer_list<const char*> names) {
        ForgetAll(program);
        TerminateHandling h;
        h.hasUnsavedWork = [] { return true; };
        h.documentPath = [this] { return sessionDocument_; };
        h.writeRecovery = WriteR;
        EndOnTerminate(program, QStringLiteral("kyk"), h);
        for (const char* name : names) {
            sessionDocument_ = dir_.path() + u'/' + QLatin1String(name);
            ASSERT_EQ(RunTerminateHandlingForTests(), 0);
        }
    }
    testsupport::TempDir dir_;
    QString sessionDocument_; // the document of the session EndSessions ends
};

TEST_F(Shutdown, NothingToSaveEndsAtOnceAndLeavesNoFile) {
    const QString doc = dir_.Write(QStringLiteral("Rotonda.txt"), "salvato");
    const Ended e = TerminateProbe({doc, QStringLiteral("0"), QStringLiteral("0")}, "ready");
    ASSERT_TRUE(e.inTime) << e.ms;
    EXPECT_EQ(e.exitCode, 0);
    EXPECT_TRUE(e.out.contains("end")); // the clean-up ran
    EXPECT_FALSE(QFileInfo::exists(dir_.path() + QStringLiteral("/Rotonda.recupero.txt")));
    EXPECT_TRUE(PendingRecoveryFiles(QStringLiteral("system_probe")).isEmpty());
}

TEST_F(Shutdown, UnsavedWorkGoesToARecoveryFileThatTheNextStartFinds) {
    const QString docInReadOnly = dir_.Write(QStringLiteral("sola lettura/Bloccata.txt"), "x");
    struct Case {
        const char* name;
        QString document;
        QString expectedFolder; // empty: the recovery folder of the program
        QString expectedName; // empty: any unnamed one
    };
    const Case cases[] = {
        {"named", dir_.Write(QStringLiteral("Rotonda 1.txt"), "salvato"), dir_.path(),
         QStringLiteral("Rotonda 1.recupero.txt")},
        {"unnamed", QStringLiteral("-"), {}, {}},
        {"folder that refuses the file", docInReadOnly, {}, QStringLiteral("Bloccata.recupero.txt")},
        {"folder gone", dir_.path() + QStringLiteral("/smontato/Via.txt"), {}, QStringLiteral("Via.recupero.txt")},
        // A recovery file reopened and ended again keeps the file it came
        // from: the new one is not named once more, and takes the next name.
        {"recovery file itself", dir_.Write(QStringLiteral("Viale.recupero.txt"), "recuperato"), dir_.path(),
         QStringLiteral("Viale (2).recupero.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Ended e = TerminateProbe({c.document, QStringLiteral("1"), QStringLiteral("0")}, "ready");
        ASSERT_TRUE(e.inTime) << e.ms;
        EXPECT_EQ(e.exitCode, 0);
        const QStringList pending = PendingRecoveryFiles(QStringLiteral("system_probe"));
        ASSERT_EQ(pending.size(), 1);
        const QFileInfo written(pending.front());
        EXPECT_EQ(written.absolutePath(), c.expectedFolder.isEmpty()
                                              ? RecoveryFolder() + QStringLiteral("/system_probe")
                                              : QFileInfo(c.expectedFolder).absoluteFilePath());
        if (!c.expectedName.isEmpty())
            EXPECT_EQ(written.fileName(), c.expectedName);
        else
            EXPECT_TRUE(written.fileName().startsWith(u"senza nome ")) << written.fileName().toStdString();
        EXPECT_EQ(ReadAll(pending.front()), QStringLiteral("lavoro non salvato\n"));
        // The document itself is untouched.
        if (c.document != u"-") {
            EXPECT_NE(ReadAll(c.document), QStringLiteral("lavoro non salvato\n"));
        }
    }
}

TEST_F(Shutdown, ABusyProgramStillEndsWithinTheDeadline) {
    const Ended e = TerminateProbe({QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("20000")}, "busy");
    ASSERT_TRUE(e.inTime) << e.ms;
    EXPECT_GE(e.ms, 1500);
    EXPECT_NE(e.exitCode, 0); // nothing could be saved: not a clean end
}

// A program that ends on its own (its host went away) keeps its work as a
// signal would, asking nothing; the clean-up is its own, and the work is
// written once however often it is asked.
TEST_F(Shutdown, AProgramEndingOnItsOwnKeepsItsWorkOnce) {
    const QString program = QStringLiteral("da sola");
    const struct {
        const char* name;
        bool writable;
        int code;
    } cases[] = {{"written", true, 0}, {"not written", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetAll(program);
        int writes = 0, ends = 0;
        TerminateHandling h;
        h.hasUnsavedWork = [] { return true; };
        h.documentPath = [&] { return dir_.path() + QStringLiteral("/Rotonda.kyk"); };
        h.writeRecovery = [&](const QString& path) {
            ++writes;
            // A question on the way out answers its default unseen.
            MsgBox(QStringLiteral("Sovrascrivere?"), vbYesNo | vbQuestion);
            QFile f(path);
            return c.writable && f.open(QIODevice::WriteOnly) && f.write("r") == 1;
        };
        h.beforeEnd = [&] { ++ends; };
        EndOnTerminate(program, QStringLiteral("kyk"), h);
        ScopedMsgBoxAnswerer answers;
        EXPECT_EQ(KeepUnsavedWork(), c.code);
        EXPECT_EQ(KeepUnsavedWork(), 0);
        EXPECT_EQ(writes, c.writable ? 1 : 2); // a failed file is tried in the state folder too
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(answers.Shown().empty());
        EXPECT_EQ(PendingRecoveryFiles(program),
                  c.writable ? QStringList{dir_.path() + QStringLiteral("/Rotonda.recupero.kyk")} : QStringList{});
    }
}

TEST_F(Shutdown, TheNextStartOffersEachFileOnceAndKeepsTheDeclinedOne) {
    const QString program = QStringLiteral("offerta");
    // Three sessions ended on a signal; the last one's file was removed since.
    EndSessions(program, {"A.kyk", "B.kyk", "C.kyk"});
    if (HasFatalFailure()) return;
    const QString a = dir_.path() + QStringLiteral("/A.recupero.kyk");
    const QString b = dir_.path() + QStringLiteral("/B.recupero.kyk");
    ASSERT_TRUE(QFile::remove(dir_.path() + QStringLiteral("/C.recupero.kyk")));
    EXPECT_EQ(PendingRecoveryFiles(program), (QStringList{b, a}));

    ScopedMsgBoxAnswerer answers({vbNo, vbYes});
    EXPECT_EQ(OfferRecoveryFiles(program), QStringList{a});
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_TRUE(answers.Shown()[0].prompt.contains(QDir::toNativeSeparators(b)));
    EXPECT_EQ(answers.Shown()[0].title, kTitoloRichiesta);
    // Asked once: the next start asks nothing; the declined file stays on disk.
    EXPECT_TRUE(PendingRecoveryFiles(program).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_TRUE(OfferRecoveryFiles(program).isEmpty());
    EXPECT_EQ(answers.Shown().size(), 2u);
}

// A program with several documents: each one with unsaved work gets a file
// of its own, none takes the place of another or of a file still waiting to
// be offered, and one that cannot be written loses none of the others.
TEST_F(Shutdown, EveryUnsavedDocumentGetsItsOwnRecoveryFile) {
    const QString program = QStringLiteral("documenti");
    ForgetAll(program);
    const auto writes = [](const QByteArray& content) {
        return [content](const QString& path) {
            if (path.contains(QStringLiteral("/sola lettura/")) || content.isEmpty()) return false;
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
        };
    };
    std::vector<UnsavedDocument> documents;
    TerminateHandling h;
    h.unsavedDocuments = [&] { return documents; };
    EndOnTerminate(program, QStringLiteral("kyk"), h);

    // An earlier session left A's file, not yet offered.
    const QString a = dir_.path() + QStringLiteral("/A.kyk");
    documents = {{a, writes("A prima")}};
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    const QString readOnly = dir_.path() + QStringLiteral("/sola lettura/B.kyk");
    QDir().mkpath(QFileInfo(readOnly).absolutePath());
    documents = {{a, writes("A dopo")},
                 {QString(), writes("primo senza nome")},
                 {readOnly, writes("B")},
                 {QString(), writes("secondo senza nome")},
                 {QStringLiteral("/x/C.kyk"), writes("")}};
    EXPECT_EQ(RunTerminateHandlingForTests(), 1); // C could not be kept: not a clean end

    const QStringList pending = PendingRecoveryFiles(program);
    ASSERT_EQ(pending.size(), 5) << pending.join(u", ").toStdString();
    QStringList contents;
    for (const QString& p : pending) contents << ReadAll(p);
    EXPECT_EQ(contents, (QStringList{"A dopo", "primo senza nome", "B", "secondo senza nome", "A prima"}));
    EXPECT_EQ(pending[0], dir_.path() + QStringLiteral("/A (2).recupero.kyk"));
    EXPECT_EQ(pending[4], dir_.path() + QStringLiteral("/A.recupero.kyk"));
    EXPECT_EQ(pending[2], RecoveryFolder() + QStringLiteral("/documenti/B.recupero.kyk"));
    EXPECT_NE(pending[1], pending[3]);

    // The whole list is offered; a file gone from disk leaves it.
    ASSERT_TRUE(QFile::remove(pending[2]));
    ScopedMsgBoxAnswerer answers({vbYes, vbNo, vbYes, vbYes});
    EXPECT_EQ(OfferRecoveryFiles(program), (QStringList{pending[0], pending[3], pending[4]}));
    EXPECT_EQ(answers.Shown().size(), 4u);
    EXPECT_TRUE(PendingRecoveryFiles(program).isEmpty());
}

// The list of files to offer is never left half written: a session whose
// list cannot be replaced leaves the earlier list whole.
TEST_F(Shutdown, AnInterruptedListWriteKeepsTheEarlierList) {
    const QString program = QStringLiteral("interrotto");
    ForgetAll(program);
    QString document;
    TerminateHandling h;
    h.unsavedDocuments = [&] { return std::vector<UnsavedDocument>{{document, WriteR}}; };
    EndOnTerminate(program, QStringLiteral("kyk"), h);
    document = dir_.path() + QStringLiteral("/A.kyk");
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    SimulateAtomicWriteFailureForTests(true);
    document = dir_.path() + QStringLiteral("/B.kyk");
    RunTerminateHandlingForTests();
    SimulateAtomicWriteFailureForTests(false);
    EXPECT_EQ(PendingRecoveryFiles(program), QStringList{dir_.path() + QStringLiteral("/A.recupero.kyk")});
}

// On a signal nothing waits for the disk (a busy one would take the time
// the deadline leaves): the recovery file, the list and the program's own
// clean-up are written all the same; other writes wait as before.
TEST_F(Shutdown, TheEndOnASignalDoesNotWaitForTheDisk) {
    const QString program = QStringLiteral("disco occupato");
    ForgetAll(program);
    const QString setting = dir_.path() + QStringLiteral("/impostazioni.ini");
    TerminateHandling h;
    h.unsavedDocuments = [&] {
        return std::vector<UnsavedDocument>{{dir_.path() + QStringLiteral("/A.kyk"),
                                             [](const QString& path) { return WriteFileAtomic(path, "lavoro"); }}};
    };
    h.beforeEnd = [&] { WriteFileAtomic(setting, "profilo"); };
    EndOnTerminate(program, QStringLiteral("kyk"), h);
    const int before = AtomicDiskWaitsForTests();
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    EXPECT_EQ(AtomicDiskWaitsForTests(), before);
    EXPECT_EQ(PendingRecoveryFiles(program), QStringList{dir_.path() + QStringLiteral("/A.recupero.kyk")});
    EXPECT_EQ(ReadAll(dir_.path() + QStringLiteral("/A.recupero.kyk")), QStringLiteral("lavoro"));
    EXPECT_EQ(ReadAll(setting), QStringLiteral("profilo"));
    // A program that ends on its own as on a signal, the same.
    ForgetAll(program);
    EndOnTerminate(program, QStringLiteral("kyk"), h);
    ASSERT_EQ(KeepUnsavedWork(), 0);
    EXPECT_EQ(AtomicDiskWaitsForTests(), before);
    EXPECT_EQ(PendingRecoveryFiles(program).size(), 1);
    ASSERT_TRUE(WriteFileAtomic(setting, "dopo"));
    EXPECT_EQ(AtomicDiskWaitsForTests(), before + 1);
    ForgetAll(program);
}

// A program that opens one document at a time takes one file; the others
// wait, unasked, for a later start.
TEST_F(Shutdown, OneDocumentAtATimeLeavesTheOthersForLater) {
    const QString program = QStringLiteral("uno alla volta");
    EndSessions(program, {"A.kyk", "B.kyk", "C.kyk"});
    if (HasFatalFailure()) return;
    const QString a = dir_.path() + QStringLiteral("/A.recupero.kyk");
    const QString b = dir_.path() + QStringLiteral("/B.recupero.kyk");
    const QString c = dir_.path() + QStringLiteral("/C.recupero.kyk");
    ScopedMsgBoxAnswerer answers({vbNo, vbYes, vbYes});
    EXPECT_EQ(OfferRecoveryFiles(program, QString(), 1), QStringList{b});
    EXPECT_EQ(answers.Shown().size(), 2u);
    EXPECT_EQ(PendingRecoveryFiles(program), QStringList{a});
    EXPECT_TRUE(QFileInfo::exists(c)); // declined, kept on disk
    EXPECT_EQ(OfferRecoveryFiles(program, QString(), 1), QStringList{a});
}

// A recovery file never replaces a file that exists, whatever made it (a
// recovery file of another program, a user's file of that name); a
// document with a name but no file gives its name.
TEST_F(Shutdown, ARecoveryFileNeverTakesTheNameOfAFileThatExists) {
    const QString doc = dir_.Write(QStringLiteral("Via.txt"), "salvato");
    const QString other = dir_.Write(QStringLiteral("Via.recupero.txt"), "di un altro programma");
    Ended e = TerminateProbe({doc, QStringLiteral("1"), QStringLiteral("0")}, "ready");
    ASSERT_TRUE(e.inTime);
    EXPECT_EQ(PendingRecoveryFiles(QStringLiteral("system_probe")),
              QStringList{dir_.path() + QStringLiteral("/Via (2).recupero.txt")});
    EXPECT_EQ(ReadAll(other), QStringLiteral("di un altro programma"));
    // The next one goes on from there, past a user's file of the next name too.
    const QString user = dir_.Write(QStringLiteral("Via (3).recupero.txt"), "dell'utente");
    e = TerminateProbe({doc, QStringLiteral("1"), QStringLiteral("0")}, "ready");
    ASSERT_TRUE(e.inTime);
    EXPECT_EQ(PendingRecoveryFiles(QStringLiteral("system_probe")).value(0),
              dir_.path() + QStringLiteral("/Via (4).recupero.txt"));
    EXPECT_EQ(ReadAll(user), QStringLiteral("dell'utente"));
    EXPECT_EQ(ReadAll(doc), QStringLiteral("salvato"));

    // A roundabout named in a form and never saved: its name, in the state folder.
    const QString program = QStringLiteral("con nome");
    ForgetAll(program);
    TerminateHandling h;
    h.hasUnsavedWork = [] { return true; };
    h.documentPath = [] { return QString(); };
    h.documentName = [] { return QStringLiteral("Rotatoria/errori"); };
    h.writeRecovery = WriteR;
    EndOnTerminate(program, QStringLiteral("kyk"), h);
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    EXPECT_EQ(PendingRecoveryFiles(program),
              (QStringList{RecoveryFolder() + QStringLiteral("/con nome/Rotatoria_errori (2).recupero.kyk"),
                           RecoveryFolder() + QStringLiteral("/con nome/Rotatoria_errori.recupero.kyk")}));
}

// Two programs with the same document, ended by one signal at the same
// moment (a logout): each keeps its own work in a file of its own.
TEST_F(Shutdown, TwoProgramsEndedAtOnceKeepTheirWorkApart) {
    const QString doc = dir_.Write(QStringLiteral("Rotonda.txt"), "salvato");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ForgetAll(QStringLiteral("programma A"));
        ForgetAll(QStringLiteral("programma B"));
        for (const QString& f : QDir(dir_.path()).entryList({QStringLiteral("*.recupero.txt")}))
            QFile::remove(dir_.path() + u'/' + f);
        QProcess a, b;
        ASSERT_TRUE(StartProbe(a,
                               {QStringLiteral("shutdown"), doc, QStringLiteral("1"), QStringLiteral("0"),
                                QStringLiteral("programma A"), QStringLiteral("lavoro di A")},
                               "ready"));
        ASSERT_TRUE(StartProbe(b,
                               {QStringLiteral("shutdown"), doc, QStringLiteral("1"), QStringLiteral("0"),
                                QStringLiteral("programma B"), QStringLiteral("lavoro di B")},
                               "ready"));
        ::kill(pid_t(a.processId()), SIGTERM);
        ::kill(pid_t(b.processId()), SIGTERM);
        ASSERT_TRUE(a.waitForFinished(2000));
        ASSERT_TRUE(b.waitForFinished(2000));
        const QStringList ofA = PendingRecoveryFiles(QStringLiteral("programma A"));
        const QStringList ofB = PendingRecoveryFiles(QStringLiteral("programma B"));
        ASSERT_EQ(ofA.size(), 1);
        ASSERT_EQ(ofB.size(), 1);
        EXPECT_NE(ofA.front(), ofB.front());
        EXPECT_EQ(ReadAll(ofA.front()), QStringLiteral("lavoro di A\n"));
        EXPECT_EQ(ReadAll(ofB.front()), QStringLiteral("lavoro di B\n"));
    }
}

// Two programs of the suite started together, each with a file to offer:
// the second asks once the first has its answer.
TEST_F(Shutdown, TwoProgramsStartingTogetherAskInTurn) {
    EndSessions(QStringLiteral("turno A"), {"A.kyk"});
    EndSessions(QStringLiteral("turno B"), {"B.kyk"});
    if (HasFatalFailure()) return;
    const QString answerA = dir_.path() + QStringLiteral("/risposta A");
    const QString answerB = dir_.path() + QStringLiteral("/risposta B");
    QProcess a, b;
    ASSERT_TRUE(StartProbe(a, {QStringLiteral("offer"), QStringLiteral("turno A"), answerA}, "asking turno A"));
    // While A's question waits, B asks nothing.
    b.start(QStringLiteral(SYSTEM_PROBE), {QStringLiteral("offer"), QStringLiteral("turno B"), answerB});
    ASSERT_TRUE(b.waitForStarted(5000));
    QByteArray seenB;
    QElapsedTimer meanwhile;
    meanwhile.start();
    while (meanwhile.elapsed() < 1000) {
        b.waitForReadyRead(50);
        seenB += b.readAllStandardOutput();
    }
    EXPECT_FALSE(seenB.contains("asking")) << seenB.toStdString();
    ASSERT_TRUE(dir_.Write(QStringLiteral("risposta A"), "no").size() > 0);
    ASSERT_TRUE(a.waitForFinished(5000));
    EXPECT_TRUE(a.readAllStandardOutput().contains("answered turno A 0"));
    QElapsedTimer t;
    t.start();
    while (!seenB.contains("asking turno B") && t.elapsed() < 5000) {
        b.waitForReadyRead(50);
        seenB += b.readAllStandardOutput();
    }
    EXPECT_TRUE(seenB.contains("asking turno B")) << seenB.toStdString();
    dir_.Write(QStringLiteral("risposta B"), "no");
    ASSERT_TRUE(b.waitForFinished(5000));
    // Declined: the files stay on disk, off the lists.
    EXPECT_TRUE(QFileInfo::exists(dir_.path() + QStringLiteral("/A.recupero.kyk")));
    EXPECT_TRUE(PendingRecoveryFiles(QStringLiteral("turno B")).isEmpty());
}

// A crash says one line and ends as the signal ends a program, writing no
// recovery file; a save past the file size limit fails with its reason and
// the program goes on.
TEST_F(Shutdown, CrashesSayOneLineAndKeepNothingAndAFileTooLargeIsAFailedSave) {
    const struct {
        const char* kind;
        int signal;
    } crashes[] = {{"segv", SIGSEGV}, {"bus", SIGBUS}};
    for (const auto& c : crashes) {
        SCOPED_TRACE(c.kind);
        SetUp();
        QProcess p;
        p.start(QStringLiteral(SYSTEM_PROBE), {QStringLiteral("crash"), QLatin1String(c.kind), dir_.path()});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(p.exitCode(), c.signal);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("system_probe: errore fatale"))) << err.toStdString();
        EXPECT_TRUE(lines[0].contains(c.signal == SIGSEGV ? QStringLiteral("SIGSEGV") : QStringLiteral("SIGBUS")));
        EXPECT_FALSE(p.readAllStandardOutput().contains("recovery written"));
        EXPECT_FALSE(QFileInfo::exists(dir_.path() + QStringLiteral("/Rotonda.recupero.txt")));
        EXPECT_TRUE(PendingRecoveryFiles(QStringLiteral("system_probe")).isEmpty());
    }

    QProcess p;
    p.start(QStringLiteral(SYSTEM_PROBE), {QStringLiteral("crash"), QStringLiteral("xfsz"), dir_.path()});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("non scritto"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("file troppo grande"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("continua")));
    EXPECT_FALSE(QFileInfo::exists(dir_.path() + QStringLiteral("/Grande.txt")));
    EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("*Grande*")}, QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
