// KykloDraw started without a window, driven from this process through its
// socket, as the CAD program drives it.

#include "cadhost/automation/loopback.h"
#include "cadhost/automation/server.h"
#include "platform/cad/acad.h"
#include "platform/cad/bind.h"
#include "platform/cad/errors.h"
#include "platform/cad/hostwindows.h"
#include "platform/cad/rot.h"
#include "platform/cad/socketwire.h"

#include "cadhost/dxf/drawingfile.h"
#include "common/testsupport/testsupport.h"
#include "platform/system/shutdown.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "common/testsupport/errorof.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

using namespace cad;
using namespace cadserver;

namespace {

// A KykloDraw process, up once its running-object entry is there.
class Host {
public:
    // Polls the running-object folder until an entry with this process's own pid turns up, so a
    // host started elsewhere is not mistaken for it. The entry is published only after the socket
    // listens, so a client can bind at once. On failure entry_ stays empty, which is why each test
    // asserts Up() first.
    explicit Host(const QStringList& extra = {}) {
        proc_.setProgram(KYKLODRAW_PATH);
        proc_.setArguments(QStringList{"--headless"} + extra);
        proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc_.start();
        proc_.waitForStarted(10000);
        QElapsedTimer t;
        t.start();
        // The state test ends the wait early when the program has already exited, instead of using
        // up the 15 seconds.
        while (t.elapsed() < 15000 && proc_.state() == QProcess::Running) {
            for (const RotEntry& e : RunningObjectFolder().Find(kKykloDrawClass))
                if (e.pid == proc_.processId()) {
                    entry_ = e;
                    return;
                }
            QThread::msleep(20);
        }
    }
    ~Host() {
        if (proc_.state() != QProcess::NotRunning) {
            // SIGKILL cannot be handled, so a test that leaves a changed drawing behind writes no
            // recovery file here.
            proc_.kill();
            proc_.waitForFinished(5000);
        }
    }
    bool Up() const { return entry_.pid != 0; }
    const RotEntry& Entry() const { return entry_; }
    qint64 Pid() const { return proc_.processId(); }
    void Signal(int sig) { ::kill(pid_t(proc_.processId()), sig); }
    bool WaitEnd(int ms = 10000) { return proc_.waitForFinished(ms); }
    int ExitCode() const { return proc_.exitCode(); }

private:
    QProcess proc_;
    RotEntry entry_;
};

} // namespace

// One client's whole session on one host. The steps build on each other: the entities counted here
// are the ones later deleted, saved and read back.
TEST(KykloDrawHeadless, ABoundClientDrawsHearsEventsPicksAndSaves) {
    testsupport::TempDir dir;
    // The script holds a single answer, so the first pick succeeds and the second finds the queue
    // empty.
    const QString script = dir.Write("risposte.txt", "point 12.5,7\n");
    Host host({"--script", script});
    ASSERT_TRUE(host.Up());
    EXPECT_TRUE(host.Entry().title.contains("KykloDraw"));

    AcadApplication app = GetObject("kyklodraw.application.1"); // any case, as COM class names
    ASSERT_TRUE(app.Connected());
    // Shows that the bound host is the process started above and not another one that happens to
    // be running.
    EXPECT_EQ(app.connection()->HostPid(), host.Pid());
    AcadDocument doc = app.ActiveDocument();
    EXPECT_EQ(doc.Name(), "Disegno1.dwg");
    AcadBlock ms = doc.ModelSpace();
    AcadLine line = ms.AddLine({0, 0, 0}, {30, 40, 0});
    // A 3-4-5 triangle times ten: 900 + 1600 = 2500, whose root is 50.
    EXPECT_DOUBLE_EQ(line.Length(), 50);
    ms.AddCircle({0, 0, 0}, 25).SetLayer(doc.Layers().Add("CIGLI").Name());
    ms.AddText("Ramo 1", {5, 5, 0}, 2.5);
    EXPECT_EQ(ms.Count(), 3);

    // USERI1, the command channel: SysVarChanged comes back on every set.
    std::vector<qint64> useri1;
    app.OnSysVarChanged([&](const QString& n, const Variant& v) {
        if (n.compare("useri1", Qt::CaseInsensitive) == 0) useri1.push_back(v.ToInt());
    });
    doc.SetVariable("USERI1", 4);
    doc.SetVariable("USERI1", 0);
    // The two events may come in separate rounds, so the wait repeats until both are there, for at
    // most 50 rounds of 100 ms.
    for (int i = 0; i < 50 && useri1.size() < 2; ++i) app.WaitForEvents(100);
    EXPECT_EQ(useri1, (std::vector<qint64>{4, 0}));
    // A menu macro typed on the host's command line.
    doc.SendCommand(QString(QChar(3)) + QChar(3) + "USERI1 9 ");
    for (int i = 0; i < 50 && useri1.size() < 3; ++i) app.WaitForEvents(100);
    ASSERT_EQ(useri1.size(), 3u);
    EXPECT_EQ(useri1[2], 9);

    // The script answers the first pick; then the queue is empty.
    AcadUtility util = doc.Utility();
    // The script gives only x and y, and z becomes 0.
    EXPECT_EQ(util.GetPoint({}, "Primo punto: "), Point3(12.5, 7, 0));
    EXPECT_EQ(ErrorOf([&] { util.GetPoint({}, "Primo punto: "); }), err::kNoAnswer);
    util.QueueAnswers("cancel\n");
    // A queued "cancel" counts as the user's refusal and has another error number than an empty
    // queue.
    EXPECT_EQ(ErrorOf([&] { util.GetDistance(); }), err::kUserCancel);

    // Messages far larger than a socket buffer cross in pieces, both ways.
    std::vector<double> xy;
    // 200000 numbers of 8 bytes make about 1.6 MB in each direction, for a polyline of 100000
    // vertices.
    for (int i = 0; i < 200000; ++i) xy.push_back(i * 0.5);
    AcadLWPolyline big = ms.AddLightWeightPolyline(xy);
    EXPECT_EQ(big.Coordinates(), xy);
    // Removed again so that it does not count in the saved file checked below.
    big.Delete();

    // Errors cross the socket with their numbers.
    EXPECT_EQ(ErrorOf([&] { doc.Layers().Item("MANCA"); }), err::kKeyNotFound);
    line.Delete();
    // The client's handle outlives the entity, and using it must give the error for an erased
    // object.
    EXPECT_EQ(ErrorOf([&] { line.Length(); }), err::kObjectErased);

    const QString path = dir.path() + "/rotatoria.dxf";
    doc.SaveAs(path);
    QString out;
    // The saved file is read by ezdxf, a reader independent of the program's own, so a mistake
    // shared by its writer and reader would still show.
    EXPECT_EQ(testsupport::RunPython("import ezdxf,sys\n"
                                     "doc=ezdxf.readfile(sys.argv[1])\n"
                                     "a=doc.audit()\n"
                                     "print(len(a.errors), len(doc.modelspace()), doc.layers.has_entry('CIGLI'))\n"
                                     "sys.exit(1 if a.errors else 0)\n",
                                     {path}, &out),
              0)
        << out.toStdString();
    // No audit errors, and two entities: of the line, circle and text the line was deleted, and
    // the polyline is gone as well.
    EXPECT_EQ(out.trimmed(), "0 2 True");

    // The host is ended with a drawing never saved: BeginQuit first, then
    // the host is lost within two seconds, the drawing kept for the next start.
    QDir(RecoveryFolder()).removeRecursively();
    // The first drawing has just been saved, so this new one is the only one with unsaved changes
    // when the signal comes.
    app.Documents().Add().ModelSpace().AddLine(Point3(0, 0), Point3(3, 4));
    QStringList order;
    app.OnBeginQuit([&](bool&) { order << "BeginQuit"; });
    app.OnHostLost([&] { order << "HostLost"; });
    QElapsedTimer took;
    took.start();
    host.Signal(SIGTERM);
    EXPECT_TRUE(host.WaitEnd());
    EXPECT_LT(took.elapsed(), 2000);
    // The process has already ended here. BeginQuit was sent before that and is still waiting on
    // the client's side of the connection, followed by the loss.
    for (int i = 0; i < 100 && order.size() < 2; ++i) app.WaitForEvents(100);
    EXPECT_EQ(order, (QStringList{"BeginQuit", "HostLost"}));
    // A process killed by the signal itself would not end with 0, so this shows that the signal
    // was handled and the program left in order.
    EXPECT_EQ(host.ExitCode(), 0);
    const QStringList kept = PendingRecoveryFiles("KykloDraw");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(dxf::ReadDrawingFile(kept[0])->ModelSpaceEntities().size(), 1u);
    EXPECT_EQ(ErrorOf([&] { doc.Name(); }), err::kHostLost);
    // Asked twice on purpose: a lost host stays lost, and the second call fails the same way as
    // the first.
    EXPECT_EQ(ErrorOf([&] { doc.Name(); }), err::kHostLost);
    EXPECT_TRUE(RunningObjectFolder().Find(kKykloDrawClass).empty());
    EXPECT_FALSE(QFile::exists(host.Entry().socketPath));
}

// A forked child acts as the client that dies. The pipe tells the parent when the child has
// disabled the window and drawn its line, so the kill comes at a known point.
TEST(KykloDrawHeadless, AKilledClientLeavesTheHostRunningAndUsable) {
    Host host;
    ASSERT_TRUE(host.Up());
    const QByteArray path = QFile::encodeName(host.Entry().socketPath);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    // The child leaves only by _exit or by being killed, so it does not run the parent's
    // destructors; that of Host would kill the program under test.
    if (child == 0) {
        // A client of its own, speaking the wire directly: disables the
        // window, adds a line and is killed while connected.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(1);
        QByteArray in;
        // The next whole message, events included.
        const auto next = [&]() -> QByteArray {
            for (;;) {
                // The size includes the 4-byte length in front: with n = 20 the body is 16 bytes,
                // and 20 are removed from the buffer. Bytes of a following message stay in it for
                // the next call.
                const qsizetype n = wire::CompleteMessage(in);
                if (n > 0) {
                    QByteArray m = in.mid(4, n - 4);
                    in.remove(0, n);
                    return m;
                }
                char buf[4096];
                const ssize_t got = ::recv(fd, buf, sizeof buf, 0);
                // Zero means that the host closed the connection and a negative value is an error.
                // Each failure in the child has its own exit code.
                if (got <= 0) _exit(2);
                in.append(buf, got);
            }
        };
        next(); // the greeting
        // Writes the fields in the order the host reads them, then waits for the reply. Events may
        // come in between and are passed over.
        const auto call = [&](quint32 seq, quint64 object, bool put, const char* member, const Arguments& args) {
            QByteArray msg;
            const qsizetype at = wire::Begin(msg, wire::kCall);
            WireWriter w(msg);
            w.U32(seq);
            w.U64(object);
            w.U8(put ? 1 : 0);
            w.Str(QString::fromLatin1(member));
            w.Values(args);
            wire::Finish(msg, at);
            if (::send(fd, msg.constData(), size_t(msg.size()), 0) != msg.size()) _exit(3);
            for (;;) {
                const QByteArray m = next();
                WireReader r(m.constData(), m.size());
                const quint8 type = r.U8();
                if (type == wire::kEvent) continue;
                if (type != wire::kReply) _exit(5);
                // The sequence number is read only to get past it: one call is open at a time, so
                // the next reply must be the answer.
                r.U32();
                return r.Value();
            }
        };
        // A server made in this process supplies the number of the application object; the test
        // relies on the host's server using the same one.
        const quint64 appId = AutomationServer().Application().id;
        call(1, appId, true, "MainWindowEnabled", {Variant(false)});
        const quint64 docId = call(2, appId, false, "ActiveDocument", {}).ToObject().id;
        const quint64 msId = call(3, docId, false, "ModelSpace", {}).ToObject().id;
        call(4, msId, false, "AddLine", {Variant(Point3(0, 0, 0)), Variant(Point3(1, 0, 0))});
        // Half a call, then nothing more.
        QByteArray half;
        // Only 3 bytes of this message are sent, fewer than its 4-byte length, so the host is left
        // holding an incomplete message when the client dies.
        const qsizetype at = wire::Begin(half, wire::kCall);
        WireWriter(half).U32(5);
        wire::Finish(half, at);
        (void)!::send(fd, half.constData(), 3, 0);
        (void)!::write(ready[1], "x", 1);
        // Keeps the connection open until the kill, so the client does not leave in an orderly
        // way.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char b;
    // The parent has closed its own writing end, so a child that exits early makes this read
    // return 0 instead of blocking for good.
    const bool childReady = ::read(ready[0], &b, 1) == 1;
    ::close(ready[0]);
    // A failed ASSERT leaves the test at once, so the child has to be ended before it.
    if (!childReady) ::kill(child, SIGKILL);
    ASSERT_TRUE(childReady);
    AcadApplication app = GetObject(kKykloDrawClass);
    EXPECT_FALSE(app.MainWindowEnabled());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The host notices and gives the window back.
    QElapsedTimer t;
    // The host learns of the client's death from the socket, some time after the kill, hence the
    // polling.
    t.start();
    while (!app.MainWindowEnabled() && t.elapsed() < 5000) QThread::msleep(20);
    EXPECT_TRUE(app.MainWindowEnabled());
    AcadBlock ms = app.ActiveDocument().ModelSpace();
    // The dead client's finished line stays in the drawing, and its half message has added
    // nothing.
    EXPECT_EQ(ms.Count(), 1);
    ms.AddCircle({0, 0, 0}, 1);
    EXPECT_EQ(ms.Count(), 2);
    // A client that disables the window itself and goes away cleanly gives it back too.
    {
        AcadApplication second = GetObject(kKykloDrawClass);
        // The end of this block drops the second client's last handle. The first one stays bound,
        // so the window must come back although a client is still there.
        second.SetMainWindowEnabled(false);
    }
    t.restart();
    while (!app.MainWindowEnabled() && t.elapsed() < 5000) QThread::msleep(20);
    EXPECT_TRUE(app.MainWindowEnabled());
}

TEST(KykloDrawHeadless, ACrashedHostIsLostAndItsEntryCleanedUp) {
    Host host;
    ASSERT_TRUE(host.Up());
    AcadApplication app = GetObject(kKykloDrawClass);
    AcadDocument doc = app.ActiveDocument();
    int lost = 0;
    app.OnHostLost([&] { ++lost; });
    // SIGKILL gives the host no chance to run its Shutdown, so both its entry and its socket file
    // are left behind.
    host.Signal(SIGKILL);
    host.WaitEnd();
    // The loss shows on the next call, and the handler is then heard once through ProcessEvents.
    EXPECT_EQ(ErrorOf([&] { doc.ModelSpace(); }), err::kHostLost);
    app.ProcessEvents();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(ErrorOf([&] { GetObject(kKykloDrawClass); }), kErrCannotCreateObject);
    // These checks follow the lookup above, because the dead process could not have removed its
    // own files.
    EXPECT_FALSE(QFile::exists(host.Entry().entryPath));
    EXPECT_FALSE(QFile::exists(host.Entry().socketPath));
}

TEST(KykloDrawHeadless, TwoHostsBindTheFirstAndABadStartSaysWhy) {
    Host first;
    ASSERT_TRUE(first.Up());
    // Entries carry their start time in milliseconds, and the pause keeps the two from being
    // equal.
    QThread::msleep(5);
    Host second;
    ASSERT_TRUE(second.Up());
    EXPECT_EQ(GetObject(kKykloDrawClass).connection()->HostPid(), first.Pid());

    QProcess bad;
    // A script that cannot be read makes Start fail. Without a window the reason goes to the
    // standard error and the process ends by itself, with no box to answer.
    bad.start(KYKLODRAW_PATH, {"--headless", "--script", "/nessuna/cartella/risposte.txt"});
    ASSERT_TRUE(bad.waitForFinished(10000));
    EXPECT_NE(bad.exitCode(), 0);
    EXPECT_TRUE(bad.readAllStandardError().contains("risposte.txt"));
}

TEST(KykloDrawHeadless, TheWindowHelpersOfAnotherProgramReachTheHostWindow) {
    Host host;
    ASSERT_TRUE(host.Up());
    DrawingHostWindows windows;
    // Found by the title rule of the CAD program's window wait.
    WindowHandle found = 0;
    EnumWindows([&](WindowHandle h) {
        const QString title = GetWindowText(h, 255).trimmed();
        // Titles containing TEXT are passed over even if they match the name. Returning false
        // stops the enumeration at the first hit.
        if (title.contains("KykloDraw", Qt::CaseInsensitive) && !title.contains("TEXT", Qt::CaseInsensitive)) {
            found = h;
            return false;
        }
        return true;
    });
    ASSERT_NE(found, 0);
    AcadApplication app = GetObject(kKykloDrawClass);
    EXPECT_EQ(app.HWND(), found);
    EXPECT_TRUE(IsWindowEnabled(found));
    EXPECT_TRUE(EnableWindow(found, false));
    // The state is checked from both sides after each change: what the window helpers set must be
    // seen through the automation.
    EXPECT_FALSE(app.MainWindowEnabled());
    EXPECT_FALSE(IsWindowEnabled(found));
    EXPECT_TRUE(EnableWindow(found, true));
    EXPECT_TRUE(app.MainWindowEnabled());
    EXPECT_TRUE(SetWindowTopmost(found, true));
    EXPECT_TRUE(app.Topmost());
    EXPECT_TRUE(SetForegroundWindow(found));
    EXPECT_TRUE(AppActivate(GetWindowText(found)));
    // The title follows the drawing.
    app.ActiveDocument().SaveAs(testsupport::TempDir().path() + "/strada.dxf");
    // Saving changes the caption, and the host then rewrites its entry, from which this process
    // gets the title.
    EXPECT_TRUE(GetWindowText(found).contains("strada.dxf")) << GetWindowText(found).toStdString();
    // A host that has gone is no window any more.
    host.Signal(SIGTERM);
    host.WaitEnd();
    // The handle was good until the host ended; afterwards it names no window, and calls on it
    // answer false.
    EXPECT_FALSE(IsWindow(found));
    EXPECT_FALSE(EnableWindow(found, true));
}

TEST(KykloDrawHeadless, EventsReachARunningEventLoopUnasked) {
    Host host;
    ASSERT_TRUE(host.Up());
    AcadApplication app = GetObject(kKykloDrawClass);
    AcadDocument doc = app.ActiveDocument();
    QStringList seen;
    app.OnSysVarChanged([&](const QString& n, const Variant& v) { seen << n + "=" + v.ToString(); });
    app.OnNewDrawing([&] { seen << "NewDrawing"; });
    // Another client's change arrives while this one only runs its loop.
    AcadApplication other = GetObject(kKykloDrawClass);
    other.ActiveDocument().SetVariable("USERI1", 5);
    other.Documents().Add();
    QElapsedTimer t;
    t.start();
    while (seen.size() < 2 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The events arrive in the order of the other client's two calls.
    EXPECT_EQ(seen, (QStringList{"USERI1=5", "NewDrawing"}));
    // A change made by this client is heard after its call, not inside it.
    seen.clear();
    doc.SetVariable("USERI2", 3);
    // The event of a client's own change is held back until its loop runs, so a handler is not
    // entered in the middle of a call.
    EXPECT_TRUE(seen.isEmpty());
    t.restart();
    while (seen.isEmpty() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(seen, QStringList{"USERI2=3"});
}

TEST(KykloDrawHeadless, StartsFromATemplateWithAProfile) {
    testsupport::TempDir dir;
    const QString tpl = dir.path() + "/KykloCAD.dwt";
    {
        // The template is made by a server in this process, and the block ends it before the host
        // starts and reads the file.
        AutomationServer s;
        AcadDocument d = LoopbackApplication(s).ActiveDocument();
        d.Layers().Add("ASSI").SetColor(41);
        d.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
        d.SaveAs(tpl);
    }
    Host host({"/nologo", "/t", tpl, "/p", "KykloCAD2014"});
    ASSERT_TRUE(host.Up());
    AcadApplication app = GetObject(kKykloDrawClass);
    // The template takes the place of the empty first drawing and does not come as a second one.
    EXPECT_EQ(app.Documents().Count(), 1);
    AcadDocument doc = app.ActiveDocument();
    EXPECT_EQ(doc.Name(), "Disegno1.dwg");
    // The new drawing has the template's contents but no file of its own, so it is not tied to the
    // template's path.
    EXPECT_EQ(doc.FullName(), "");
    EXPECT_EQ(doc.Layers().Item("ASSI").Color(), 41);
    EXPECT_EQ(doc.ModelSpace().Count(), 1);
    EXPECT_EQ(app.Preferences().Profiles().ActiveProfile(), "KykloCAD2014");
    // The numbering goes on from the drawing made from the template.
    EXPECT_EQ(app.Documents().Add().Name(), "Disegno2.dwg");

    QProcess bad;
    bad.start(KYKLODRAW_PATH, {"--headless", "/t", dir.path() + "/manca.dwt"});
    ASSERT_TRUE(bad.waitForFinished(10000));
    EXPECT_NE(bad.exitCode(), 0);
    EXPECT_TRUE(bad.readAllStandardError().contains("manca.dwt"));
}

// Both programs answer --help with their usage and do nothing else: no
// window, no registration.
TEST(KykloDrawPrograms, HelpPrintsTheUsageAndDoesNothingElse) {
    testsupport::TempDir dir;
    for (const char* program : {KYKLODRAW_PATH, KYKLO_REGISTER_PATH}) {
        SCOPED_TRACE(program);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A registry folder of the test's own keeps the user's settings out of it and makes any
        // registration visible as a new file.
        env.insert("KYKLO_REGISTRY_DIR", dir.path() + "/registro");
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(program), {"--help"});
        ASSERT_TRUE(p.waitForFinished(10000));
        // Checked first, because the exit code says nothing after a crash.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).startsWith("Uso: "));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/registro/HKEY_CURRENT_USER.reg"));
    }
}
