// The user guide's worked example against the program: every table of
// figures in the guide's Markdown source is read back and compared, cell by
// cell, with what the engine and the result views compute on the example
// project that the guide describes (support/documenti/esempio). A table
// that drifts fails here with the table the guide should hold, ready to
// paste.

#include "common/project/RisultatoSegmento.h"
#include "common/project/clsRotonda.h"
#include "common/regional.h"
#include "common/vbnum.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/engine/modCalcoloRotonda.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace of QString; the macros open that namespace when Qt is built with one and expand to
// nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace modCalcolo;

const QString kGuida = QStringLiteral(KYKLO_SOURCE_ROOT "/support/documenti/UserGuide.md");
const QString kEsempio = QStringLiteral(KYKLO_SOURCE_ROOT "/support/documenti/esempio/Rotatoria Via Roma.kyk");

using Righe = std::vector<QStringList>;

QString Leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The body rows of the first table after the line that starts with
// `didascalia` (its header row and the line under it left out), each cell
// trimmed and stripped of emphasis.
Righe Tabella(const QString& md, const QString& didascalia) {
    Righe righe;
    const QStringList linee = md.split(u'\n');
    // Two scans share this index: one stops at the caption, the next at the first line that starts
    // with a pipe. A caption that is not found takes i to the end, and the result is an empty
    // table.
    int i = 0;
    while (i < linee.size() && !linee[i].trimmed().startsWith(didascalia)) ++i;
    while (i < linee.size() && !linee[i].trimmed().startsWith(u'|')) ++i;
    i += 2;
    for (; i < linee.size() && linee[i].trimmed().startsWith(u'|'); ++i) {
        QString l = linee[i].trimmed();
        // The outer pipes go before the split, or each row would gain empty cells at its ends. "|
        // A | 3,50 |" has 12 characters: mid(1, 10) leaves " A | 3,50 ", which splits into "A" and
        // "3,50" once trimmed. Without a closing pipe only the first character goes.
        l = l.mid(1, l.size() - (l.endsWith(u'|') ? 2 : 1));
        QStringList celle;
        for (QString c : l.split(u'|')) celle << c.remove(QStringLiteral("**")).remove(u'*').trimmed();
        righe.push_back(celle);
    }
    return righe;
}

QString ComeMarkdown(const Righe& righe) {
    QString t;
    for (const QStringList& r : righe)
        t += QStringLiteral("| ") + r.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    return t;
}

// The guide's table under `didascalia` holds `attese`.
void Confronta(const QString& didascalia, const Righe& attese) {
    SCOPED_TRACE(didascalia.toStdString());
    const Righe lette = Tabella(Leggi(kGuida), didascalia);
    // The comparison is exact on rows, cells and text, so "3,5" does not match "3,50". ADD_FAILURE
    // does not end the test, so a test with three tables reports each one that differs.
    if (lette != attese)
        ADD_FAILURE() << "The guide holds:\n"
                      << ComeMarkdown(lette).toStdString() << "and should hold:\n"
                      << ComeMarkdown(attese).toStdString();
}

QString F(double v, const char* formato) { return vb::Format(v, QString::fromLatin1(formato)); }
QString Lettera(int i) { return QString(QChar(u'A' + i)); }

// GoogleTest builds a new fixture for each test, so a test may change r, as the one on the
// right-turn lanes does, without touching the figures that the others compare.
class Guida : public ::testing::Test {
protected:
    void SetUp() override {
        // The separators come first because tables are compared as text: F writes through
        // vb::Format, and the bounds of the service bands are parsed back from the guide.
        SetProgramSeparators(NumberSeparators{',', '.'});
        ASSERT_TRUE(r.Carica(kEsempio, 0)) << kEsempio.toStdString();
        ASSERT_EQ(r.NumeroRami(), 4);
        ASSERT_FALSE(Leggi(kGuida).isEmpty());
        dati = DaProgetto(r, EquivalentiPredefiniti());
    }
    // Minutes of the day as "hh:nn - hh:nn" for segment s (from 0).
    QString Intervallo(int s) const {
        // With a start at minute 480 and segments of 15, s = 2 gives a = 510, so the text runs
        // from 08:30 to 08:45.
        const int a = r.MinutiInizio() + s * r.MinutiSegmento();
        return vb::FormatTimeHHNN(a) + QStringLiteral(" - ") + vb::FormatTimeHHNN(a + r.MinutiSegmento());
    }
    clsRotonda r;
    DatiRotatoria dati;
};

TEST_F(Guida, IDatiDellEsempioSonoQuelliDelProgetto) {
    Righe geometria, flussi, matrice;
    for (int i = 1; i <= 4; ++i) {
        const clsRamo& g = r.Ramo(i);
        // The cells follow the columns of the guide's table, where MisuraRamo05 stands before
        // MisuraRamo04; putting the calls in numeric order would swap two columns.
        geometria.push_back({Lettera(i - 1), g.NomeRamo(), vb::CStr(g.MisuraRamo01()), vb::CStr(g.MisuraRamo02()),
                             vb::CStr(g.MisuraRamo03()), vb::CStr(g.MisuraRamo05()), vb::CStr(g.MisuraRamo04()),
                             vb::CStr(g.MisuraRamo06())});
        QStringList f{Lettera(i - 1)};
        // The row grows with the project's segments, so a segment added to the example alone fails
        // the comparison. FlussoSegmento counts from 0, unlike RisultatoSegmento further down,
        // which counts from 1.
        for (int s = 0; s < g.DatiTraffico().NumeroSegmenti(); ++s)
            f << vb::CStr(g.DatiTraffico().FlussoSegmento(s, 0));
        f << vb::CStr(g.DatiTraffico().FlussoTotale());
        flussi.push_back(f);
        QStringList m{Lettera(i - 1)};
        for (int d = 0; d < 4; ++d) m << vb::CStr(r.MatriceSvolteCella(i - 1, d));
        matrice.push_back(m);
    }
    Confronta(QStringLiteral("**Tabella 2.1**"), geometria);
    Confronta(QStringLiteral("**Tabella 2.2**"), flussi);
    Confronta(QStringLiteral("**Tabella 2.3**"), matrice);
    // The options the example's figures rest on: cars only, per segment, the 95th percentile.
    EXPECT_EQ(r.ModoTraffico(), 2);
    EXPECT_EQ(r.ModoComposizione(), 0);
    EXPECT_EQ(r.Percentile(), 95.0f);
    EXPECT_FALSE(r.CondizioniNotturne());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.Ramo(i).ComposizioneTraffico().Autovetture(), 100.0f);
}

TEST_F(Guida, ICoefficientiDegliIngressi) {
    std::vector<CoefficientiIngresso> c;
    ASSERT_TRUE(Calcola_Coefficienti_Ingresso(dati, nullptr, c).Riuscito());
    Righe attese;
    for (int i = 0; i < 4; ++i)
        attese.push_back({Lettera(i), F(c[i].K, "0.0000"), F(c[i].TD, "0.0000"), F(c[i].S, "0.0000"),
                          F(c[i].X2, "0.0000"), F(c[i].F, "0.00"), F(c[i].Fc, "0.0000")});
    Confronta(QStringLiteral("**Tabella 6.1**"), attese);
}

TEST_F(Guida, LaMatriceDeiPassaggi) {
    std::vector<CoefficientiIngresso> c;
    ASSERT_TRUE(Calcola_Coefficienti_Ingresso(dati, nullptr, c).Riuscito());
    std::vector<float> fc;
    for (const auto& x : c) fc.push_back(static_cast<float>(x.Fc));
    const MatriceSingola M = Calcola_Matrice_Passaggi(dati.svolte, fc);
    Righe quote, passaggi;
    for (int k = 0; k < 4; ++k) {
        QStringList q{Lettera(k)}, p{Lettera(k)};
        for (int j = 0; j < 4; ++j) {
            // An element of M already carries the Fc of the column's entry, so dividing by fc[j]
            // leaves the share of leg k's flow that passes entry j: 0.3 over 0.6 shows as 50. The
            // diagonal is an en dash, and the guide has to use that same character.
            q << (j == k ? QStringLiteral("–") : F(100.0 * M(k, j) / fc[j], "0"));
            p << (j == k ? QStringLiteral("–") : F(M(k, j), "0.0000"));
        }
        quote.push_back(q);
        passaggi.push_back(p);
    }
    Confronta(QStringLiteral("**Tabella 6.2**"), quote);
    Confronta(QStringLiteral("**Tabella 6.3**"), passaggi);
}

TEST_F(Guida, LaCapacitaUltimaELIndiceDiSaturazione) {
    ASSERT_TRUE(Calcola_Capacita_Ultima(r).Riuscito());
    // The grid is built from r after the line above has computed the capacities into it. Legs are
    // in rows 1 to 4, the total in 6 and the index in 7; row 5 is passed over.
    const GrigliaCapacitaUltima g = CostruisciGrigliaCapacitaUltima(r, true, EquivalentiPredefiniti());
    Righe attese;
    for (int i = 1; i <= 4; ++i) attese.push_back({Lettera(i - 1), g.celle[i][1], g.celle[i][2]});
    attese.push_back({QStringLiteral("Totale"), g.celle[6][1], g.celle[6][2]});
    attese.push_back({QStringLiteral("I.S.R."), g.celle[7][1], QString()});
    Confronta(QStringLiteral("**Tabella 6.4**"), attese);
}

// One record worked out by hand as the guide does it, from the coefficients,
// the passages and the saturated capacities, then set against the engine's.
TEST_F(Guida, IlCalcoloPassoPassoDiUnIngresso) {
    const int ramo = 0, s = 2;
    const RisultatiCalcolo sim = Calcola_Tempo_Flusso_ST(dati, QStringLiteral("0"));
    ASSERT_TRUE(sim.esito.Riuscito());
    const CoefficientiIngresso& c = sim.coefficienti[ramo];
    std::vector<float> fc;
    for (const auto& x : sim.coefficienti) fc.push_back(static_cast<float>(x.Fc));
    const MatriceSingola M = Calcola_Matrice_Passaggi(dati.svolte, fc);
    const double S = dati.durataSegmento;
    // Scales the flow of a segment of S minutes to an hour: 150 in 15 minutes gives 600.
    auto domanda = [&](int k) { return 60.0 * dati.rami[k].flussoSegmento[s] / S; };
    // The flow that passes the entry: each other entry's demand, or its
    // saturated capacity when that is smaller, by the share that passes.
    double Qc = 0;
    // With a demand of 700, a saturated capacity of 600, M = 0.3 and fc = 0.6, a leg counts for
    // 600 and adds 300 to Qc.
    for (int k = 0; k < 4; ++k)
        if (k != ramo) Qc += std::min<double>(sim.capacitaUltima[k], domanda(k)) * M(k, ramo) / fc[ramo];
    // With F = 1300, Fc = 0.6 and Qc = 300, C is 1120, and a demand of 560 gives x = 0.5. C has to
    // stay above 0, since x and the delay divide by it.
    const double C = c.F - c.Fc * Qc;
    const double D = domanda(ramo);
    const double x = D / C;
    const double mu = C / 60.0, QT = S * mu;
    // The 95th percentile gives -ln(0.05), about 2.9957; a percentile of 100 would ask for the
    // logarithm of 0.
    const double kappa = -std::log(1.0 - dati.percentile / 100.0);
    // At x = 1 the first term vanishes and the root alone gives the queue: with QT = 280 and kappa
    // = 2.9957, 70 times the root of 0.0856 is about 20.5.
    const double L = QT / 4.0 * ((x - 1.0) + std::sqrt((1.0 - x) * (1.0 - x) + 8.0 * x * kappa / QT));
    const double A = 2.0 + QT - x * QT;
    // In seconds, from times in minutes. With x = 0 the root equals A and only 60 / mu is left,
    // the time to enter with no queue: 3 seconds at mu = 20.
    const double d = 60.0 * (1.0 / mu + (std::sqrt(A * A + 8.0 * x * QT) - A) / (4.0 * mu));
    const RisultatoSegmento& rec = sim.risultati[ramo][s];
    // The hand computation is the engine's, to the figures shown.
    EXPECT_EQ(F(C, "0.00"), F(rec.Capacita, "0.00"));
    EXPECT_EQ(F(x, "0.000"), F(rec.Saturazione, "0.000"));
    EXPECT_EQ(F(L, "0.0"), F(rec.Coda, "0.0"));
    EXPECT_EQ(F(d, "0.0"), F(rec.Ritardo, "0.0"));
    Confronta(QStringLiteral("**Tabella 6.5**"), {{QStringLiteral("D"), F(D, "0.00")},
                                                  {QStringLiteral("Q_c"), F(Qc, "0.00")},
                                                  {QStringLiteral("C"), F(rec.Capacita, "0.00")},
                                                  {QStringLiteral("x"), F(rec.Saturazione, "0.000")},
                                                  {QStringLiteral("μ"), F(mu, "0.000")},
                                                  {QStringLiteral("μT"), F(QT, "0.00")},
                                                  {QStringLiteral("κ"), F(kappa, "0.0000")},
                                                  {QStringLiteral("L"), F(rec.Coda, "0.0")},
                                                  {QStringLiteral("A"), F(A, "0.00")},
                                                  {QStringLiteral("d"), F(rec.Ritardo, "0.0")},
                                                  {QStringLiteral("LOS"), LivelloServizio(rec)}});
}

TEST_F(Guida, IRisultatiDellaSimulazioneComeLaPaginaLiMostra) {
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST(r, QStringLiteral("0"), EquivalentiPredefiniti()).Riuscito());
    Righe attese;
    for (int s = 0; s < 4; ++s)
        for (int i = 1; i <= 4; ++i) {
            // The run above stored its records in r, where segments count from 1. With the segment
            // as the outer loop, the 16 rows run from A to D within each segment.
            const auto t = TestiRecord(r.Ramo(i).DatiTraffico().RisultatoSegmento(s + 1));
            attese.push_back({Intervallo(s), Lettera(i - 1), t[0], t[1], t[2], t[3], t[4], t[5]});
        }
    Confronta(QStringLiteral("**Tabella 6.6**"), attese);
}

TEST_F(Guida, LeFasceDelLivelloDiServizio) {
    // Each band's upper bound, and the first delay shown above it.
    const Righe bande = Tabella(Leggi(kGuida), QStringLiteral("**Tabella 6.7**"));
    ASSERT_EQ(bande.size(), 6u);
    for (size_t b = 0; b + 1 < bande.size(); ++b) {
        const QString lettera = bande[b][0];
        double limite = 0;
        ASSERT_TRUE(vb::TryParse(bande[b][2], limite)) << bande[b][2].toStdString();
        // An upper bound belongs to its own band: a bound of 10 has to classify as that band and
        // 10.1 as the next, 0.1 being the step at which delays are shown.
        EXPECT_EQ(ClassificaLOS(limite), lettera);
        EXPECT_EQ(ClassificaLOS(limite + 0.1), bande[b + 1][0]);
        if (b > 0) {
            double inizio = 0;
            ASSERT_TRUE(vb::TryParse(bande[b][1], inizio)) << bande[b][1].toStdString();
            // A lower bound is exclusive: it still classifies as the band before, hence b - 1. The
            // first band has none before it, so its cell is not parsed.
            EXPECT_EQ(ClassificaLOS(inizio), bande[b - 1][0]);
        }
    }
    EXPECT_EQ(bande.back()[0], ClassificaLOS(1e6));
}

TEST_F(Guida, LAnalisiMarginaleDellaLarghezzaDIngresso) {
    const int ramo = 1;
    ASSERT_TRUE(r.Ramo(ramo).AnalisiMarginale().Varia(0));
    const float passo = r.Ramo(ramo).AnalisiMarginale().Passo(0);
    const std::vector<RisultatiCalcolo> prove =
        AnalisiMarginale(r, ramo, Parametro::LarghezzaIngresso, EquivalentiPredefiniti());
    ASSERT_EQ(prove.size(), 7u);
    Righe attese;
    // Trial 3 is the width as the project holds it, with three steps on each side: a width of 3.50
    // and a step of 0.25 give 2.75 to 4.25.
    for (int k = 0; k < 7; ++k) {
        ASSERT_TRUE(prove[k].esito.Riuscito()) << k;
        // The segment with the highest entry flow, as the page reads it.
        const std::vector<RisultatoSegmento>& rec = prove[k].risultati[ramo - 1];
        // The strict comparison below keeps the earliest segment when two share the highest flow.
        const RisultatoSegmento* picco = &rec.front();
        for (const RisultatoSegmento& x : rec)
            if (x.Flusso > picco->Flusso) picco = &x;
        attese.push_back({F(r.Ramo(ramo).MisuraRamo01() + (k - 3) * passo, "0.00"), F(picco->Capacita, "0.00"),
                          F(picco->Coda, "0.0"), F(picco->Ritardo, "0.0"), LivelloServizio(*picco)});
    }
    Confronta(QStringLiteral("**Tabella 6.8**"), attese);
}

TEST_F(Guida, LeCorsieDiSvoltaADestra) {
    r.CorsiaDX(1, true);
    r.CorsiaDX(3, true);
    const QString modo = QStringLiteral("0");
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST_DX(r, modo, EquivalentiPredefiniti()).Riuscito());
    // The summary is taken before the plain run, which writes its own results into the same
    // project.
    const RiepilogoDX con = RiepilogaRisultati(r);
    ASSERT_TRUE(Calcola_Tempo_Flusso_ST(r, modo, EquivalentiPredefiniti()).Riuscito());
    const RiepilogoDX senza = RiepilogaRisultati(r);
    Righe attese;
    // Two rows for each leg, without and then with the lanes, the letter only on the first. The
    // level of service is graded from the delay rounded to one decimal, as the row shows it, so
    // 15.04 is graded as 15.0.
    for (int i = 1; i <= 4; ++i)
        for (const RiepilogoDX* x : {&senza, &con})
            attese.push_back({x == &senza ? Lettera(i - 1) : QString(),
                              x == &senza ? QStringLiteral("senza") : QStringLiteral("con"), F(x->m[1][i], "0.00"),
                              F(x->m[2][i], "0.00"), F(x->m[4][i], "0.0"), F(x->m[5][i], "0.0"),
                              LivelloServizio(static_cast<float>(vb::Round(x->m[5][i], 1)))});
    Confronta(QStringLiteral("**Tabella 6.9**"), attese);
}

} // namespace
