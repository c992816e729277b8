/*
 * Runs a drawing host inside the test process and reaches it through a loopback line that a test
 * can cut. ApriDisegnoKyklo builds host, server, line and document in that order, each from the
 * one before. The fixture and the line share one flag, which PerdiHost sets to make later calls
 * raise. TearDown drops the kept state before the host is deleted.
 */
#include "ringtest.h"

#include "cad/session/KykloCAD_Modelli.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/automation/loopback.h"
#include "cadhost/automation/server.h"
#include "platform/cad/errors.h"

#include "common/vbnum.h"

using namespace kyklocad;

namespace {

// The loopback line, cut when asked.
class LineaPerdibile : public cad::Connection {
public:
    LineaPerdibile(std::shared_ptr<cad::Connection> l, std::shared_ptr<bool> perso)
        : l_(std::move(l)), perso_(std::move(perso)) {}
    cad::Variant Invoke(quint64 object, const QString& member, bool put, const cad::Arguments& args) override {
        // The flag is read at each call, so a line already handed out starts to fail as soon as it
        // is set.
        if (*perso_) throw vb::Error(cad::err::kHostLost, QStringLiteral("Il server RPC non è disponibile"));
        return l_->Invoke(object, member, put, args);
    }
    cad::ObjectRef Application() const override { return l_->Application(); }
    bool Connected() const override { return !*perso_; }

private:
    std::shared_ptr<cad::Connection> l_;
    std::shared_ptr<bool> perso_;
};

} // namespace

void RingTest::SetUp() { ProgettoTest::SetUp(); }

void RingTest::TearDown() {
    // The kept entities hold the line to the host: they go first.
    AzzeraStato();
    ProgettoTest::TearDown();
    // Still null when the test never opened a drawing, which delete accepts.
    delete host;
    host = nullptr;
}

void RingTest::ApriDisegnoKyklo() {
    host = new HostContato;
    server = std::make_unique<cadserver::AutomationServer>(host);
    PreparaModello(server->ActiveDatabase());
    perso = std::make_shared<bool>(false);
    app = cad::AcadApplication(std::make_shared<LineaPerdibile>(cadserver::ConnectLoopback(*server), perso));
    doc = app.ActiveDocument();
    DocCAD = DocumentoSu(doc);
}

// Needs ApriDisegnoKyklo first, since perso is null until then.
void RingTest::PerdiHost() { *perso = true; }

void RingTest::Etichetta(const QString& nomeProgetto, const QString& etichetta) {
    // 1001 marks an application name and 1000 a string, so both lists must keep the same order and
    // length.
    TipiXDataRamo = {1001, 1000};
    ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + nomeProgetto, etichetta};
}

std::vector<cad::AcadEntity> RingTest::Entita() const { return doc.ModelSpace().Items(); }

QString RingTest::TagDi(const cad::AcadEntity& e, const QString& nomeProgetto) {
    std::vector<int> t;
    std::vector<cad::Variant> v;
    e.GetXData(QStringLiteral("KykloCAD - ") + nomeProgetto, t, v);
    return v.size() >= 2 ? v[1].ToString() : QString();
}
