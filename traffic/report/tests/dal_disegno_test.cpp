// From the drawing to the report: a four-leg roundabout drawn through the
// CAD program's wizard on the drawing host, handed over to the traffic
// program, computed there and written as the complete report, whose geometry
// and results tables must agree with the drawing's record and the engine's
// records.

#include "ciclowizard.h"

#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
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

using namespace kyklocad;
using namespace wizardciclo;

namespace {

// The wizard's whole-life fixture, with the traffic program in this process.
class DalDisegno : public Ciclo {
protected:
    // The opener is replaced by one that only reports success, so no document is launched on the
    // desktop during the test.
    void SetUp() override {
        Ciclo::SetUp();
        office::SetDesktopOpener([](const QString&) { return true; });
    }
    // The main window is ended without questions and the events are pumped before the instance and
    // the project are released; the base fixture goes last because the rest was set up on top of
    // it.
    void TearDown() override {
        office::SetDesktopOpener({});
        if (MDI_Form* mdi = pubMDI()) mdi->TerminaSenzaDomande();
        formtest::Pump();
        RilasciaIstanza();
        RilasciaRotonda();
        pubProgettoAperto = false;
        pubFormCorrente = nullptr;
        ImpostaTerminaProgramma({});
        Ciclo::TearDown();
    }
    // What the CAD program handed to the traffic program it started.
    QStringList Argomenti() const { return avvii.empty() ? QStringList() : avvii.back().argomenti; }
    // The traffic program on the handed-over project, in this process.
    void AvviaKyklo() {
        // Lays out a program folder inside the test's own directory, so the report builder finds
        // its templates under "Modelli" without an installed program.
        const QString programma = dir.Mkdir(QStringLiteral("KYKLO 2014"));
        QFile ini(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        dir.Write(QStringLiteral("KYKLO 2014/Kyklo.ini"), ini.readAll());
        dir.Write(QStringLiteral("KYKLO 2014/Kyklo 2014"), "");
        QDir().mkpath(programma + QStringLiteral("/Modelli"));
        for (const char* m : {"RelazioneMasterIN", "RelazioneMasterIN-OUT", "RelazioneMasterTOT", "RelazioneMasterOUT"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CARTELLA_MODELLI "/%1.dotx").arg(QLatin1String(m)),
                                    programma + QStringLiteral("/Modelli/%1.dotx").arg(QLatin1String(m))));
        // The folder and the separators must be set before Main runs. The decimal comma set here
        // is why a cell further down is expected to read "100,00".
        SetProgramFolderForTests(programma);
        SetProgramSeparators(NumberSeparators{',', '.'});
        // The window registry is emptied before the seven registrations, so what an earlier test
        // registered does not mix with them.
        AzzeraRegistroFinestre();
        RegistraFinestreShell();
        RegistraFinestreTraffico();
        RegistraFinestreDati();
        RegistraFinestreAnalisi();
        RegistraFinestreRisultati();
        RegistraFinestreRelazione();
        // A request to end the program does nothing here, otherwise it could take the test process
        // down with it.
        ImpostaTerminaProgramma([] {});
        ImpostaFinestreAvvio({});
        // Started with the very arguments the CAD side recorded, so the hand-over itself is under
        // test and not a path made up here.
        ASSERT_TRUE(Main(Argomenti())) << Testi().join(" | ").toStdString();
        formtest::Pump();
    }
};

// Returns the first table found after the paragraph whose text equals titolo exactly. Body items
// carry "p" for a paragraph or "t" for a table. A title that is missing, or has no table after it,
// gives an empty array, which the size checks in the test then catch.
QJsonArray Tabella(const QJsonArray& corpo, const QString& titolo) {
    bool dopo = false;
    for (const auto& v : corpo) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("p")).toString() == titolo) dopo = true;
        if (dopo && o.contains(QStringLiteral("t"))) return o.value(QStringLiteral("t")).toArray();
    }
    return {};
}

// Reads only the first entry of a cell. A row or column out of range gives an empty string and no
// crash, because Qt returns an undefined value there.
QString Testo(const QJsonArray& t, int r, int c) { return t.at(r).toArray().at(c).toArray().at(0).toString(); }

// Runs in one pass through drawing, hand-over, calculation and report. Each stage uses what the
// one before left behind, hence the ASSERT checks between them: going on after a failed stage
// would only produce misleading errors.
TEST_F(DalDisegno, TheDrawnRoundaboutIsComputedAndReported) {
    // 1. Drawn in the CAD program and handed over with "KYKLO".
    ASSERT_NO_FATAL_FAILURE(Disegna());
    const std::vector<QVariant> record = Record();
    // Guards the direct indexing of the record by leg base and offset in the geometry checks.
    ASSERT_GE(record.size(), 70u);
    const QString percorso = progetti + QStringLiteral("/Piazza Grande.kyk");
    // The modify command on the drawn roundabout, to its leg step.
    ufKykRami& m = ApriModifica();
    ASSERT_TRUE(m.isVisible()) << Testi().join(" | ").toStdString();
    // Answers are queued ahead in the order the boxes will appear, so a box added to or dropped
    // from the hand-over shifts all that follow.
    box.Clear();
    box.Push(vbYes); // save now
    box.PushFile({true, percorso, QStringLiteral("Piazza Grande.kyk")});
    box.Push(vbOK); // saved
    box.Push(vbYes); // the drawn roundabout goes with the hand-over
    Premi(m.cmdLinkKYKLO);
    ASSERT_EQ(Argomenti(), QStringList{percorso}) << Testi().join(" | ").toStdString();

    // 2. The traffic program opens it; the user gives each entry its traffic
    // per time segment and computes the simulation.
    box.Clear();
    ASSERT_NO_FATAL_FAILURE(AvviaKyklo());
    clsRotonda& r = ObjRotonda();
    ASSERT_EQ(r.NumeroRami(), 4);
    EXPECT_EQ(r.NomeProgetto(), kNome);
    // From 450 to 510 in steps of 15 gives 60 / 15 = 4 segments, the count set on each leg below.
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
            // Leg 1 gets 10, 11, 12 and 13, in sum 46. That makes a total of 46 * 15 = 690, a mean
            // of 11.5 and an hourly flow of 11.5 * 60 = 690; total and hourly flow agree because
            // the period is exactly one hour.
            dt.ImpostaFlussoSegmento(8.0f + 2.0f * float(i) + float(s), s, 0);
            totale += 8.0f + 2.0f * float(i) + float(s);
        }
        dt.FlussoTotale(totale * 15.0f);
        dt.FlussoMedio(totale / 4.0f);
        dt.FlussoOrario(totale / 4.0f * 60.0f);
        // Legs are numbered from 1 but the matrix from 0, hence i - 1. The zero on the diagonal
        // means no traffic turns back into its own leg.
        for (int d = 0; d < 4; ++d) r.MatriceSvolteImposta(d == i - 1 ? 0.0f : 100.0f, i - 1, d);
    }
    // Makes sure the results are not valid beforehand, so that the same check after the button
    // press proves the calculation ran.
    ASSERT_FALSE(r.RisultatiValidi());
    ASSERT_TRUE(MostraPagina(QStringLiteral("frmCapacitaCodeRitardi")));
    formtest::Pump();
    // The page just shown is reached through the current-form pointer; the cast gives null if
    // another page is on top.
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
    // Only the save dialogue and the closing question are answered. The results are current, so no
    // question about computing them may come up, and the comparison of the box texts below
    // confirms it.
    box.PushFile({true, relazione, QStringLiteral("Relazione Piazza Grande.docx")});
    box.Push(vbNo);
    Premi(opzioni->cmd4);
    ASSERT_TRUE(QFile::exists(relazione)) << Testi().join(" | ").toStdString();
    EXPECT_EQ(Testi(), QStringList{"Aprire il file ora?"});

    // The saved document is read back by a separate Python script that prints its body as JSON, so
    // the check does not rely on the code that wrote it.
    QFile script(QStringLiteral(ORACOLO_DOCX));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    ASSERT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {relazione}, &out), 0) << out.toStdString();
    const QJsonArray corpo = QJsonDocument::fromJson(out.toUtf8()).object().value(QStringLiteral("body")).toArray();

    // The geometry the wizard drew, leg by leg.
    const QJsonArray geo = Tabella(corpo, QStringLiteral("Geometria degli ingressi"));
    // One heading row and four legs.
    ASSERT_EQ(geo.size(), 5);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::size_t b = std::size_t(BaseRamo(i));
        const DatiRamo& d = kRami[i - 1];
        EXPECT_EQ(Testo(geo, i, 0), QStringLiteral("Ingresso %1").arg(QChar('A' + i - 1)));
        EXPECT_EQ(Testo(geo, i, 1), vb::Format(Numero(d.accesso), "0.00"));
        EXPECT_EQ(Testo(geo, i, 2), vb::Format(Numero(d.ingresso), "0.00"));
        EXPECT_EQ(Testo(geo, i, 3), vb::Format(Numero(d.svasatura), "0.00"));
        // The angle and the radius are compared with the drawing's record, while the three widths
        // before them are compared with the figures fed to the wizard.
        EXPECT_EQ(Testo(geo, i, 4), vb::Format(float(NumeroVoce(record[b + vrAngoloConflitto])), "0.00"));
        EXPECT_EQ(Testo(geo, i, 5), vb::Format(float(NumeroVoce(record[b + vrRaggioIngresso])), "0.00"));
        EXPECT_EQ(Testo(geo, i, 6), "100,00");
    }
    const QJsonArray topo = Tabella(corpo, QStringLiteral("Toponomastica degli ingressi"));
    // A heading, the locality and four legs make six rows, so leg i stands in row i + 1.
    ASSERT_EQ(topo.size(), 6);
    EXPECT_EQ(Testo(topo, 1, 1), QString::fromUtf8("Località Borgo Alto"));
    // Counting on from 'M' gives the streets N, O, P and Q for legs 1 to 4.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Testo(topo, i + 1, 1), QStringLiteral("Via %1").arg(QChar(u'M' + i)));

    // The results as the engine left them and the results view shows them.
    const GrigliaSimulazione vista = CostruisciGrigliaSimulazione(r, true);
    const QJsonArray ccr = Tabella(corpo, QString::fromUtf8("Capacità, code, ritardi e livello di servizio"));
    ASSERT_EQ(ccr.size(), int(vista.celle.size()));
    // Row 0 and column 0 are left out, so only the inner cells are compared with the grid of the
    // results view.
    for (int k = 1; k < ccr.size(); ++k)
        for (int c = 1; c < 7; ++c) EXPECT_EQ(Testo(ccr, k, c), vista.celle[size_t(k)][size_t(c)]) << k << "," << c;
    const RisultatoSegmento rec = r.Ramo(2).DatiTraffico().Risultato(3);
    // Goes straight to the engine's record, so a mistake shared by the view and the report would
    // still show. Row 13 is one heading row, two blocks of five rows for the earlier segments,
    // then offset 2 for leg 2.
    EXPECT_EQ(Testo(ccr, 1 + 2 * 5 + 2, 2), vb::Format(rec.Capacita, "#0.00"));
    const QJsonArray cu = Tabella(corpo, QString::fromUtf8("Capacità ultima"));
    // The table has eight rows whatever follows the legs; only rows 1 to 4 are compared here.
    ASSERT_EQ(cu.size(), 8);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Testo(cu, i, 1), vb::Format(r.Ramo(i).CapacitaUltima(), "0.000"));
}

} // namespace
