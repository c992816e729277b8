#pragma once
// KykloDraw's command line without the window: what SendCommand and menu
// macros type. Words end at a blank or Enter; Esc (chr 27) or ^C (chr 3)
// cancels whatever runs, harmless when nothing does.
//
// Commands: REGEN, REGENALL, ZOOM (Extents, All), SETVAR name value, a
// system variable's name followed by its value (as typing "USERI1 4 "
// does), and the commands defined by a customisation (a name standing for
// a macro). A leading "_", "." or "'" of a command is ignored.

#include "cadhost/automation/server.h"

#include <QHash>
#include <QString>

namespace cadhost::app {

class CommandLine {
public:
    explicit CommandLine(cadserver::AutomationServer& server);

    // Feeds typed text.
    void Type(const QString& text);
    // A command name that runs `macro` (any case).
    void Define(const QString& name, const QString& macro);
    // What the command line waits for: "" when idle.
    const QString& Pending() const { return command_; }

private:
    void Word(const QString& word);
    void Cancel();
    void Message(const QString& text);
    void SetVariable(const QString& name, const QString& text);

    cadserver::AutomationServer& server_;
    QString word_;
    QString command_; // the command waiting for input
    QString variable_; // SETVAR: the name given
    QHash<QString, QString> defined_;
    int depth_ = 0;
};

} // namespace cadhost::app
