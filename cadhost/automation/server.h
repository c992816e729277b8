#pragma once
// The drawing host's side of the automation: its documents and the object
// model the clients call by name, one late-bound call at a time:
// Invoke(object, member, arguments) -> Variant. Both transports (in-process
// loopback, local socket) end here.
//
// Objects are named by ids: an engine object by its document and handle, the
// others (application, documents, utility, tables, selection sets, menus) by
// a kind and an index. An id of a closed document or an erased object
// answers "object erased".

#include "cadhost/automation/host.h"
#include "cadhost/automation/menus.h"
#include "cadhost/automation/pickqueue.h"
#include "platform/cad/variant.h"

#include "cadhost/engine/database.h"

#include <functional>
#include <map>
#include <memory>

// The server lives in a namespace of its own, beside the client's (cad); it
// speaks the client's wire values.
namespace cadserver {

using cad::Arguments;
using cad::ObjectRef;
using cad::Point3;
using cad::Variant;

// The class name by which clients bind to KykloDraw.
inline constexpr const char* kKykloDrawClass = "KykloDraw.Application.1";

class AutomationServer {
public:
    // The host window may be null: the server then keeps a window of its own
    // without a screen (headless).
    explicit AutomationServer(HostWindow* host = nullptr);
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    // Who calls: the socket server names its connections, loopback is 0.
    using ClientId = int;
    // One call. Errors are thrown as vb::Error.
    Variant Invoke(quint64 object, const QString& member, bool put, const Arguments& args, ClientId caller = 0);
    ObjectRef Application() const;

    // Documents.
    cadhost::Database& ActiveDatabase() const;
    int DocumentCount() const { return int(docs_.size()); }
    // A new drawing, from a template drawing when the path is given; fires NewDrawing.
    cadhost::Database& NewDocument(const QString& templatePath = QString());
    // The drawing the program starts with, from a template (" /t "): it
    // takes the place of the empty one, under its name. No event.
    cadhost::Database& StartDrawing(const QString& templatePath);
    // Opens a drawing file; fires BeginOpen first.
    // `leftOut`: what of the file could not be read, in words ("" for nothing).
    cadhost::Database& OpenDocument(const QString& path, QString* leftOut = nullptr);
    // A drawing kept by an earlier session. One from the hidden recovery
    // folder belongs to no file of the user's: it opens under its own name,
    // without a file and changed, so that saving it asks where.
    cadhost::Database& OpenRecovered(const QString& path);
    void SaveDocument(cadhost::Database& db, const QString& path);
    // The open drawings, in the order they were opened.
    std::vector<cadhost::Database*> Documents() const;
    // Makes `db` the drawing shown.
    void ActivateDocument(const cadhost::Database& db);
    // Closes `db` without a question; the last one gives way to an empty drawing.
    void CloseDocument(const cadhost::Database& db);
    // Whether `db` changed since it was opened, made or last saved.
    bool Modified(const cadhost::Database& db) const;

    // Events go to every sink: name and arguments.
    using EventSink = std::function<void(const QString& name, const Arguments& args)>;
    int AddEventSink(EventSink sink);
    void RemoveEventSink(int id);
    void Fire(const QString& name, const Arguments& args);
    // The host closes: every client hears BeginQuit (its cancel is not honoured).
    void FireBeginQuit();

    // A client went away: the window it disabled is enabled again, the
    // menus, toolbars and items it added go.
    void ClientGone(ClientId client);

    HostWindow& Host() const { return *host_; }
    PickQueue& Answers() { return answers_; }
    MenuModel& Menus() { return menus_; }
    // Typed commands and macros (SendCommand, menu items); the window's
    // command line sets it. Without one, commands the server knows run here.
    using CommandRunner = std::function<void(const QString& text)>;
    void SetCommandRunner(CommandRunner r) { commandRunner_ = std::move(r); }
    void RunCommand(const QString& text);

    // Answers a pick from the queue, else from the user; raises cancel,
    // or no answer when the queue is empty and nobody can be asked.
    PickAnswer Pick(const PickRequest& request);

    // The profile the " /p " start switch chose.
    const QString& ActiveProfile() const { return activeProfile_; }
    void SetActiveProfile(const QString& p) { activeProfile_ = p; }

    struct Impl; // the object model's members

private:
    friend struct Impl;
    struct Doc {
        quint32 serial = 0;
        std::unique_ptr<cadhost::Database> db;
        quint64 savedRevision = 0;
    };
    Doc& AddDoc(std::unique_ptr<cadhost::Database> db);
    std::unique_ptr<cadhost::Database> FromTemplate(const QString& templatePath);
    Doc* FindDoc(quint32 serial) const;
    Doc* FindDoc(const cadhost::Database& db) const;

    std::unique_ptr<HostWindow> ownHost_;
    HostWindow* host_;
    std::vector<Doc> docs_;
    quint32 activeSerial_ = 0;
    quint32 nextSerial_ = 1;
    int made_ = 1; // drawings made, for the names of new ones
    std::map<int, EventSink> sinks_;
    int nextSink_ = 1;
    PickQueue answers_;
    MenuModel menus_;
    CommandRunner commandRunner_;
    ClientId disabledBy_ = -1;
    QString activeProfile_ = QStringLiteral("<<Profilo senza nome>>");
    // Selection sets by id: their document's serial and the set.
    std::map<quint32, std::pair<quint32, cadhost::SelectionSet*>> sets_;
    quint32 nextSet_ = 1;
};

} // namespace cadserver
