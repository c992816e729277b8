/*
 * Answers the session's CAD calls from memory, so that a test can make a call and then look at
 * public fields for what arrived. Applicazione creates one Stato and shares it with its document
 * and menu group, which passes it on to each toolbar. Most calls run Stato::Check first, so
 * setting perso once makes them all throw as if the host had gone. Variables and inserted blocks
 * go to a real engine database, while commands and prompts are only recorded. A macro ends as a
 * change of USERI1, which travels from the database's listener to the event sink.
 */
#pragma once
// A CAD for the session's tests: an engine drawing behind the automation
// surface the session calls, with menus, toolbar and window members kept in
// memory, macros run through the program's command file, and a host that
// can be lost.

#include "cad/session/CadLink.h"
#include "cad/session/KykloCAD_Comandi.h"

#include "cadhost/engine/database.h"
#include "cadhost/engine/entities.h"
#include "cadhost/engine/tables.h"
#include "common/vbnum.h"

#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

namespace fakecad {

using namespace kyklocad;

// Held through shared pointers, so a change made by the test is seen at once by every object that
// was already handed out.
struct Stato {
    bool perso = false;
    bool enabled = true;
    int activations = 0;
    int bindFailures = 0; // lookups that fail before one answers
    QString caption = QStringLiteral("KykloDraw - [Disegno1.dwg]");
    // Not owned. Whoever registers a sink must set it back to null before destroying it, since the
    // document calls it on variable changes.
    CadEventSink* sink = nullptr;
    void Check() const {
        // The number is 0x800706BA as a signed 32-bit value, the Windows error for an unavailable
        // RPC server, which automation clients get when the host process has died.
        if (perso) throw vb::Error(-2147023174, QStringLiteral("Il server RPC non è disponibile"));
    }
};

// Keeps just the handle text, not the entity, so a reference can outlive what it names;
// Documento::Delete looks the entity up again.
class Oggetto : public CadObject {
public:
    explicit Oggetto(QString h) : h_(std::move(h)) {}
    QString Handle() const override { return h_; }

private:
    QString h_;
};

class Toolbar : public CadToolbar {
public:
    explicit Toolbar(std::shared_ptr<Stato> s) : s_(std::move(s)) {}
    struct Voce {
        QString name, help, macro, small, large;
        bool separator = false;
    };
    std::vector<Voce> voci;
    bool visible = false;
    int left = 100, top = 80, dock = -1;
    int AddToolbarButton(int index, const QString& name, const QString& help, const QString& macro, bool) override {
        s_->Check();
        // An index past the end means append. With three entries, index 9 inserts at 3, and 3 is
        // returned, which is the index SetBitmaps then needs.
        const int at = std::min<int>(index, int(voci.size()));
        voci.insert(voci.begin() + at, Voce{name, help, macro, {}, {}, false});
        return at;
    }
    void SetBitmaps(int index, const QString& sm, const QString& lg) override {
        s_->Check();
        // at() throws std::out_of_range for an index without an entry, so a wrong index fails the
        // test instead of writing elsewhere.
        voci.at(std::size_t(index)).small = sm;
        voci.at(std::size_t(index)).large = lg;
    }
    void AddSeparator(int index) override {
        s_->Check();
        const int at = std::min<int>(index, int(voci.size()));
        Voce v;
        v.separator = true;
        voci.insert(voci.begin() + at, v);
    }
    // Count and the setters below skip Check and go on working after the host is lost; the getters
    // for position and docking throw.
    int Count() const override { return int(voci.size()); }
    void SetVisible(bool v) override { visible = v; }
    int Left() const override {
        s_->Check();
        return left;
    }
    void SetLeft(int v) override { left = v; }
    int Top() const override {
        s_->Check();
        return top;
    }
    void SetTop(int v) override { top = v; }
    int DockStatus() const override {
        s_->Check();
        return dock;
    }
    void Dock(int side) override { dock = side; }

private:
    std::shared_ptr<Stato> s_;
};

// Has no Stato, so a menu obtained earlier keeps accepting entries after the host is lost; only
// Gruppo::AddMenu, which creates it, throws.
class Menu : public CadPopupMenu {
public:
    struct Voce {
        QString label, macro;
        bool separator = false;
    };
    std::vector<Voce> voci;
    int menuBarIndex = -1;
    void AddMenuItem(int index, const QString& label, const QString& macro) override {
        // Clamped like the toolbar's index, but nothing is returned, so a caller that needs the
        // final position must work from Count.
        voci.insert(voci.begin() + std::min<int>(index, int(voci.size())), Voce{label, macro, false});
    }
    void AddSeparator(int index) override {
        voci.insert(voci.begin() + std::min<int>(index, int(voci.size())), Voce{{}, {}, true});
    }
    int Count() const override { return int(voci.size()); }
    void InsertInMenuBar(int index) override { menuBarIndex = index; }
};

class Gruppo : public CadMenuGroup {
public:
    explicit Gruppo(std::shared_ptr<Stato> s) : s_(std::move(s)) {}
    std::vector<std::shared_ptr<Menu>> menus;
    std::vector<std::shared_ptr<Toolbar>> toolbars;
    std::shared_ptr<CadPopupMenu> AddMenu(const QString&) override {
        s_->Check();
        // The same object is kept here and returned, so the test sees in menus what the session
        // adds later. The name passed in is not stored.
        menus.push_back(std::make_shared<Menu>());
        return menus.back();
    }
    std::shared_ptr<CadToolbar> AddToolbar(const QString&) override {
        s_->Check();
        toolbars.push_back(std::make_shared<Toolbar>(s_));
        return toolbars.back();
    }

private:
    std::shared_ptr<Stato> s_;
};

class Documento : public CadDocument {
public:
    explicit Documento(std::shared_ptr<Stato> s) : s_(std::move(s)) {
        // The sink is looked up at each change, not when the listener is set, so it may be
        // registered later or be absent. The listener keeps this object's address, so a Documento
        // must stay where it was created.
        db.Variables().SetListener([this](const QString& n, const QVariant& v) {
            if (s_->sink) s_->sink->SysVarChanged(n, v);
        });
    }
    cadhost::Database db;
    QStringList prompts, commands;
    int regens = 0;
    QString Name() const override { return db.Name(); }
    QVariant GetVariable(const QString& n) override {
        s_->Check();
        return db.Variables().Get(n);
    }
    void SetVariable(const QString& n, const QVariant& v) override {
        s_->Check();
        db.Variables().Set(n, v);
    }
    void SendCommand(const QString& t) override {
        s_->Check();
        // Recorded, not run. A test that wants the effect of a command has to produce it itself,
        // for instance with EseguiMacro.
        commands << t;
    }
    void Prompt(const QString& t) override {
        s_->Check();
        prompts << t;
    }
    CadRef InsertBlock(const QString& file, double scale, double rotation) override {
        s_->Check();
        // One scale serves the three axes, and the block goes to the origin of model space.
        auto& ref = db.ModelSpace().InsertBlock({0, 0, 0}, file, scale, scale, scale, rotation);
        return std::make_shared<Oggetto>(ref.HandleString());
    }
    void Delete(const CadRef& o) override {
        s_->Check();
        // Works from the handle text alone, so any CadRef carrying a handle of this drawing will
        // do.
        db.EntityAt(cadhost::HandleFromText(o->Handle())).Delete();
    }
    void Regen(int) override {
        s_->Check();
        ++regens;
    }
    QString ActiveLayer() override { return db.ActiveLayer().Name(); }

private:
    std::shared_ptr<Stato> s_;
};

class Applicazione : public CadApplication {
public:
    Applicazione()
        : stato(std::make_shared<Stato>()),
          doc(std::make_shared<Documento>(stato)),
          gruppo(std::make_shared<Gruppo>(stato)) {
        comandi = ComandiKykloCAD();
    }
    // Must stay declared before doc and gruppo: members are built in the order of declaration, and
    // both are built from it.
    std::shared_ptr<Stato> stato;
    std::shared_ptr<Documento> doc;
    std::shared_ptr<Gruppo> gruppo;
    QMap<QString, int> comandi;
    qint64 handle = -7;
    QRect finestra; // the main window on the desktop

    std::shared_ptr<CadDocument> ActiveDocument() override {
        stato->Check();
        return doc;
    }
    std::shared_ptr<CadMenuGroup> MenuGroup(int) override {
        stato->Check();
        return gruppo;
    }
    int MenuBarCount() override { return 9; }
    qint64 HWND() override {
        stato->Check();
        return handle;
    }
    QRect WindowGeometry() override {
        stato->Check();
        return finestra;
    }
    QString Caption() override {
        stato->Check();
        return stato->caption;
    }
    bool MainWindowEnabled() override {
        stato->Check();
        return stato->enabled;
    }
    void SetMainWindowEnabled(bool e) override {
        stato->Check();
        stato->enabled = e;
    }
    void Activate() override {
        stato->Check();
        ++stato->activations;
    }
    // Without Check, so a sink can still be removed once the host is lost.
    void SetEventSink(CadEventSink* s) override { stato->sink = s; }

    // What the CAD does with a menu or toolbar macro: cancel characters
    // end what runs, the command sets USERI1.
    void EseguiMacro(QString macro) {
        // A macro such as two cancel characters, a command name and a final blank is reduced to
        // the bare name.
        macro.remove(QChar(3));
        const QString nome = macro.trimmed();
        auto it = comandi.find(nome);
        // An unknown command leaves USERI1 as it was, so the sink hears nothing.
        if (it == comandi.end()) return;
        // Going through SetVariable brings in Check and the listener, so the session learns of the
        // command the way it learns of other variable changes. The code is stored as a 16-bit
        // integer.
        doc->SetVariable(QStringLiteral("USERI1"), QVariant::fromValue<int16_t>(int16_t(it.value())));
    }
};

} // namespace fakecad
