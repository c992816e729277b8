// From the drawing to the report: a four-leg roundabout drawn through the
// CAD program's wizard on the drawing host, handed over to the traffic
// program, computed there and written as the complete report, whose geometry
// and results tables must agree with the drawing's record and the engine's
// records.

#include "wizardtest.h"

#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/CollegamentoKyklo.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/registry/vbsettings.h"
#include "platform/testsupport/formtestutil.h"
#include "traffic/analysis/PaginaRisultati.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/report/RegistraFinestreRelazione.h"
#include "traffic/report/frmOPZrelazione.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace kyklocad;

namespace {

const QString kNome = QStringLiteral("Piazza Grande");
const QString kApp = QStringLiteral("KykloCAD - ") + kNome;

// What the user types into each leg's fields.
struct DatiRamo {
    const char *ingresso, *accesso, *svasatura, *raggioIngresso, *uscita, *stradaUscita, *raggioUscita, *offset,
        *smusso, *isola;
};
const DatiRamo kRami[4] = {
    {"4", "3", "20", "15", "4", "3", "15", "1", "1", "10"},
    {"4,5", "3,25", "22", "16", "4,25", "3,5", "17", "1,5", "0,5", "9"},
    {"5", "3,5", "24", "18", "4,5", "3,75", "19", "1", "1", "9"},
    {"4,25", "3", "21", "17", "5", "4", "16", "1,5", "1", "10"},
};
const double kAssi[4] = {20, 110, 200, 290};

class DalDisegno : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        SaveSetting("KykloCAD 2014", "StartUp", "AutoCAD Scelto", "KykloDraw 1 - Italiano");
        progetti = dir.Mkdir(QStringLiteral("progetti"));
        primaImmagine =
            ImpostaImmagineKyklo(QStringLiteral("Kyklo 2014 e2e %1").arg(QCoreApplication::applicationPid()));
        primoAvvio = ImpostaAvvioKyklo([this](const QString&, const QStringList& a) {
            argomenti = a;
            return true;
        });
        office::SetDesktopOpener([](const QString&) { return true; });
    }
    void TearDown() override {
        ImpostaAvvioKyklo(primoAvvio);
        ImpostaImmagineKyklo(primaImmagine);
        CollegamentoFaseRami(false) = {};
        CollegamentoFaseRami(true) = {};
        office::SetDesktopOpener({});
        if (MDI_Form* mdi = pubMDI()) mdi->TerminaSenzaDomande();
        formtest::Pump();
        RilasciaIstanza();
        RilasciaRotonda();
        pubProgettoAperto = false;
        pubFormCorrente = nullptr;
        ImpostaTerminaProgramma({});
        WizardTest::TearDown();
    }
    void Risposte(const QString& s) { doc.Utility().QueueAnswers(s); }
    void Premi(forms::CommandButton* b) {
        b->Press();
        formtest::Pump();
    }
    QStringList Testi() const {
        QStringList t;
        for (const MsgBoxRequest& r : box.Shown()) t << r.prompt;
        return t;
    }
    std::vector<QVariant> Record() {
        for (const cad::AcadEntity& e : Entita()) {
            if (e.ObjectName() != u"AcDbCircle" || e.Layer() == u"KYKLO_CAD_BAK") continue;
            std::vector<int16_t> t;
            std::vector<QVariant> v;
            LeggiXData(e, kApp, t, v);
            if (v.size() >= 70) return v;
        }
        return {};
    }
    void PrendiAsse(ufKykRami& f, double gradi) {
        const double a = gradi * M_PI / 180;
        Risposte(QStringLiteral("point %1,%2\npoint %3,%4\n")
                     .arg(100 + 90 * std::cos(a))
                     .arg(50 + 90 * std::sin(a))
                     .arg(100 + 60 * std::cos(a))
                     .arg(50 + 60 * std::sin(a)));
        Premi(f.cbAsseRamo);
    }
    // The insert wizard from its first step to the leg step, every leg
    // entered and its axis picked.
    void AlPassoRami() {
        ufKykGen& g = FormufKykGen.Get();
        g.Show();
        g.tbNomeProg->SetText(kNome);
        g.tbLocalità->SetText(QStringLiteral("Borgo Alto"));
        g.tbComune->SetText(QStringLiteral("Cremona"));
        g.tbNumRami->SetText(QStringLiteral("4"));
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
            PrendiAsse(f, kAssi[i - 1]);
            if (i < 4) Premi(f.cbSucc);
        }
        ASSERT_TRUE(f.cbAvanti->isEnabled()) << Testi().join(" | ").toStdString();
    }
    // The traffic program on the handed-over project, in this process.
    void AvviaKyklo() {
        const QString programma = dir.Mkdir(QStringLiteral("KYKLO 2014"));
        QFile ini(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        dir.Write(QStringLiteral("KYKLO 2014/Kyklo.ini"), ini.readAll());
        dir.Write(QStringLiteral("KYKLO 2014/Kyklo 2014"), "");
        QDir().mkpath(programma + QStringLiteral("/Modelli"));
        for (const char* m : {"RelazioneMasterIN", "RelazioneMasterIN-OUT", "RelazioneMasterTOT", "RelazioneMasterOUT"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CARTELLA_MODELLI "/%1.dotx").arg(QLatin1String(m)),
                                    programma + QStringLiteral("/Modelli/%1.dotx").arg(QLatin1String(m))));
        SetProgramFolderForTests(programma);
        SetProgramSeparators(NumberSeparators{',', '.'});
        AzzeraRegistroFinestre();
        RegistraFinestreShell();
        RegistraFinestreTraffico();
        RegistraFinestreDati();
        RegistraFinestreAnalisi();
        RegistraFinestreRisultati();
        RegistraFinestreRelazione();
        ImpostaTerminaProgramma([] {});
        ImpostaFinestreAvvio({});
        ASSERT_TRUE(Main(argomenti)) << Testi().join(" | ").toStdString();
        formtest::Pump();
    }
    QString progetti;
    AvvioProgramma primoAvvio;
    QString primaImmagine;
    QStringList argomenti;
    ScopedMsgBoxAnswerer box;
};

QJsonArray Tabella(const QJsonArray& corpo, const QString& titolo) {
    bool dopo = false;
    for (const auto& v : corpo) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("p")).toString() == titolo) dopo = true;
        if (dopo && o.contains(QStringLiteral("t"))) return o.value(QStringLiteral("t")).toArray();
    }
    return {};
}

QString Testo(const QJsonArray& t, int r, int c) { return t.at(r).toArray().at(c).toArray().at(0).toString(); }

TEST_F(DalDisegno, TheDrawnRoundaboutIsComputedAndReported) {
    // 1. Drawn in the CAD program and handed over with "KYKLO".
    ASSERT_NO_FATAL_FAILURE(AlPassoRami());
    Premi(FormufKykRami.Get().cbAvanti);
    ASSERT_FALSE(FormufKykRami.IsLoaded()) << Testi().join(" | ").toStdString();
    const std::vector<QVariant> record = Record();
    ASSERT_GE(record.size(), 70u);
    const QString percorso = progetti + QStringLiteral("/Piazza Grande.kyk");
    // The modify command on the drawn roundabout, to its leg step.
    QString h;
    for (const cad::AcadEntity& e : Entita())
        if (e.ObjectName() == u"AcDbCircle" && e.Layer() != u"KYKLO_CAD_BAK") {
            std::vector<int16_t> t;
            std::vector<QVariant> v;
            LeggiXData(e, kApp, t, v);
            if (v.size() >= 70) h = e.Handle();
        }
    Risposte(QStringLiteral("entity ") + h + QStringLiteral(" 150,50\n"));
    ComandoModifica();
    Premi(FormufKykGen_MODIFICA.Get().cbAvanti);
    Premi(FormufKykGEN1_MODIFICA.Get().cbAvanti);
    ufKykRami& m = FormufKykRami_MODIFICA.Get();
    ASSERT_TRUE(m.isVisible()) << Testi().join(" | ").toStdString();
    box.Clear();
    box.Push(vbYes); // save now
    box.PushFile({true, percorso, QStringLiteral("Piazza Grande.kyk")});
    box.Push(vbOK); // saved
    box.Push(vbYes); // the drawn roundabout goes with the hand-over
    Premi(m.cmdLinkKYKLO);
    ASSERT_EQ(argomenti, QStringList{percorso}) << Testi().join(" | ").toStdString();

    // 2. The traffic program opens it; the user gives each entry its traffic
    // per time segment and computes the simulation.
    box.Clear();
    ASSERT_NO_FATAL_FAILURE(AvviaKyklo());
    clsRotonda& r = ObjRotonda();
    ASSERT_EQ(r.NumeroRami(), 4);
    EXPECT_EQ(r.NomeProgetto(), kNome);
    r.MinutiInizio(450);
    r.MinutiFine(510);
    r.MinutiSegmento(15);
    r.ModoTraffico(2);
    for (int i = 1; i <= 4; ++i) {
        clsDatiTraffico& dt = r.Ramo(i).DatiTraffico();
        dt.NumeroSegmenti(4);
        r.Ramo(i).ComposizioneTraffico().NumeroSegmenti(4);
        float totale = 0;
        for (int s = 0; s < 4; ++s) {
            dt.ImpostaFlussoSegmento(8.0f + 2.0f * float(i) + float(s), s, 0);
            totale += 8.0f + 2.0f * float(i) + float(s);
        }
        dt.FlussoTotale(totale * 15.0f);
        dt.FlussoMedio(totale / 4.0f);
        dt.FlussoOrario(totale / 4.0f * 60.0f);
        for (int d = 0; d < 4; ++d) r.MatriceSvolteImposta(d == i - 1 ? 0.0f : 100.0f, i - 1, d);
    }
    ASSERT_FALSE(r.RisultatiValidi());
    ASSERT_TRUE(MostraPagina(QStringLiteral("frmCapacitaCodeRitardi")));
    formtest::Pump();
    auto* risultati = qobject_cast<PaginaRisultati*>(pubFormCorrente.data());
    ASSERT_NE(risultati, nullptr);
    risultati->ctlToolbar_ButtonClick(risultati->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    formtest::Pump();
    ASSERT_TRUE(r.RisultatiValidi()) << Testi().join(" | ").toStdString();

    // 3. The complete report from the options form.
    risultati->ctlToolbar_ButtonClick(risultati->ctlToolbar->Buttons(QStringLiteral("keyRelazione")));
    formtest::Pump();
    auto* opzioni = qobject_cast<frmOPZrelazione*>(pubFormCorrente.data());
    ASSERT_NE(opzioni, nullptr);
    const QString relazione = dir.path() + QStringLiteral("/Relazione Piazza Grande.docx");
    box.Clear();
    box.PushFile({true, relazione, QStringLiteral("Relazione Piazza Grande.docx")});
    box.Push(vbNo);
    Premi(opzioni->cmd4);
    ASSERT_TRUE(QFile::exists(relazione)) << Testi().join(" | ").toStdString();
    EXPECT_EQ(Testi(), QStringList{"Aprire il file ora?"});

    QFile script(QStringLiteral(ORACOLO_DOCX));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    ASSERT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {relazione}, &out), 0) << out.toStdString();
    const QJsonArray corpo = QJsonDocument::fromJson(out.toUtf8()).object().value(QStringLiteral("body")).toArray();

    // The geometry the wizard drew, leg by leg.
    const QJsonArray geo = Tabella(corpo, QStringLiteral("Geometria degli ingressi"));
    ASSERT_EQ(geo.size(), 5);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::size_t b = std::size_t(BaseRamo(i));
        const DatiRamo& d = kRami[i - 1];
        auto numero = [](const char* t) { return vb::Val(QString::fromLatin1(t).replace(u',', u'.')); };
        EXPECT_EQ(Testo(geo, i, 0), QStringLiteral("Ingresso %1").arg(QChar('A' + i - 1)));
        EXPECT_EQ(Testo(geo, i, 1), vb::Format(numero(d.accesso), "0.00"));
        EXPECT_EQ(Testo(geo, i, 2), vb::Format(numero(d.ingresso), "0.00"));
        EXPECT_EQ(Testo(geo, i, 3), vb::Format(numero(d.svasatura), "0.00"));
        EXPECT_EQ(Testo(geo, i, 4), vb::Format(float(NumeroVoce(record[b + vrAngoloConflitto])), "0.00"));
        EXPECT_EQ(Testo(geo, i, 5), vb::Format(float(NumeroVoce(record[b + vrRaggioIngresso])), "0.00"));
        EXPECT_EQ(Testo(geo, i, 6), "100,00");
    }
    const QJsonArray topo = Tabella(corpo, QStringLiteral("Toponomastica degli ingressi"));
    ASSERT_EQ(topo.size(), 6);
    EXPECT_EQ(Testo(topo, 1, 1), QString::fromUtf8("Località Borgo Alto"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Testo(topo, i + 1, 1), QStringLiteral("Via %1").arg(QChar(u'M' + i)));

    // The results as the engine left them and the results view shows them.
    const GrigliaSimulazione vista = CostruisciGrigliaSimulazione(r, true);
    const QJsonArray ccr = Tabella(corpo, QString::fromUtf8("Capacità, code, ritardi e livello di servizio"));
    ASSERT_EQ(ccr.size(), int(vista.celle.size()));
    for (int k = 1; k < ccr.size(); ++k)
        for (int c = 1; c < 7; ++c) EXPECT_EQ(Testo(ccr, k, c), vista.celle[size_t(k)][size_t(c)]) << k << "," << c;
    const RisultatoSegmento rec = r.Ramo(2).DatiTraffico().Risultato(3);
    EXPECT_EQ(Testo(ccr, 1 + 2 * 5 + 2, 2), vb::Format(rec.Capacita, "#0.00"));
    const QJsonArray cu = Tabella(corpo, QString::fromUtf8("Capacità ultima"));
    ASSERT_EQ(cu.size(), 8);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Testo(cu, i, 1), vb::Format(r.Ramo(i).CapacitaUltima(), "0.000"));
}

} // namespace
