/*
 * Runs real child processes, mostly copies of a small probe program, and checks that they are
 * started, found, awaited and ended as the process functions promise. The fixture gives each copy
 * a name holding this test's process id, notes the ids it starts and kills at the end those still
 * running. Tests that need a child's output, exit status or environment start it through QProcess
 * and add its id to the same list by hand. Since a child comes up in its own time, a test waits
 * until it is visible or has reported before acting on it.
 */
#include "platform/system/processes.h"
#include "platform/system/waits.h"

#include "common/paths.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <unistd.h>
#include <csignal>
#include <memory>

namespace {

// Starts programs and makes sure every one of them is gone at the end,
// ended by the id it was started with.
class Processes : public ::testing::Test {
protected:
    // Children need real time to start and to end, so timeouts count in full here; the -1.0 in
    // TearDown goes back to the tests' short waits.
    void SetUp() override { SetWaitScaleForTests(1.0); }
    void TearDown() override {
        // Many tests have ended their children by now, so only ids still running get the signal.
        // SIGKILL also reaches the probe that ignores SIGTERM.
        for (qint64 pid : started_)
            if (ProcessRunning(pid)) ::kill(pid_t(pid), SIGKILL);
        SetWaitScaleForTests(-1.0);
    }
    // The probe under a name of its own, unique to this test process, so that
    // finding or ending by name can only ever meet our own copies.
    QString ProbeNamed(const QString& base) {
        // With process id 4711 the base "Kyklo probe" becomes "Kyklo probe 4711".
        const QString name = base + QStringLiteral(" %1").arg(QCoreApplication::applicationPid());
        const QString path = dir_.path() + u'/' + name;
        // A later call with the same base in one test gets the copy already made: QFile::copy
        // would refuse to write over it.
        if (!QFileInfo::exists(path)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(SYSTEM_PROBE), path));
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        }
        return path;
    }
    // A failed start is reported but does not stop the test, because the ASSERT macros cannot be
    // used in a function that returns a value. Only an id that really started goes on the list for
    // TearDown.
    qint64 Start(const QString& program, const QStringList& args, ShowStyle style = ShowStyle::Normal) {
        const StartResult r = StartProgram(program, args, style);
        EXPECT_TRUE(r.started) << program.toStdString() << " error " << r.error;
        if (r.started) started_.push_back(r.pid);
        return r.pid;
    }
    testsupport::TempDir dir_;
    std::vector<qint64> started_;
};

TEST_F(Processes, SnapshotHoldsThisProcessWithItsImageName) {
    bool ok = false;
    const auto all = ProcessSnapshot(&ok);
    ASSERT_TRUE(ok);
    const qint64 self = QCoreApplication::applicationPid();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ProcessInfo& p) { return p.pid == self; });
    ASSERT_NE(it, all.end());
    EXPECT_EQ(it->imageName, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(it->uid, uint(::getuid()));
    EXPECT_EQ(it->parentPid, qint64(::getppid()));
    // Our own process is never among the ones found to be ended by name.
    const auto same = FindProcessesByImageName(it->imageName);
    EXPECT_TRUE(std::none_of(same.begin(), same.end(), [&](const ProcessInfo& p) { return p.pid == self; }));
}

TEST_F(Processes, StartsSleepFindsItByNameAndEndsIt) {
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    const qint64 pid = Start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ProcessInfo found;
    // Looks for the id, not the name: the user may have another sleep running.
    ASSERT_TRUE(WaitForProcess([&](const ProcessInfo& p) { return p.pid == pid; }, 5000, &found));
    // Where sleep is a link to another program, the image name may be that of the link's target,
    // so either name is accepted.
    EXPECT_TRUE(SameImageName(found.imageName, QFileInfo(sleep).canonicalFilePath()) ||
                SameImageName(found.imageName, QStringLiteral("sleep")));
    // Case and a ".exe" ending do not count in the comparison, so "SLEEP.EXE" meets a Linux sleep.
    // The list may hold other sleeps too, hence any_of below.
    const auto byName = FindProcessesByImageName(QStringLiteral("SLEEP.EXE"));
    EXPECT_TRUE(std::any_of(byName.begin(), byName.end(), [&](const ProcessInfo& p) { return p.pid == pid; }));
    EXPECT_TRUE(EndProcess(pid));
    EXPECT_FALSE(ProcessRunning(pid));
    EXPECT_FALSE(EndProcess(pid)); // gone already
}

TEST_F(Processes, ImageNameIsTheWholeFileNameNotTheShortName) {
    // The kernel's short name stops at 15 characters.
    const QString program = ProbeNamed(QStringLiteral("KykloSUITE2014_INTRO probe"));
    const qint64 pid = Start(program, {QStringLiteral("sleep"), QStringLiteral("30000")});
    ProcessInfo found;
    ASSERT_TRUE(
        WaitForProcessByImageName(QFileInfo(program).fileName().toUpper() + QStringLiteral(".exe"), 5000, &found));
    EXPECT_EQ(found.pid, pid);
    EXPECT_EQ(found.imageName, QFileInfo(program).fileName());
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    // Shows that the long name did not come from comm: the base alone has 26 characters, while
    // comm was cut at 15.
    EXPECT_LT(comm.readAll().trimmed().size(), found.imageName.size());
}

TEST_F(Processes, EndingByNameTakesTheExactNameOnly) {
    const QString program = ProbeNamed(QStringLiteral("Kyklo probe"));
    const QString name = QFileInfo(program).fileName();
    const qint64 first = Start(program, {QStringLiteral("sleep"), QStringLiteral("30000")});
    const qint64 second = Start(program, {QStringLiteral("sleep"), QStringLiteral("30000")});
    // A new child can still carry its parent's image until it has executed the program, so both
    // must be visible under their own name before the calls below count on two matches.
    ASSERT_TRUE(WaitUntil([&] { return FindProcessesByImageName(name).size() == 2; }, 5000, 20));

    // A suffix or a part of the name is no name.
    for (const QString& partial : {name.mid(3), name.left(name.size() - 1), QStringLiteral("probe")})
        EXPECT_FALSE(EndProcessByImageName(partial)) << partial.toStdString();
    EXPECT_TRUE(ProcessRunning(first));
    EXPECT_TRUE(ProcessRunning(second));

    // One call ends one of them, the lowest id first; in any case, ".exe" optional.
    EXPECT_TRUE(EndProcessByImageName(name.toUpper() + QStringLiteral(".EXE")));
    // The two answers differ only when exactly one of the processes has ended; the next line tells
    // which. With ids 812 and 815, 812 is gone and 815 still runs, whichever was started first.
    EXPECT_NE(ProcessRunning(first), ProcessRunning(second));
    EXPECT_FALSE(ProcessRunning(std::min(first, second)));
    EXPECT_TRUE(EndProcessByImageName(name));
    EXPECT_FALSE(ProcessRunning(first));
    EXPECT_FALSE(ProcessRunning(second));
    // Nothing is left under the name, so a third call has nothing to end. An empty name matches no
    // process rather than all of them.
    EXPECT_FALSE(EndProcessByImageName(name));
    EXPECT_FALSE(EndProcessByImageName(QString()));
}

// The same program of the same user on another display, or with another
// runtime folder (another desktop session), is not found or ended by name.
TEST_F(Processes, ByNameOnlyTheProgramsOfThisDesktopSessionCount) {
    // A display of our own (the tests may run without one).
    struct Display {
        // Members are initialised before the constructor's body runs, so the old value is read
        // before ":96" replaces it.
        QByteArray before = qgetenv("DISPLAY");
        // Kept beside the value so that a DISPLAY that was not set is removed again, not left
        // behind as an empty one.
        bool had = qEnvironmentVariableIsSet("DISPLAY");
        Display() { qputenv("DISPLAY", ":96"); }
        // Being a destructor, this also runs when a failed ASSERT leaves the test early, so the
        // changed display does not reach later tests.
        ~Display() {
            if (had)
                qputenv("DISPLAY", before);
            else
                qunsetenv("DISPLAY");
        }
    } display;
    const QString program = ProbeNamed(QStringLiteral("Kyklo 2014 probe"));
    const QString name = QFileInfo(program).fileName();
    const qint64 ours = Start(program, {QStringLiteral("sleep"), QStringLiteral("30000")});
    std::vector<std::unique_ptr<QProcess>> others;
    std::vector<qint64> otherPids;
    // Each entry changes a single variable against our own session, which shows that any one of
    // the three is enough to make another session.
    const std::pair<const char*, QString> sessions[] = {
        {"DISPLAY", QStringLiteral(":97")},
        {"WAYLAND_DISPLAY", QStringLiteral("wayland-97")},
        {"XDG_RUNTIME_DIR", dir_.path()},
    };
    for (const auto& [key, value] : sessions) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // If this session already had the value, the child would belong to it and the case would
        // prove nothing.
        ASSERT_NE(env.value(QString::fromLatin1(key)), value);
        env.insert(QString::fromLatin1(key), value);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(program, {QStringLiteral("sleep"), QStringLiteral("30000")});
        ASSERT_TRUE(p->waitForStarted(5000)) << key;
        started_.push_back(p->processId());
        otherPids.push_back(p->processId());
        // The QProcess must outlive the loop: its destructor kills a child that is still running.
        others.push_back(std::move(p));
    }
    // The display's screen number does not make another session.
    QProcessEnvironment screen = QProcessEnvironment::systemEnvironment();
    // ":96.0" is screen 0 of display ":96", so this child counts as ours.
    screen.insert(QStringLiteral("DISPLAY"), QStringLiteral(":96.0"));
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(screen);
    p->start(program, {QStringLiteral("sleep"), QStringLiteral("30000")});
    ASSERT_TRUE(p->waitForStarted(5000));
    const qint64 sameDisplay = p->processId();
    started_.push_back(sameDisplay);
    others.push_back(std::move(p));
    std::vector<qint64> expected{ours, sameDisplay};
    // The comparison below includes the order: the search is expected to give ids in ascending
    // order, the same order in which ending by name takes them.
    std::sort(expected.begin(), expected.end());
    const auto pids = [&] {
        std::vector<qint64> v;
        for (const ProcessInfo& p : FindProcessesByImageName(name)) v.push_back(p.pid);
        return v;
    };
    ASSERT_TRUE(WaitUntil([&] { return pids() == expected; }, 5000, 20));
    // Started, all of them, under the same name.
    bool ok = false;
    int running = 0;
    // The snapshot is not limited to this session, so it must show the children of the other
    // sessions as well, and InThisSession has to tell them apart.
    for (const ProcessInfo& p : ProcessSnapshot(&ok)) {
        if (p.imageName != name) continue;
        ++running;
        const bool other = std::find(expected.begin(), expected.end(), p.pid) == expected.end();
        EXPECT_EQ(InThisSession(p), !other) << p.pid;
    }
    // `others` holds four children, three of other sessions and the one on ":96.0"; `ours`,
    // started apart from them, makes five.
    EXPECT_EQ(running, int(others.size()) + 1);

    // One call ends one process, so two calls clear this session. The next call must fail although
    // three processes of the same name still run elsewhere.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(EndProcessByImageName(name));
    EXPECT_FALSE(EndProcessByImageName(name));
    EXPECT_TRUE(pids().empty());
    for (std::size_t i = 0; i < std::size(sessions); ++i) EXPECT_TRUE(ProcessRunning(otherPids[i])) << i;
}

TEST_F(Processes, TheUsersOfficeProgramIsNeverEndedByName) {
    for (const char* name : {"winword.exe", "WINWORD.EXE", "excel.exe", "soffice.bin", "soffice", "libreoffice"}) {
        EXPECT_TRUE(IsOfficeProgram(QString::fromLatin1(name))) << name;
        // False is also the answer for a name nothing runs under, so the rule itself is checked
        // through IsOfficeProgram.
        EXPECT_FALSE(EndProcessByImageName(QString::fromLatin1(name))) << name;
    }
    // The whole name decides: "word" is only a part of an office name, and "myexcel.exe" only
    // contains one.
    for (const char* name : {"Kyklo 2014.exe", "word", "myexcel.exe", ""})
        EXPECT_FALSE(IsOfficeProgram(QString::fromLatin1(name))) << name;
}

TEST_F(Processes, AProcessThatIgnoresTheCloseRequestIsEndedHardOnlyWhenAsked) {
    const QString program = ProbeNamed(QStringLiteral("stubborn probe"));
    QProcess p;
    p.start(program, {QStringLiteral("ignore-term"), QStringLiteral("30000")});
    ASSERT_TRUE(p.waitForStarted(5000));
    started_.push_back(p.processId());
    ASSERT_TRUE(p.waitForReadyRead(5000)); // "ready": SIGTERM is ignored from now on

    // With false as second value the call gives up once its wait is over and leaves the process
    // alive; with true the same wait is followed by a hard end.
    EXPECT_FALSE(EndProcess(p.processId(), {200, false}));
    EXPECT_TRUE(ProcessRunning(p.processId()));
    EXPECT_TRUE(EndProcess(p.processId(), {200, true}));
    // Ended but not yet reaped by its parent: no longer running.
    EXPECT_FALSE(ProcessRunning(p.processId()));
    // Lets QProcess collect the ended child before its destructor runs.
    p.waitForFinished(5000);
}

TEST_F(Processes, AProgramOfOursIsAskedToCloseAndMayDecline) {
    QProcess p;
    p.start(QStringLiteral(SYSTEM_PROBE), {QStringLiteral("graceful"), QStringLiteral("30000")});
    ASSERT_TRUE(p.waitForStarted(5000));
    started_.push_back(p.processId());
    ASSERT_TRUE(p.waitForReadyRead(5000));
    // Takes the first line out of the buffer, so that the next one read is the answer to the close
    // request.
    EXPECT_EQ(p.readLine().trimmed(), "ready");

    // Its user keeps it open: no hard end, since none was asked for.
    EXPECT_FALSE(EndProcess(p.processId(), {300, false}));
    EXPECT_TRUE(ProcessRunning(p.processId()));
    // (the wait above ran the event loop, which may have read the answer already)
    ASSERT_TRUE(p.canReadLine() || p.waitForReadyRead(5000));
    EXPECT_EQ(p.readLine().trimmed(), "asked");

    // The probe declines the first request and follows the second, so no hard end is needed this
    // time either.
    EXPECT_TRUE(EndProcess(p.processId(), {5000, false}));
    // The wait inside EndProcess may already have let QProcess notice the end, and waitForFinished
    // returns false for a process that is not running.
    if (p.state() != QProcess::NotRunning) p.waitForFinished(5000);
    ASSERT_EQ(p.state(), QProcess::NotRunning);
    // A child ended by a signal would show CrashExit here.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit); // it closed itself
    EXPECT_EQ(p.exitCode(), 0);
}

TEST_F(Processes, AnotherUsersProcessIsNeverEnded) {
    if (::getuid() != 0) GTEST_SKIP() << "needs to start a process as another user";
    QProcess p;
    // setpriv changes the user and then executes sleep in its own place, so the id QProcess knows
    // stays that of the sleep.
    p.start(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
             QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(p.waitForStarted(5000));
    started_.push_back(p.processId());
    // Until setpriv has switched users the child still belongs to this one, and ending it would be
    // allowed; the checks below hold only after the change.
    ASSERT_TRUE(WaitUntil(
        [&] {
            ProcessInfo info;
            for (const ProcessInfo& q : ProcessSnapshot())
                if (q.pid == p.processId()) info = q;
            return info.uid == 65534u;
        },
        5000, 20));
    // Even with the hard end asked for, the owner of the process decides.
    EXPECT_FALSE(EndProcess(p.processId(), {200, true}));
    EXPECT_TRUE(ProcessRunning(p.processId()));
    const auto byName = FindProcessesByImageName(QStringLiteral("sleep"));
    EXPECT_TRUE(
        std::none_of(byName.begin(), byName.end(), [&](const ProcessInfo& q) { return q.pid == p.processId(); }));
    // EndProcess refuses this child, so the test ends it directly; running as root it has the
    // right to.
    p.kill();
    p.waitForFinished(5000);
}

TEST_F(Processes, ArgumentsAndShowStyleReachTheProgramAsGiven) {
    const QString out = dir_.path() + QStringLiteral("/args.txt");
    // Each entry would be changed by a shell or by careless quoting: a backslash path with a
    // space, quotes, an empty argument, shell characters and an accented letter.
    const QStringList args{QStringLiteral("C:\\Progetti\\a b.kyk"), QStringLiteral("\"quoted\""), QString(),
                           QStringLiteral("$HOME; rm -rf x"), QStringLiteral("Capacità")};
    const qint64 pid = Start(ProbeNamed(QStringLiteral("args probe")), QStringList{QStringLiteral("args"), out} + args,
                             ShowStyle::Maximized);
    ASSERT_TRUE(WaitForProcessEnd(pid, 5000));
    QFile f(out);
    ASSERT_TRUE(WaitUntil([&] { return f.size() > 0; }, 5000, 20));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    EXPECT_EQ(lines.mid(0, args.size()), args);
    EXPECT_EQ(lines.value(args.size()), QStringLiteral("style=3"));
}

TEST_F(Processes, StartFailuresGiveTheirCodes) {
    const QString text = dir_.Write(QStringLiteral("readme.txt"), "not a program");
    // Two failures are told apart: a path or bare name that is found nowhere gives 53, and a file
    // that is there but is no program gives 5.
    EXPECT_EQ(StartProgram(dir_.path() + QStringLiteral("/missing")).error, 53);
    EXPECT_EQ(StartProgram(QStringLiteral("no-such-program-kyklo")).error, 53);
    EXPECT_EQ(StartProgram(text).error, 5);
    EXPECT_FALSE(StartProgram(text).started);

    // Image-name rules on the way in: a ".exe" that is not there, folders in another case.
    const QString program = ProbeNamed(QStringLiteral("Intro"));
    // Asks for "intro 4711.exe" while the disk holds "Intro 4711": the ending is dropped and the
    // case ignored before the start is given up.
    const qint64 pid =
        Start(QFileInfo(program).path() + u'/' + QFileInfo(program).fileName().toLower() + QStringLiteral(".exe"),
              {QStringLiteral("sleep"), QStringLiteral("1")});
    EXPECT_GT(pid, 0);
}

TEST_F(Processes, WaitsGiveUpAfterTheirTimeout) {
    // The fixture's full scale would make each wait below last its whole 20 seconds, since neither
    // can succeed.
    SetWaitScaleForTests(-1.0); // the tests' short waits
    EXPECT_FALSE(WaitForProcessByImageName(QStringLiteral("no-such-program-kyklo"), 20000));
    const qint64 pid = Start(QStringLiteral("sleep"), {QStringLiteral("30")});
    EXPECT_FALSE(WaitForProcessEnd(pid, 20000));
    // To kill(2), zero and negative numbers mean process groups, so they must not pass for the id
    // of a running process.
    EXPECT_FALSE(ProcessRunning(0));
    EXPECT_FALSE(ProcessRunning(-5));
}

} // namespace
