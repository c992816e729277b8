#pragma once
// The KykloDraw program: its start switches, the drawing documents behind
// the automation, the socket clients bind to through the running-object
// folder, and the end that tells every client (BeginQuit). The window
// (when not --headless) builds on this.

#include "cadhost/app/commandline.h"
#include "platform/cad/rot.h"
#include "platform/cad/server.h"
#include "platform/cad/socketserver.h"

#include <QObject>
#include <QStringList>

class QSocketNotifier;

#include <functional>
#include <memory>

namespace cadhost::app {

struct StartOptions {
    bool headless = false;
    bool noLogo = false;
    QString templatePath; // " /t "
    QString profile; // " /p "
    QString scriptPath; // --script: prepared answers to picks
    QStringList drawings; // drawings to open
    QString error; // a switch without its value
};
StartOptions ParseStartOptions(const QStringList& args);

class KykloDraw : public QObject {
public:
    // `host` is the window's side; null runs without a window.
    explicit KykloDraw(cad::HostWindow* host = nullptr, QObject* parent = nullptr);
    ~KykloDraw() override;

    // Applies the start switches and opens the socket; false with a message
    // when the program cannot serve.
    bool Start(const StartOptions& options, QString* why);
    // Tells the clients and leaves the running-object folder (idempotent).
    void Shutdown();
    // The end from outside (a signal): nothing is asked; every drawing with
    // unsaved changes is written to a recovery file first, then the clients
    // are told and the event loop left.
    void RequestQuit();
    // RequestQuit on SIGTERM, SIGINT and SIGHUP.
    void QuitOnSignals();
    // Writes each changed drawing to its own recovery file; the files written.
    QStringList SaveRecoveryFiles();
    // The folder of the recovery files.
    static QString RecoveryFolder();
    // The template of the " /t " switch.
    const QString& StartTemplate() const { return startTemplate_; }

    cad::AutomationServer& Server() { return server_; }
    CommandLine& Commands() { return commands_; }
    // Rewrites the running-object entry: a window calls it when its title or
    // its enabled state changes.
    void Announce();

private:
    // Before the server: its window announces while the server is made.
    bool registered_ = false;
    bool shutDown_ = false;
    QString startTemplate_;
    qint64 registeredMs_ = 0;
    QSocketNotifier* signals_ = nullptr;
    std::unique_ptr<cad::HostWindow> ownHost_;
    cad::AutomationServer server_;
    CommandLine commands_;
    cad::SocketServer socket_;
    cad::RunningObjectFolder rot_;
};

} // namespace cadhost::app
