#include "cadhost/app/kyklodraw.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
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
        if (!o.templatePath.isEmpty()) server_.StartDrawing(o.templatePath);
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

bool KykloDraw::RequestQuit() {
    if (shutDown_) return true;
    // A second request while the first one's question is open waits for that answer.
    if (quitting_) return false;
    quitting_ = true;
    const bool decided = !confirmQuit || confirmQuit();
    quitting_ = false;
    if (!decided) return false;
    // Decided: nothing waits for the user any more, then the clients hear BeginQuit.
    server_.Host().CancelRunning();
    Shutdown();
    // exit, not quit: the windows are not asked a second time.
    QCoreApplication::exit(0);
    return true;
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
        // The question may run an event loop: no second signal meanwhile.
        signals_->setEnabled(false);
        if (RequestQuit()) return;
        // Signals that came while the user answered had that answer.
        while (::recv(signalPipe[0], &b, 1, MSG_DONTWAIT) == 1) {
        }
        signals_->setEnabled(true);
    });
}

} // namespace cadhost::app
