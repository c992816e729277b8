// The marginal-analysis page: its tables against the engine run by hand, the
// failed and the impossible steps, a table that belongs to another leg, the
// chart, the text file and the Word report read back by another reader.

#include "traffic/results/marginale/RegistraFinestreMarginale.h"
#include "traffic/results/marginale/frmRisultatiAnalisiMarginale.h"
#include "traffic/results/marginale/modStampaGrafico.h"

#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/treeview.h"
#include "platform/office/desktopopen.h"
#include "platform/office/wordapp.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/testsupport/shellfixture.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace modCalcolo;

namespace {

// Four legs, 08:00 - 09:00 in quarters, an asymmetric matrix, rising
// per-segment counts and a three-point curve.
std::unique_ptr<clsRotonda> Progetto(int modo) {
    auto r = std::make_unique<clsRotonda>();
    // One row per leg. The columns follow the parameter index k used throughout the tests, so leg
    // B starts from an entry width of 7.5 (k = 0), a flare length of 15 (k = 2), an angle of 35 (k
    // = 3) and a radius of 25 (k = 4).
    const float geometria[4][6] = {
        {8, 4, 20, 30, 20, 60}, {7.5f, 3.5f, 15, 35, 25, 40}, {10, 3, 30, 25, 15, 45}, {8, 4, 20, 30, 20, 60}};
    // Row o, column d. With 300 from 0 to 1 but 200 from 1 to 0, swapping the two indexes anywhere
    // would change the results.
    const float matrice[4][4] = {{0, 300, 120, 80}, {200, 0, 50, 250}, {100, 100, 0, 400}, {60, 20, 20, 0}};
    for (int i = 1; i <= 4; ++i) {
        clsRamo& ramo = r->Ramo(i);
        // MisuraRamo counts the measures from 1, the parameter index k from 0, hence m + 1.
        for (int m = 0; m < 6; ++m) ramo.MisuraRamo(m + 1, geometria[i - 1][m]);
        clsDatiTraffico& dt = ramo.DatiTraffico();
        // Leg 2 gets 135 - 15 = 120, then 135, 150 and 165: the last quarter is the peak, which
        // tells it apart from the first one.
        for (int s = 0; s < 4; ++s) dt.ImpostaFlussoSegmento(60.0f * i + 15.0f * s, s, 0);
        dt.FlussoTempo1(4.0f * i);
        dt.FlussoTempo2(6.0f * i);
        dt.FlussoTempo3(3.0f * i);
        // The total is built up by reading it back, so it has to start from zero. For leg 2 it
        // ends at 570.
        dt.FlussoTotale(0);
        for (int s = 0; s < 4; ++s) dt.FlussoTotale(dt.FlussoTotale() + dt.FlussoSegmento(s, 0));
    }
    for (int o = 0; o < 4; ++o)
        for (int d = 0; d < 4; ++d) r->MatriceSvolteImposta(matrice[o][d], o, d);
    r->ModoTraffico(modo);
    r->OttimizzazioneGeometrica(true);
    return r;
}

// Copies the program's global vehicle equivalents into the type the engine takes, so that the run
// by hand uses the same factors as the page.
Categorie Equivalenti() {
    Categorie c{};
    for (int q = 0; q < kCategorie; ++q) c[size_t(q)] = pubVeicoliEquivalenti[size_t(q)];
    return c;
}

// Reads a number as the grid shows it, with a decimal comma: "7,50" gives 7.5.
double N(const QString& t) { return vb::CDbl(t); }

class Marginale : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegistraFinestreMarginale();
        ASSERT_TRUE(Avvia());
        // The recorder replaces the desktop's opener and answers true, so the code under test
        // believes a file was opened while no external program starts. The former opener is kept
        // for TearDown.
        vecchioApri = office::SetDesktopOpener([this](const QString& p) {
            aperti << p;
            return true;
        });
        // Messages from the start of the program are dropped, so a test counts just its own.
        box.Clear();
    }
    void TearDown() override {
        // The recorder captures this fixture, so it has to be taken out before the fixture is
        // gone.
        office::SetDesktopOpener(vecchioApri);
        ShellTest::TearDown();
    }
    // The page on leg n of a project in traffic mode `modo`, with parameter
    // k varied by `passo`.
    frmRisultatiAnalisiMarginale* Pagina(int modo, int n, int k, float passo) {
        // The parameter and its step are set before the page is activated, because activation is
        // what turns them into enabled tabs and the two heading rows. A test that changes the leg
        // afterwards must call Attiva again.
        auto r = Progetto(modo);
        r->Ramo(n).OpzioniAnalisiMarginale().Varia(k, true);
        r->Ramo(n).OpzioniAnalisiMarginale().Passo(k, passo);
        // The project is handed over here and r is empty from now on. Tests reach it through
        // ObjRotonda().
        SostituisciRotonda(std::move(r));
        auto* f = qobject_cast<frmRisultatiAnalisiMarginale*>(Finestra(QStringLiteral("frmRisultatiAnalisiMarginale")));
        EXPECT_NE(f, nullptr);
        f->ImpostaRamo(n);
        f->Attiva();
        return f;
    }
    QString Cella(frmRisultatiAnalisiMarginale* f, int k, int r, int c) {
        return f->ctlGrid[size_t(k)]->TextMatrix(r, c);
    }
    long Fondo(frmRisultatiAnalisiMarginale* f, int k, int r, int c) {
        forms::MSFlexGrid* g = f->ctlGrid[size_t(k)];
        // The grid gives the colour of its current cell, so the cell is selected first. The
        // selection stays there after the call.
        g->SetRow(r);
        g->SetCol(c);
        return g->CellBackColor();
    }
    void Premi(frmRisultatiAnalisiMarginale* f, const char* key) {
        // Calls the handler directly, so it works even on a greyed button. Clicca, further down,
        // goes through the real widget and respects its state.
        f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QString::fromLatin1(key)));
    }
    QStringList aperti;
    office::DesktopOpener vecchioApri;
};

// The peak segment of a trial: the highest flow, the first of equal ones.
const RisultatoSegmento& Picco(const std::vector<RisultatoSegmento>& rec) {
    // Starting from the first segment gives a result even when all flows are zero. The list must
    // not be empty, and the reference returned lives as long as the list.
    const RisultatoSegmento* p = &rec.front();
    float m = 0;
    for (const auto& s : rec)
        if (s.Flusso > m) {
            m = s.Flusso;
            p = &s;
        }
    return *p;
}

TEST_F(Marginale, LaTabellaEQuellaDelMotoreCalcolatoAMano) {
    // Per segment, curve and balance; the entry width of leg B with a step of 0.5 m.
    for (int modo : {2, 1, 0}) {
        SCOPED_TRACE(modo);
        frmRisultatiAnalisiMarginale* f = Pagina(modo, 2, 0, 0.5f);
        // Copies of the four legs taken before the run. They are compared at the end of the loop
        // to show that the trial geometries never reached the project.
        const std::vector<clsRamo> prima = [] {
            std::vector<clsRamo> v;
            for (int i = 1; i <= 4; ++i) v.push_back(ObjRotonda().Ramo(i));
            return v;
        }();
        EXPECT_EQ(f->SchedaCorrente(), 0);
        EXPECT_EQ(f->txtX->Text(), QStringLiteral("0"));
        // Column c stands for step c - 4, so column 4 is the leg as it is. With a step of 0.5,
        // column 1 is 3 x 0.5 = 1.5 below it, and 7.5 - 1.5 gives the 6,00 of the next list.
        const QStringList passi = {"-1,50", "-1,00", "-0,50", "0,00", "+0,50", "+1,00", "+1,50"};
        const QStringList valori = {"6,00", "6,50", "7,00", "7,50", "8,00", "8,50", "9,00"};
        for (int c = 1; c <= 7; ++c) {
            EXPECT_EQ(Cella(f, 0, 0, c), passi[c - 1]);
            EXPECT_EQ(Cella(f, 0, 1, c), valori[c - 1]);
        }
        EXPECT_EQ(Cella(f, 0, 0, 0), QStringLiteral("Step ->"));
        EXPECT_EQ(Cella(f, 0, 1, 0), QStringLiteral("Larghezza ingresso"));
        EXPECT_EQ(Cella(f, 0, 2, 0), QString::fromUtf8("Capacità [veic. eq./h]"));

        // Choosing the option writes the code "2" into txtY, which the page, the chart and the
        // report read as the chosen variable.
        f->OptCAPACITA->SetValue(true);
        EXPECT_EQ(f->txtY->Text(), QStringLiteral("2"));
        ASSERT_TRUE(f->EseguiCalcolo());

        const clsRotonda& rot = ObjRotonda();
        for (int c = 1; c <= 7; ++c) {
            SCOPED_TRACE(c);
            // The geometry is copied afresh for each column, so that only the entry width differs
            // from the leg's own.
            GeometriaIngresso g = GeometriaRamo(rot.Ramo(2));
            // The same as 7.5 + 0.5 x (c - 4): column 1 gives 6, column 4 gives 7.5 and column 7
            // gives 9.
            g.e = 5.5f + 0.5f * c;
            // Each traffic mode has its own engine entry point. The page must pick the same one,
            // otherwise the figures below differ.
            const RisultatiCalcolo atteso =
                modo == 0   ? modCalcolo::Calcola_Bilanciamento_AM(rot, 2, g)
                : modo == 1 ? modCalcolo::Calcola_Tempo_Flusso_AM(rot, 2, g, QStringLiteral("0"), Equivalenti())
                            : modCalcolo::Calcola_Tempo_Flusso_ST_AM(rot, 2, g, QStringLiteral("0"), Equivalenti());
            ASSERT_TRUE(atteso.esito.Riuscito());
            // The balance mode yields one capacity per leg and no segments, so queue and delay are
            // shown as a plain "0". Index 1 is leg B, as the engine's lists count from 0.
            if (modo == 0) {
                EXPECT_EQ(Cella(f, 0, 2, c), vb::Format(atteso.capacitaUltima[1], QStringLiteral("#0.00")));
                EXPECT_EQ(Cella(f, 0, 4, c), QStringLiteral("0"));
                EXPECT_EQ(Cella(f, 0, 6, c), QStringLiteral("0"));
            } else {
                // In the other two modes the column shows one segment, the one with the peak flow,
                // and takes capacity, queue and delay all from it.
                const RisultatoSegmento& p = Picco(atteso.risultati[1]);
                EXPECT_EQ(Cella(f, 0, 2, c), vb::Format(double(p.Capacita), QStringLiteral("#0.00")));
                EXPECT_EQ(Cella(f, 0, 4, c), vb::Format(double(p.Coda), QStringLiteral("#0.0")));
                EXPECT_EQ(Cella(f, 0, 6, c), vb::Format(double(p.Ritardo), QStringLiteral("#0.0")));
            }
            // Variations against column 4, from the texts shown.
            for (int r : {3, 5, 7})
                EXPECT_EQ(Cella(f, 0, r, c), TestoVariazione(Cella(f, 0, r - 1, c), Cella(f, 0, r - 1, 4)));
            EXPECT_EQ(Fondo(f, 0, 2, c), c == 4 ? forms::RGB(164, 196, 0) : forms::RGB(255, 255, 255));
        }
        EXPECT_EQ(Cella(f, 0, 3, 4), QStringLiteral("0,00%"));
        // A wider entry carries more.
        EXPECT_GT(N(Cella(f, 0, 2, 7)), N(Cella(f, 0, 2, 1)));
        // The project keeps its geometry and the results of that geometry.
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(ObjRotonda().Ramo(i) == prima[size_t(i - 1)]) << "leg " << i;
        // No step failed, so the note under the table has nothing to list.
        EXPECT_TRUE(f->lblEsitoPassi->Caption().isEmpty());
    }
}

TEST_F(Marginale, UnPassoImpossibileMostraIlSuoMotivoEGliAltriSonoPieni) {
    // r = 25 with a step of 20: -35 and -15 cannot be computed; 5 is computed
    // and lies above the minimum of 3.
    pubLimitiGeometria[4].minimo = 3;
    // The trial values are 25 + 20 x (c - 4): -35, -15, 5, 25, 45, 65 and 85 for columns 1 to 7.
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 4, 20);
    // Stale figures in the failing columns would show as results.
    f->ctlGrid[4]->SetTextMatrix(2, 1, QStringLiteral("999,00"));
    f->OptRITARDO->SetValue(true);
    // The run counts as done even though two of its steps failed. Failure is recorded per column.
    ASSERT_TRUE(f->EseguiCalcolo());
    for (int c : {1, 2}) {
        for (int r = 2; r <= 7; ++r) EXPECT_EQ(Cella(f, 4, r, c), QStringLiteral("-")) << r << "," << c;
        EXPECT_EQ(Fondo(f, 4, 2, c), forms::RGB(255, 100, 100));
        // The reasons are a list from 0 while the columns count from 1, hence c - 1. A reason
        // opens with the name of the leg it concerns.
        EXPECT_TRUE(f->MotiviPassi(4)[size_t(c - 1)].startsWith(QStringLiteral("Ramo B")))
            << f->MotiviPassi(4)[size_t(c - 1)].toStdString();
    }
    for (int c = 3; c <= 7; ++c) {
        double x = 0;
        // TryParse tells a real figure from the "-" of a failed step without raising an error.
        EXPECT_TRUE(vb::TryParse(Cella(f, 4, 2, c), x)) << c;
        EXPECT_GT(x, 0) << c;
        EXPECT_TRUE(f->MotiviPassi(4)[size_t(c - 1)].isEmpty());
        EXPECT_NE(Cella(f, 4, 3, c), QStringLiteral("-"));
    }
    const QString nota = f->lblEsitoPassi->Caption();
    // The note names a step by its distance from the middle column, so column 1 is step -3,
    // followed by the value tried and the reason.
    EXPECT_TRUE(nota.contains(QStringLiteral("Step -3 (-35,00): Ramo B"))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("Step -2 (-15,00)"))) << nota.toStdString();
    // The picture is taken just when the environment variable names a folder. An ordinary run
    // skips this block.
    if (const QByteArray dir = qgetenv("KYKLO_SCREENSHOT_DIR"); !dir.isEmpty()) {
        f->resize(QSize(850, 700));
        f->show();
        shelltest::Pump();
        f->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmRisultatiAnalisiMarginale_passi.png"));
    }
    // The chart still draws the points that exist.
    const chart::Region& reg = f->ctlChartLA->drawnChart().region(0);
    EXPECT_EQ(reg.caption, QStringLiteral("Relazione tra Raggio Curvatura Ingresso e Ritardo"));
    ASSERT_EQ(reg.series.size(), 1u);
    // Failed columns leave no point at all, rather than a zero that would bend the curve: five of
    // the seven values remain.
    EXPECT_EQ(reg.series[0].xValues, (std::vector<double>{5, 25, 45, 65, 85}));
    EXPECT_EQ(reg.series[0].values.size(), 5u);
}

TEST_F(Marginale, SottoIlMinimoZeroEColoreIlMinimoStessoConta) {
    // phi = 35 with a step of 17.5: -17.5 lies below the minimum of 0, and 0
    // itself sits on it and counts as inside.
    pubLimitiGeometria[3].minimo = 0;
    // Column 1 is 35 - 3 x 17.5 = -17.5 and column 2 is 35 - 2 x 17.5 = 0, so the two columns fall
    // on either side of the limit test.
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 3, 17.5f);
    EXPECT_EQ(Cella(f, 3, 1, 1), QStringLiteral("-17,50"));
    EXPECT_EQ(Cella(f, 3, 1, 2), QStringLiteral("0,00"));
    f->OptCODA->SetValue(true);
    ASSERT_TRUE(f->EseguiCalcolo());
    // A value below the minimum gives "0" in all the result rows, unlike a step that cannot be
    // computed, which gives "-". Both have the red background.
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(Cella(f, 3, r, 1), QStringLiteral("0")) << r;
    EXPECT_EQ(Fondo(f, 3, 2, 1), forms::RGB(255, 100, 100));
    EXPECT_NE(Cella(f, 3, 2, 2), QStringLiteral("0"));
    // White shows that column 2 was treated as an ordinary result, so the comparison with the
    // minimum must not exclude equality.
    EXPECT_EQ(Fondo(f, 3, 2, 2), forms::RGB(255, 255, 255));
    EXPECT_EQ(Fondo(f, 3, 7, 4), forms::RGB(164, 196, 0));
}

TEST_F(Marginale, LeVariazioniControUnRiferimentoNullo) {
    struct {
        const char* valore;
        const char* riferimento;
        const char* atteso;
    } casi[] = {
        {"110,00", "100,00", "10,00%"}, {"90,0", "100,0", "-10,00%"}, {"0,0", "0,0", "0,00%"},
        {"0,4", "0,0", "n.d."},         {"-", "100,00", "-"},         {"5,0", "-", "-"},
        {"n.d.", "3,0", "-"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TestoVariazione(QString::fromUtf8(c.valore), QString::fromUtf8(c.riferimento)),
                  QString::fromUtf8(c.atteso))
            << c.valore << " / " << c.riferimento;
}

TEST_F(Marginale, UnaTabellaNonTieneIRisultatiDiUnAltroRamo) {
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 0, 0.5f);
    f->OptCAPACITA->SetValue(true);
    ASSERT_TRUE(f->EseguiCalcolo());
    ASSERT_FALSE(Cella(f, 0, 2, 1).isEmpty());
    // The same leg shown again keeps its run.
    f->Attiva();
    EXPECT_FALSE(Cella(f, 0, 2, 1).isEmpty());

    // Leg C varies its entry width too: its table starts empty.
    ObjRotonda().Ramo(3).OpzioniAnalisiMarginale().Varia(0, true);
    ObjRotonda().Ramo(3).OpzioniAnalisiMarginale().Passo(0, 0.5f);
    f->ImpostaRamo(3);
    f->Attiva();
    // The heading rows already show leg C, whose own entry width is 10, while the result rows are
    // still blank.
    EXPECT_EQ(Cella(f, 0, 1, 4), QStringLiteral("10,00"));
    for (int r = 2; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c) EXPECT_TRUE(Cella(f, 0, r, c).isEmpty()) << r << "," << c;
    // Another project with the same geometry does not inherit them either.
    f->ImpostaRamo(2);
    f->Attiva();
    ASSERT_TRUE(f->EseguiCalcolo());
    ASSERT_FALSE(Cella(f, 0, 2, 1).isEmpty());
    {
        // Built exactly as Pagina built the first one: same mode, leg, parameter and step. Only
        // the identity of the project differs.
        auto altro = Progetto(2);
        altro->Ramo(2).OpzioniAnalisiMarginale().Varia(0, true);
        altro->Ramo(2).OpzioniAnalisiMarginale().Passo(0, 0.5f);
        SostituisciRotonda(std::move(altro));
    }
    // The page stayed open during the swap and still points at leg 2. Activation is where it
    // notices that its results belong to another project.
    f->Attiva();
    EXPECT_EQ(Cella(f, 0, 1, 4), QStringLiteral("7,50"));
    EXPECT_TRUE(Cella(f, 0, 2, 1).isEmpty());

    box.Clear();
    // With the table emptied, the preview stops at one message and never reaches the opener.
    f->Anteprima();
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_EQ(Testi()[0], QStringLiteral("Attenzione! Nessun risultato da esportare."));
    EXPECT_TRUE(aperti.isEmpty());
}

TEST_F(Marginale, SenzaParametriNeVariabileNonSiCalcola) {
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 3, 5);
    // Only the conflict angle: that tab is chosen.
    EXPECT_EQ(f->SchedaCorrente(), 3);
    EXPECT_EQ(f->txtX->Text(), QStringLiteral("3"));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f->SchedaAbilitata(k), k == 3) << k;
    // No variable yet.
    EXPECT_EQ(f->ctlChartLA->drawnChart().region(0).caption, QStringLiteral("SELEZIONARE UNA VARIABILE"));
    box.Clear();
    // With a parameter but no variable the run is refused with a message, and the table stays
    // empty.
    EXPECT_FALSE(f->EseguiCalcolo());
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_EQ(Testi()[0], QStringLiteral("Attenzione! Selezionare una variabile"));
    EXPECT_TRUE(Cella(f, 3, 2, 1).isEmpty());

    // A leg with nothing to vary: every tab disabled, table 0 empty, no run.
    ObjRotonda().Ramo(4).OpzioniAnalisiMarginale().Varia(0, false);
    f->ImpostaRamo(4);
    f->OptCAPACITA->SetValue(true);
    f->Attiva();
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(f->SchedaAbilitata(k));
    for (int c = 0; c < 8; ++c) EXPECT_TRUE(Cella(f, 0, 1, c).isEmpty());
    box.Clear();
    // Here the refusal is silent, unlike the missing variable above: a leg with nothing to vary is
    // not an error of the user.
    EXPECT_FALSE(f->EseguiCalcolo());
    EXPECT_TRUE(Testi().isEmpty());
}

TEST_F(Marginale, IlGraficoSegueLaTabella) {
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 0, 0.5f);
    // The page is open but has no run yet, so there is nothing to report.
    EXPECT_FALSE(f->ctlToolbar->Buttons(QStringLiteral("keyRelazione"))->Enabled());
    f->OptCAPACITA->SetValue(true);
    Premi(f, "keyCalcola");
    EXPECT_TRUE(f->ctlToolbar->Buttons(QStringLiteral("keyRelazione"))->Enabled());
    const chart::Region& reg = f->ctlChartLA->drawnChart().region(0);
    EXPECT_EQ(reg.caption, QString::fromUtf8("Relazione tra Larghezza Ingresso e Capacità"));
    ASSERT_EQ(reg.valueAxes.size(), 2u);
    // Axis 0 is the horizontal one. It runs exactly from the first to the last trial value, and
    // seven ticks over 6 to 9 put one at each step of 0.5.
    EXPECT_EQ(*reg.valueAxes[0].min, 6.0);
    EXPECT_EQ(*reg.valueAxes[0].max, 9.0);
    EXPECT_EQ(reg.valueAxes[0].tickCount, 7);
    EXPECT_EQ(reg.valueAxes[0].title, QStringLiteral("[m]"));
    EXPECT_EQ(reg.valueAxes[1].title, QStringLiteral("[veic. eq./h]"));
    ASSERT_EQ(reg.series.size(), 1u);
    const chart::Series& s = reg.series[0];
    ASSERT_EQ(s.xValues.size(), 7u);
    for (int c = 1; c <= 7; ++c) {
        // The points must be the figures shown in the grid, so the expected values are read back
        // from its texts.
        EXPECT_DOUBLE_EQ(s.xValues[size_t(c - 1)], N(Cella(f, 0, 1, c)));
        EXPECT_DOUBLE_EQ(s.values[size_t(c - 1)], N(Cella(f, 0, 2, c)));
    }
    // This text form uses a decimal point and "*" between values, whatever the grid shows with its
    // comma.
    EXPECT_EQ(f->CostruisciSerieX(0), QStringLiteral("6.00*6.50*7.00*7.50*8.00*8.50*9.00"));
    // Another variable empties the chart until the next run.
    f->OptRITARDO->SetValue(true);
    EXPECT_FALSE(f->ctlToolbar->Buttons(QStringLiteral("keyRelazione"))->Enabled());
    const chart::Region& vuota = f->ctlChartLA->drawnChart().region(0);
    EXPECT_EQ(vuota.caption, QStringLiteral("Relazione tra Larghezza Ingresso e Ritardo"));
    for (double y : vuota.series[0].values) EXPECT_EQ(y, 0.0);

    if (const QByteArray dir = qgetenv("KYKLO_SCREENSHOT_DIR"); !dir.isEmpty()) {
        Premi(f, "keyCalcola");
        f->resize(QSize(850, 700));
        f->show();
        shelltest::Pump();
        f->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmRisultatiAnalisiMarginale.png"));
    }
}

TEST_F(Marginale, IlFileDiTesto) {
    // Filled by hand, so the layout is tested apart from the engine. The percentages do agree with
    // column 4: 700 against 760 is -7,89%, and 1,0 against 0,7 is 42,86%.
    CelleTabella celle;
    const char* righe[8][8] = {
        {"Step ->", "-1,50", "-1,00", "-0,50", "0,00", "+0,50", "+1,00", "+1,50"},
        {"Larghezza ingresso", "6,00", "6,50", "7,00", "7,50", "8,00", "8,50", "9,00"},
        {"Capacità [veic. eq./h]", "700,00", "720,00", "740,00", "760,00", "780,00", "800,00", "820,00"},
        {"Variazione Capacità", "-7,89%", "-5,26%", "-2,63%", "0,00%", "2,63%", "5,26%", "7,89%"},
        {"Coda [veic]", "1,0", "0,9", "0,8", "0,7", "0,6", "0,5", "0,4"},
        {"Variazione coda", "42,86%", "28,57%", "14,29%", "0,00%", "-14,29%", "-28,57%", "-42,86%"},
        {"Ritardo [s/veic]", "9,0", "8,0", "7,0", "6,0", "5,0", "4,0", "3,0"},
        {"Variazione ritardo", "50,00%", "33,33%", "16,67%", "0,00%", "-16,67%", "-33,33%", "-50,00%"},
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) celle[size_t(r)][size_t(c)] = QString::fromUtf8(righe[r][c]);
    // A heading longer than its field keeps all its text.
    celle[6][0] = QStringLiteral("Ritardo medio per veicolo [s/veic]");
    const QString t =
        TestoRisultatiMarginale(celle, QStringLiteral("2014.1.0"), QDate(2026, 3, 9), QStringLiteral("Prova"));
    const QStringList l = t.split(QStringLiteral("\r\n"));
    // Twenty lines, each ended by CR LF, split into 21 pieces with an empty last one. A missing
    // final line end would give 20.
    ASSERT_EQ(l.size(), 21) << t.toStdString();
    // The title takes the parameter's name from the first cell of row 1.
    EXPECT_EQ(l[0], QStringLiteral("Risultati: Ottimizzazione Geometrica *** Larghezza ingresso"));
    EXPECT_EQ(l[1], QString());
    // Headings are padded to 27 characters and values to 10, each followed by a tab. The star in
    // front of the reference value is added to its field, which is therefore 11 wide.
    EXPECT_EQ(l[2], QStringLiteral("Step ->                    \t-1,50     \t-1,00     \t-0,50     \t*0,00      "
                                   "\t+0,50     \t+1,00     \t+1,50     \t"));
    EXPECT_EQ(l[3], QString());
    // 27 characters of heading, the tab and the first digit make 29.
    EXPECT_EQ(l[4].left(29), QStringLiteral("Larghezza ingresso         \t6"));
    EXPECT_EQ(l[5], QString());
    EXPECT_EQ(l[6], QString::fromUtf8("Capacità [veic. eq./h]     \t700,00    \t720,00    \t740,00    \t*760,00    "
                                      "\t780,00    \t800,00    \t820,00    \t"));
    EXPECT_TRUE(l[7].startsWith(QString::fromUtf8("Variazione Capacità        \t-7,89%    \t")));
    EXPECT_EQ(l[8], QString());
    EXPECT_EQ(l[11], QString());
    // The long heading is followed directly by its tab: padding never cuts, so the values of this
    // row start further right.
    EXPECT_TRUE(l[12].startsWith(QStringLiteral("Ritardo medio per veicolo [s/veic]\t9,0       \t")));
    EXPECT_EQ(l[14], QString());
    EXPECT_EQ(l[15], QString(58, QLatin1Char('=')));
    EXPECT_EQ(l[16], QString());
    EXPECT_EQ(l[17], QStringLiteral("(*) Valore iniziale di riferimento"));
    EXPECT_EQ(l[18], QStringLiteral("Output creato con Kyklo V2014.1.0 il 09/03/2026"));
    EXPECT_EQ(l[19], QStringLiteral("Nome Progetto: Prova"));
    EXPECT_EQ(l[20], QString());

    // The page writes the current table to the results folder and opens it.
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 0, 0.5f);
    // The name is set after Pagina, because Pagina replaces the whole project.
    ObjRotonda().NomeFile(QStringLiteral("Rotatoria Nord"));
    f->OptCAPACITA->SetValue(true);
    ASSERT_TRUE(f->EseguiCalcolo());
    Premi(f, "keyAnteprima");
    const QString file = QDir(pubObjIni.CartellaRisultati()).filePath(QStringLiteral("RisultatiMarginale.txt"));
    // Comparing the whole list also proves that the file was opened once and that nothing else
    // was.
    ASSERT_EQ(aperti, QStringList{file});
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString scritto = QString::fromUtf8(in.readAll());
    // The file is compared with the same formatter fed from the page's cells. The formatter itself
    // was checked literally above, so this part tests which table, name and date the page passes
    // on.
    EXPECT_EQ(scritto, TestoRisultatiMarginale(f->Celle(0), QStringLiteral(KYKLO_VERSION_TEXT), vb::Now().date(),
                                               QStringLiteral("Rotatoria Nord")));
    EXPECT_TRUE(scritto.contains(QStringLiteral("\t*0,00      \t")));
}

TEST_F(Marginale, LaRelazioneWordLettaDaUnAltroLettore) {
    QDir(programma).mkpath(QStringLiteral("Modelli"));
    // The template is stored as .dotx while the report asks for "Grafico_AM.dot", so the lookup
    // has to find it under the newer extension.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLO_GRAFICO_AM), programma + QStringLiteral("/Modelli/Grafico_AM.dotx")));
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 0, 0.5f);
    // The slash is not allowed in a file name but belongs in the footer. Both sides are checked
    // below.
    ObjRotonda().NomeFile(QStringLiteral("Nord/Sud"));
    // No run is started here: the report button makes its own before writing.
    f->OptRITARDO->SetValue(true);
    const QString documento = dir.path() + QStringLiteral("/Relazione.doc");
    FileDialogResult scelta;
    scelta.accepted = true;
    scelta.fileName = documento;
    // Answers are queued before the press, because the handler does not return until the save
    // dialog and the question have both been answered.
    box.PushFile(scelta);
    box.Push(vbNo);
    Premi(f, "keyRelazione");
    ASSERT_EQ(box.Dialogs().size(), 1u);
    const FileDialogRequest& d = box.Dialogs()[0];
    EXPECT_TRUE(QFileInfo(d.fileName).fileName().startsWith(QStringLiteral("Ottimizzazione_geometrica_Nord_Sud_")))
        << d.fileName.toStdString();
    // The folder is made before the dialog opens, so it exists even though the user saves
    // somewhere else.
    EXPECT_TRUE(QFileInfo(programma + QStringLiteral("/Relazioni")).isDir());
    ASSERT_EQ(Testi(), QStringList{QStringLiteral("Aprire il file ora?")});
    EXPECT_TRUE(aperti.isEmpty());
    // The user chose a name ending in .doc, but the document on disk has the newer extension.
    const QString docx = dir.path() + QStringLiteral("/Relazione.docx");
    ASSERT_TRUE(QFileInfo::exists(docx));
    EXPECT_TRUE(QFileInfo::exists(QDir(pubObjIni.CartellaRisultati()).filePath(QStringLiteral("GraficoCapacita.PNG"))));

    // python-docx: the texts, the 8 x 8 table as the page shows it, one picture.
    const CelleTabella celle = f->Celle(0);
    QStringList attese;
    // Joined with the same "|" that the script prints between cells, so a row can be compared as
    // one string.
    for (const auto& riga : celle) attese << QStringList(riga.begin(), riga.end()).join(QLatin1Char('|'));
    const QString script = QStringLiteral(R"(
import sys, docx
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    print('P:' + p.text)
t = d.tables[0]
print('T:%d,%d' % (len(t.rows), len(t.columns)))
for r in t.rows:
    print('R:' + '|'.join(c.text for c in r.cells))
print('I:%d' % len(d.inline_shapes))
)");
    QString out;
    // The script's exit code comes first: if the document could not be read, this stops the test
    // with the output instead of a long list of missing lines.
    ASSERT_EQ(testsupport::RunPython(script, {docx}, &out), 0) << out.toStdString();
    const QStringList righe = out.split(QLatin1Char('\n'));
    EXPECT_TRUE(righe.contains(QStringLiteral("P:OTTIMIZZAZIONE GEOMETRICA"))) << out.toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("P:Analisi risultati")));
    EXPECT_TRUE(righe.contains(QStringLiteral("P:Denominazione ramo:  ") + ObjRotonda().Ramo(2).NomeRamo()));
    EXPECT_TRUE(righe.contains(QStringLiteral("P:Variabile prestazionale:  Ritardo")));
    EXPECT_TRUE(righe.contains(QStringLiteral("P:Grandezza geometrica: Larghezza ingresso")));
    EXPECT_TRUE(righe.contains(
        (QStringLiteral("P:Output creato con Kyklo V") + QStringLiteral(KYKLO_VERSION_TEXT) + QStringLiteral(" il ")) +
        vb::FormatDate(vb::Now().date())));
    // The footer keeps the project name as it is, with the slash that the file name had to
    // replace.
    EXPECT_TRUE(righe.contains(QStringLiteral("P:Nome Progetto: Nord/Sud")));
    EXPECT_TRUE(righe.contains(QStringLiteral("T:8,8"))) << out.toStdString();
    for (const QString& a : attese) EXPECT_TRUE(righe.contains(QStringLiteral("R:") + a)) << a.toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("I:1")));
    if (const QByteArray keep = qgetenv("KYKLO_SCREENSHOT_DIR"); !keep.isEmpty())
        QFile::copy(docx, QString::fromLocal8Bit(keep) + QStringLiteral("/Ottimizzazione_geometrica.docx"));
}

TEST_F(Marginale, LaRelazioneSenzaModelloLoDiceENonLasciaNulla) {
    // No template is copied at first, so the failure comes while the report is being opened,
    // before the save dialog.
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 0, 0.5f);
    f->OptCAPACITA->SetValue(true);
    box.Clear();
    Premi(f, "keyRelazione");
    // The missing template is reported; no save is offered, nothing is opened.
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QStringLiteral("Grafico_AM"))) << box.Shown()[0].prompt.toStdString();
    EXPECT_TRUE(box.Dialogs().empty());
    EXPECT_TRUE(aperti.isEmpty());
    // The log entry carries the label set at the start of StampaGraficoAM.
    EXPECT_TRUE(Log().contains(QStringLiteral("modStampaGrafico")));

    // A cancelled save dialog: no message, no document.
    QDir(programma).mkpath(QStringLiteral("Modelli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLO_GRAFICO_AM), programma + QStringLiteral("/Modelli/Grafico_AM.dotx")));
    box.Clear();
    // A default result is not accepted, which stands for a cancelled dialog.
    box.PushFile(FileDialogResult{});
    Premi(f, "keyRelazione");
    EXPECT_EQ(box.Dialogs().size(), 1u);
    EXPECT_TRUE(box.Shown().empty());
    // Just files are looked for, because the folder itself is made before the dialog is shown.
    EXPECT_TRUE(QDir(programma + QStringLiteral("/Relazioni")).entryList(QDir::Files).isEmpty());

    // "Yes" opens the saved document with the desktop's program.
    box.Clear();
    FileDialogResult scelta;
    scelta.accepted = true;
    scelta.fileName = programma + QStringLiteral("/Relazioni/Prova.doc");
    box.PushFile(scelta);
    box.Push(vbYes);
    Premi(f, "keyRelazione");
    // The chosen Prova.doc is opened as Prova.docx: the name has to be converted in the same way
    // for saving and for opening.
    EXPECT_EQ(aperti, QStringList{programma + QStringLiteral("/Relazioni/Prova.docx")});
}

TEST_F(Marginale, LaRelazioneRichiedeCheIlCalcoloSullaGeometriaDelRamoRiesca) {
    QDir(programma).mkpath(QStringLiteral("Modelli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLO_GRAFICO_AM), programma + QStringLiteral("/Modelli/Grafico_AM.dotx")));
    // The flare length of the leg itself is 0: the middle trial fails, the
    // longer ones compute.
    frmRisultatiAnalisiMarginale* f = Pagina(2, 2, 2, 5);
    // Measure 3 is parameter index 2, the flare length. With a step of 5 the trials run from -15
    // to 15, and the middle one is 0.
    ObjRotonda().Ramo(2).MisuraRamo(3, 0);
    // The page was activated with the old length of 15, so it has to read the leg again.
    f->Attiva();
    f->OptCAPACITA->SetValue(true);
    box.Clear();
    Premi(f, "keyRelazione");
    EXPECT_EQ(Cella(f, 2, 2, 4), QStringLiteral("-"));
    EXPECT_NE(Cella(f, 2, 2, 7), QStringLiteral("-")) << "l' = 15 still computes";
    // The state of a table follows its middle column. Good results in the outer columns do not
    // make up for a leg that cannot be computed as it stands.
    EXPECT_EQ(f->StatoTabella(2), modCalcolo::StatoRisultati::Falliti);
    // Refused with the reason: no save dialog, no document.
    ASSERT_EQ(box.Shown().size(), 1u) << Testi().join(" | ").toStdString();
    EXPECT_EQ(box.Shown()[0].Icon(), vbExclamation);
    EXPECT_TRUE(box.Shown()[0].prompt.contains(QString::fromUtf8("non è riuscito")));
    EXPECT_TRUE(box.Dialogs().empty());
    EXPECT_TRUE(aperti.isEmpty());
    // The folder may or may not exist after a refusal. What counts is that it holds no file.
    EXPECT_FALSE(QFileInfo::exists(programma + QStringLiteral("/Relazioni")) &&
                 !QDir(programma + QStringLiteral("/Relazioni")).entryList(QDir::Files).isEmpty());
    // A table never run is not a report either.
    EXPECT_EQ(f->StatoTabella(0), modCalcolo::StatoRisultati::NonAggiornati);
    // Mended: the report is offered again.
    ObjRotonda().Ramo(2).MisuraRamo(3, 15);
    f->Attiva();
    f->OptCAPACITA->SetValue(true);
    box.Clear();
    box.PushFile(FileDialogResult{});
    Premi(f, "keyRelazione");
    EXPECT_EQ(f->StatoTabella(2), modCalcolo::StatoRisultati::Correnti);
    EXPECT_EQ(box.Dialogs().size(), 1u);
}

TEST_F(Marginale, IlNodoDelRamoMostraLaPaginaSuQuelRamo) {
    // NewRotonda asks for the number of legs in a dialog that waits for the user. The timer fires
    // inside that dialog's own event loop and presses OK. It has to be set before the call, which
    // would otherwise never return.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami"))))
            d->cmdOk->Press();
    });
    pubMDI()->NewRotonda();
    shelltest::Pump();
    ASSERT_TRUE(pubProgettoAperto);
    ObjRotonda().OttimizzazioneGeometrica(true);
    // Parameter 5 is the only one switched on by the test, so the page should open on tab 5.
    ObjRotonda().Ramo(3).OpzioniAnalisiMarginale().Varia(5, true);
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
    ASSERT_NE(tree, nullptr);
    tree->LoadTreeView();
    // The digit at the end of the key is the leg number.
    const QString key = QStringLiteral("keyOttimizzazioneGeometrica3");
    forms::Node* nodo = tree->ctlTree()->Find(key);
    ASSERT_NE(nodo, nullptr);
    tree->ctlTree()->SetSelectedItem(nodo);
    tree->ctlTree_NodeClick(key);
    shelltest::Pump();
    // The test never creates the page itself: the click on the node has to bring it up and give it
    // the right leg.
    auto* f =
        qobject_cast<frmRisultatiAnalisiMarginale*>(FinestraCaricata(QStringLiteral("frmRisultatiAnalisiMarginale")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->NumeroRamo(), 3);
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(3).NomeRamo());
    EXPECT_EQ(f->SchedaCorrente(), 5);
    // Column 4 is the leg without any variation, so it must show the leg's own diameter.
    EXPECT_EQ(Cella(f, 5, 1, 4), vb::Format(double(ObjRotonda().Ramo(3).DiametroInscritto()), QStringLiteral("#0.00")));

    if (const QByteArray dir = qgetenv("KYKLO_SCREENSHOT_DIR"); !dir.isEmpty()) {
        pubMDI()->resize(1280, 900);
        shelltest::Pump();
        PosizionaFinestra(*f);
        f->OptCAPACITA->SetValue(true);
        Premi(f, "keyCalcola");
        shelltest::Pump();
        pubMDI()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/MDI_marginale.png"));
    }
}

// A click of the user on a widget: the focus moves to it (activating its
// window), then the button goes down and up.
void Clicca(QWidget* w, QPoint p = {}) {
    // A failed ASSERT leaves just this helper, so the calling test goes on to its next line.
    ASSERT_NE(w, nullptr);
    // A null point means the middle of the widget. The exact corner (0, 0) can therefore not be
    // asked for.
    if (p.isNull()) p = w->rect().center();
    // Events sent directly do not move the focus as a real click would, so this walks up to the
    // nearest widget that takes focus by clicking and gives it the focus by hand.
    for (QWidget* f = w; f; f = f->parentWidget())
        if (f->focusPolicy() & Qt::ClickFocus) {
            f->setFocus(Qt::MouseFocusReason);
            break;
        }
    QMouseEvent giu(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
    // The buttons argument is the state after the event: nothing is held down any more on release.
    QMouseEvent su(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &su);
    shelltest::Pump();
}

// "Relazione" as the user meets it: the page opened from the tree, a
// variable and "Calcola" clicked; a visit to the tree and back leaves it
// available; a tab change or another variable greys it until the next run;
// clicked, it makes the report.
TEST_F(Marginale, LaRelazioneDopoCalcolaResta) {
    QDir(programma).mkpath(QStringLiteral("Modelli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLO_GRAFICO_AM), programma + QStringLiteral("/Modelli/Grafico_AM.dotx")));
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami"))))
            d->cmdOk->Press();
    });
    pubMDI()->NewRotonda();
    shelltest::Pump();
    ASSERT_TRUE(pubProgettoAperto);
    ObjRotonda().OttimizzazioneGeometrica(true);
    // Two parameters, so that there are two usable tabs to switch between later.
    ObjRotonda().Ramo(3).OpzioniAnalisiMarginale().Varia(0, true);
    ObjRotonda().Ramo(3).OpzioniAnalisiMarginale().Varia(5, true);
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
    ASSERT_NE(tree, nullptr);
    tree->LoadTreeView();
    pubMDI()->show();
    pubMDI()->activateWindow();
    // Focus and subwindow changes need an active main window, and a test run has no user to
    // activate it.
    QApplication::setActiveWindow(pubMDI());
    shelltest::Pump();
    QTreeWidget* albero = tree->ctlTree()->Tree();
    forms::Node* nodo = tree->ctlTree()->Item(QStringLiteral("keyOttimizzazioneGeometrica3"));
    // An item under a closed parent has no visible rectangle to click, so all its ancestors are
    // opened first.
    for (forms::Node* p = nodo->Parent(); p; p = p->Parent()) p->SetExpanded(true);
    albero->scrollToItem(nodo->Item());
    Clicca(albero->viewport(), albero->visualItemRect(nodo->Item()).center());
    auto* f =
        qobject_cast<frmRisultatiAnalisiMarginale*>(FinestraCaricata(QStringLiteral("frmRisultatiAnalisiMarginale")));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    ASSERT_EQ(f->NumeroRamo(), 3);
    QToolButton* relazione = f->ctlToolbar->WidgetOf(f->ctlToolbar->Buttons(QStringLiteral("keyRelazione")));
    QToolButton* calcola = f->ctlToolbar->WidgetOf(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    ASSERT_NE(relazione, nullptr);
    // The button says what it is, greyed until a run: its caption is drawn
    // light on the toolbar's blue only while it can be pressed.
    EXPECT_EQ(relazione->text(), QStringLiteral("Relazione"));
    EXPECT_EQ(relazione->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_FALSE(relazione->isEnabled());
    // Counts nearly white pixels to the right of the icon, where the caption is drawn. This tells
    // whether the caption can be read as enabled, which isEnabled alone does not show.
    const auto chiari = [&relazione] {
        // As the toolbar shows it, on the toolbar's own background.
        const QImage img = relazione->parentWidget()->grab(relazione->geometry()).toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = relazione->iconSize().width() + 6; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 220 && c.green() > 220 && c.blue() > 220) ++n;
            }
        return n;
    };
    // The limits are far apart, below 5 when greyed and above 20 when enabled, to leave room for
    // differences in font smoothing.
    EXPECT_LT(chiari(), 5);

    // A point near the left edge hits the round mark. The middle of a wide radio button may lie
    // outside the area that reacts.
    Clicca(f->OptCAPACITA->findChild<QRadioButton*>(), QPoint(6, 6));
    ASSERT_EQ(f->txtY->Text(), QStringLiteral("2"));
    // Choosing a variable is not enough: the button waits for a run.
    EXPECT_FALSE(relazione->isEnabled());
    Clicca(calcola);
    EXPECT_TRUE(relazione->isEnabled());
    EXPECT_GT(chiari(), 20);
    EXPECT_FALSE(Cella(f, 0, 2, 4).isEmpty());

    // To the tree and back into the page's table: the page is activated
    // again (its chart drawn empty), the run still stands in the table.
    Clicca(albero->viewport(), QPoint(4, albero->viewport()->height() - 4));
    ASSERT_EQ(AreaMdi()->activeSubWindow(), tree->SubWindow());
    Clicca(f->ctlGrid[0]->findChild<QAbstractScrollArea*>());
    ASSERT_EQ(AreaMdi()->activeSubWindow(), f->SubWindow());
    // The button's state cannot be taken from the chart, which is empty again at this point. It
    // has to follow the results kept in the table.
    for (double y : f->ctlChartLA->drawnChart().region(0).series[0].values) EXPECT_EQ(y, 0.0);
    EXPECT_FALSE(Cella(f, 0, 2, 4).isEmpty());
    EXPECT_TRUE(relazione->isEnabled()) << "a return to the page keeps the report";

    // Clicked: the run again, then the document.
    const QString documento = dir.path() + QStringLiteral("/Ottimizzazione.docx");
    FileDialogResult scelta;
    scelta.accepted = true;
    scelta.fileName = documento;
    // Cleared before the answers are queued, so that the counts below concern this click alone.
    box.Clear();
    box.PushFile(scelta);
    box.Push(vbNo);
    Clicca(relazione);
    EXPECT_EQ(box.Dialogs().size(), 1u);
    EXPECT_EQ(Testi(), QStringList{QStringLiteral("Aprire il file ora?")});
    EXPECT_TRUE(QFileInfo::exists(documento));
    // Making a report uses up nothing: the run stays valid and the button can be pressed again.
    EXPECT_TRUE(relazione->isEnabled());

    // Another parameter's tab: its table has no run, no report.
    QTabBar* schede = f->ctlTab->Bar();
    // Tab numbers match parameter indexes, so this is the inscribed diameter.
    Clicca(schede, schede->tabRect(5).center());
    ASSERT_EQ(f->SchedaCorrente(), 5);
    EXPECT_FALSE(relazione->isEnabled());
    Clicca(calcola);
    EXPECT_TRUE(relazione->isEnabled());
    // Another variable: none until the next run, also after a return.
    Clicca(f->OptRITARDO->findChild<QRadioButton*>(), QPoint(6, 6));
    ASSERT_EQ(f->txtY->Text(), QStringLiteral("6"));
    EXPECT_FALSE(relazione->isEnabled());
    // The same round trip as before, now with a run made for another variable. Coming back must
    // not enable the button just because the table holds figures.
    Clicca(albero->viewport(), QPoint(4, albero->viewport()->height() - 4));
    Clicca(f->ctlGrid[5]->findChild<QAbstractScrollArea*>());
    EXPECT_FALSE(relazione->isEnabled());
}

TEST(NomeRelazione, SeparatoriERiservatiDiventanoTrattini) {
    // One-digit hour and minute, to check that both are padded to "09-05".
    const QDateTime t(QDate(2026, 12, 31), QTime(9, 5));
    EXPECT_EQ(NomeRelazioneProposto(QStringLiteral("Via Roma: 1/2"), t),
              QStringLiteral("Ottimizzazione_geometrica_Via Roma_ 1_2_31-12-2026--09-05.doc"));
    // "0" is the code for no variable chosen, and it has no note line.
    EXPECT_EQ(RigaVariabilePrestazionale(QStringLiteral("0")), QString());
    EXPECT_EQ(RigaGrandezzaGeometrica(QStringLiteral("1")),
              QStringLiteral("Grandezza geometrica: Semi Larghezza Accesso"));
}

} // namespace
