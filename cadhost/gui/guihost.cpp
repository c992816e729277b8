/*
 * Joins the automation server to a Qt main window: the server's calls on its host act on the
 * window, and what the user does there is written back to the server's data. Attach has to run
 * first, because it builds the document adapter, the window and the callbacks; until then the
 * methods that need the window leave it out or return an empty result. Menus and toolbars are kept
 * as widgets by client id and brought in line with the server's menu model by MenusChanged. Two
 * flags, applyingView_ and syncingMenus_, mark changes made by the program itself, so that they
 * are not read back as the user's.
 */
#include "cadhost/gui/guihost.h"

#include "cadhost/gui/coordinput.h"
#include "cadhost/gui/profiles.h"
#include "cadhost/gui/startup.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/system/shutdown.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <numbers>

namespace kyklodraw {

using cadhost::Point3;

// The drawings of the automation server, as the window sees them.
class GuiHost::Documents : public DrawingDocuments {
public:
    // The program is held by reference and must outlive this adapter. Each call asks the server
    // afresh, so no drawing is remembered here.
    explicit Documents(cadhost::app::KykloDraw& app) : app_(app) {}
    cadhost::Database& Active() override { return app_.Server().ActiveDatabase(); }
    void New(const QString& templatePath) override { app_.Server().NewDocument(templatePath); }
    QString Open(const QString& path) override {
        QString leftOut;
        app_.Server().OpenDocument(path, &leftOut);
        return leftOut;
    }
    // Saves the active drawing, whichever that is at the call; another one has to be activated
    // first.
    void SaveAs(const QString& path) override { app_.Server().SaveDocument(Active(), path); }
    std::vector<cadhost::Database*> All() override { return app_.Server().Documents(); }
    bool KeepsSeveral() const override { return true; }
    void Activate(cadhost::Database& db) override { app_.Server().ActivateDocument(db); }
    void Close(cadhost::Database& db) override { app_.Server().CloseDocument(db); }
    bool Modified(const cadhost::Database& db) const override { return app_.Server().Modified(db); }
    void RunCommand(const QString& text) override { app_.Server().RunCommand(text); }

private:
    cadhost::app::KykloDraw& app_;
};

GuiHost::GuiHost() = default;

// The window's requests run until answered, so one may still be waiting further up the stack; it
// is ended as cancelled before the window goes. The members are then destroyed in reverse order,
// window_ before docs_, to which the window keeps a reference.
GuiHost::~GuiHost() {
    if (window_) window_->CancelRunning();
}

// Keeps a plain pointer to the program, which is not owned here. docs_ must exist before window_,
// whose constructor takes it by reference.
void GuiHost::Attach(cadhost::app::KykloDraw& app) {
    app_ = &app;
    docs_ = std::make_unique<Documents>(app);
    window_ = std::make_unique<DrawingWindow>(*docs_);
    ShowTitle();
    // The filter catches the window's Show event, on which the floating toolbars are brought up.
    window_->installEventFilter(this);
    QObject::connect(window_->View(), &DrawingView::ViewMoved, this, [this] { ViewMovedByUser(); });
    window_->profileActivated = [this](const QString& name) {
        UseProfile(*app_, name, QCoreApplication::applicationDirPath());
    };
    // Runs at each request, so the profile active at that moment decides the template folder.
    window_->newTemplate = [this] {
        const Profiles profiles;
        const QString folder =
            profiles.Value(app_->Server().ActiveProfile(), QStringLiteral("General"), QStringLiteral("TemplatePath"));
        return TemplateForNewDrawing(folder, app_->StartTemplate());
    };
    // Closing the window ends the program (its question was answered): the clients hear BeginQuit.
    window_->closing = [this] {
        if (app_) app_->Shutdown();
        // Queued with a zero delay, so the close now in progress finishes before the event loop is
        // told to quit.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    };
}

// Opens each recovered file and then makes the earlier drawing active again, also after a failure.
// An error concerns one file only: if the second of three cannot be opened, the user gets a
// message and the result holds the first and the third.
QStringList GuiHost::OfferRecoveredDrawings() {
    QStringList opened;
    if (!app_ || !window_) return opened;
    cadserver::AutomationServer& server = app_->Server();
    for (const QString& f : OfferRecoveryFiles(QStringLiteral("KykloDraw"), QStringLiteral(" KykloDraw"))) {
        cadhost::Database& shown = server.ActiveDatabase();
        try {
            server.OpenRecovered(f);
            opened << f;
            window_->CommandLine()->WriteLine(QStringLiteral("Disegno recuperato: %1 (menu Finestra)").arg(f));
        } catch (const vb::Error& e) {
            MsgBox(QStringLiteral("Il disegno %1 non può essere aperto:\n%2").arg(f, e.Description()), vbCritical,
                   QStringLiteral(" Attenzione"));
        }
        server.ActivateDocument(shown);
    }
    return opened;
}

// Looks up with find, so an unknown id gives null and leaves no empty entry in the map.
// MenusChanged relies on this when it fills the menu bar.
QMenu* GuiHost::ClientMenu(quint32 id) const {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second;
}

QToolBar* GuiHost::ClientToolbar(quint32 id) const {
    auto it = toolbars_.find(id);
    return it == toolbars_.end() ? nullptr : it->second;
}

// The title is set only when it differs, but Announce is called at each pass, even with the same
// title.
void GuiHost::ShowTitle() {
    if (window_ && window_->windowTitle() != caption_) window_->setWindowTitle(caption_);
    if (app_) app_->Announce();
}

void GuiHost::SetCaption(const QString& caption) {
    // The base class goes first, since ShowTitle reads the inherited caption_.
    HostWindow::SetCaption(caption);
    ShowTitle();
}

void GuiHost::SetVisible(bool v) {
    HostWindow::SetVisible(v);
    if (window_) window_->setVisible(v);
}

void GuiHost::SetWindowState(int s) {
    HostWindow::SetWindowState(s);
    if (!window_) return;
    // 2 is minimized, 3 is maximized and any other value gives the normal state. These Qt calls
    // also show a window that was hidden.
    if (s == 2)
        window_->showMinimized();
    else if (s == 3)
        window_->showMaximized();
    else
        window_->showNormal();
}

void GuiHost::SetMainWindowEnabled(bool e) {
    HostWindow::SetMainWindowEnabled(e);
    if (window_) window_->setEnabled(e);
}

void GuiHost::Activate() {
    if (!window_) return;
    // A minimized window has to be restored first: show() alone would leave it minimized.
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// The rectangle includes the window's frame; it is empty while the window is hidden or not yet
// built.
QRect GuiHost::WindowGeometry() const { return window_ && window_->isVisible() ? window_->frameGeometry() : QRect(); }

void GuiHost::SetTopmost(bool t) {
    // The old value is read before the base call, which may change topmost_. An unchanged value
    // stops below, so the window is not re-created for nothing.
    const bool was = topmost_;
    HostWindow::SetTopmost(t);
    if (!window_ || was == t) return;
    // Changing the flag re-creates the window: show it again where it was.
    const QRect geometry = window_->geometry();
    const bool visible = window_->isVisible();
    // Qt hides the window on this call, which is why position and visibility were read before it.
    // A window that was hidden stays so.
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, t);
    if (visible) {
        window_->setGeometry(geometry);
        window_->show();
    }
}

void GuiHost::Prompt(const QString& text) {
    HostWindow::Prompt(text);
    if (window_) window_->Prompt(text);
}

void GuiHost::CancelRunning() {
    if (window_) window_->CancelRunning();
}

void GuiHost::Regen(int) {
    if (window_) window_->Regen();
}

void GuiHost::ActiveDocumentChanged() {
    HostWindow::ActiveDocumentChanged();
    // The name is taken before the caption is refreshed, and ShowTitle follows the refresh, so
    // that the window gets the caption as it then stands.
    if (app_) drawingName_ = app_->Server().ActiveDatabase().Name();
    RefreshCaption();
    ShowTitle();
    if (window_) window_->DocumentChanged();
}

void GuiHost::SetDrawingName(const QString& name) {
    HostWindow::SetDrawingName(name);
    ShowTitle();
}

// What is saved and what not is the server's to know; the window menu reads names as it opens.
void GuiHost::DocumentSaved(const cadhost::Database&) {}

void GuiHost::ViewChanged() {
    if (!window_ || !app_) return;
    const cadhost::Database& db = app_->Server().ActiveDatabase();
    const Point3 c = db.GetVariable(QStringLiteral("VIEWCTR")).value<Point3>();
    const double h = db.GetVariable(QStringLiteral("VIEWSIZE")).toDouble();
    // ZoomCenter can make the view report a move. The flag is up for the length of the call, so
    // ViewMovedByUser ignores that report and does not write the view back to the variables it was
    // just read from.
    applyingView_ = true;
    window_->ZoomCenter(c, h);
    applyingView_ = false;
}

// Width over height of the drawing view: 800 by 400 pixels gives 2. Zero means that there is no
// window or that the view has no height, so a caller must not divide by it unchecked.
double GuiHost::ViewAspect() const {
    if (!window_) return 0;
    const QSize sz = window_->View()->size();
    return sz.height() > 0 ? double(sz.width()) / sz.height() : 0;
}

void GuiHost::ViewMovedByUser() {
    if (applyingView_ || !app_) return;
    // Clients read the view the user left.
    cadhost::Database& db = app_->Server().ActiveDatabase();
    const ViewState& v = window_->View()->View();
    // These are the two variables ViewChanged reads, centre and height, so the pair must stay in
    // step. The centre is stored with z 0, as the view is flat.
    db.Variables().SetInternal(QStringLiteral("VIEWCTR"), QVariant::fromValue(Point3(v.center.x, v.center.y, 0)));
    db.Variables().SetInternal(QStringLiteral("VIEWSIZE"), v.height);
}

// Turns a request into the matching call on the window, which returns only when the user has
// answered or cancelled. No value at all means that there is no window to ask in; a cancelled
// request gives an answer of kind Cancel, which is set beforehand and replaced only when a result
// comes back.
std::optional<cadserver::PickAnswer> GuiHost::AskUser(const cadserver::PickRequest& r) {
    if (!window_) return std::nullopt;
    using K = cadserver::PickAnswer::Kind;
    cadserver::PickAnswer a;
    a.kind = K::Cancel;
    // Points into the request itself, which must therefore live until the window's call returns.
    // Null means that there is no base point.
    const Point3* base = r.hasBase ? &r.base : nullptr;
    switch (r.kind) {
    case cadserver::PickKind::Point:
        if (const auto p = window_->GetPoint(r.prompt, base)) {
            a.kind = K::Point;
            a.point = *p;
        }
        break;
    case cadserver::PickKind::Distance:
        if (const auto d = window_->GetDistance(r.prompt, base)) {
            a.kind = K::Distance;
            a.value = *d;
        }
        break;
    case cadserver::PickKind::Angle:
        if (const auto d = window_->GetAngle(r.prompt, base)) {
            a.kind = K::Angle;
            a.value = *d;
        }
        break;
    case cadserver::PickKind::Entity:
        if (const auto e = window_->GetEntity(r.prompt)) {
            a.kind = K::Entity;
            a.entity = e->handle;
            a.point = e->point;
        }
        break;
    case cadserver::PickKind::Selection:
        if (const auto s = window_->SelectOnScreen(r.prompt)) {
            a.kind = K::Selection;
            a.selection = *s;
        }
        break;
    }
    return a;
}

// The command line reads as if the user had answered: the request's prompt
// on its own line, the answer after it.
void GuiHost::PreparedAnswer(const cadserver::PickRequest& r, const cadserver::PickAnswer& a) {
    // With a blank prompt nothing is written, not even the answer.
    if (!window_ || r.prompt.trimmed().isEmpty()) return;
    using K = cadserver::PickAnswer::Kind;
    QString text;
    switch (a.kind) {
    case K::Point: text = PointText(a.point); break;
    case K::Distance: text = NumberText(a.value); break;
    // Angles travel in radians and are shown in degrees: pi / 2 reads as 90.
    case K::Angle: text = NumberText(a.value * 180 / std::numbers::pi); break;
    case K::Entity: text = QStringLiteral("1 trovato"); break;
    // AskUser gives only the first of these three kinds, but a prepared answer can have any of
    // them. All are shown by their count, so three entities read "3 oggetti selezionati.".
    case K::Selection:
    case K::Window:
    case K::Crossing: text = QStringLiteral("%1 oggetti selezionati.").arg(a.selection.size()); break;
    case K::Cancel: text = QStringLiteral("*Annulla*"); break;
    }
    window_->ShowAnswer(r.prompt, text);
}

// --- Client menus and toolbars ------------------------------------------------

void GuiHost::RunMacro(const QString& macro) {
    if (!app_) return;
    // After the menu has closed, as a typed command would run.
    QTimer::singleShot(0, this, [this, macro] {
        app_->Server().RunCommand(macro);
        if (window_) window_->Regen();
    });
}

namespace {

// An empty path or an image that cannot be loaded gives a null icon, and Qt then shows the
// action's text on the toolbar button.
QIcon IconOf(const QString& path) {
    if (path.isEmpty()) return {};
    const QString p = ResolvePath(path);
    QPixmap px(p);
    return px.isNull() ? QIcon() : QIcon(px);
}

QAction* ItemAction(QObject* parent, const cadserver::MenuItem& it) {
    auto* a = new QAction(it.label, parent);
    a->setEnabled(it.enabled);
    // Only a ticked item becomes checkable; the others stay plain actions without a box.
    if (it.checked) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    const QString help = it.helpString.isEmpty() ? it.label : it.helpString;
    a->setStatusTip(help);
    a->setToolTip(help);
    return a;
}

// The model's numbers for the sides; 0 and unknown values mean the top. ToolbarMoved does the
// reverse, so the two must be changed together.
Qt::ToolBarArea AreaOf(int dock) {
    switch (dock) {
    case 1: return Qt::BottomToolBarArea;
    case 2: return Qt::LeftToolBarArea;
    case 3: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}

} // namespace

// Brings the widgets in line with the whole model: those whose id is gone are deleted, the others
// are reused and refilled. The flag makes ToolbarMoved ignore the moves caused here. A call that
// arrives while it is set is dropped, not queued.
void GuiHost::MenusChanged() {
    if (!window_ || !app_ || syncingMenus_) return;
    syncingMenus_ = true;
    cadserver::MenuModel& mm = app_->Server().Menus();
    QMenuBar* bar = window_->menuBar();

    // Menus: rebuilt from the model, those on the bar after the program's own.
    for (auto& [id, menu] : menus_) bar->removeAction(menu->menuAction());
    for (auto it = menus_.begin(); it != menus_.end();) {
        if (!mm.FindMenu(it->first)) {
            delete it->second;
            it = menus_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& m : mm.menus) {
        // A new id gets a null entry, which the next line fills through the reference. The window
        // is the parent and so owns the menu.
        QMenu*& menu = menus_[m->id];
        if (!menu) menu = new QMenu(window_.get());
        // The actions have the menu as their parent, so clear() also deletes them.
        menu->clear();
        menu->setTitle(m->name);
        for (const cadserver::MenuItem& it : m->items) {
            if (it.separator) {
                menu->addSeparator();
                continue;
            }
            QAction* a = ItemAction(menu, it);
            const QString macro = it.macro;
            QObject::connect(a, &QAction::triggered, this, [this, macro] { RunMacro(macro); });
            menu->addAction(a);
        }
    }
    // All client menus were taken off the bar above, so adding them again here gives the order of
    // the model's list. A menu not in that list exists but is not on the bar, and an id without a
    // menu is skipped.
    for (quint32 id : mm.menuBar)
        if (QMenu* menu = ClientMenu(id)) bar->addMenu(menu);

    // Toolbars.
    for (auto it = toolbars_.begin(); it != toolbars_.end();) {
        if (!mm.FindToolbar(it->first)) {
            // The timers are keyed by address. The entry goes before the toolbar does, or a later
            // toolbar at the same address could inherit it.
            placed_.erase(it->second);
            window_->removeToolBar(it->second);
            delete it->second;
            it = toolbars_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& t : mm.toolbars) {
        QToolBar*& tb = toolbars_[t->id];
        if (!tb) {
            tb = new QToolBar(t->name, window_.get());
            tb->setObjectName(t->name);
            tb->setIconSize(QSize(16, 16));
            tb->installEventFilter(this);
        }
        tb->clear();
        tb->setWindowTitle(t->name);
        for (const cadserver::MenuItem& it : t->items) {
            if (it.separator) {
                tb->addSeparator();
                continue;
            }
            QAction* a = ItemAction(tb, it);
            a->setIcon(IconOf(it.smallBitmap.isEmpty() ? it.largeBitmap : it.smallBitmap));
            const QString macro = it.macro;
            QObject::connect(a, &QAction::triggered, this, [this, macro] { RunMacro(macro); });
            tb->addAction(a);
        }
        // Zero or more is a side of the window, a negative value means floating.
        if (t->dockStatus >= 0) {
            // Docked on a side of the window.
            if (tb->isWindow()) tb->setWindowFlags(Qt::Widget);
            // Added only when the side differs or the toolbar has no parent, so one already in
            // place keeps its position among its neighbours.
            if (window_->toolBarArea(tb) != AreaOf(t->dockStatus) || !tb->parentWidget()) {
                window_->addToolBar(AreaOf(t->dockStatus), tb);
            }
            tb->setOrientation(t->dockStatus >= 2 ? Qt::Vertical : Qt::Horizontal);
        } else {
            // Floating where the client put it (screen coordinates), whole on a screen.
            // Made a window once: a new parent hides it and makes its native window again.
            if (!tb->isWindow() || tb->parentWidget() != window_.get()) {
                // Leaves the window's toolbar layout before it becomes a tool window of its own.
                // The main window stays its parent and owner.
                window_->removeToolBar(tb);
                tb->setParent(window_.get(), Qt::Tool);
            }
            tb->setOrientation(Qt::Horizontal);
            // The size must be settled first, since OnScreen needs it to keep the far edges
            // visible.
            tb->adjustSize();
            const QPoint at = OnScreen(QRect(QPoint(t->left, t->top), tb->frameGeometry().size()));
            // Started before the move, so that later reports of it find a running timer.
            // syncingMenus_ covers the events inside this call, the timer those in the 1500 ms
            // after it.
            placed_[tb].start();
            tb->move(at);
        }
        // A floating one shows with the window (see the Show event).
        tb->setVisible(t->visible && (window_->isVisible() || !tb->isWindow()));
    }
    syncingMenus_ = false;
}

// Tries the screen under the centre, then the one under the corner, then the primary one; with no
// screen the corner is returned unchanged.
QPoint GuiHost::OnScreen(const QRect& r) {
    QScreen* screen = QGuiApplication::screenAt(r.center());
    if (!screen) screen = QGuiApplication::screenAt(r.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return r.topLeft();
    const QRect area = screen->availableGeometry();
    // QRect's right() is the last pixel inside, hence the + 1: on an area from 0 to 1919, a
    // toolbar 200 wide at 1850 moves to 1720. The max keeps the upper bound from falling below the
    // lower one, which std::clamp requires; a toolbar wider than the screen lands at the left
    // edge.
    const int x = std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1));
    const int y = std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1));
    return {x, y};
}

void GuiHost::ToolbarMoved(QToolBar* tb) {
    if (!app_ || syncingMenus_) return;
    // The window manager confirms a placement of ours a while later: that is
    // no move of the user's, and its position may be an older one.
    if (const auto it = placed_.find(tb); it != placed_.end() && it->second.isValid() && it->second.elapsed() < 1500)
        return;
    // A hidden floating toolbar was not moved by the user, so the model keeps its position.
    if (tb->isWindow() && !tb->isVisible()) return;
    for (const auto& [id, bar] : toolbars_) {
        if (bar != tb) continue;
        cadserver::Toolbar* t = app_->Server().Menus().FindToolbar(id);
        if (!t) return;
        // The client reads back where the user left it.
        if (tb->isWindow()) {
            t->dockStatus = -1;
            // For a window x() and y() include the frame, just as move() does in MenusChanged, so
            // a position stored here and applied again does not drift.
            t->left = tb->x();
            t->top = tb->y();
        } else {
            switch (window_->toolBarArea(tb)) {
            case Qt::BottomToolBarArea: t->dockStatus = 1; break;
            case Qt::LeftToolBarArea: t->dockStatus = 2; break;
            case Qt::RightToolBarArea: t->dockStatus = 3; break;
            default: t->dockStatus = 0; break;
            }
        }
        return;
    }
}

bool GuiHost::eventFilter(QObject* o, QEvent* e) {
    // Floating toolbars stay hidden while the window is. The sync is queued, so it runs after the
    // Show event has been dealt with.
    if (o == window_.get() && e->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { MenusChanged(); });
    if (auto* tb = qobject_cast<QToolBar*>(o)) {
        if (e->type() == QEvent::Move || e->type() == QEvent::ParentChange) ToolbarMoved(tb);
        // A floating toolbar goes back into the window, at the top, on a double click.
        if (e->type() == QEvent::MouseButtonDblClick && tb->isWindow() && app_) {
            for (const auto& [id, bar] : toolbars_)
                if (bar == tb)
                    if (cadserver::Toolbar* t = app_->Server().Menus().FindToolbar(id)) {
                        // Only the model changes here. The toolbar is still handling its own mouse
                        // event, so the sync that docks it is left to the event loop.
                        t->dockStatus = 0;
                        QTimer::singleShot(0, this, [this] { MenusChanged(); });
                    }
            // The double click ends here and does not reach the toolbar; other events go on as
            // usual.
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace kyklodraw
