#pragma once
// What the CAD program calls on the CAD it drives: the application, its
// active document, the menu group, the window members and the events. The
// automation client implements it over its transports (a running KykloDraw,
// or an engine in the same process); the session code sees only this.
// Every failure is a vb::Error, as the automation raises it.

#include "platform/cad/acad.h"

#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace kyklocad {

// An object of the drawing (entity, layer...) held by the program between
// calls; empty while nothing is referenced.
class CadObject {
public:
    virtual ~CadObject() = default;
    virtual QString Handle() const = 0;
};
using CadRef = std::shared_ptr<CadObject>;

// An entity of the drawing kept by the program (the ring's circles, the legs'
// axes...), reached through the automation.
class RifEntita : public CadObject {
public:
    explicit RifEntita(cad::AcadEntity e) : e_(std::move(e)) {}
    QString Handle() const override { return e_.Handle(); }
    const cad::AcadEntity& Entita() const { return e_; }

private:
    cad::AcadEntity e_;
};
inline CadRef RifDi(const cad::AcadEntity& e) { return e.IsNothing() ? CadRef() : std::make_shared<RifEntita>(e); }
// The entity a reference holds; Nothing when it holds none.
inline cad::AcadEntity EntitaDi(const CadRef& r) {
    auto* x = dynamic_cast<const RifEntita*>(r.get());
    return x ? x->Entita() : cad::AcadEntity();
}

class CadToolbar {
public:
    virtual ~CadToolbar() = default;
    // A position past the end appends; returns where the button went.
    virtual int AddToolbarButton(int index, const QString& name, const QString& help, const QString& macro,
                                 bool flyout) = 0;
    virtual void SetBitmaps(int index, const QString& smallBitmap, const QString& largeBitmap) = 0;
    virtual void AddSeparator(int index) = 0;
    virtual int Count() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual int Left() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual int Top() const = 0;
    virtual void SetTop(int top) = 0;
    // The docking state: 0..4 a side (acToolbarDockTop … ), -1 floating.
    virtual int DockStatus() const = 0;
    virtual void Dock(int side) = 0;
};

class CadPopupMenu {
public:
    virtual ~CadPopupMenu() = default;
    virtual void AddMenuItem(int index, const QString& label, const QString& macro) = 0;
    virtual void AddSeparator(int index) = 0;
    virtual int Count() const = 0;
    virtual void InsertInMenuBar(int index) = 0;
};

class CadMenuGroup {
public:
    virtual ~CadMenuGroup() = default;
    virtual std::shared_ptr<CadPopupMenu> AddMenu(const QString& name) = 0; // Menus.Add
    virtual std::shared_ptr<CadToolbar> AddToolbar(const QString& name) = 0; // Toolbars.Add
};

class CadDocument {
public:
    virtual ~CadDocument() = default;
    virtual QString Name() const = 0;
    virtual QVariant GetVariable(const QString& name) = 0;
    virtual void SetVariable(const QString& name, const QVariant& value) = 0;
    virtual void SendCommand(const QString& text) = 0;
    virtual void Prompt(const QString& text) = 0; // Utility.Prompt
    // ModelSpace.InsertBlock with a drawing file; returns the reference.
    virtual CadRef InsertBlock(const QString& file, double scale, double rotation) = 0;
    virtual void Delete(const CadRef& object) = 0;
    virtual void Regen(int which) = 0; // 0 active, 1 all viewports
    // Layer table members the session's commands use.
    virtual QString ActiveLayer() = 0;
    // The same document as a proxy of the automation, which the drawing
    // code works on (model space, layers, entities, extended data); Nothing
    // where the document is not reached through it.
    virtual cad::AcadDocument Automazione() { return {}; }
};

// The application's events, pushed to the program. A lost host (the CAD
// gone without its quit event) is told as an event of its own.
class CadEventSink {
public:
    virtual ~CadEventSink() = default;
    virtual void BeginOpen(const QString& fileName) = 0;
    virtual void NewDrawing() = 0;
    virtual void BeginQuit(bool& cancel) = 0;
    virtual void SysVarChanged(const QString& name, const QVariant& value) = 0;
    virtual void HostLost() = 0;
};

class CadApplication {
public:
    virtual ~CadApplication() = default;
    virtual std::shared_ptr<CadDocument> ActiveDocument() = 0; // raises while the CAD has none
    virtual std::shared_ptr<CadMenuGroup> MenuGroup(int index) = 0;
    virtual int MenuBarCount() = 0;
    // The main window through the automation (the desktop cannot reach
    // another program's window): an opaque handle, its title, enabling and
    // activation.
    virtual qint64 HWND() = 0;
    virtual QString Caption() = 0;
    virtual bool MainWindowEnabled() = 0;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    // Where the main window stands on the desktop, frame included (screen
    // pixels; empty while it shows none).
    virtual QRect WindowGeometry() = 0;
    // Events go to `sink` from now on (null: none); a second attach replaces it.
    virtual void SetEventSink(CadEventSink* sink) = 0;
};

// The running-object lookup (GetObject with an empty path): the running
// application of that class name, or a raised error while none answers.
using CadBinder = std::function<std::shared_ptr<CadApplication>(const QString& className)>;
void SetCadBinder(CadBinder binder);
std::shared_ptr<CadApplication> GetRunningCad(const QString& className);

} // namespace kyklocad
