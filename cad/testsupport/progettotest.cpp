/*
 * Gives each test installed default projects and a cleared project, and on request a drawing host
 * in the same process. ApriDisegno chains server, application and document, then wraps the
 * document as DocCAD so that program code reaches it through the CadDocument interface. TearDown
 * undoes this from the wrapper back to the server.
 */
#include "progettotest.h"

#include "cad/session/KykloCAD_Progetto.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cadhost/automation/loopback.h"

#include <QDir>
#include <QFile>

using namespace kyklocad;

namespace {

// Forwards the program's document calls to the automation document. Variables are read as text and
// written as whole numbers.
class Documento : public CadDocument {
public:
    explicit Documento(cad::AcadDocument d) : d_(std::move(d)) {}
    QString Name() const override { return d_.Name(); }
    QVariant GetVariable(const QString& name) override { return d_.GetVariable(name).ToString(); }
    void SetVariable(const QString& name, const QVariant& v) override { d_.SetVariable(name, v.toInt()); }
    void SendCommand(const QString& t) override { d_.SendCommand(t); }
    void Prompt(const QString& t) override { d_.Utility().Prompt(t); }
    CadRef InsertBlock(const QString& file, double scale, double rotation) override {
        auto r = d_.ModelSpace().InsertBlock({0, 0, 0}, file, scale, scale, scale, rotation);
        return std::make_shared<Rif>(r);
    }
    void Delete(const CadRef& o) override {
        // Only a reference made by InsertBlock here carries an entity; any other kind, or null, is
        // passed over without an error.
        if (auto* r = dynamic_cast<Rif*>(o.get())) r->e.Delete();
    }
    void Regen(int which) override { d_.Regen(which); }
    QString ActiveLayer() override { return d_.ActiveLayer().Name(); }
    cad::AcadDocument Automazione() override { return d_; }

private:
    struct Rif : CadObject {
        explicit Rif(cad::AcadEntity x) : e(std::move(x)) {}
        QString Handle() const override { return e.Handle(); }
        cad::AcadEntity e;
    };
    cad::AcadDocument d_;
};

} // namespace

std::shared_ptr<CadDocument> DocumentoSu(const cad::AcadDocument& d) { return std::make_shared<Documento>(d); }

void ProgettoTest::SetUp() {
    SessionTest::SetUp();
    const QString support = dir.Mkdir(QStringLiteral("KYKLOCAD 2014/support"));
    for (int n = 3; n <= 7; ++n) {
        const QString f = QStringLiteral("default%1.kyk").arg(n);
        // QFile::copy does not overwrite, so it fails if the target exists as well as if the
        // source is missing. The failing number is printed.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLO_DEFAULT_PROJECTS "/") + f, support + u'/' + f)) << n;
    }
    RotondaCAD().Azzera();
}

void ProgettoTest::TearDown() {
    // Peek gives a form without creating it, and null entries are skipped, so a test need not have
    // opened any.
    for (forms::Form* f : std::initializer_list<forms::Form*>{
             FormufKykGen.Peek(), FormufKykGEN1.Peek(), FormufKykGen_MODIFICA.Peek(), FormufKykGEN1_MODIFICA.Peek()})
        if (f) {
            f->Unload();
            delete f;
        }
    // The order matters: the wrapper, document and application all lead to the server, so it goes
    // last.
    DocCAD.reset();
    doc = {};
    app = {};
    server.reset();
    SessionTest::TearDown();
}

void ProgettoTest::ApriDisegno() {
    // The server has to exist first, since the application object is built over it.
    server = std::make_unique<cadserver::AutomationServer>();
    app = cadserver::LoopbackApplication(*server);
    doc = app.ActiveDocument();
    DocCAD = DocumentoSu(doc);
}
