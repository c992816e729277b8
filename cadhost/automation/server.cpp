/*
 * Runs the automation calls of clients against the open drawings. Invoke takes an object id apart
 * into a drawing serial and either a special kind or an engine handle, and passes the call to the
 * Impl method for it, which tests the member names one after another. Results go back as values or
 * as object references that carry the serial, so a reference to a closed drawing is noticed at its
 * next use. The server owns the drawings, the active serial, the selection set ids, the prepared
 * answers and the event sinks; the host window is told of changes after the server's own state is
 * set.
 */
#include "cadhost/automation/server_p.h"

#include "cadhost/dxf/drawingfile.h"
#include "platform/system/shutdown.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <limits>

namespace cadserver {

using namespace cadhost;
using detail::Call;
using detail::Kind;

namespace detail {

void NoMember(const QString& type, const QString& member) {
    throw vb::Error(err::kNoSuchMember,
                    QString("Object doesn't support this property or method: %1.%2").arg(type, member));
}

// Indexes count from 0 in the code and from 1 in the message: a missing Arg(0) is reported as
// argument 1.
const Variant& Call::Arg(int i) const {
    if (i < 0 || i >= Count()) RaiseInvalid(QString("argument %1 of %2 missing").arg(i + 1).arg(m));
    return a[size_t(i)];
}

double Call::D(int i) const {
    const double d = Arg(i).ToDouble();
    // Stops NaN and infinity here, before they can get into the geometry.
    if (!std::isfinite(d)) RaiseInvalid(QString("argument %1 of %2 is no finite number").arg(i + 1).arg(m));
    return d;
}

// For arguments the engine takes as a 32-bit int: 3000000000 raises overflow instead of wrapping
// to a negative number.
int Call::N(int i) const {
    const qint64 v = I(i);
    if (v < INT32_MIN || v > INT32_MAX) throw vb::Error(vb::kErrOverflow, "Overflow");
    return int(v);
}

cadhost::Point3 Call::P(int i) const {
    const cadhost::Point3 p = ArgPoint(Arg(i));
    // Each coordinate is tested, as one NaN is enough to spoil distances and bounding boxes.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        RaiseInvalid(QString("argument %1 of %2 is no finite point").arg(i + 1).arg(m));
    return p;
}

} // namespace detail

// Converts an engine value for the client. Points need their own wire form, and lists are
// converted item by item through the same function, so points inside nested lists come out right
// too.
Variant EngineValue(const QVariant& v) {
    if (v.userType() == qMetaTypeId<cadhost::Point3>()) return Variant(WirePoint(v.value<cadhost::Point3>()));
    if (v.typeId() == QMetaType::QVariantList) {
        std::vector<Variant> a;
        for (const QVariant& item : v.toList()) a.push_back(EngineValue(item));
        return Variant(std::move(a));
    }
    return Variant::FromQVariant(v);
}

// --- window state of a host without a screen ---

void HostWindow::SetCaption(const QString& caption) {
    // The client's text is kept apart from the caption shown, so that RefreshCaption can build the
    // caption again whenever the drawing name changes.
    userCaption_ = caption;
    RefreshCaption();
}

void HostWindow::RefreshCaption() {
    // A client's caption wins over the drawing name. "Job 7" becomes "Job 7 - KykloDraw", while a
    // text that already has the name in any case stays as it is. Setting an empty caption brings
    // back the drawing's form, such as "KykloDraw - [Disegno1.dwg]".
    if (!userCaption_.isEmpty())
        caption_ = userCaption_.contains(u"KykloDraw", Qt::CaseInsensitive)
                       ? userCaption_
                       : userCaption_ + QStringLiteral(" - KykloDraw");
    else
        caption_ =
            drawingName_.isEmpty() ? QStringLiteral("KykloDraw") : QStringLiteral("KykloDraw - [%1]").arg(drawingName_);
}

qint64 HostWindow::WindowHandle() const { return -qint64(QCoreApplication::applicationPid()); }

QString HostWindow::ProgramPath() const {
    // Qt knows the program's folder only while an application object exists; without one the path
    // is empty.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

// --- server ---

AutomationServer::AutomationServer(HostWindow* host) {
    if (!host) ownHost_ = std::make_unique<HostWindow>();
    host_ = host ? host : ownHost_.get();
    dxf::InstallDrawingReader();
    // One empty drawing is open from the start, so ActiveDatabase has something to return.
    // CloseDocument keeps it that way.
    AddDoc(std::make_unique<Database>());
    host_->ActiveDocumentChanged();
}

AutomationServer::~AutomationServer() = default;

ObjectRef AutomationServer::Application() const {
    return ObjectRef{detail::SpecialId(Kind::Application), QStringLiteral("Application")};
}

// Every new or opened drawing enters here and becomes the active one at once. The database must
// have its name already, since the host is given it below. The returned reference is to an element
// of docs_, so callers take the database out of it and do not keep the Doc.
AutomationServer::Doc& AutomationServer::AddDoc(std::unique_ptr<Database> db) {
    Doc d;
    d.serial = nextSerial_++;
    if (nextSerial_ >= 0x7FFF) nextSerial_ = 1; // ids of long-closed drawings come back only after 32000 drawings
    d.db = std::move(db);
    // The revision at entry counts as saved: a drawing just made or read is unmodified until
    // something changes it.
    d.savedRevision = d.db->Revision();
    // Copied out because d is moved into docs_ before the serial is needed again.
    const quint32 serial = d.serial;
    // Set only now, so variables set while the file was read fire no events. Each open drawing has
    // its listener, so a change in an inactive one is reported too.
    d.db->Variables().SetListener([this](const QString& name, const QVariant& value) {
        // The handle seed moves with every new object: nobody listens for it.
        if (name == u"HANDSEED") return;
        Fire(QStringLiteral("SysVarChanged"), {Variant(name), EngineValue(value)});
    });
    docs_.push_back(std::move(d));
    activeSerial_ = serial;
    host_->SetDrawingName(docs_.back().db->Name());
    return docs_.back();
}

AutomationServer::Doc* AutomationServer::FindDoc(quint32 serial) const {
    for (const Doc& d : docs_)
        if (d.serial == serial) return const_cast<Doc*>(&d);
    return nullptr;
}

// Compares addresses, not names: two open drawings may have the same name.
AutomationServer::Doc* AutomationServer::FindDoc(const Database& db) const {
    for (const Doc& d : docs_)
        if (d.db.get() == &db) return const_cast<Doc*>(&d);
    return nullptr;
}

// In the order of docs_, which is the order of opening. The pointers stay owned by the server and
// end with CloseDocument or StartDrawing.
std::vector<Database*> AutomationServer::Documents() const {
    std::vector<Database*> out;
    for (const Doc& d : docs_) out.push_back(d.db.get());
    return out;
}

// A drawing that is not open here counts as unmodified.
bool AutomationServer::Modified(const Database& db) const {
    const Doc* d = FindDoc(db);
    return d && d->db->Revision() != d->savedRevision;
}

void AutomationServer::ActivateDocument(const Database& db) {
    const Doc* d = FindDoc(db);
    // The check comes before any change, so a failed call leaves the active drawing as it was.
    if (!d) Raise(err::kObjectErased, "the drawing is closed");
    activeSerial_ = d->serial;
    host_->SetDrawingName(db.Name());
    host_->ActiveDocumentChanged();
}

// Closes without saving or asking. A database that is not open here is ignored.
void AutomationServer::CloseDocument(const Database& db) {
    const Doc* d = FindDoc(db);
    if (!d) return;
    // d points into docs_ and is invalid after the erase below, so the serial is kept by value.
    const quint32 serial = d->serial;
    // The ids of this drawing's selection sets go first, as they hold pointers to sets inside the
    // database about to be destroyed.
    for (auto it = sets_.begin(); it != sets_.end();) it = it->second.first == serial ? sets_.erase(it) : std::next(it);
    for (auto it = docs_.begin(); it != docs_.end(); ++it)
        if (it->serial == serial) {
            docs_.erase(it);
            // The erase invalidated the iterator, so the loop must end here.
            break;
        }
    // There is always a drawing open: closing the last one brings a fresh empty one, which AddDoc
    // makes active. Otherwise, if the active drawing was closed, the last in the list takes over;
    // closing an inactive drawing leaves the active one alone.
    if (docs_.empty()) {
        AddDoc(std::make_unique<Database>());
    } else if (activeSerial_ == serial) {
        activeSerial_ = docs_.back().serial;
        host_->SetDrawingName(docs_.back().db->Name());
    }
    host_->ActiveDocumentChanged();
}

// Raises instead of returning null, so callers can use the result without a check.
Database& AutomationServer::ActiveDatabase() const {
    Doc* d = FindDoc(activeSerial_);
    if (!d) Raise(err::kObjectErased, "no drawing is open");
    return *d->db;
}

// Gives a database that is not yet open; the caller names it and hands it to AddDoc. An empty path
// means a plain empty drawing.
std::unique_ptr<Database> AutomationServer::FromTemplate(const QString& templatePath) {
    std::unique_ptr<Database> db;
    if (!templatePath.isEmpty()) {
        try {
            db = dxf::ReadDrawingFile(templatePath);
        } catch (const dxf::DxfError& e) {
            Raise(err::kFileNotFound, QString("Cannot read the template %1: %2").arg(templatePath, e.message()));
        }
        // Without a full name the Save member refuses and asks for SaveAs, so a new drawing cannot
        // overwrite its template.
        db->SetFullName(QString());
    } else {
        db = std::make_unique<Database>();
    }
    return db;
}

// Replaces all open drawings with one new drawing, unlike NewDocument, which adds one beside them.
Database& AutomationServer::StartDrawing(const QString& templatePath) {
    // Read before anything is closed: a template that cannot be read raises here and the open
    // drawings stay.
    std::unique_ptr<Database> db = FromTemplate(templatePath);
    db->SetName(QStringLiteral("Disegno1.dwg"));
    docs_.clear();
    // The ids point to sets of the databases just destroyed.
    sets_.clear();
    Database& out = *AddDoc(std::move(db)).db;
    host_->ActiveDocumentChanged();
    return out;
}

Database& AutomationServer::NewDocument(const QString& templatePath) {
    // The counter moves only after the template was read, so a failed attempt uses up no number.
    std::unique_ptr<Database> db = FromTemplate(templatePath);
    // A new drawing is named after the count of drawings made so far.
    db->SetName(QStringLiteral("Disegno%1.dwg").arg(++made_));
    Database& out = *AddDoc(std::move(db)).db;
    host_->ActiveDocumentChanged();
    // Fired last, so a sink that asks for the active document gets the new one.
    Fire(QStringLiteral("NewDrawing"), {});
    return out;
}

Database& AutomationServer::OpenDocument(const QString& path, QString* leftOut) {
    // Fired before the file is read, so clients hear of the attempt even when the file cannot be
    // opened.
    Fire(QStringLiteral("BeginOpen"), {Variant(path)});
    std::unique_ptr<Database> db;
    try {
        // The report is filled while reading; leftOut may be null when the caller has no use for
        // the summary.
        dxf::ReadReport report;
        db = dxf::ReadDrawingFile(path, &report);
        if (leftOut) *leftOut = report.Summary();
    } catch (const dxf::DxfError& e) {
        Raise(err::kFileNotFound, QString("Cannot open %1: %2").arg(path, e.message()));
    }
    // The Doc may move when docs_ changes, but the database sits behind its own pointer, so this
    // reference holds until the drawing is closed.
    Database& out = *AddDoc(std::move(db)).db;
    host_->ActiveDocumentChanged();
    return out;
}

// Opens a file and, when it lies in the recovery folder, turns it into an unsaved drawing.
// Elsewhere it is the same as OpenDocument.
Database& AutomationServer::OpenRecovered(const QString& path) {
    Database& db = OpenDocument(path);
    if (!InRecoveryFolder(path)) return db;
    // Strips the extension and then the nine characters of ".recupero": "Plan.recupero.dxf" gives
    // "Plan", and the drawing is named "Plan.dxf". A name with nothing left becomes "senza nome".
    QString name = QFileInfo(path).completeBaseName();
    if (name.endsWith(QStringLiteral(".recupero"), Qt::CaseInsensitive)) name.chop(9);
    if (name.trimmed().isEmpty()) name = QStringLiteral("senza nome");
    // With no full name Save cannot write back into the recovery folder; the user has to choose a
    // place.
    db.SetFullName(QString());
    db.SetName(name + QStringLiteral(".dxf"));
    // A revision that the counter will not reach in practice, so Modified stays true until
    // SaveDocument stores the real one.
    if (Doc* d = FindDoc(db)) d->savedRevision = std::numeric_limits<quint64>::max();
    // OpenDocument has already given the host the old name, so the new one has to be passed on. A
    // sink or the host may have activated another drawing meanwhile, hence the test.
    if (&db == &ActiveDatabase()) {
        host_->SetDrawingName(db.Name());
        host_->ActiveDocumentChanged();
    }
    return db;
}

// Serves both Save and SaveAs. When writing fails it raises before the names and the saved
// revision are touched, so the drawing still counts as modified.
void AutomationServer::SaveDocument(Database& db, const QString& path) {
    // Made absolute so that a later Save goes to the same file even if the current folder has
    // changed.
    const QString target = QFileInfo(path).absoluteFilePath();
    try {
        dxf::WriteDrawingFile(db, target);
    } catch (const dxf::DxfError& e) {
        Raise(err::kFileWrite, QString("Cannot write %1: %2").arg(target, e.message()));
    }
    db.SetFullName(target);
    db.SetName(QFileInfo(target).fileName());
    // Taken after the renaming, so a step of the revision caused by it would not leave the drawing
    // modified.
    if (Doc* d = FindDoc(db)) d->savedRevision = db.Revision();
    host_->DocumentSaved(db);
    // An inactive drawing can be saved too; the caption must then keep showing the active one.
    if (&db == &ActiveDatabase()) {
        host_->SetDrawingName(db.Name());
        host_->ActiveDocumentChanged();
    }
}

// The id is the caller's only key for RemoveEventSink, and numbers are not reused when a sink
// goes.
int AutomationServer::AddEventSink(EventSink sink) {
    const int id = nextSink_++;
    sinks_[id] = std::move(sink);
    return id;
}

void AutomationServer::RemoveEventSink(int id) { sinks_.erase(id); }

void AutomationServer::Fire(const QString& name, const Arguments& args) {
    // A sink may remove itself (or another) while it runs.
    std::vector<int> ids;
    // The ids are copied and looked up again one by one: a sink removed before its turn is
    // skipped, and one added meanwhile first hears the next event.
    for (const auto& [id, sink] : sinks_) ids.push_back(id);
    for (int id : ids) {
        auto it = sinks_.find(id);
        if (it != sinks_.end()) it->second(name, args);
    }
}

void AutomationServer::FireBeginQuit() { Fire(QStringLiteral("BeginQuit"), {Variant(false)}); }

void AutomationServer::ClientGone(ClientId client) {
    // A client that disabled the main window and went away would leave the user locked out, so the
    // window is enabled again. -1 stands for no client.
    if (disabledBy_ == client) {
        disabledBy_ = -1;
        if (!host_->MainWindowEnabled()) host_->SetMainWindowEnabled(true);
    }
    // Its menus and toolbars would run commands that nobody hears.
    if (menus_.RemoveOwnedBy(client)) host_->MenusChanged();
}

void AutomationServer::RunCommand(const QString& text) {
    // With a runner set, the text goes to it whole, cancel characters included.
    if (commandRunner_) {
        commandRunner_(text);
        // Other text is dropped without an error: "LINE" does nothing here, while a text with an
        // escape anywhere in it cancels.
        return;
    }
    // Without a command line: cancels only (two escapes or ^C end whatever runs).
    if (text.contains(QChar(27)) || text.contains(QChar(3))) host_->CancelRunning();
}

// Gets the answer for every request of the Utility and SelectionSet members. Prepared answers come
// before the user, one per request, and a taken answer is used up even if its kind does not suit.
// The caller checks the kind.
PickAnswer AutomationServer::Pick(const PickRequest& request) {
    if (!request.prompt.isEmpty()) host_->Prompt(request.prompt);
    PickAnswer a;
    if (!answers_.Empty()) {
        a = answers_.Take();
        host_->PreparedAnswer(request, a);
    } else if (auto user = host_->AskUser(request)) {
        // AskUser returns nothing on a host without a user, and the request then fails at once
        // instead of waiting.
        a = *user;
    } else {
        Raise(err::kNoAnswer, "No prepared answer for the request");
    }
    // Raised here for both sources, so callers never see an answer of kind Cancel.
    if (a.kind == PickAnswer::Kind::Cancel) Raise(err::kUserCancel, "The user cancelled the request");
    return a;
}

// Entry point for every client call. The name is lowered once here, which is why all member names
// in the tests below are in lower case. The type set on the call before each dispatch is the one
// shown in error messages.
Variant AutomationServer::Invoke(quint64 object, const QString& member, bool put, const Arguments& args,
                                 ClientId caller) {
    // The database is filled in only for kinds that belong to a drawing; the application-level
    // methods below run with db null and must not use it.
    Impl impl{*this, detail::SerialOf(object), nullptr, caller};
    Call c{member.toLower(), put, args, QString()};
    if (detail::IsSpecial(object)) {
        const Kind k = detail::KindOf(object);
        switch (k) {
        case Kind::Application: c.type = "Application"; return impl.Application(c);
        case Kind::Documents: c.type = "Documents"; return impl.Documents(c);
        case Kind::Preferences:
        case Kind::Profiles: c.type = "Preferences"; return impl.Preferences(k, c);
        case Kind::MenuGroups:
        case Kind::MenuGroup:
        case Kind::PopupMenus:
        case Kind::PopupMenu:
        case Kind::PopupMenuItem:
        case Kind::Toolbars:
        case Kind::Toolbar:
        case Kind::ToolbarItem:
        case Kind::MenuBar: c.type = "Menu"; return impl.Menus(k, detail::IndexOf(object), c);
        default: break;
        }
        // From here on the object belongs to a drawing. Its serial comes from the id, so the call
        // reaches the right drawing even when another is active.
        Doc* d = FindDoc(impl.serial);
        if (!d) Raise(err::kObjectErased, "object erased: the drawing is closed");
        impl.db = d->db.get();
        switch (k) {
        case Kind::Document: c.type = "Document"; return impl.Document(c);
        case Kind::Utility: c.type = "Utility"; return impl.Utility(c);
        case Kind::SelectionSets: c.type = "SelectionSets"; return impl.SelectionSets(c);
        // The index part of the id is the key into sets_, not the set's position in the drawing.
        case Kind::SelectionSet: c.type = "SelectionSet"; return impl.SelectionSet(detail::IndexOf(object), c);
        // What is left of the special kinds are the symbol tables; Table sorts them out and
        // rejects any other.
        default: c.type = "Table"; return impl.Table(k, c);
        }
    }
    Doc* d = FindDoc(impl.serial);
    if (!d) Raise(err::kObjectErased, "object erased: the drawing is closed");
    impl.db = d->db.get();
    DbObject* o = d->db->Find(detail::HandleOf(object));
    if (!o) RaiseKeyNotFound(HandleText(detail::HandleOf(object)));
    // Find can return an object that is erased but still held, so being found is not enough.
    o->CheckAlive();
    c.type = o->ObjectName();
    return impl.Object(*o, c);
}

// --- references ---

ObjectRef AutomationServer::Impl::Ref(const DbObject& o) const {
    // A handle is unique only within its drawing, so the id joins it with the serial.
    return ObjectRef{detail::EngineId(serial, o.handle()), o.ObjectName()};
}

ObjectRef AutomationServer::Impl::Ref(Kind k, quint32 index, quint32 docSerial) const {
    // Indexed by the number of the kind: a new kind needs its name at the same place here as in
    // the enum.
    static const char* const names[] = {"",
                                        "Application",
                                        "Documents",
                                        "Document",
                                        "Utility",
                                        "Layers",
                                        "Blocks",
                                        "Linetypes",
                                        "TextStyles",
                                        "DimStyles",
                                        "RegisteredApplications",
                                        "SelectionSets",
                                        "SelectionSet",
                                        "Preferences",
                                        "Profiles",
                                        "MenuGroups",
                                        "MenuGroup",
                                        "PopupMenus",
                                        "PopupMenu",
                                        "PopupMenuItem",
                                        "Toolbars",
                                        "Toolbar",
                                        "ToolbarItem",
                                        "MenuBar"};
    // A docSerial of 0 means the drawing of this call. The application object has no drawing, so
    // its methods pass the serial when they return a document.
    return ObjectRef{detail::SpecialId(k, docSerial ? docSerial : serial, index), QString::fromLatin1(names[int(k)])};
}

Entity& AutomationServer::Impl::EntityArg(const Call& c, int i) const {
    const ObjectRef r = c.Arg(i).ToObject();
    // The serial test matters because another drawing may have a different object under the same
    // handle; without it the call would act on the wrong one.
    if (r.id == 0 || detail::IsSpecial(r.id) || detail::SerialOf(r.id) != serial)
        RaiseInvalid(QString("argument %1 of %2 is no entity of this drawing").arg(i + 1).arg(c.m));
    DbObject& o = db->Object(detail::HandleOf(r.id));
    // A handle can also name a layer, a style or another object that is no entity.
    auto* e = dynamic_cast<cadhost::Entity*>(&o);
    if (!e) RaiseInvalid(QString("argument %1 of %2 is no entity").arg(i + 1).arg(c.m));
    return *e;
}

// Accepts one object or an array of them. The list is complete or nothing: a bad item raises
// before the caller has changed anything.
std::vector<Entity*> AutomationServer::Impl::EntitiesArg(const Call& c, int i) const {
    std::vector<cadhost::Entity*> out;
    const Variant& v = c.Arg(i);
    if (v.IsObject()) {
        out.push_back(&EntityArg(c, i));
        return out;
    }
    for (const Variant& item : v.ToArray()) {
        // EntityArg reads from a call, so each item is wrapped as the sole argument of a small one
        // that keeps the member name for messages.
        Arguments one{item};
        Call sub{c.m, false, one, c.type};
        out.push_back(&EntityArg(sub, 0));
    }
    return out;
}

Variant AutomationServer::Impl::Entities(const std::vector<cadhost::Entity*>& list) const {
    std::vector<Variant> a;
    a.reserve(list.size());
    for (auto* e : list) a.emplace_back(Ref(*e));
    return Variant(std::move(a));
}

// --- application ---

void AutomationServer::Impl::Zoom(const cadhost::Point3& center, double height) {
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(height > 0) || !std::isfinite(height)) RaiseInvalid("view height");
    // The view lives in the drawing's own variables; the window is then told to read them again.
    db->Variables().SetInternal("VIEWCTR", QVariant::fromValue(center));
    db->Variables().SetInternal("VIEWSIZE", height);
    s.host_->ViewChanged();
}

// Handles the members of the application object. Get matches property reads and plain method calls
// alike, Let matches assignments; each branch returns, and a name that fits none ends in Unknown.
Variant AutomationServer::Impl::Application(Call& c) {
    HostWindow& h = *s.host_;
    if (c.Get(u"activedocument")) {
        // Called only for its check: it raises when no drawing is open, before a reference is made
        // from the serial.
        s.ActiveDatabase();
        return Ref(Kind::Document, 0, s.activeSerial_);
    }
    if (c.Let(u"activedocument")) {
        const ObjectRef r = c.Value().ToObject();
        // The value must be a document reference, and its drawing still open; a layer or a closed
        // document is refused.
        if (!detail::IsSpecial(r.id) || detail::KindOf(r.id) != Kind::Document || !s.FindDoc(detail::SerialOf(r.id)))
            RaiseInvalid("ActiveDocument takes an open document");
        s.activeSerial_ = detail::SerialOf(r.id);
        h.SetDrawingName(s.ActiveDatabase().Name());
        h.ActiveDocumentChanged();
        return {};
    }
    if (c.Get(u"documents")) return Ref(Kind::Documents);
    if (c.Get(u"application")) return s.Application();
    if (c.Get(u"name")) return QStringLiteral("KykloDraw");
    if (c.Get(u"version")) return QStringLiteral("1.0");
    if (c.Get(u"path")) return h.ProgramPath();
    if (c.Get(u"fullname")) return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (c.Get(u"caption")) return h.Caption();
    if (c.Let(u"caption")) {
        h.SetCaption(c.S(0));
        return {};
    }
    if (c.Get(u"visible")) return h.Visible();
    if (c.Let(u"visible")) {
        h.SetVisible(c.B(0));
        return {};
    }
    if (c.Get(u"windowstate")) return h.WindowState();
    if (c.Let(u"windowstate")) {
        const qint64 st = c.I(0);
        // The range is checked here because SetWindowState of the base class stores any number.
        if (st < 1 || st > 3) RaiseInvalid("WindowState");
        h.SetWindowState(int(st));
        return {};
    }
    if (c.Get(u"hwnd")) return qint64(h.WindowHandle());
    // Without a window the geometry is an empty rectangle, so position and size all read 0.
    if (c.Get(u"windowleft")) return qint64(h.WindowGeometry().x());
    if (c.Get(u"windowtop")) return qint64(h.WindowGeometry().y());
    if (c.Get(u"width")) return qint64(h.WindowGeometry().width());
    if (c.Get(u"height")) return qint64(h.WindowGeometry().height());
    if (c.Get(u"mainwindowenabled")) return h.MainWindowEnabled();
    if (c.Let(u"mainwindowenabled")) {
        const bool e = c.B(0);
        // Remembers who disabled the window, so that ClientGone can enable it again. Enabling
        // clears the note, whoever does it.
        s.disabledBy_ = e ? -1 : caller;
        h.SetMainWindowEnabled(e);
        return {};
    }
    if (c.Get(u"topmost")) return h.Topmost();
    if (c.Let(u"topmost")) {
        h.SetTopmost(c.B(0));
        return {};
    }
    if (c.Get(u"activate")) {
        h.Activate();
        return {};
    }
    if (c.Get(u"pid")) return qint64(QCoreApplication::applicationPid());
    if (c.Get(u"menugroups")) return Ref(Kind::MenuGroups);
    if (c.Get(u"menubar")) return Ref(Kind::MenuBar);
    if (c.Get(u"preferences")) return Ref(Kind::Preferences);
    if (c.Get(u"update")) {
        s.host_->Regen(0);
        return {};
    }
    if (c.Is(u"zoomcenter") || c.Is(u"zoomextents") || c.Is(u"zoomall") || c.Is(u"zoomwindow")) {
        // The application call has no drawing of its own, so a second Impl is made for the active
        // one.
        Impl on{s, s.activeSerial_, &s.ActiveDatabase(), caller};
        if (c.Is(u"zoomcenter")) {
            on.Zoom(c.P(0), c.D(1));
        } else if (c.Is(u"zoomwindow")) {
            const cadhost::Point3 a = c.P(0), b = c.P(1);
            // The floor of 1e-9 keeps a window with both corners at the same height from giving 0,
            // which Zoom would refuse.
            on.Zoom({(a.x + b.x) / 2, (a.y + b.y) / 2, 0}, std::max(std::abs(b.y - a.y), 1e-9));
        } else {
            cadhost::Point3 lo, hi;
            // An empty drawing has no extents and is shown as the square from 0,0 to 100,100.
            if (!on.db->Extents(lo, hi)) {
                lo = {0, 0, 0};
                hi = {100, 100, 0};
            }
            const double aspect = s.host_->ViewAspect();
            // The height must also leave room for the width. Extents of 200 by 50 in a view of
            // aspect 2 need max(50, 200 / 2) = 100, and 105 with the margin of 5 percent. With an
            // unknown aspect only the height counts.
            const double h = aspect > 0 ? std::max(hi.y - lo.y, (hi.x - lo.x) / aspect) : hi.y - lo.y;
            on.Zoom({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0}, std::max(h, 1e-9) * 1.05);
        }
        return {};
    }
    c.Unknown();
}

Variant AutomationServer::Impl::Documents(Call& c) {
    if (c.Get(u"count")) return int(s.docs_.size());
    if (c.Get(u"item")) {
        const qint64 i = c.I(0);
        // Counts from 0: with three drawings open, 0 to 2 are good. Closing one shifts the
        // positions after it, while references keep the serial and still find their drawing.
        if (i < 0 || i >= qint64(s.docs_.size())) RaiseKeyNotFound(QString::number(i));
        return Ref(Kind::Document, 0, s.docs_[size_t(i)].serial);
    }
    if (c.Get(u"add")) {
        s.NewDocument(c.Has(0) ? c.S(0) : QString());
        // AddDoc has made the new drawing active, so the active serial is the one to return; Open
        // relies on the same.
        return Ref(Kind::Document, 0, s.activeSerial_);
    }
    if (c.Get(u"open")) {
        s.OpenDocument(c.S(0));
        return Ref(Kind::Document, 0, s.activeSerial_);
    }
    if (c.Get(u"application")) return s.Application();
    c.Unknown();
}

// Serves the Preferences object and its Profiles. The active profile is a plain text that is
// stored and read back; nothing here acts on it.
Variant AutomationServer::Impl::Preferences(Kind k, Call& c) {
    if (k == Kind::Preferences) {
        if (c.Get(u"profiles")) return Ref(Kind::Profiles);
        c.Unknown();
    }
    if (c.Get(u"activeprofile")) return s.activeProfile_;
    if (c.Let(u"activeprofile")) {
        s.activeProfile_ = c.S(0);
        return {};
    }
    c.Unknown();
}

// --- document ---

Variant AutomationServer::Impl::Document(Call& c) {
    Database& d = *db;
    if (c.Get(u"name")) return d.Name();
    if (c.Get(u"fullname")) return d.FullName();
    // A drawing without a file has an empty path; absolutePath on an empty name would give the
    // current folder instead.
    if (c.Get(u"path")) return d.FullName().isEmpty() ? QString() : QFileInfo(d.FullName()).absolutePath();
    if (c.Get(u"modelspace")) return Ref(d.ModelSpace());
    if (c.Get(u"paperspace")) return Ref(d.PaperSpace());
    if (c.Get(u"blocks")) return Ref(Kind::Blocks);
    if (c.Get(u"layers")) return Ref(Kind::Layers);
    if (c.Get(u"linetypes")) return Ref(Kind::Linetypes);
    if (c.Get(u"textstyles")) return Ref(Kind::TextStyles);
    if (c.Get(u"dimstyles")) return Ref(Kind::DimStyles);
    if (c.Get(u"registeredapplications")) return Ref(Kind::RegisteredApplications);
    if (c.Get(u"utility")) return Ref(Kind::Utility);
    if (c.Get(u"selectionsets")) return Ref(Kind::SelectionSets);
    if (c.Get(u"application")) return s.Application();
    if (c.Get(u"activelayer")) return Ref(d.ActiveLayer());
    if (c.Get(u"activetextstyle")) return Ref(d.ActiveTextStyle());
    if (c.Get(u"activedimstyle")) return Ref(d.ActiveDimStyle());
    if (c.Get(u"activelinetype")) return Ref(d.ActiveLinetype());
    // The four assignments share one check of the reference, then each asks for its own record
    // type, so a text style cannot become the active layer.
    if (c.put &&
        (c.Is(u"activelayer") || c.Is(u"activetextstyle") || c.Is(u"activedimstyle") || c.Is(u"activelinetype"))) {
        const ObjectRef r = c.Value().ToObject();
        // A record of another drawing is refused even if its handle exists here.
        if (r.id == 0 || detail::IsSpecial(r.id) || detail::SerialOf(r.id) != serial) RaiseInvalid(c.m);
        DbObject& o = d.Object(detail::HandleOf(r.id));
        if (c.Is(u"activelayer")) {
            auto* l = dynamic_cast<Layer*>(&o);
            if (!l) RaiseInvalid("ActiveLayer takes a layer");
            d.SetActiveLayer(*l);
        } else if (c.Is(u"activetextstyle")) {
            auto* t = dynamic_cast<TextStyle*>(&o);
            if (!t) RaiseInvalid("ActiveTextStyle takes a text style");
            d.SetActiveTextStyle(*t);
        } else if (c.Is(u"activedimstyle")) {
            auto* t = dynamic_cast<DimStyle*>(&o);
            if (!t) RaiseInvalid("ActiveDimStyle takes a dimension style");
            d.SetActiveDimStyle(*t);
        } else {
            auto* t = dynamic_cast<Linetype*>(&o);
            if (!t) RaiseInvalid("ActiveLinetype takes a linetype");
            d.SetActiveLinetype(*t);
        }
        return {};
    }
    if (c.Get(u"getvariable")) return EngineValue(d.GetVariable(c.S(0)));
    if (c.Get(u"setvariable")) {
        d.SetVariable(c.S(0), c.Arg(1).ToQVariant());
        return {};
    }
    if (c.Get(u"sendcommand")) {
        // The command line has no notion of a drawing and works on the active one, so a command
        // sent through another document would change the wrong drawing.
        if (serial != s.activeSerial_) RaiseInvalid("SendCommand to a drawing that is not active");
        s.RunCommand(c.S(0));
        return {};
    }
    if (c.Get(u"regen")) {
        const qint64 mode = c.Has(0) ? c.I(0) : 0;
        if (mode != 0 && mode != 1) RaiseInvalid("Regen mode");
        s.host_->Regen(int(mode));
        return {};
    }
    if (c.Get(u"handletoobject")) {
        const Handle h = HandleFromText(c.S(0));
        // HandleFromText gives 0 for text that is no handle, and 0 names no object.
        if (h == 0) RaiseKeyNotFound(c.S(0));
        DbObject& o = d.Object(h);
        return Ref(o);
    }
    if (c.Get(u"save")) {
        // The full name is empty for new, template-based and recovered drawings.
        if (d.FullName().isEmpty()) RaiseInvalid("the drawing has never been saved: use SaveAs");
        s.SaveDocument(d, d.FullName());
        return {};
    }
    if (c.Get(u"saveas")) {
        s.SaveDocument(d, c.S(0));
        return {};
    }
    if (c.Get(u"activate")) {
        s.ActivateDocument(d);
        return {};
    }
    if (c.Get(u"active")) return serial == s.activeSerial_;
    if (c.Get(u"close")) {
        // Destroys the database that d and db refer to, so nothing may use either after this call.
        s.CloseDocument(d);
        return {};
    }
    c.Unknown();
}

// --- utility ---

Variant AutomationServer::Impl::Utility(Call& c) {
    using K = PickAnswer::Kind;
    if (c.Get(u"polarpoint")) return Value(PolarPoint(c.P(0), c.D(1), c.D(2)));
    if (c.Get(u"anglefromxaxis")) return AngleFromXAxis(c.P(0), c.P(1));
    if (c.Get(u"distance")) return cadhost::Distance(c.P(0), c.P(1));
    if (c.Get(u"prompt")) {
        s.host_->Prompt(c.S(0));
        return {};
    }
    if (c.Get(u"queueanswers")) {
        s.answers_.AddScript(c.S(0));
        return {};
    }
    if (c.Get(u"answercount")) return s.answers_.Count();
    if (c.Get(u"clearanswers")) {
        s.answers_.Clear();
        return {};
    }
    // The three requests take the same arguments, an optional base point and an optional prompt,
    // and differ only in the kinds of answer they accept.
    if (c.Get(u"getpoint") || c.Get(u"getdistance") || c.Get(u"getangle")) {
        PickRequest r;
        r.kind = c.Is(u"getpoint") ? PickKind::Point : c.Is(u"getdistance") ? PickKind::Distance : PickKind::Angle;
        r.hasBase = c.Has(0);
        if (r.hasBase) r.base = c.P(0);
        r.prompt = c.Has(1) ? c.S(1) : QString();
        const PickAnswer a = s.Pick(r);
        if (r.kind == PickKind::Point) {
            if (a.kind != K::Point) RaiseInvalid("the prepared answer is no point");
            return Value(a.point);
        }
        if (r.kind == PickKind::Distance) {
            if (a.kind == K::Distance) return a.value;
            // A point also answers a distance when there is a base to measure from: base 0,0 and
            // point 3,4 give 5. Without a base it is refused.
            if (a.kind == K::Point && r.hasBase) return cadhost::Distance(r.base, a.point);
            RaiseInvalid("the prepared answer is no distance");
        }
        // The value is in radians already; ParseLine converts what scripts give in degrees.
        if (a.kind == K::Angle) return NormalizeAngle(a.value);
        if (a.kind == K::Point && r.hasBase) return AngleFromXAxis(r.base, a.point);
        RaiseInvalid("the prepared answer is no angle");
    }
    if (c.Get(u"getentity")) {
        PickRequest r;
        r.kind = PickKind::Entity;
        r.prompt = c.Has(0) ? c.S(0) : QString();
        const PickAnswer a = s.Pick(r);
        cadhost::Entity* e = nullptr;
        cadhost::Point3 at = a.point;
        // An entity can be answered by handle or by a point on it; both ways end with the entity
        // and the point, or with an error.
        if (a.kind == K::Entity) {
            e = dynamic_cast<cadhost::Entity*>(db->Find(a.entity));
            // An erased entity counts as not found.
            if (e && e->IsErased()) e = nullptr;
            // An answer that gives only a handle leaves the point at the origin, so the middle of
            // the bounding box is returned: a box from 2,2 to 6,4 gives 4,3.
            if (e && at == cadhost::Point3{}) {
                cadhost::Point3 lo, hi;
                if (e->GetBoundingBox(lo, hi)) at = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
            }
        } else if (a.kind == K::Point) {
            // The engine picks at a point through selection sets, so a temporary one is made. It
            // is part of the drawing and has to be deleted on both paths, or it would show up
            // among the client's sets.
            cadhost::SelectionSet& tmp = db->SelectionSets().Add(QStringLiteral("$KYKLODRAW-PICK"));
            try {
                tmp.SelectAtPoint(at);
                // When several entities lie at the point, the last of the set is taken.
                if (tmp.Count() > 0) e = &tmp.Item(tmp.Count() - 1);
            } catch (...) {
                tmp.Delete();
                throw;
            }
            tmp.Delete();
        } else {
            RaiseInvalid("the prepared answer is no entity");
        }
        if (!e) RaiseKeyNotFound("no entity at the picked point");
        // The client gets a pair: the entity, then the picked point.
        return Variant(std::vector<Variant>{Variant(Ref(*e)), Value(at)});
    }
    c.Unknown();
}

// --- tables ---

namespace {
// Members that all symbol tables share, written once for every record type.
template <class T>
Variant TableMembers(const AutomationServer::Impl& impl, SymbolTable<T>& t, Call& c) {
    if (c.Get(u"count")) return t.Count();
    if (c.Get(u"item")) {
        const Variant& key = c.Arg(0);
        // A text is always a name and a number always a position from 0: "0" finds the record
        // called 0, while 0 finds the first one.
        if (key.IsString()) return impl.Ref(t.Item(key.ToString()));
        const qint64 i = key.ToInt();
        if (i < 0 || i >= t.Count()) RaiseKeyNotFound(QString::number(i));
        return impl.Ref(t.Item(int(i)));
    }
    if (c.Get(u"add")) return impl.Ref(t.Add(c.S(0)));
    if (c.Get(u"items")) {
        std::vector<Variant> a;
        for (T* r : t.Records()) a.emplace_back(impl.Ref(*r));
        return Variant(std::move(a));
    }
    c.Unknown();
}
} // namespace

Variant AutomationServer::Impl::Table(Kind k, Call& c) {
    Database& d = *db;
    switch (k) {
    case Kind::Layers: return TableMembers(*this, d.Layers(), c);
    case Kind::Blocks: return TableMembers(*this, d.Blocks(), c);
    case Kind::Linetypes:
        // Linetypes have one member more than the other tables; it is tested first, as
        // TableMembers would reject it.
        if (c.Get(u"load")) {
            d.LoadLinetype(c.S(0), c.Has(1) ? c.S(1) : QString());
            return {};
        }
        return TableMembers(*this, d.Linetypes(), c);
    case Kind::TextStyles: return TableMembers(*this, d.TextStyles(), c);
    case Kind::DimStyles: return TableMembers(*this, d.DimStyles(), c);
    case Kind::RegisteredApplications: return TableMembers(*this, d.RegisteredApplications(), c);
    default: c.Unknown();
    }
}

// --- selection sets ---

namespace {
// Reads a filter from two arguments in a row, the type codes at i and their values at i + 1. A
// missing first argument gives an empty filter.
SelectionFilter FilterArgs(const Call& c, int i) {
    SelectionFilter f;
    if (!c.Has(i)) return f;
    const Variant& types = c.Arg(i);
    const std::vector<Variant> values = c.Has(i + 1) ? c.Arg(i + 1).ToArray() : std::vector<Variant>{};
    const std::vector<Variant>& t = types.ToArray();
    // The two lists are matched by position, so two codes with one value, or codes with no values
    // at all, are refused.
    if (t.size() != values.size()) RaiseInvalid("filter types and values differ in number");
    for (size_t k = 0; k < t.size(); ++k) {
        f.codes.push_back(int16_t(t[k].ToInt()));
        f.values.push_back(values[k].ToQVariant());
    }
    return f;
}
} // namespace

Variant AutomationServer::Impl::SelectionSets(Call& c) {
    cadhost::SelectionSets& sets = db->SelectionSets();
    // Gives a set its id for clients. A set that already has one keeps it, so asking twice for the
    // same set returns equal references; otherwise the next number is taken and the pointer stored
    // with the drawing's serial.
    auto refOf = [&](cadhost::SelectionSet& set) {
        for (const auto& [id, entry] : s.sets_)
            if (entry.first == serial && entry.second == &set) return Ref(Kind::SelectionSet, id);
        const quint32 id = s.nextSet_++;
        s.sets_[id] = {serial, &set};
        return Ref(Kind::SelectionSet, id);
    };
    if (c.Get(u"count")) return sets.Count();
    if (c.Get(u"item")) {
        const Variant& key = c.Arg(0);
        if (key.IsString()) return refOf(sets.Item(key.ToString()));
        return refOf(sets.Item(int(key.ToInt())));
    }
    if (c.Get(u"add")) return refOf(sets.Add(c.S(0)));
    c.Unknown();
}

// Looks the set up by id before each call, since it may have been deleted through another
// reference or by the engine.
Variant AutomationServer::Impl::SelectionSet(quint32 index, Call& c) {
    auto it = s.sets_.find(index);
    cadhost::SelectionSet* set = nullptr;
    if (it != s.sets_.end() && it->second.first == serial) {
        cadhost::SelectionSets& sets = db->SelectionSets();
        // The stored pointer is only compared with the sets the drawing has now; it is not
        // followed until a match shows that the set still exists.
        for (int i = 0; i < sets.Count(); ++i)
            if (&sets.Item(i) == it->second.second) set = it->second.second;
    }
    if (!set) {
        // Drops the stale id, so sets_ does not keep entries for deleted sets.
        if (it != s.sets_.end()) s.sets_.erase(it);
        Raise(err::kObjectErased, "object erased: the selection set was deleted");
    }
    if (c.Get(u"name")) return set->Name();
    if (c.Get(u"count")) return set->Count();
    if (c.Get(u"item")) return Ref(set->Item(int(c.I(0))));
    if (c.Get(u"items")) return Entities(set->Items());
    if (c.Get(u"clear")) {
        set->Clear();
        return {};
    }
    if (c.Get(u"erase")) {
        set->Erase();
        return {};
    }
    if (c.Get(u"delete")) {
        set->Delete();
        // The pointer is dead from here on. A client that still holds the reference gets the
        // erased error at its next call.
        s.sets_.erase(index);
        return {};
    }
    if (c.Get(u"additems")) {
        set->AddItems(EntitiesArg(c, 0));
        return {};
    }
    if (c.Get(u"removeitems")) {
        set->RemoveItems(EntitiesArg(c, 0));
        return {};
    }
    if (c.Get(u"select")) {
        const int mode = int(c.I(0));
        // The corners may be left out, as not every mode needs them; they are then passed as the
        // origin. The filter follows in arguments 3 and 4.
        const cadhost::Point3 p1 = c.Has(1) ? c.P(1) : cadhost::Point3{};
        const cadhost::Point3 p2 = c.Has(2) ? c.P(2) : cadhost::Point3{};
        set->Select(mode, p1, p2, FilterArgs(c, 3));
        return {};
    }
    if (c.Get(u"selectbypolygon")) {
        const std::vector<double> xyz = c.Ds(1);
        // Points come as one flat list of numbers: 9 numbers make three points, while 10 are
        // refused rather than cut.
        if (xyz.size() % 3 != 0) RaiseInvalid("polygon points come as x, y, z triples");
        std::vector<cadhost::Point3> pts;
        for (size_t k = 0; k + 2 < xyz.size(); k += 3) pts.emplace_back(xyz[k], xyz[k + 1], xyz[k + 2]);
        set->SelectByPolygon(int(c.I(0)), pts, FilterArgs(c, 2));
        return {};
    }
    if (c.Get(u"selectatpoint")) {
        set->SelectAtPoint(c.P(0), FilterArgs(c, 1));
        return {};
    }
    if (c.Get(u"selectonscreen")) {
        PickRequest r;
        r.kind = PickKind::Selection;
        // Read before the pick, so a malformed filter raises without using up a prepared answer or
        // bothering the user.
        const SelectionFilter f = FilterArgs(c, 0);
        const PickAnswer a = s.Pick(r);
        using K = PickAnswer::Kind;
        // A selection can be answered by a window, by handles, by one entity or by a point; each
        // is brought to the matching engine call, with the filter applied.
        if (a.kind == K::Window || a.kind == K::Crossing) {
            set->Select(a.kind == K::Window ? acSelectionSetWindow : acSelectionSetCrossing, a.point, a.point2, f);
        } else if (a.kind == K::Selection || a.kind == K::Entity) {
            std::vector<cadhost::Entity*> picked;
            const std::vector<quint64> handles = a.kind == K::Entity ? std::vector<quint64>{a.entity} : a.selection;
            for (quint64 h : handles) {
                auto* e = dynamic_cast<cadhost::Entity*>(db->Find(h));
                // Handles that are unknown, erased, or not entities are left out without an error.
                // The filter is tested here because AddItems is given only the entities.
                if (e && !e->IsErased() && (f.Empty() || MatchesFilter(*e, f))) picked.push_back(e);
            }
            set->AddItems(picked);
        } else if (a.kind == K::Point) {
            set->SelectAtPoint(a.point, f);
        } else {
            RaiseInvalid("the prepared answer is no selection");
        }
        return {};
    }
    c.Unknown();
}

} // namespace cadserver
