/*
 * Runs the drawing program around the automation server: it reads the start switches, brings the
 * server to its first state, opens a socket for clients and publishes the entry by which other
 * processes find it. Start does this in a fixed order, and from then on Announce rewrites the
 * entry when the window state changes. Shutdown takes both away again, whether the end comes from
 * the destructor or from a signal. On a signal the changed drawings are also offered for recovery.
 */
#include "cadhost/app/kyklodraw.h"

#include "cadhost/dxf/drawingfile.h"
#include "platform/system/shutdown.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace cadhost::app {

namespace {
const QString kProgram = QStringLiteral("KykloDraw");
}

StartOptions ParseStartOptions(const QStringList& args) {
    StartOptions o;
    for (int i = 0; i < args.size(); ++i) {
        // Trimmed for the comparison only: " /P " is read as /p, while a drawing name is stored
        // below just as it was given.
        const QString a = args[i].trimmed();
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                o.error = QStringLiteral("Manca il valore dell'opzione %1.").arg(a);
                return;
            }
            // Stepping i past the value keeps it from being read as a switch or a drawing: after
            // "/t" even "/p" is the template's path.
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
class AnnouncingHost : public cadserver::HostWindow {
public:
    explicit AnnouncingHost(KykloDraw* owner) : owner_(owner) {}
    void SetCaption(const QString& c) override {
        // The base class goes first, since Announce reads the caption back from the host and would
        // otherwise publish the former one.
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

// Without a given host the object makes and owns one. Members are destroyed in reverse order, so
// ownHost_ outlives the server that points to it.
KykloDraw::KykloDraw(cadserver::HostWindow* host, QObject* parent)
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
        // Profile, script, template and drawings are all in place before the socket listens, so a
        // client does not meet a half-started program.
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
        // Through that folder other users could drive the drawings.
        std::fprintf(stderr, "KykloDraw: %s\n", qPrintable(reason));
        *why = QStringLiteral("la cartella %1, dove i programmi trovano KykloDraw, non è riservata a questo utente.")
                   .arg(rot_.Path());
        return false;
    }
    const qint64 pid = QCoreApplication::applicationPid();
    if (!socket_.Listen(rot_.SocketPathFor(pid), &reason)) {
        *why = reason;
        return false;
    }
    // Taken once and repeated in each rewritten entry, so a changed title does not make this
    // program look newly started.
    registeredMs_ = QDateTime::currentMSecsSinceEpoch();
    // Set only after Listen has succeeded, because Announce does nothing before it and publishes
    // the socket's path after it.
    registered_ = true;
    Announce();
    return true;
}

void KykloDraw::Announce() {
    if (!registered_) return;
    cad::RotEntry e;
    e.className = QString::fromLatin1(cadserver::kKykloDrawClass);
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
        // The clients are told while their connections are still open. If Start failed there was
        // no entry, and only the socket is closed.
        socket_.AnnounceQuit();
        rot_.Unregister(QCoreApplication::applicationPid());
        // A title change arriving after this point must not write the entry again.
        registered_ = false;
    }
    socket_.Close();
}

std::vector<cadhost::Database*> KykloDraw::ChangedDrawings() const {
    std::vector<cadhost::Database*> out;
    for (cadhost::Database* db : server_.Documents())
        if (server_.Modified(*db)) out.push_back(db);
    return out;
}

void KykloDraw::QuitOnSignals() {
    TerminateHandling h;
    // The list is made when this function is called, so it holds the drawings changed by then and
    // not those of the start.
    h.unsavedDocuments = [this] {
        std::vector<UnsavedDocument> out;
        // A drawing without a file keeps a name of its own (one recovered
        // before); the names new drawings get say nothing of them.
        static const QRegularExpression madeName(QStringLiteral("^Disegno\\d+\\.dwg$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (cadhost::Database* db : ChangedDrawings()) {
            // For drawings without a file, "Disegno3.dwg" gives an empty name and "Ponte.dwg"
            // gives "Ponte". A drawing with a file is known by its path, so its name stays empty
            // too.
            const QString name = db->FullName().isEmpty() && !madeName.match(db->Name()).hasMatch()
                                     ? QFileInfo(db->Name()).completeBaseName()
                                     : QString();
            out.push_back({db->FullName(),
                           [db](const QString& path) {
                               try {
                                   // A failed write is printed and answered with false, so the
                                   // DxfError does not leave the callback.
                                   dxf::WriteDrawingFile(*db, path);
                                   return true;
                               } catch (const dxf::DxfError& e) {
                                   std::fprintf(stderr, "KykloDraw: %s non scritto: %s\n", qPrintable(db->Name()),
                                                qPrintable(e.message()));
                                   return false;
                               }
                           },
                           name});
        }
        return out;
    };
    // The clients hear BeginQuit and the running-object entry goes.
    h.beforeEnd = [this] { Shutdown(); };
    EndOnTerminate(kProgram, QStringLiteral("dxf"), std::move(h));
}

} // namespace cadhost::app
