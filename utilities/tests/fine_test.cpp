#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

TEST(UtilitaFine, EachProgramEndsWithinTwoSecondsOfSigterm) {
    for (const char* programma : {PROG_WIZARD, PROG_FILES, PROG_VIEWER, PROG_INTRO}) {
        SCOPED_TRACE(programma);
        QProcess p;
        p.setProgram(QString::fromLocal8Bit(programma));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start();
        ASSERT_TRUE(p.waitForStarted(5000));
        // Its window is up and its event loop runs.
        QThread::msleep(1200);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
        QElapsedTimer t;
        t.start();
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        EXPECT_TRUE(p.waitForFinished(2000));
        EXPECT_LT(t.elapsed(), 2000);
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(2000);
        }
    }
}
