/*
 * Hosts a drawing view and a command line, and turns clicks and typed text into answers or
 * commands for the active drawing. A caller asking for a point, distance, angle, entity or
 * selection blocks in Run on a nested event loop. The handlers of clicks and typing fill in the
 * current Request and end that loop with Finish. With no request waiting, text goes to the
 * window's own commands first and otherwise to docs_. DocumentChanged must follow a change of the
 * active drawing, so that the view, the menu and the prompt match it.
 */
#include "cadhost/gui/drawingwindow.h"

#include "cadhost/dxf/dxfstream.h"
#include "cadhost/gui/coordinput.h"
#include "cadhost/gui/layerdialog.h"
#include "cadhost/gui/profilesdialog.h"
#include "common/msgbox.h"
#include "common/vbnum.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

namespace kyklodraw {

using cadhost::Point3;

namespace {
enum Kind { KPoint, KDistance, KAngle, KEntity, KSelection };

// The exceptions that carry their own text are tried first; what() is the last resort and is read
// as UTF-8.
QString ErrorText(const std::exception& e) {
    if (auto* v = dynamic_cast<const vb::Error*>(&e)) return v->Description();
    if (auto* d = dynamic_cast<const dxf::DxfError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}
} // namespace

// One question put to the user. It lives on the stack of the Get function that asks, and request_
// points at it while its loop runs. `kind` tells which result counts: point for KPoint, value for
// KDistance and KAngle, entity for KEntity, picked for KSelection. `answered` starts false, so a
// loop that ends in some other way than by an answer counts as cancelled.
struct DrawingWindow::Request {
    int kind = KPoint;
    QString prompt;
    std::optional<Point3> base;
    QEventLoop loop;
    bool answered = false;
    Point3 point;
    double value = 0;
    EntityPick entity;
    std::set<quint64> picked;
};

DrawingWindow::DrawingWindow(DrawingDocuments& docs, QWidget* parent) : QMainWindow(parent), docs_(docs) {
    setWindowTitle(QStringLiteral("KykloDraw"));
    auto* central = new QWidget(this);
    view_ = new DrawingView(central);
    commandLine_ = new CommandLineWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(commandLine_);
    setCentralWidget(central);

    coords_ = new QLabel(QStringLiteral("0.0000, 0.0000"), this);
    coords_->setMinimumWidth(200);
    snapButton_ = new QToolButton(this);
    snapButton_->setText(QStringLiteral("SNAP"));
    snapButton_->setCheckable(true);
    snapButton_->setChecked(view_->SnapOn());
    snapButton_->setToolTip(QStringLiteral("Snap ad oggetto attivo (F3)"));
    statusBar()->addWidget(coords_);
    statusBar()->addPermanentWidget(snapButton_);
    // The button holds the on/off state that the user switches: the menu entry with F3 acts
    // through it, and the view follows from here.
    connect(snapButton_, &QToolButton::toggled, view_, &DrawingView::SetSnapOn);

    // Needs view_ and snapButton_ already made, since the menu actions read their state and
    // connect to them.
    BuildMenus();
    connect(view_, &DrawingView::CursorMoved, this, [this](double x, double y) {
        coords_->setText(QStringLiteral("%1, %2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4));
    });
    connect(view_, &DrawingView::PointClicked, this, [this](double x, double y) { AnswerPoint(Point3(x, y)); });
    connect(view_, &DrawingView::EntityClicked, this, &DrawingWindow::EntityPicked);
    connect(view_, &DrawingView::WindowSelected, this, &DrawingWindow::WindowPicked);
    connect(view_, &DrawingView::EscapePressed, this, &DrawingWindow::Escaped);
    // Typing over the drawing moves the focus to the input line, so the first characters are
    // inserted here and the following ones go there directly.
    connect(view_, &DrawingView::TextTyped, this, [this](const QString& t) {
        commandLine_->Input()->setFocus();
        commandLine_->Input()->insert(t);
    });
    // The input is read and cleared before Entered runs: Entered can start a zoom that waits for
    // points in a nested loop, and the line must be empty for those answers.
    connect(view_, &DrawingView::EnterPressed, this, [this] {
        const QString t = commandLine_->Input()->text();
        commandLine_->Input()->clear();
        Entered(t);
    });
    connect(commandLine_, &CommandLineWidget::Entered, this, &DrawingWindow::Entered);
    connect(commandLine_, &CommandLineWidget::Escaped, this, &DrawingWindow::Escaped);
    resize(1100, 760);
    DocumentChanged();
}

DrawingWindow::~DrawingWindow() {
    if (request_) Finish(false);
}

void DrawingWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Nuovo"), QKeySequence::New, this, &DrawingWindow::FileNew);
    file->addAction(QStringLiteral("&Apri..."), QKeySequence::Open, this, &DrawingWindow::FileOpen);
    file->addAction(QStringLiteral("&Salva"), QKeySequence::Save, this, [this] { FileSave(false); });
    file->addAction(QStringLiteral("Salva &con nome..."), QKeySequence::SaveAs, this, [this] { FileSave(true); });
    file->addAction(QStringLiteral("C&hiudi"), QKeySequence::Close, this, &DrawingWindow::FileClose);
    file->addSeparator();
    file->addAction(QStringLiteral("&Esci"), this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->addAction(QStringLiteral("Zoom &estensioni"), this, [this] { ZoomCommand(QStringLiteral("E")); });
    view->addAction(QStringLiteral("Zoom &finestra"), this, [this] { ZoomCommand(QStringLiteral("F")); });
    view->addAction(QStringLiteral("Zoom &centro"), this, [this] { ZoomCommand(QStringLiteral("C")); });
    // The two factors are reciprocal (1.25 × 0.8 = 1), so one step in and one step out give back
    // the same scale.
    view->addAction(QStringLiteral("Zoom &avanti"), QKeySequence::ZoomIn, view_, [this] { view_->ZoomBy(1.25); });
    view->addAction(QStringLiteral("Zoom &indietro"), QKeySequence::ZoomOut, view_, [this] { view_->ZoomBy(0.8); });
    view->addSeparator();
    view->addAction(QStringLiteral("&Rigenera"), this, [this] { view_->Regen(); });

    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormato"));
    format->addAction(QStringLiteral("&Layer..."), this, &DrawingWindow::ShowLayers);
    QMenu* tools = menuBar()->addMenu(QStringLiteral("S&trumenti"));
    tools->addAction(QStringLiteral("&Profili..."), this, &DrawingWindow::ShowProfiles);

    // The open drawings: the one shown is ticked, a click shows another.
    windowMenu_ = menuBar()->addMenu(QStringLiteral("F&inestra"));
    // Refilled each time it opens, because drawings can be opened, closed or renamed without
    // passing through this window.
    connect(windowMenu_, &QMenu::aboutToShow, this, &DrawingWindow::FillWindowMenu);
    FillWindowMenu();

    QMenu* snaps = menuBar()->addMenu(QStringLiteral("&Snap"));
    const std::pair<const char*, SnapMode> modes[] = {{"Fine", SnapEnd},
                                                      {"Medio", SnapMid},
                                                      {"Centro", SnapCenter},
                                                      {"Intersezione", SnapIntersection},
                                                      {"Vicino", SnapNearest}};
    for (const auto& [label, mode] : modes) {
        QAction* a = snaps->addAction(QString::fromUtf8(label));
        a->setCheckable(true);
        // Set before the signal is connected, so that the initial tick does not call SetSnapModes.
        a->setChecked(view_->SnapModes() & mode);
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        const SnapMode m = mode;
        connect(a, &QAction::toggled, this, [this, m](bool on) {
            // Only this mode's bit is set or cleared; the others keep the state the view has at
            // that moment.
            view_->SetSnapModes(on ? view_->SnapModes() | m : view_->SnapModes() & ~unsigned(m));
        });
        snapActions_.push_back(a);
    }
    snaps->addSeparator();
    QAction* toggle = snaps->addAction(QStringLiteral("Snap &attivo"));
    toggle->setShortcut(Qt::Key_F3);
    toggle->setCheckable(true);
    toggle->setChecked(view_->SnapOn());
    // The menu entry and the button drive each other. This does not loop, because setChecked emits
    // toggled only when the state really changes.
    connect(toggle, &QAction::toggled, snapButton_, &QToolButton::setChecked);
    connect(snapButton_, &QToolButton::toggled, toggle, &QAction::setChecked);
}

bool DrawingWindow::Modified() const { return docs_.Modified(docs_.Active()); }

void DrawingWindow::FillWindowMenu() {
    windowMenu_->clear();
    const cadhost::Database* active = &docs_.Active();
    int n = 0;
    for (cadhost::Database* db : docs_.All()) {
        QString name = db->Name();
        // An ampersand in a menu text marks the shortcut letter, so one in a name is doubled to be
        // shown: "A&B" becomes "A&&B".
        name.replace(u'&', QStringLiteral("&&"));
        // The number goes in first and the name last, so a "%1" or "%2" within a name is not taken
        // for a placeholder.
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(name));
        a->setCheckable(true);
        a->setChecked(db == active);
        connect(a, &QAction::triggered, this, [this, db] {
            // The captured pointer is only compared with the open drawings, not followed: if its
            // drawing was closed after the menu was filled, nothing is activated.
            for (cadhost::Database* d : docs_.All())
                if (d == db && d != &docs_.Active()) docs_.Activate(*d);
            // Called even when the drawing shown was clicked. The click has toggled that entry's
            // tick, and refilling the menu puts it right; the view also goes back to the extents.
            DocumentChanged();
        });
    }
}

// Brings the window in line with docs_.Active(). It keeps a waiting request, its prompt and its
// mode, and goes idle only when there is none.
void DrawingWindow::DocumentChanged() {
    // A client may close the drawing the layer dialog shows.
    if (layers_) layers_->reject();
    view_->SetDatabase(&docs_.Active());
    view_->ZoomExtents();
    // The last point belongs to the drawing shown before; kept, it would be the reference for
    // relative input in another one.
    lastPoint_.reset();
    if (windowMenu_) FillWindowMenu();
    if (!request_) IdlePrompt();
}

// Back to free selection with no rubber band. While a ZOOM typed by the user still waits for its
// option, the prompt stays the one that asks for it.
void DrawingWindow::IdlePrompt() {
    view_->SetMode(DrawingView::Mode::Select);
    view_->SetBase(std::nullopt);
    commandLine_->SetPrompt(pendingOwn_.isEmpty() ? QStringLiteral("Comando:") : commandLine_->Prompt());
}

// --- Requests -------------------------------------------------------------

// The request's prompt stands on the command line once (a client's prompt
// may have written it already); the answer follows it on that line.
void DrawingWindow::ShowRequestPrompt(const QString& prompt) {
    commandLine_->SetPrompt(prompt);
    // A client writes its prompt with a trailing blank; the request's is trimmed.
    const QString& scritta = commandLine_->LastLine();
    // Trailing blanks are left out of the comparison, but the count of characters to chop must
    // include them. With "Comando: Punto: " and the prompt "Punto:", the lengths are 16, 15 and 6,
    // so 16 - 15 + 6 = 7 characters go and "Comando: " stays.
    QString last = scritta;
    while (last.endsWith(u' ')) last.chop(1);
    if (last == prompt) return;
    // Written after another text (a client's "Comando:", an answer): the request starts its own line.
    if (last.endsWith(prompt)) commandLine_->ChopLastLine(int(scritta.size() - last.size() + prompt.size()));
    commandLine_->WriteLine(prompt);
}

void DrawingWindow::Echo(const QString& answer) {
    // One blank between the prompt and the answer: a client's prompt may end with its own.
    commandLine_->Write(commandLine_->LastLine().endsWith(u' ') ? answer : u' ' + answer);
    commandLine_->EndLine();
}

// Writes a prompt and its answer without asking anything. The label of the input line is saved
// first, because ShowRequestPrompt replaces it, and put back at the end.
void DrawingWindow::ShowAnswer(const QString& prompt, const QString& answer) {
    const QString label = commandLine_->Prompt();
    // Trimmed, since ShowRequestPrompt compares with a last line stripped of its trailing blanks;
    // an untrimmed prompt would not match and would be written twice.
    ShowRequestPrompt(prompt.trimmed());
    Echo(answer);
    commandLine_->SetPrompt(label);
}

namespace {
// Points, distances and angles share the Point mode: all three are answered by a click on a point,
// and AnswerPoint tells them apart by kind.
DrawingView::Mode ModeOf(int kind) {
    return kind == KEntity      ? DrawingView::Mode::Entity
           : kind == KSelection ? DrawingView::Mode::Select
                                : DrawingView::Mode::Point;
}
} // namespace

// Waits for the answer to `r` (requests nest: a zoom window inside a
// client's request gives the outer one back afterwards). False: cancelled.
bool DrawingWindow::Run(Request& r, const QString& prompt, const QString& fallback) {
    // The prompt is kept in the request because it is shown again after invalid input and when a
    // nested request ends. A blank one gives way to the fallback.
    r.prompt = prompt.trimmed().isEmpty() ? fallback : prompt.trimmed();
    Request* outer = request_;
    // Set before the loop starts, since the handlers find the request to answer through this
    // pointer. The outer one stays on the stack and gets no answers meanwhile.
    request_ = &r;
    view_->SetMode(ModeOf(r.kind));
    view_->SetBase(r.base);
    // The picks are built on the view's selection, so it must start empty; otherwise entities
    // selected earlier would end up in the answer.
    if (r.kind == KSelection) view_->ClearSelection();
    ShowRequestPrompt(r.prompt);
    commandLine_->Input()->setFocus();
    // Blocks here while the window keeps handling events, until Finish quits this loop.
    r.loop.exec();
    // Put back before the view is set up again, so that a click arriving next answers the outer
    // request or, with none, acts as in idle state.
    request_ = outer;
    if (r.kind == KSelection) view_->ClearSelection();
    if (outer) {
        view_->SetMode(ModeOf(outer->kind));
        view_->SetBase(outer->base);
        commandLine_->SetPrompt(outer->prompt);
    } else {
        IdlePrompt();
    }
    // Cancelling is echoed here, whatever caused it. Answers given by a click or by typing are
    // echoed by their handlers before Finish.
    if (!r.answered) Echo(QStringLiteral("*Annulla*"));
    return r.answered;
}

std::optional<Point3> DrawingWindow::GetPoint(const QString& prompt, const Point3* base) {
    Request r;
    r.kind = KPoint;
    if (base) r.base = *base;
    if (!Run(r, prompt, QStringLiteral("Specificare un punto:"))) return std::nullopt;
    // Remembered as the reference for relative input in a later request that has no base of its
    // own.
    lastPoint_ = r.point;
    return r.point;
}

// A null base makes two requests of it: the caller's prompt asks for the first point, a fixed one
// for the second. Cancelling either gives nullopt.
std::optional<double> DrawingWindow::GetDistance(const QString& prompt, const Point3* base) {
    // Without a base the first point is asked first, then the second.
    if (!base) {
        const auto from = GetPoint(prompt);
        if (!from) return std::nullopt;
        return GetDistance(QStringLiteral("Specificare il secondo punto:"), &*from);
    }
    Request r;
    r.kind = KDistance;
    // AnswerPoint reads the base without checking it for this kind, so it must be set before Run.
    r.base = *base;
    if (!Run(r, prompt, QStringLiteral("Specificare la distanza:"))) return std::nullopt;
    return r.value;
}

// Same scheme as GetDistance: a null base is asked for first, and the base is always set by the
// time Run starts.
std::optional<double> DrawingWindow::GetAngle(const QString& prompt, const Point3* base) {
    if (!base) {
        const auto from = GetPoint(prompt);
        if (!from) return std::nullopt;
        return GetAngle(QStringLiteral("Specificare il secondo punto:"), &*from);
    }
    Request r;
    r.kind = KAngle;
    r.base = *base;
    if (!Run(r, prompt, QStringLiteral("Specificare l'angolo:"))) return std::nullopt;
    return r.value;
}

std::optional<EntityPick> DrawingWindow::GetEntity(const QString& prompt) {
    Request r;
    r.kind = KEntity;
    if (!Run(r, prompt, QStringLiteral("Selezionare un oggetto:"))) return std::nullopt;
    return r.entity;
}

// The handles come out in ascending order without duplicates, as the set holds them. Enter with
// nothing selected gives an empty vector; Esc gives nullopt.
std::optional<std::vector<quint64>> DrawingWindow::SelectOnScreen(const QString& prompt) {
    Request r;
    r.kind = KSelection;
    if (!Run(r, prompt, QStringLiteral("Selezionare oggetti:"))) return std::nullopt;
    return std::vector<quint64>(r.picked.begin(), r.picked.end());
}

// The result must be in the request before this call. quit() only marks the loop to end: the
// calling handler still runs to its end, and request_ changes only when Run goes on.
void DrawingWindow::Finish(bool answered) {
    if (!request_) return;
    request_->answered = answered;
    request_->loop.quit();
}

// Like Escaped, but nothing is sent to docs_ and no cancel line is written for the idle case.
void DrawingWindow::CancelRunning() {
    pendingOwn_.clear();
    if (request_)
        Finish(false);
    else {
        view_->ClearSelection();
        IdlePrompt();
    }
}

void DrawingWindow::AnswerPoint(const Point3& p) {
    if (!request_) return;
    Request& r = *request_;
    switch (r.kind) {
    case KPoint: r.point = p; break;
    case KDistance: r.value = cadhost::Distance(*r.base, p); break;
    case KAngle: r.value = cadhost::AngleFromXAxis(*r.base, p); break;
    // Clicks on a point mean nothing to an entity or selection request, which goes on waiting.
    default: return;
    }
    Echo(PointText(p));
    Finish(true);
}

void DrawingWindow::EntityPicked(quint64 handle, double x, double y) {
    if (request_ && request_->kind == KEntity) {
        request_->entity = EntityPick{handle, Point3(x, y)};
        Echo(QStringLiteral("1 trovato"));
        Finish(true);
        return;
    }
    std::set<quint64> sel = view_->Selection();
    // A click toggles: with {7} selected, clicking 7 leaves nothing and clicking 9 gives {7, 9}.
    // erase returns 0 when the handle was not there.
    if (!sel.erase(handle)) sel.insert(handle);
    view_->SetSelection(sel);
    // The request's copy follows the view after each pick, because Run clears the view's selection
    // before the caller reads the answer.
    if (request_ && request_->kind == KSelection) request_->picked = sel;
}

// A window only adds, unlike a click, which toggles. The number reported is the whole selection: 3
// selected and a window over 4, one of them already in, give 6.
void DrawingWindow::WindowPicked(double x1, double y1, double x2, double y2, bool crossing) {
    std::set<quint64> sel = view_->Selection();
    for (cadhost::Entity* e : SelectWindow(docs_.Active(), Point3(x1, y1), Point3(x2, y2), crossing))
        sel.insert(e->handle());
    view_->SetSelection(sel);
    if (request_ && request_->kind == KSelection) {
        request_->picked = sel;
        commandLine_->WriteLine(QStringLiteral("%1 oggetti selezionati.").arg(sel.size()));
    }
}

// --- Typing -----------------------------------------------------------------

void DrawingWindow::Type(const QString& text) { Entered(text); }

// Esc ends one thing at a time: with a request waiting, only that request is cancelled and docs_
// is told nothing.
void DrawingWindow::Escaped() {
    if (request_) {
        Finish(false);
        return;
    }
    pendingOwn_.clear();
    view_->ClearSelection();
    IdlePrompt();
    commandLine_->WriteLine(QStringLiteral("Comando: *Annulla*"));
    // Character 27 is the ASCII escape; it passes the cancel on to the side that runs commands.
    docs_.RunCommand(QString(QChar(27)));
}

// A line of text goes to the first taker: the waiting request, then an own command waiting for its
// option, then the commands. While a request waits, command names are therefore read as answers,
// not run.
void DrawingWindow::Entered(const QString& raw) {
    const QString text = raw.trimmed();
    if (request_) {
        Request& r = *request_;
        PointContext ctx;
        // The request's base comes before the last point given, so relative input starts where the
        // rubber band does.
        if (r.base) {
            ctx.hasLast = true;
            ctx.last = *r.base;
        } else if (lastPoint_) {
            ctx.hasLast = true;
            ctx.last = *lastPoint_;
        }
        if (const auto c = view_->Cursor()) {
            ctx.hasCursor = true;
            // A snap in force replaces the raw cursor position, so typed input that depends on the
            // cursor agrees with what a click would give.
            ctx.cursor = view_->CurrentSnap() ? view_->CurrentSnap()->point : *c;
        }
        if (text.isEmpty()) {
            // Enter ends a selection; elsewhere it gives no answer.
            Finish(r.kind == KSelection);
            return;
        }
        switch (r.kind) {
        case KPoint:
            if (const auto p = ParsePoint(text, ctx)) {
                r.point = *p;
                Echo(text);
                Finish(true);
                return;
            }
            // Finish is not called, so the request keeps waiting; its prompt is written again for
            // the next try. The other kinds treat invalid input in the same way.
            Message(QStringLiteral("Punto non valido: digitare x,y o fare clic nel disegno."));
            commandLine_->WriteLine(r.prompt);
            return;
        case KDistance:
            if (const auto d = ParseDistance(text, ctx)) {
                r.value = *d;
                Echo(text);
                Finish(true);
                return;
            }
            Message(QStringLiteral("Distanza non valida: digitare un numero o un punto."));
            commandLine_->WriteLine(r.prompt);
            return;
        case KAngle:
            if (const auto a = ParseAngle(text, ctx)) {
                r.value = *a;
                Echo(text);
                Finish(true);
                return;
            }
            Message(QStringLiteral("Angolo non valido: digitare i gradi o un punto."));
            commandLine_->WriteLine(r.prompt);
            return;
        case KEntity:
            if (const auto p = ParsePoint(text, ctx)) {
                // The pick box is in pixels, and dividing by the scale turns it into drawing
                // units: 5 pixels at 2 pixels per unit search within 2.5 units.
                if (cadhost::Entity* e =
                        PickEntity(docs_.Active(), *p, view_->PickBoxPixels() / view_->View().Scale())) {
                    r.entity = EntityPick{e->handle(), *p};
                    Echo(text);
                    Finish(true);
                    return;
                }
            }
            Message(QStringLiteral("Nessun oggetto trovato."));
            commandLine_->WriteLine(r.prompt);
            return;
        // A selection takes no typed answer other than the empty line handled above; the picks
        // made so far are kept.
        default:
            Message(QStringLiteral("Selezionare gli oggetti nel disegno, Invio per terminare."));
            commandLine_->WriteLine(r.prompt);
            return;
        }
    }
    if (!pendingOwn_.isEmpty()) {
        const QString cmd = pendingOwn_;
        // Cleared before the command runs: ZoomCommand may ask for points, and IdlePrompt would
        // afterwards keep the old ZOOM prompt if this were still set.
        pendingOwn_.clear();
        commandLine_->WriteLine(commandLine_->Prompt() + u' ' + text);
        commandLine_->SetPrompt(QStringLiteral("Comando:"));
        // Enter alone takes the default shown between angle brackets in the prompt.
        if (cmd == u"ZOOM") ZoomCommand(text.isEmpty() ? QStringLiteral("E") : text);
        return;
    }
    if (text.isEmpty()) return;
    commandLine_->WriteLine(QStringLiteral("Comando: ") + text);
    // Each word is offered to the window's own commands first; the rest go on one by one, ended by
    // a blank. "LINEA 10" makes two calls, with "LINEA " and "10 ".
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!RunOwnCommand(word)) docs_.RunCommand(word + u' ');
    }
    view_->Regen();
}

// True when the word was one of the window's own, so the caller does not pass it on. Case is
// ignored and leading prefix marks are stripped: "_.zoom" is read as ZOOM.
bool DrawingWindow::RunOwnCommand(const QString& word) {
    QString w = word.toUpper();
    while (!w.isEmpty() && (w[0] == u'_' || w[0] == u'.' || w[0] == u'\'' || w[0] == u'-')) w.remove(0, 1);
    if (w == u"LAYER" || w == u"LA")
        ShowLayers();
    else if (w == u"APRI" || w == u"OPEN")
        FileOpen();
    else if (w == u"NUOVO" || w == u"NEW")
        FileNew();
    else if (w == u"SALVA" || w == u"QSAVE" || w == u"SAVE")
        FileSave(false);
    else if (w == u"SALVACOME" || w == u"SAVEAS")
        FileSave(true);
    else if (w == u"PROFILI" || w == u"PROFILES")
        ShowProfiles();
    else if (w == u"ZOOM" || w == u"Z") {
        // Only the question is put here. The next line typed reaches ZoomCommand through Entered.
        pendingOwn_ = QStringLiteral("ZOOM");
        commandLine_->SetPrompt(QStringLiteral("Zoom [Estensioni/Finestra/Centro] <Estensioni>:"));
    } else
        return false;
    return true;
}

// Only the first letter of the option counts. A cancelled corner or centre leaves the view as it
// was.
void DrawingWindow::ZoomCommand(const QString& option) {
    const QString o = option.trimmed().toUpper();
    if (o.startsWith(u'E') || o.startsWith(u'T') || o.startsWith(u'A')) {
        view_->ZoomExtents();
    } else if (o.startsWith(u'F') || o.startsWith(u'W')) {
        const auto a = GetPoint(QStringLiteral("Specificare il primo angolo:"));
        if (!a) return;
        const auto b = GetPoint(QStringLiteral("Specificare l'angolo opposto:"), &*a);
        if (!b) return;
        view_->ZoomWindow(*a, *b);
    } else if (o.startsWith(u'C')) {
        const auto c = GetPoint(QStringLiteral("Specificare il punto centrale:"));
        if (!c) return;
        const QString current = QString::number(view_->View().height, 'g', 6);
        const auto h = GetDistance(QStringLiteral("Specificare l'altezza <%1>:").arg(current), &*c);
        // Without a usable height (Enter, Esc, zero or a negative number) the view is only centred
        // and keeps its present height.
        view_->ZoomCenter(*c, h && *h > 0 ? *h : view_->View().height);
    } else {
        Message(QStringLiteral("Opzione non valida."));
    }
}

// --- Files and dialogs -------------------------------------------------------

void DrawingWindow::FileNew() {
    // Where a new drawing takes the place of the one shown, that one is asked about first.
    if (!docs_.KeepsSeveral() && !ConfirmCloseOf(docs_.Active())) return;
    // The template hook is optional; without it an empty name is passed.
    const QString tpl = newTemplate ? newTemplate() : QString();
    try {
        docs_.New(tpl);
    } catch (const std::exception& e) {
        MsgBox(ErrorText(e), vbCritical, QStringLiteral(" Attenzione"));
        return;
    }
    DocumentChanged();
}

// Nothing is closed unless ConfirmCloseOf agrees. DocumentChanged then shows whichever drawing
// docs_ makes active.
void DrawingWindow::FileClose() {
    cadhost::Database& db = docs_.Active();
    if (!ConfirmCloseOf(db)) return;
    try {
        docs_.Close(db);
    } catch (const std::exception& e) {
        MsgBox(ErrorText(e), vbCritical, QStringLiteral(" Attenzione"));
        return;
    }
    DocumentChanged();
}

void DrawingWindow::FileOpen() {
    FileDialogRequest req;
    req.title = QStringLiteral("Apri disegno");
    req.filter = QStringLiteral("Disegni (*.dxf;*.dwg;*.dwt)|*.dxf;*.dwg;*.dwt|Tutti i file (*.*)|*.*");
    req.owner = this;
    const FileDialogResult res = ShowFileDialog(req);
    if (!res.accepted) return;
    // Asked only after a file has been chosen, so leaving the file dialog does not raise the
    // question about saving.
    if (!docs_.KeepsSeveral() && !ConfirmCloseOf(docs_.Active())) return;
    QString leftOut;
    try {
        // What comes back is not an error but a description of the content not read; it is
        // reported once the drawing is on screen.
        leftOut = docs_.Open(res.fileName);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Il disegno %1 non può essere aperto:\n%2").arg(res.fileName, ErrorText(e)), vbCritical,
               QStringLiteral(" Attenzione"));
        return;
    }
    DocumentChanged();
    // Nothing of a file is dropped without a word.
    if (!leftOut.isEmpty())
        MsgBox(QStringLiteral("Il disegno %1 è stato aperto, ma non tutto il suo contenuto è stato letto:\n%2.")
                   .arg(res.fileName, leftOut),
               vbExclamation, QStringLiteral(" Attenzione"));
}

// False when the name dialog is cancelled or the write fails; ConfirmCloseOf relies on this to
// keep a drawing that was not saved. A name is asked for also when the drawing has no file yet,
// and "Pianta.v2.dwg" is then proposed as "Pianta.v2.dxf".
bool DrawingWindow::FileSave(bool askName) {
    QString path = docs_.Active().FullName();
    if (askName || path.isEmpty()) {
        FileDialogRequest req;
        req.save = true;
        req.title = QStringLiteral("Salva disegno con nome");
        req.filter = QStringLiteral("Disegni DXF (*.dxf)|*.dxf|Disegni (*.dwg)|*.dwg|Tutti i file (*.*)|*.*");
        req.defaultExt = QStringLiteral("dxf");
        // A drawing without a file is proposed under its own name.
        req.fileName =
            path.isEmpty() ? QFileInfo(docs_.Active().Name()).completeBaseName() + QStringLiteral(".dxf") : path;
        req.fileMustExist = false;
        req.owner = this;
        const FileDialogResult res = ShowFileDialog(req);
        if (!res.accepted) return false;
        path = res.fileName;
    }
    try {
        docs_.SaveAs(path);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Il disegno non è stato salvato in %1:\n%2").arg(path, ErrorText(e)), vbCritical,
               QStringLiteral(" Attenzione"));
        return false;
    }
    Message(QStringLiteral("Disegno salvato in %1").arg(path));
    // The menu lists names, so it is filled again to show the one the drawing has after the save.
    if (windowMenu_) FillWindowMenu();
    return true;
}

void DrawingWindow::ShowLayers() {
    LayerDialog dlg(docs_.Active(), this);
    // Lets DocumentChanged dismiss the dialog if the drawing changes while exec() is running its
    // own loop.
    layers_ = &dlg;
    dlg.exec();
    view_->Regen();
}

void DrawingWindow::ShowProfiles() {
    ProfilesDialog dlg(this);
    dlg.activated = [this](const QString& name) {
        // The hook is looked up when a profile is activated, not when the dialog opens, and may be
        // unset.
        if (profileActivated) profileActivated(name);
    };
    dlg.exec();
}

// True when the drawing may go: it is unmodified, the user said no to saving, or the save
// succeeded. It may change the active drawing on the way.
bool DrawingWindow::ConfirmCloseOf(cadhost::Database& db) {
    if (!docs_.Modified(db)) return true;
    // The drawing asked about is the one shown, and the one a "Sì" saves.
    if (&db != &docs_.Active()) {
        // FileSave works on the active drawing, so without this step a yes would save a different
        // one.
        docs_.Activate(db);
        DocumentChanged();
    }
    const int answer = MsgBox(QStringLiteral("Salvare le modifiche a %1?").arg(db.Name()), vbYesNoCancel | vbQuestion,
                              QStringLiteral(" KykloDraw"));
    if (answer == vbCancel) return false;
    return answer != vbYes || FileSave(false);
}

// Stops at the first refusal; drawings already saved by then stay saved, and the one refused stays
// on screen.
bool DrawingWindow::ConfirmClose() {
    for (cadhost::Database* db : docs_.All())
        if (!ConfirmCloseOf(*db)) return false;
    return true;
}

void DrawingWindow::closeEvent(QCloseEvent* e) {
    // Asked while a request still waits: a cancel leaves it waiting.
    if (!ConfirmClose()) {
        e->ignore();
        return;
    }
    if (request_) CancelRunning();
    // The optional hook has the last word and can keep the window open, but by then the waiting
    // request has already been cancelled.
    if (closing && !closing()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace kyklodraw
