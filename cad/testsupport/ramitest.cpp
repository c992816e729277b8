/*
 * Draws single legs or whole roundabouts by calling the program's drawing steps directly, without
 * walking through the wizard. The steps read their input from global variables and a few form
 * fields, so the order is Anello for the ring, Dati for a leg's sizes, then Asse or AsseRadiale
 * for its axis, and then Disegna. RotatoriaIntera does this for a list of angles. The remaining
 * methods sort the drawn entities by tag and layer, or hand the saved drawing to a Python script.
 */
#include "ramitest.h"

#include "cad/legs/KykloCAD_AsseRamo.h"
#include "cad/legs/KykloCAD_Rami.h"
#include "cad/ring/KykloCAD_Anello.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "common/regional.h"
#include "common/vbnum.h"

#include <QFile>

#include <cmath>

using namespace kyklocad;

// Has just the controls the tests need, under the names of the real leg form, because code looks
// some of them up by name. The form, as parent, owns them.
FormRamiProva::FormRamiProva() : forms::Form(QStringLiteral("ufKykRami")) {
    tbRaggioIngresso = new forms::TextBox(this, QStringLiteral("tbRaggioIngresso"));
    tbRaggioUscita = new forms::TextBox(this, QStringLiteral("tbRaggioUscita"));
    // Found by name, as on the wizard's leg form.
    new forms::TextBox(this, QStringLiteral("tbRaggioSmussoIsola"));
    frmOpzioni = new forms::Frame(this, QStringLiteral("frmOpzioni"));
    CheckBoxFVAL =
        new forms::CheckBox(frmOpzioni, QStringLiteral("CheckBoxFVAL"), QStringLiteral("Considera fascia valicabile "));
}

void RamiTest::SetUp() {
    RingTest::SetUp();
    // Set explicitly so that numbers written to and read from the fields do not depend on the
    // machine's regional settings.
    SetProgramSeparators({QChar(u','), QChar(u'.')});
    ApriDisegnoKyklo();
    // Bound, so that bringing the CAD to the front goes through the automation.
    AppCAD = ApplicazioneDaAutomazione(app);
    form = std::make_unique<FormRamiProva>();
    risposte = std::make_unique<ScopedMsgBoxAnswerer>();
}

void RamiTest::TearDown() {
    // Released in the reverse order of SetUp, before the base takes the drawing down.
    risposte.reset();
    form.reset();
    RingTest::TearDown();
}

// The same sizes go to the wizard's fields and to the global variables, and the two must agree.
// Here d is the diameter, so 60 gives a radius of 30.
void RamiTest::Anello(double d, int rami, double cx, double cy, double w, double b) {
    ufKykGen& g = FormufKykGen.Get();
    g.tbNomeProg->SetText(kProgetto);
    g.tbNumRami->SetText(QString::number(rami));
    ufKykGEN1& a = FormufKykGEN1.Get();
    a.tbDi->SetText(vb::CStr(d));
    a.tbLargCorsiaAnello->SetText(vb::CStr(w));
    a.tbLargFasciaVal->SetText(vb::CStr(b));
    a.tbLargBanchina->SetText(QStringLiteral("1"));
    a.tbNumeroCorsie->SetText(QStringLiteral("2"));
    NumRami = int16_t(rami);
    CentroRotatoria = {cx, cy, 0};
    RaggioEsterno = d / 2;
    LargCorsiaAnello = w;
    LargFasciaVal = b;
    NumeroCorsie = 2;
    // The fixture keeps its own copy of centre and radius, from which AsseRadiale works out its
    // picks; Anello must therefore run before it.
    centro = {cx, cy, 0};
    raggio = d / 2;
    Etichetta(kProgetto, QStringLiteral("R"));
    DisegnaAnello();
    CreaXDataRotatoria(DatiInserimento());
}

// The radii go both to the per-leg arrays and to the form's text fields, so a test that changes
// one of them later has to keep both in step. Lanes are fixed at one in and one out.
void RamiTest::Dati(int n, const DatiRamo& x) {
    DescrRami.leg(n) = QStringLiteral("Via %1").arg(n);
    LargIngresso.leg(n) = x.e;
    LargAccesso.leg(n) = x.v;
    LungSvasatura.leg(n) = x.l;
    RaggioIngresso.leg(n) = x.r;
    LargUscita.leg(n) = x.eu;
    LargStradaUscita.leg(n) = x.w;
    RaggioUscita.leg(n) = x.ru;
    OffsetIsola.leg(n) = x.o;
    RaggioSmussoIsola.leg(n) = x.smusso;
    LargIsola.leg(n) = x.isola;
    CorsieIngresso.leg(n) = 1;
    CorsieUscita.leg(n) = 1;
    form->tbRaggioIngresso->SetText(vb::CStr(x.r));
    form->tbRaggioUscita->SetText(vb::CStr(x.ru));
    form->findChild<forms::TextBox*>(QStringLiteral("tbRaggioSmussoIsola"))->SetText(vb::CStr(x.smusso));
}

// Runs just the first three steps of a leg and leaves r filled for inspection. It stops at the
// first that returns false, so later steps never work on an unfinished r.
bool RamiTest::FinoAllUscita(int n, DisegnoRamo& r) {
    // The two lists run in parallel: in extended data 1001 marks the application name and 1000 a
    // text. These values are what DiRamo later recognises the leg by.
    TipiXDataRamo = {1001, 1000};
    ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo%1").arg(n)};
    r.n = n;
    r.form = form.get();
    r.d = CadDisegno::Attivo();
    return TelaioRamo(r) && IngressoRamo(r) && UscitaRamo(r);
}

// Draws the leg through DisegnaRamoIn. The caller supplies r and can look into it afterwards;
// failure is read from DisegnoFallito, as RotatoriaIntera does.
void RamiTest::Disegna(int n, DisegnoRamo& r) {
    TipiXDataRamo = {1001, 1000};
    ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo%1").arg(n)};
    AnteprimaInCorso = -1;
    form->frmOpzioni->SetVisible(true);
    DisegnaRamoIn(r, int16_t(n), *form);
}

void RamiTest::RotatoriaIntera(const std::vector<double>& angoli) {
    const int rami = int(angoli.size());
    // Starts from an empty drawing, so it can be called several times in one test with different
    // angles.
    for (const cad::AcadEntity& e : Entita()) e.Delete();
    AzzeraStato();
    // Bound again after the reset, so that the steps below do not depend on what it leaves in
    // these two.
    DocCAD = DocumentoSu(doc);
    AppCAD = ApplicazioneDaAutomazione(app);
    // Seven legs need more room: a diameter of 60 would leave about 27 units of circumference for
    // each, 100 leaves about 45.
    Anello(rami == 7 ? 100 : 60, rami);
    for (int n = 1; n <= rami; ++n) {
        Dati(n, {});
        ASSERT_TRUE(AsseRadiale(n, angoli[size_t(n - 1)]));
        // Cleared for each leg, so that at the end the record holds the messages of the last leg
        // alone.
        risposte->Clear();
        DisegnoRamo r;
        Disegna(n, r);
        ASSERT_EQ(DisegnoFallito, 0) << "leg " << n;
    }
}

void RamiTest::Risposte(const QString& script) { doc.Utility().QueueAnswers(script); }

bool RamiTest::Asse(int n, const cad::Point3& p1, const cad::Point3& p2) {
    // Seventeen significant digits bring a double back unchanged, so the point picked equals the
    // one computed and comparisons need no allowance for the text.
    Risposte(QStringLiteral("point %1,%2\npoint %3,%4")
                 .arg(p1.x, 0, 'g', 17)
                 .arg(p1.y, 0, 'g', 17)
                 .arg(p2.x, 0, 'g', 17)
                 .arg(p2.y, 0, 'g', 17));
    TipiXDataRamo = {1001, 1000};
    int16_t ramo = int16_t(n);
    return DefinisciAsseRamo(ramo);
}

// Picks from the ring outwards: with a radius of 30 the points lie 35 and 70 units from the
// centre, at the given angle.
bool RamiTest::AsseRadiale(int n, double gradi) {
    const double a = gradi * M_PI / 180;
    const cad::Point3 u(std::cos(a), std::sin(a), 0);
    return Asse(n, centro + u * (raggio + 5), centro + u * (raggio + 40));
}

// An empty tipo accepts every kind of entity. Layer names are compared without regard to case,
// types exactly.
std::vector<cad::AcadEntity> RamiTest::Su(int n, const QString& layer, const QString& tipo) const {
    std::vector<cad::AcadEntity> out;
    for (const auto& e : DiRamo(n))
        if (e.Layer().compare(layer, Qt::CaseInsensitive) == 0 && (tipo.isEmpty() || e.ObjectName() == tipo))
            out.push_back(e);
    return out;
}

std::vector<cad::AcadEntity> RamiTest::DiRamo(int n) const {
    std::vector<cad::AcadEntity> out;
    const QString t = QStringLiteral("Ramo%1").arg(n);
    for (const cad::AcadEntity& e : Entita()) {
        const QString tag = TagDi(e, kProgetto);
        // The axis has its own tag, as in Ramo1AsseRamo. Whole tags are compared, because a search
        // by prefix for leg 1 would also take a Ramo10.
        if (tag == t || tag == t + QStringLiteral("AsseRamo")) out.push_back(e);
    }
    return out;
}

// Entities without this project's tag; a test can use it to find drawn parts that DiRamo would
// miss.
std::vector<cad::AcadEntity> RamiTest::SenzaEtichetta() const {
    std::vector<cad::AcadEntity> out;
    for (const cad::AcadEntity& e : Entita())
        if (TagDi(e, kProgetto).isEmpty()) out.push_back(e);
    return out;
}

// Saves the active drawing in the test's folder and runs the script on it. An exit code other than
// 0 fails the test and prints the output, which is returned in either case for closer checks.
QString RamiTest::Audit(const QString& nome) {
    const QString file = dir.path() + QLatin1Char('/') + nome;
    server->SaveDocument(server->ActiveDatabase(), file);
    QFile script(QStringLiteral(LEGS_TEST_DATA "/rami_dxf.py"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    EXPECT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {file}, &out), 0) << out.toStdString();
    return out;
}
