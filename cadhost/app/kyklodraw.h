#pragma once
// The KykloDraw program: its start switches, the drawing documents behind
// the automation, the socket clients bind to through the running-object
// folder, and the end that tells every client (BeginQuit). The window
// (when not --headless) builds on this.

#include "cadhost/app/commandline.h"
#include "cadhost/automation/server.h"
#include "cadhost/automation/socketserver.h"
#include "platform/cad/rot.h"

#include <QObject>
#include <QStringList>

#include <vector>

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
    explicit KykloDraw(cadserver::HostWindow* host = nullptr, QObject* parent = nullptr);
    ~KykloDraw() override;

    // Applies the start switches and opens the socket; false with a message
    // when the program cannot serve.
    bool Start(const StartOptions& options, QString* why);
    // Tells the clients and leaves the running-object folder (idempotent).
    void Shutdown();
    // The end from outside (SIGTERM, SIGINT, SIGHUP): nothing is asked and
    // nothing waits; the changed drawings go to recovery files, the clients
    // hear BeginQuit and the process ends within two seconds.
    void QuitOnSignals();
    // The drawings with unsaved changes.
    std::vector<cadhost::Database*> ChangedDrawings() const;
    // The template of the " /t " switch.
    const QString& StartTemplate() const { return startTemplate_; }

    cadserver::AutomationServer& Server() { return server_; }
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
    std::unique_ptr<cadserver::HostWindow> ownHost_;
    cadserver::AutomationServer server_;
    CommandLine commands_;
    cadserver::SocketServer socket_;
    cad::RunningObjectFolder rot_;
};

} // namespace cadhost::app
