/*
 * Puts the session's CAD interfaces on top of the automation client: thin adapters hold a proxy
 * each and forward calls to it, so automation errors pass through to the caller unless caught
 * here. A binder finds the running application and keeps it; from that object come documents, menu
 * groups, menus and toolbars, each wrapped anew on request. Events travel the other way, from host
 * subscriptions to one sink, with a timer that detects a host gone silent. The sink is held as a
 * raw pointer, so it must outlive its attachment.
 */
#include "cad/session/CadAutomazione.h"

#include "platform/cad/errors.h"

#include "common/vbnum.h"

#include <QPointer>
#include <QTimer>

namespace kyklocad {

namespace {

class Rif : public CadObject {
public:
    explicit Rif(cad::AcadEntity e) : e_(std::move(e)) {}
    QString Handle() const override { return e_.Handle(); }
    const cad::AcadEntity& Entita() const { return e_; }

private:
    cad::AcadEntity e_;
};

class Barra : public CadToolbar {
public:
    explicit Barra(cad::AcadToolbar t) : t_(std::move(t)) {}
    int AddToolbarButton(int index, const QString& name, const QString& help, const QString& macro,
                         bool flyout) override {
        // The index comes from the button the host made, so a position past the end comes back as
        // the real place.
        return t_.AddToolbarButton(index, name, help, macro, flyout).Index();
    }
    void SetBitmaps(int index, const QString& s, const QString& l) override { t_.Item(index).SetBitmaps(s, l); }
    void AddSeparator(int index) override { t_.AddSeparator(index); }
    int Count() const override { return t_.Count(); }
    void SetVisible(bool v) override { t_.SetVisible(v); }
    int Left() const override { return t_.Left(); }
    void SetLeft(int v) override { t_.SetLeft(v); }
    int Top() const override { return t_.Top(); }
    void SetTop(int v) override { t_.SetTop(v); }
    int DockStatus() const override { return t_.DockStatus(); }
    void Dock(int side) override { t_.Dock(side); }

private:
    cad::AcadToolbar t_;
};

class Menu : public CadPopupMenu {
public:
    explicit Menu(cad::AcadPopupMenu m) : m_(std::move(m)) {}
    void AddMenuItem(int index, const QString& label, const QString& macro) override {
        m_.AddMenuItem(index, label, macro);
    }
    void AddSeparator(int index) override { m_.AddSeparator(index); }
    int Count() const override { return m_.Count(); }
    void InsertInMenuBar(int index) override { m_.InsertInMenuBar(index); }

private:
    cad::AcadPopupMenu m_;
};

class Gruppo : public CadMenuGroup {
public:
    explicit Gruppo(cad::AcadMenuGroup g) : g_(std::move(g)) {}
    std::shared_ptr<CadPopupMenu> AddMenu(const QString& name) override {
        return std::make_shared<Menu>(g_.Menus().Add(name));
    }
    std::shared_ptr<CadToolbar> AddToolbar(const QString& name) override {
        return std::make_shared<Barra>(g_.Toolbars().Add(name));
    }

private:
    cad::AcadMenuGroup g_;
};

class Documento : public CadDocument {
public:
    explicit Documento(cad::AcadDocument d) : d_(std::move(d)) {}
    QString Name() const override { return d_.Name(); }
    QVariant GetVariable(const QString& name) override { return d_.GetVariable(name).ToQVariant(); }
    void SetVariable(const QString& name, const QVariant& value) override {
        d_.SetVariable(name, cad::Variant::FromQVariant(value));
    }
    void SendCommand(const QString& text) override { d_.SendCommand(text); }
    void Prompt(const QString& text) override { d_.Utility().Prompt(text); }
    CadRef InsertBlock(const QString& file, double scale, double rotation) override {
        // Inserted at the origin, with the one scale applied to all three axes.
        return std::make_shared<Rif>(d_.ModelSpace().InsertBlock({0, 0, 0}, file, scale, scale, scale, rotation));
    }
    void Delete(const CadRef& object) override {
        // The cast gives null for an empty reference or one of another class than InsertBlock
        // returns, and then nothing is deleted.
        if (auto* r = dynamic_cast<Rif*>(object.get())) r->Entita().Delete();
    }
    void Regen(int which) override { d_.Regen(which); }
    QString ActiveLayer() override { return d_.ActiveLayer().Get("Name").ToString(); }
    cad::AcadDocument Automazione() override { return d_; }

private:
    cad::AcadDocument d_;
};

class Applicazione : public CadApplication {
public:
    explicit Applicazione(cad::AcadApplication a) : a_(std::move(a)) {}
    // Detaches first, so that no subscription or timer goes on calling the sink for an object that
    // is gone.
    ~Applicazione() override { Stacca(); }
    std::shared_ptr<CadDocument> ActiveDocument() override {
        auto d = a_.ActiveDocument();
        // Raised here, so a caller never gets a document wrapped around Nothing.
        if (d.IsNothing()) throw vb::Error(91, QStringLiteral("Nessun disegno attivo"));
        return std::make_shared<Documento>(d);
    }
    std::shared_ptr<CadMenuGroup> MenuGroup(int index) override {
        return std::make_shared<Gruppo>(a_.MenuGroups().Item(index));
    }
    int MenuBarCount() override { return a_.MenuBar().Count(); }
    qint64 HWND() override { return a_.HWND(); }
    QString Caption() override { return a_.Caption(); }
    bool MainWindowEnabled() override { return a_.MainWindowEnabled(); }
    void SetMainWindowEnabled(bool e) override { a_.SetMainWindowEnabled(e); }
    void Activate() override { a_.Activate(); }
    QRect WindowGeometry() override { return {a_.WindowLeft(), a_.WindowTop(), a_.Width(), a_.Height()}; }

    // The old sink is detached before anything else, so events never reach two sinks; a null sink
    // stops there, with no subscriptions and no timer.
    void SetEventSink(CadEventSink* sink) override {
        Stacca();
        if (!sink) return;
        ids_ = {a_.OnBeginOpen([sink](const QString& f) { sink->BeginOpen(f); }),
                a_.OnNewDrawing([sink] { sink->NewDrawing(); }),
                a_.OnBeginQuit([sink](bool& c) { sink->BeginQuit(c); }),
                a_.OnSysVarChanged(
                    [sink](const QString& n, const cad::Variant& v) { sink->SysVarChanged(n, v.ToQVariant()); })};
        // The host may go without a word (killed, crashed): a light probe
        // tells the sink.
        sonda_ = new QTimer();
        sonda_->setInterval(2000);
        // The callback captures its own proxy and not this object, so it touches no member even if
        // the sink lets go of the application while handling the loss.
        cad::AcadApplication a = a_;
        QObject::connect(sonda_.data(), &QTimer::timeout, [a, sink, t = sonda_] {
            try {
                // The title itself is not used; the call matters only because it raises when the
                // host is gone.
                a.Get(QStringLiteral("Caption"));
            } catch (const vb::Error& e) {
                // Any other error leaves the timer running, and the next tick, two seconds later,
                // asks again.
                if (e.Number() != cad::err::kHostLost) return;
                // Stopped before the sink is told: if the handler lets events run, a further tick
                // would report the same loss again.
                if (t) t->stop();
                sink->HostLost();
            }
        });
        sonda_->start();
    }

private:
    void Stacca() {
        for (int id : ids_) {
            try {
                // Each failure is swallowed on its own, so one dead subscription does not keep the
                // rest from being removed, and nothing escapes when the destructor is the caller.
                a_.Unsubscribe(id);
            } catch (...) {
            }
        }
        ids_.clear();
        // Stopped at once: the host behind it may be gone before the
        // timer's deferred deletion comes round.
        if (sonda_) {
            sonda_->stop();
            sonda_->disconnect();
            // Deferred because this can run inside the timer's own callback, when the sink
            // detaches on a lost host; deleting the sender there would pull it from under its
            // signal.
            sonda_->deleteLater();
        }
        sonda_ = nullptr;
    }
    cad::AcadApplication a_;
    std::vector<int> ids_;
    QPointer<QTimer> sonda_;
};

} // namespace

std::shared_ptr<CadApplication> ApplicazioneDaAutomazione(const cad::AcadApplication& app) {
    return std::make_shared<Applicazione>(app);
}

// The cache sits behind a shared pointer because a std::function copies what it holds: all copies
// of the binder thus see the same application. It has one slot: binding A, A, B, A gives the same
// object for the first two calls, then a new one for B, and another new one for the last A.
CadBinder BinderAutomazione() {
    // One application object per host: binding again (every drawing command
    // does) keeps the same connection and its event subscriptions.
    return [cache = std::shared_ptr<std::pair<QString, std::shared_ptr<CadApplication>>>(
                std::make_shared<std::pair<QString, std::shared_ptr<CadApplication>>>())](
               const QString& classe) -> std::shared_ptr<CadApplication> {
        if (cache->second && cache->first == classe) {
            try {
                // Asked only to learn whether the kept host still answers; a vb::Error drops it
                // and the lookup below starts afresh.
                cache->second->Caption();
                return cache->second;
            } catch (const vb::Error&) {
                cache->second.reset();
            }
        }
        // When no host is found the error goes to the caller before the cache is written, so a
        // failed lookup is never remembered and the next call tries again.
        auto app = ApplicazioneDaAutomazione(cad::GetObject(classe));
        *cache = {classe, app};
        return app;
    };
}

} // namespace kyklocad
