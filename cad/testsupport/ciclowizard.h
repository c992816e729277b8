/*
 * Drives the insert and modify wizards as a user would, by filling fields, pressing buttons and
 * queueing picks, then reads the result back from the drawing. Disegna runs the whole insertion
 * through AlPassoRami; ApriModifica needs a roundabout already drawn, because it starts from the
 * handle that Record finds. Picks must be queued before the button that asks for them is pressed.
 * The lane counts can be read from three places, the drawing, the leg form and a project file, as
 * vectors in leg order that a test can compare. Launches of the traffic program are caught in
 * avvii and do not start a process.
 */
#pragma once
// A roundabout's whole life through the real wizard forms: the fixture of
// the wizard's tests, of its screenshot program and of the test from the
// drawing to the traffic program's report.

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/legs/beta/StrumentiBeta.h"
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/CollegamentoKyklo.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/modCONTROLLO.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/registry/vbsettings.h"
#include "platform/testsupport/formtestutil.h"
#include "wizardtest.h"

// Readable texts in the tests' messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace wizardciclo {

using namespace kyklocad;

const QString kNome = QStringLiteral("Piazza Grande");
// The application name under which the record is stored in extended data. It is built from kNome,
// which therefore has to be defined first.
const QString kApp = QStringLiteral("KykloCAD - ") + kNome;

// What the user types into each leg's fields (valid, and different per leg).
struct DatiRamo {
    const char *ingresso, *accesso, *svasatura, *raggioIngresso, *uscita, *stradaUscita, *raggioUscita, *offset,
        *smusso, *isola;
};
// Decimal commas, as typed in the form; Numero turns the same texts into numbers for comparison.
const DatiRamo kRami[4] = {
    {"4", "3", "20", "15", "4", "3", "15", "1", "1", "10"},
    {"4,5", "3,25", "22", "16", "4,25", "3,5", "17", "1,5", "0,5", "9"},
    {"5", "3,5", "24", "18", "4,5", "3,75", "19", "1", "1", "9"},
    {"4,25", "3", "21", "17", "5", "4", "16", "1,5", "1", "10"},
};
const double kAssi[4] = {20, 110, 200, 290};

// Val knows only the point as decimal sign: "4,5" must become "4.5" to give 4.5, since reading
// would otherwise stop at the comma and give 4.
inline double Numero(const char* t) { return vb::Val(QString::fromLatin1(t).replace(u',', u'.')); }

class Ciclo : public WizardTest {
protected:
    void SetUp() override {
        // The base comes first because the folder used below belongs to it.
        WizardTest::SetUp();
        SaveSetting("KykloCAD 2014", "StartUp", "AutoCAD Scelto", "KykloDraw 1 - Italiano");
        progetti = dir.Mkdir(QStringLiteral("progetti"));
        // A traffic program of this test only, never one that runs beside it.
        primaImmagine =
            ImpostaImmagineKyklo(QStringLiteral("Kyklo 2014 ciclo %1").arg(QCoreApplication::applicationPid()));
        // Replaces the launcher with one that notes program and arguments and reports success. The
        // earlier launcher is kept for TearDown.
        primoAvvio = ImpostaAvvioKyklo([this](const QString& p, const QStringList& a) {
            avvii.push_back({p, a});
            return true;
        });
    }
    void TearDown() override {
        // The launcher set in SetUp holds a pointer to this fixture, so it has to be replaced
        // before the fixture is destroyed.
        ImpostaAvvioKyklo(primoAvvio);
        ImpostaImmagineKyklo(primaImmagine);
        // These callbacks live outside the fixture; emptied here, they cannot carry over into the
        // next test.
        CollegamentoFaseRami(false) = {};
        CollegamentoFaseRami(true) = {};
        AnteprimaTotaleModifica = {};
        WizardTest::TearDown();
    }
    void Risposte(const QString& s) { doc.Utility().QueueAnswers(s); }
    cad::AcadLayer Layer(const char* nome) { return doc.Layers().Add(QString::fromLatin1(nome)); }
    // Presses, then lets the pending events run, so the next step sees the forms as the press
    // leaves them.
    void Premi(forms::CommandButton* b) {
        b->Press();
        formtest::Pump();
    }
    // The prompts of the message boxes shown so far, used in failure messages to tell why a form
    // did not go on.
    QStringList Testi() const {
        QStringList t;
        for (const MsgBoxRequest& r : box.Shown()) t << r.prompt;
        return t;
    }
    // The record of the drawn roundabout on its ring circle (not a backup).
    std::vector<QVariant> Record(QString* handle = nullptr) {
        std::vector<QVariant> trovato;
        int quanti = 0;
        for (const cad::AcadEntity& e : Entita()) {
            // A backup also leaves a circle, on KYKLO_CAD_BAK; without the layer test it would be
            // counted as a second record.
            if (e.ObjectName() != u"AcDbCircle" || e.Layer() == u"KYKLO_CAD_BAK") continue;
            std::vector<int16_t> t;
            std::vector<QVariant> v;
            LeggiXData(e, kApp, t, v);
            // Circles with less data under this application name, or none, are not the record.
            if (v.size() < 70) continue;
            ++quanti;
            trovato = v;
            if (handle) *handle = e.Handle();
        }
        // An EXPECT, so the test goes on. With no record the result is empty and the handle is
        // left untouched; with several, both come from the last one found.
        EXPECT_EQ(quanti, 1) << "record circles in the drawing";
        return trovato;
    }
    QString Backup() {
        QString h;
        // Gives the last backup circle met, or an empty string when there is none.
        for (const cad::AcadEntity& e : Entita())
            if (e.ObjectName() == u"AcDbCircle" && e.Layer() == u"KYKLO_CAD_BAK") h = e.Handle();
        return h;
    }
    int Backups(const char* tipo) {
        int n = 0;
        for (const cad::AcadEntity& e : Entita())
            if (e.Layer() == u"KYKLO_CAD_BAK" && e.ObjectName() == QLatin1String(tipo)) ++n;
        return n;
    }
    // The lines between the entry lanes leg n has in the drawing: each is a
    // lane arc and its transition arc on KYKLO_CAD_CORSIE (its exit has one lane).
    int LineeCorsieDelRamo(int n) {
        int k = 0;
        for (const cad::AcadEntity& e : Entita())
            if (TagDi(e, kNome) == QStringLiteral("Ramo%1").arg(n) &&
                e.Layer().compare(u"KYKLO_CAD_CORSIE", Qt::CaseInsensitive) == 0)
                ++k;
        // Two arcs make one line: a leg with three entry lanes has two lines, so four arcs, and
        // gives 2.
        return k / 2;
    }
    std::vector<int> CorsieDisegnate() {
        std::vector<int> c;
        // Lanes are one more than the lines between them, so a leg without lines counts as one
        // lane.
        for (int n = 1; n <= 4; ++n) c.push_back(LineeCorsieDelRamo(n) + 1);
        return c;
    }
    // The entry lanes the leg form shows for each leg, leaving it on leg 1.
    std::vector<int> CorsieNelForm(ufKykRami& m) {
        std::vector<int> c;
        for (int n = 1; n <= 4; ++n) {
            // The form must be on leg 1 at the start. The fourth press is what brings it back
            // there.
            EXPECT_EQ(m.lbRamoNum->Caption(), QString::number(n));
            c.push_back(m.tbCorsieIngresso->Text().toInt());
            Premi(m.cbSucc);
        }
        return c;
    }
    static std::vector<int> CorsieDelFile(const QString& file) {
        clsRotonda p;
        EXPECT_TRUE(p.Carica(file)) << file;
        std::vector<int> c;
        for (int n = 1; n <= 4; ++n) c.push_back(p.Ramo(QStringLiteral("Ramo%1").arg(n)).CorsieIngresso());
        return c;
    }
    int ArchiDelRamo(int n) {
        int k = 0;
        for (const cad::AcadEntity& e : Entita())
            if (TagDi(e, kNome) == QStringLiteral("Ramo%1").arg(n) && e.ObjectName() == u"AcDbArc") ++k;
        return k;
    }
    // The axis of the current leg picked from outside towards the centre.
    void PrendiAsse(ufKykRami& f, double gradi) {
        // Both points lie on a ray from the centre 100,50, at 90 and then 60 units, outside the
        // ring of radius 50. For 110 degrees they are about 69.2,134.6 and 79.5,106.4.
        const double a = gradi * M_PI / 180;
        Risposte(QStringLiteral("point %1,%2\npoint %3,%4\n")
                     .arg(100 + 90 * std::cos(a))
                     .arg(50 + 90 * std::sin(a))
                     .arg(100 + 60 * std::cos(a))
                     .arg(50 + 60 * std::sin(a)));
        // The press comes after queueing, because the form asks for the two points while the press
        // is handled.
        Premi(f.cbAsseRamo);
    }
    // The insert wizard, from step 1 to the leg step with every leg's data
    // and axis entered; each leg's entry lanes set with the spin when given.
    void AlPassoRami(const std::vector<int>& corsie = {}) {
        ufKykGen& g = FormufKykGen.Get();
        g.Show();
        g.tbNomeProg->SetText(kNome);
        g.tbLocalità->SetText(QStringLiteral("Borgo Alto"));
        g.tbComune->SetText(QStringLiteral("Cremona"));
        g.tbNumRami->SetText(QStringLiteral("4"));
        // Letters follow from M, so legs 1 to 4 become Via N, Via O, Via P and Via Q.
        for (int i = 1; i <= 4; ++i) g.tbDescrRamo(i)->SetText(QStringLiteral("Via %1").arg(QChar(u'M' + i)));
        Premi(g.cbAvanti);
        ufKykGEN1& r = FormufKykGEN1.Get();
        ASSERT_TRUE(r.isVisible());
        r.tbDi->SetText(QStringLiteral("100"));
        r.tbLargCorsiaAnello->SetText(QStringLiteral("7,5"));
        r.tbLargFasciaVal->SetText(QStringLiteral("1,5"));
        r.tbLargBanchina->SetText(QStringLiteral("0,5"));
        Risposte(QStringLiteral("point 100,50\n"));
        Premi(r.cbPuntoCentrale);
        Premi(r.cbAvanti);
        ufKykRami& f = FormufKykRami.Get();
        ASSERT_TRUE(f.isVisible());
        for (int i = 1; i <= 4; ++i) {
            const DatiRamo& d = kRami[i - 1];
            f.tbLargIngresso->SetText(QString::fromLatin1(d.ingresso));
            f.tbLargAccesso->SetText(QString::fromLatin1(d.accesso));
            f.tbLungSvasatura->SetText(QString::fromLatin1(d.svasatura));
            f.tbRaggioIngresso->SetText(QString::fromLatin1(d.raggioIngresso));
            f.tbLargUscita->SetText(QString::fromLatin1(d.uscita));
            f.tbLargStradaUscita->SetText(QString::fromLatin1(d.stradaUscita));
            f.tbRaggioUscita->SetText(QString::fromLatin1(d.raggioUscita));
            f.tbOffsetIsola->SetText(QString::fromLatin1(d.offset));
            f.tbRaggioSmussoIsola->SetText(QString::fromLatin1(d.smusso));
            f.tbLargIsola->SetText(QString::fromLatin1(d.isola));
            // A leg beyond the end of the list gets one lane, so {2} means two lanes on leg 1 and
            // one on the others.
            const int ingresso = std::size_t(i) <= corsie.size() ? corsie[std::size_t(i - 1)] : 1;
            // The count starts from 1, so three lanes take two clicks.
            for (int k = 1; k < ingresso; ++k) f.SelCorsie->ClickUp();
            PrendiAsse(f, kAssi[i - 1]);
            // No press after leg 4: the form stays there, ready for the button that leaves the
            // step.
            if (i < 4) Premi(f.cbSucc);
        }
        ASSERT_TRUE(f.cbAvanti->isEnabled()) << Testi().join(" | ").toStdString();
    }
    // ... and on to "Fine".
    void Disegna(const std::vector<int>& corsie = {}) {
        // An ASSERT that fails inside AlPassoRami only leaves that function; this wrapper stops
        // Disegna too, before it presses a button on a form that may not be ready.
        ASSERT_NO_FATAL_FAILURE(AlPassoRami(corsie));
        Premi(FormufKykRami.Get().cbAvanti);
        // Finishing must unload the forms. One still loaded means the wizard refused, and the
        // prompts say why.
        ASSERT_FALSE(FormufKykRami.IsLoaded()) << Testi().join(" | ").toStdString();
        ASSERT_FALSE(FormufKykGen.IsLoaded());
    }
    // The modify command on the drawn roundabout, up to its leg step.
    ufKykRami& ApriModifica() {
        QString h;
        Record(&h);
        // The pick names the circle by handle and gives a point on it: 150,50 is 50 units right of
        // the centre, the ring's radius.
        Risposte(QStringLiteral("entity ") + h + QStringLiteral(" 150,50\n"));
        ComandoModifica();
        ufKykGen& g = FormufKykGen_MODIFICA.Get();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a reference.
        EXPECT_TRUE(g.isVisible()) << Testi().join(" | ").toStdString();
        Premi(g.cbAvanti);
        ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
        EXPECT_TRUE(r.isVisible());
        Premi(r.cbAvanti);
        ufKykRami& m = FormufKykRami_MODIFICA.Get();
        EXPECT_TRUE(m.isVisible()) << Testi().join(" | ").toStdString();
        return m;
    }
    QString progetti;
    AvvioProgramma primoAvvio;
    QString primaImmagine;
    struct Avvio {
        QString programma;
        QStringList argomenti;
    };
    std::vector<Avvio> avvii;
    ScopedMsgBoxAnswerer box;
};

} // namespace wizardciclo
