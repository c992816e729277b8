#include "cadhost/app/kyklodraw.h"

#include "cadhost/dxf/drawingfile.h"
#include "common/logger.h"
#include "common/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace cadhost::app {

StartOptions ParseStartOptions(const QStringList& args) {
    StartOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i].trimmed();
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                o.error = QStringLiteral("Manca il valore dell'opzione %1.").arg(a);
                return;
            }
            into = args[++i];
        };
        if (a == u"--headless")
            o.headless = true;
        else if (a == u"--script")
            value(o.scriptPath);
        else if (a.compare(u"/nologo", Qt::CaseInsensitive) == 0)
            o.noLogo = true;
        else if (a.compare(u"/t", Qt::CaseInsensitive) == 0)
            value(o.templatePath);
        else if (a.compare(u"/p", Qt::CaseInsensitive) == 0)
            value(o.profile);
        else if (!a.isEmpty())
            o.drawings << args[i];
        if (!o.error.isEmpty()) break;
    }
    return o;
}

namespace {
// The window state without a window, published for other processes'
// window helpers as it changes.
class AnnouncingHost : public cad::HostWindow {
public:
    explicit AnnouncingHost(KykloDraw* owner) : owner_(owner) {}
    void SetCaption(const QString& c) override {
        HostWindow::SetCaption(c);
        owner_->Announce();
    }
    void SetMainWindowEnabled(bool e) override {
        HostWindow::SetMainWindowEnabled(e);
        owner_->Announce();
    }
    void ActiveDocumentChanged() override {
        HostWindow::ActiveDocumentChanged();
        owner_->Announce();
    }

private:
    KykloDraw* owner_;
};
} // namespace

KykloDraw::KykloDraw(cad::HostWindow* host, QObject* parent)
    : QObject(parent),
      ownHost_(host ? nullptr : std::make_unique<AnnouncingHost>(this)),
      server_(host ? host : ownHost_.get()),
      commands_(server_),
      socket_(server_) {
    server_.SetCommandRunner([this](const QString& text) { commands_.Type(text); });
}

KykloDraw::~KykloDraw() { Shutdown(); }

bool KykloDraw::Start(const StartOptions& o, QString* why) {
    try {
        if (!o.profile.isEmpty()) server_.SetActiveProfile(o.profile);
        if (!o.scriptPath.isEmpty()) {
            QFile f(o.scriptPath);
            if (!f.open(QIODevice::ReadOnly)) {
                *why = QStringLiteral("Impossibile leggere lo script %1.").arg(o.scriptPath);
                return false;
            }
            server_.Answers().AddScript(QString::fromUtf8(f.readAll()));
        }
        if (!o.templatePath.isEmpty()) {
            server_.StartDrawing(o.templatePath);
            startTemplate_ = o.templatePath;
        }
        for (const QString& d : o.drawings) server_.OpenDocument(d);
    } catch (const vb::Error& e) {
        *why = e.Description();
        return false;
    }
    QString reason;
    if (!rot_.IsPrivate(&reason)) {
        *why = reason;
        return false;
    }
    const qint64 pid = QCoreApplication::applicationPid();
    if (!socket_.Listen(rot_.SocketPathFor(pid), &reason)) {
        *why = reason;
        return false;
    }
    registeredMs_ = QDateTime::currentMSecsSinceEpoch();
    registered_ = true;
    Announce();
    return true;
}

void KykloDraw::Announce() {
    if (!registered_) return;
    cad::RotEntry e;
    e.className = QString::fromLatin1(cad::kKykloDrawClass);
    e.pid = QCoreApplication::applicationPid();
    e.socketPath = socket_.Path();
    e.window = server_.Host().WindowHandle();
    e.title = server_.Host().Caption();
    e.enabled = server_.Host().MainWindowEnabled();
    e.registeredMs = registeredMs_;
    rot_.Register(e);
}

void KykloDraw::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (registered_) {
        socket_.AnnounceQuit();
        rot_.Unregister(QCoreApplication::applicationPid());
        registered_ = false;
    }
    socket_.Close();
}

namespace {
int signalPipe[2] = {-1, -1};
void OnSignal(int) {
    const char b = 1;
    (void)!::write(signalPipe[1], &b, 1);
}
} // namespace

QString KykloDraw::RecoveryFolder() { return XdgStateFolder() + QStringLiteral("/kyklo/KykloDraw/recupero"); }

QStringList KykloDraw::SaveRecoveryFiles() {
    QStringList written;
    const QString folder = RecoveryFolder();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (cadhost::Database* db : server_.Documents()) {
        if (!server_.Modified(*db)) continue;
        if (!QDir().mkpath(folder)) {
            traceLog(QStringLiteral("KykloDraw: cartella di recupero %1 non creata").arg(folder));
            break;
        }
        const QString base =
            QFileInfo(db->Name().isEmpty() ? QStringLiteral("Disegno") : db->Name()).completeBaseName();
        QString path = QStringLiteral("%1/%2-%3.dxf").arg(folder, base, stamp);
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = QStringLiteral("%1/%2-%3-%4.dxf").arg(folder, base, stamp).arg(n);
        try {
            dxf::WriteDrawingFile(*db, path);
            written << path;
            traceLog(QStringLiteral("KykloDraw: %1 non salvato, conservato in %2").arg(db->Name(), path));
        } catch (const dxf::DxfError& e) {
            traceLog(QStringLiteral("KykloDraw: %1 non conservato: %2").arg(db->Name(), e.message()));
        }
    }
    return written;
}

void KykloDraw::RequestQuit() {
    if (shutDown_) return;
    // Nothing waits for the user any more; what the user drew is kept.
    server_.Host().CancelRunning();
    SaveRecoveryFiles();
    Shutdown();
    // exit, not quit: the windows are not asked.
    QCoreApplication::exit(0);
}

void KykloDraw::QuitOnSignals() {
    if (signals_) return;
    if (signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
    }
    signals_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(signals_, &QSocketNotifier::activated, this, [this] {
        char b;
        (void)!::read(signalPipe[0], &b, 1);
        signals_->setEnabled(false);
        RequestQuit();
    });
}

} // namespace cadhost::app
