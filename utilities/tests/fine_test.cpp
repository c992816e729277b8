#include "common/testsupport/testsupport.h"
#include "platform/testsupport/xdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Starts `programma` with a temporary folder of its own.
void Avvia(QProcess& p, const char* programma, QProcessEnvironment env, const QString& tmp) {
    env.insert(QStringLiteral("TMPDIR"), tmp);
    p.setProcessEnvironment(env);
    p.setProgram(QString::fromLocal8Bit(programma));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
}
// What a program left in its temporary folder.
QStringList Lasciati(const QString& tmp) {
    return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
// A program that did not end goes all the same, for the next case.
void Ferma(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(2000);
}

} // namespace

TEST(UtilitaFine, EachProgramEndsWithinTwoSecondsOfSigterm) {
    for (const char* programma : {PROG_WIZARD, PROG_FILES, PROG_VIEWER, PROG_INTRO}) {
        SCOPED_TRACE(programma);
        testsupport::TempDir tmp;
        QProcess p;
        Avvia(p, programma, QProcessEnvironment::systemEnvironment(), tmp.path());
        ASSERT_TRUE(p.waitForStarted(5000));
        // Its window is up and its event loop runs.
        QThread::msleep(1200);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
        QElapsedTimer t;
        t.start();
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        EXPECT_TRUE(p.waitForFinished(2000));
        EXPECT_LT(t.elapsed(), 2000);
        // Its temporary files go with it.
        EXPECT_EQ(Lasciati(tmp.path()), QStringList());
        Ferma(p);
    }
}

// Each program's window closed as a window manager closes it (the close box,
// Alt+F4): the program unloads and ends at once, with 0, its temporary
// files gone.
TEST(UtilitaFine, EachProgramEndsWhenItsWindowIsClosed) {
    xtest::XDisplay x;
    ASSERT_FALSE(x.Name().isEmpty()) << "Xvfb did not start";
    for (const char* programma : {PROG_WIZARD, PROG_FILES, PROG_VIEWER, PROG_INTRO}) {
        SCOPED_TRACE(programma);
        testsupport::TempDir tmp;
        QProcess p;
        Avvia(p, programma, x.Environment(), tmp.path());
        ASSERT_TRUE(p.waitForStarted(5000));
        const std::vector<std::uint32_t> finestre = x.WaitForWindows(p.processId(), 30000);
        ASSERT_EQ(finestre.size(), 1u) << p.readAll().toStdString();
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(x.RequestClose(finestre[0]));
        EXPECT_TRUE(p.waitForFinished(2000)) << p.readAll().toStdString();
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(Lasciati(tmp.path()), QStringList());
        Ferma(p);
    }
}
