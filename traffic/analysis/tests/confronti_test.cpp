// The comparison of the entries: instants, values, axis tops and the chart
// setup on small projects; the playback on a clock of the test's; the page
// in the program (refresh, units, playback, stop, speed, closing the project
// while it plays) and the chart report read back with python-docx.

#include "common/paths.h"
#include "common/vbdate.h"
#include "platform/chart/chartrender.h"
#include "platform/chart/chartview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/office/wordapp.h"
#include "traffic/analysis/ConfrontoIngressi.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/StampaGraficoConfronto.h"
#include "traffic/analysis/frmConfronti.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/testsupport/progetti.h"
#include "traffic/testsupport/shellfixture.h"

#include <QDir>

using namespace confronti;
using analisitest::Progetto;

namespace {

// These texts are lookup keys, so each must equal its entry in EtichetteVariabili(false) letter
// for letter, unit included. A shortened "Capacità" finds no quantity, and the value, the joined
// values and the maximum then come back as 0 or as empty text.
const QString kCapacitaOra = QStringLiteral("Capacità [veic. eq./h]");
const QString kSaturazione = QStringLiteral("Coefficiente di Saturazione");
const QString kRitardo = QStringLiteral("Ritardo [s/veic]");

// A project of n legs whose records are given by hand (no engine).
std::unique_ptr<clsRotonda> ConRecord(const std::vector<std::vector<RisultatoSegmento>>& record) {
    // Legs and segments count from 1 in the project and from 0 in the vectors, hence the + 1
    // below. The window is fixed at 450 to 570 minutes in steps of 15, which is 8 segments,
    // however many records are passed in. An empty inner vector makes a leg with no records.
    auto r = std::make_unique<clsRotonda>();
    r->NumeroRami(static_cast<int16_t>(record.size()));
    r->MinutiInizio(450);
    r->MinutiFine(570);
    r->MinutiSegmento(15);
    for (size_t i = 0; i < record.size(); ++i) {
        clsRamo& ramo = r->Ramo(int(i) + 1);
        ramo.NomeRamo(QStringLiteral("Ramo %1").arg(QChar('A' + int(i))));
        clsDatiTraffico& dt = ramo.DatiTraffico();
        // The count is set per leg before its records are stored, and it comes from that leg's own
        // vector. Legs may therefore differ in length, which the tests on missing records rely on.
        dt.NumeroSegmenti(static_cast<int16_t>(record[i].size()));
        for (size_t k = 0; k < record[i].size(); ++k) dt.Risultato(int(k) + 1, record[i][k]);
    }
    return r;
}

// The order is flow per minute, capacity per hour, saturation, queue and delay. The closing flag,
// which marks a leg without capacity, is false here; a case that needs it builds the record with
// braces instead.
RisultatoSegmento Rec(float flusso, float capacita, float sat, float coda, float ritardo) {
    return {flusso, capacita, sat, coda, ritardo, false};
}

// ---------------------------------------------------------------- instants

TEST(ConfrontoIstanti, FromTheWindowAndTheWholeSegmentLength) {
    // The window's start and end are minutes after midnight and the segment is a length in
    // minutes: 450 is 07:30 and 570 is 09:30. The 120 minutes between them hold 8 segments of 15,
    // and 8 segments have 9 instants, because both ends are listed.
    struct Caso {
        int inizio, fine, segmento;
        QStringList attesi;
    };
    const QStringList quarti{"07:30", "07:45", "08:00", "08:15", "08:30", "08:45", "09:00", "09:15", "09:30"};
    // The number of segments is rounded to the nearest whole, with halves going to the even
    // number, so the last label can miss the window's end. From 480 to 530 by 20 is 2.5 segments:
    // 2 are kept and the list stops at 08:40, ten minutes early. From 480 to 510 by 20 is 1.5: 2
    // are kept and 08:40 lies past the end. Seven minutes by 15 round to 0, and no segments means
    // an empty list, not a lone start.
    for (const Caso& c : {
             Caso{450, 570, 15, quarti},
             // A segment of one hour has no minutes field: its length is 60.
             Caso{480, 660, 60, {"08:00", "09:00", "10:00", "11:00"}},
             Caso{480, 600, 90, {"08:00", "09:30"}}, // 1.33 segments
             Caso{480, 510, 20, {"08:00", "08:20", "08:40"}}, // 1.5 goes to 2
             Caso{480, 530, 20, {"08:00", "08:20", "08:40"}}, // 2.5 goes to 2
             Caso{1410, 1470, 30, {"23:30", "00:00", "00:30"}}, // past midnight
             Caso{480, 487, 15, {}}, // shorter than half a segment
             Caso{480, 540, 0, {}},
             Caso{480, 540, -15, {}},
             Caso{540, 480, 15, {}}, // ends before it starts
             Caso{480, 480, 15, {}},
         }) {
        EXPECT_EQ(IstantiTempo(c.inizio, c.fine, c.segmento), c.attesi)
            << c.inizio << "-" << c.fine << " / " << c.segmento;
    }
    // The overloads that take a project must agree with the one on plain numbers. Here 180 minutes
    // by 60 give 3 segments and so 4 instants.
    clsRotonda r;
    r.MinutiInizio(480);
    r.MinutiFine(660);
    r.MinutiSegmento(60);
    EXPECT_EQ(DurataSegmentoMinuti(r), 60);
    EXPECT_EQ(IstantiTempo(r).size(), 4);
}

TEST(ConfrontoEtichette, UnitsAndPositions) {
    EXPECT_EQ(EtichetteVariabili(false),
              (QStringList{"Flusso di traffico [veic. eq./h]", "Capacità [veic. eq./h]", "Coefficiente di Saturazione",
                           "Lunghezza coda [veic]", "Ritardo [s/veic]", "Livello di Servizio (L.O.S.)"}));
    EXPECT_EQ(EtichetteVariabili(true).mid(0, 2),
              (QStringList{"Flusso di traffico [veic. eq./min]", "Capacità [veic. eq./min]"}));
    // Flow and capacity are the two entries whose text depends on the unit. The other four must be
    // identical in both lists, since a position picked under one unit has to mean the same
    // quantity under the other.
    EXPECT_EQ(EtichetteVariabili(true).mid(2), EtichetteVariabili(false).mid(2));
    for (int p = 0; p < 6; ++p) EXPECT_EQ(UnitaAbilitate(p), p <= 1) << p;
    EXPECT_EQ(VariabileDaEtichetta(QStringLiteral("Capacità")), Variabile::Nessuna);
}

// ---------------------------------------------------------------- values

TEST(ConfrontoValori, OneRecordByQuantity) {
    struct Caso {
        RisultatoSegmento r;
        const char* etichetta;
        double numero;
        const char* testo;
    };
    // Flow is stored per minute and capacity per hour, so the two convert in opposite directions:
    // 10.5 becomes 630 per hour, while 1234 becomes 20.57 per minute. Flow, capacity and
    // saturation keep two decimals, queue and delay one. The level of service turns the delay into
    // 10 to 60, with each limit belonging to the better level: 50 gives 50 and 50.01 gives 60. The
    // no-capacity flag wins over a delay of 0, which alone would give 10.
    for (const Caso& c : {
             Caso{Rec(10.5f, 0, 0, 0, 0), "Flusso di traffico [veic. eq./h]", 630, "630.00"},
             Caso{Rec(10.5f, 0, 0, 0, 0), "Flusso di traffico [veic. eq./min]", 10.5, "10.50"},
             Caso{Rec(0, 1200, 0, 0, 0), "Capacità [veic. eq./h]", 1200, "1200.00"},
             Caso{Rec(0, 1234, 0, 0, 0), "Capacità [veic. eq./min]", 20.57, "20.57"},
             Caso{Rec(0, 0, 0.845f, 0, 0), "Coefficiente di Saturazione", 0.85, "0.85"}, // half away
             Caso{Rec(0, 0, 0, 2.25f, 0), "Lunghezza coda [veic]", 2.3, "2.3"},
             Caso{Rec(0, 0, 0, 0, 12.34f), "Ritardo [s/veic]", 12.3, "12.3"},
             Caso{Rec(0, 0, 0, 0, 0), "Livello di Servizio (L.O.S.)", 10, "10"},
             Caso{Rec(0, 0, 0, 0, 10), "Livello di Servizio (L.O.S.)", 10, "10"},
             Caso{Rec(0, 0, 0, 0, 10.1f), "Livello di Servizio (L.O.S.)", 20, "20"},
             Caso{Rec(0, 0, 0, 0, 15), "Livello di Servizio (L.O.S.)", 20, "20"},
             Caso{Rec(0, 0, 0, 0, 25), "Livello di Servizio (L.O.S.)", 30, "30"},
             Caso{Rec(0, 0, 0, 0, 35), "Livello di Servizio (L.O.S.)", 40, "40"},
             Caso{Rec(0, 0, 0, 0, 50), "Livello di Servizio (L.O.S.)", 50, "50"},
             Caso{Rec(0, 0, 0, 0, 50.01f), "Livello di Servizio (L.O.S.)", 60, "60"},
             Caso{{5, 0, 0, 0, 0, true}, "Livello di Servizio (L.O.S.)", 60, "60"}, // no capacity: F
             Caso{Rec(1, 2, 3, 4, 5), "Capacità", 0, ""},
         }) {
        // The number is compared after rounding, not as the raw record, since the bar and its text
        // must show the same figure. An unknown label yields 0 with an empty text, which tells it
        // apart from a real zero such as "0.00".
        const Valore v = ValoreRecord(c.r, VariabileDaEtichetta(QString::fromUtf8(c.etichetta)));
        EXPECT_DOUBLE_EQ(v.numero, c.numero) << c.etichetta << " " << c.testo;
        EXPECT_EQ(v.testo, QString::fromLatin1(c.testo)) << c.etichetta;
    }
}

TEST(ConfrontoValori, EveryLegAtAnInstantAndTheLargestValue) {
    // Leg C holds one record fewer than the others.
    auto r = ConRecord({{Rec(10.5f, 1000, 0.5f, 1, 8), Rec(11, 1200, 0.6f, 2, 12)},
                        {Rec(8.54f, 900, 0.7f, 3, 30), Rec(9, 800, 0.8f, 4, 40)},
                        {Rec(1.25f, 1100, 0.1f, 0, 5)}});
    // One value per leg, in leg order, joined by "*" and formatted as the quantity asks. Leg B
    // shows the conversion: 8.54 per minute times 60 is 512.40.
    EXPECT_EQ(ValoriIstante(*r, 1, QStringLiteral("Flusso di traffico [veic. eq./h]")), "630.00*512.40*75.00");
    EXPECT_EQ(ValoriIstante(*r, 2, kCapacitaOra), "1200.00*800.00*0.00") << "a missing record reads as 0";
    EXPECT_EQ(ValoriIstante(*r, 0, kRitardo), "8.0*30.0*5.0") << "instant 0, the start, shows the first segment";
    // An instant past the last record is not an error. Each leg reads as a zero record and still
    // takes its place in the text, so the number of values stays equal to the number of legs.
    EXPECT_EQ(ValoriIstante(*r, 99, kRitardo), "0.0*0.0*0.0");
    // Delays of 12 and 40 give 20 and 50. Leg C has no second record, so its delay reads as 0 and
    // it lands on 10, the best level, rather than on a gap.
    EXPECT_EQ(ValoriIstante(*r, 2, QStringLiteral("Livello di Servizio (L.O.S.)")), "20*50*10");
    EXPECT_EQ(ValoriIstante(*r, 1, QStringLiteral("sconosciuta")), "");
    // The smallest count rules: the legs hold 2, 2 and 1 records, so a playback has 1 step. Going
    // by the longest leg would play steps in which leg C is a made-up zero.
    EXPECT_EQ(SegmentiRiproduzione(*r), 1) << "the segments every leg holds";

    // The maximum runs over all segments of all legs, not over one instant, so the axis keeps its
    // length while the instant changes. It is 1200, from leg A's second record, and the variant
    // with headroom adds 5 percent: 1200 * 1.05 = 1260.
    EXPECT_DOUBLE_EQ(ValoreMassimo(*r, kCapacitaOra), 1200);
    EXPECT_FLOAT_EQ(MassimoVariabile(*r, kCapacitaOra), 1260.0f);
    EXPECT_FLOAT_EQ(MassimoVariabile(*r, QStringLiteral("sconosciuta")), 0.0f);

    // A "*" in a leg name stays in its one label.
    r->Ramo(2).NomeRamo(QStringLiteral("Via * Roma"));
    EXPECT_EQ(EtichetteRami(*r), (QStringList{"Ramo A", "Via * Roma", "Ramo C"}));
}

TEST(ConfrontoAsse, RoundedTopNeverBelowTheData) {
    struct Caso {
        float m;
        int passo;
        double dati;
        float atteso;
    };
    // The first number is the maximum with its 5 percent headroom, the third the bare maximum. The
    // expected tops follow from rounding the first to a whole number and then up to a multiple of
    // the step: 40.4 becomes 40 and stays there, as the data reach 38.5, while 41 goes to 45. If
    // the top would fall below the data, one more step is added: 2.31 gives 2, under 2.2, so the
    // top is 4.
    for (const Caso& c : {
             Caso{37.6f, 5, 35.8, 40},
             Caso{37.4f, 5, 35.6, 40},
             Caso{40.4f, 5, 38.5, 40},
             Caso{41, 5, 39, 45},
             Caso{123.45f, 5, 117.6, 125},
             Caso{39.9f, 5, 38, 40},
             // Saturation: step 2 on the single chart, 5 in playback.
             Caso{0.84f, 2, 0.8, 2},
             Caso{0.84f, 5, 0.8, 5},
             Caso{1.365f, 2, 1.3, 2},
             Caso{1.365f, 5, 1.3, 5},
             // The rule alone would leave the bars past the axis.
             Caso{2.31f, 2, 2.2, 4},
             Caso{5.292f, 5, 5.04, 10},
             // Nothing to show still gives an axis with a length.
             Caso{0, 5, 0, 5},
             Caso{0, 2, 0, 2},
             Caso{0.3f, 2, 0.29, 2},
         })
        EXPECT_FLOAT_EQ(ArrotondaMassimo(c.m, c.passo, c.dati), c.atteso) << c.m << " step " << c.passo;
}

// ---------------------------------------------------------------- the chart

TEST(ConfrontoGrafico, SingleAndPlaybackSetups) {
    // The saturations differ from leg to leg, with the largest, 1.3, on the second leg, so a
    // swapped order or a wrong axis top shows up. The delays 8, 12, 30, 60 and 2 serve the
    // level-of-service part further down.
    auto r = ConRecord({{Rec(10, 1000, 0.5f, 1, 8)},
                        {Rec(9, 900, 1.3f, 2, 12)},
                        {Rec(8, 800, 0.2f, 0, 30)},
                        {Rec(7, 700, 0.1f, 0, 60)},
                        {Rec(6, 600, 0.3f, 0, 2)}});
    r->Ramo(3).NomeRamo(QStringLiteral("Via * Roma"));

    chart::Chart c;
    // PreparaGrafico gathers the values, names and axis top from the project, and ImpostaGrafico
    // turns them into a chart. The same chart object is filled again below, so each call has to
    // replace the previous setup; a leftover footer or series would fail the later checks.
    ImpostaGrafico(c, PreparaGrafico(*r, 1, kSaturazione, TipoGrafico::Singolo, true));
    ASSERT_EQ(c.regions.size(), 1u);
    const chart::Region& g = c.region(0);
    EXPECT_EQ(c.backColor, chart::colors::Beige);
    EXPECT_EQ(c.height, 370);
    EXPECT_EQ(g.margins, chart::Insets::All(5));
    EXPECT_EQ(g.gridBack, chart::colors::Lavender);
    EXPECT_TRUE(g.footer.isEmpty());
    const chart::ValueAxis& a = g.valueAxes.at(0);
    EXPECT_EQ(a.side, chart::AxisSide::Bottom);
    // With headroom the maximum is 1.365, which the step of 2 takes to a top of 2. Eleven ticks
    // then stand 0.2 apart.
    EXPECT_EQ(*a.max, 2.0) << "1.3 * 1.05 on the single chart";
    EXPECT_EQ(a.tickCount, 11);
    EXPECT_EQ(a.title, "Grafico Confronto Rami:" + QString(36, ' ') + kSaturazione);
    // The gap between the heading and the quantity is made of spaces: 23 characters of heading
    // plus 36 blanks are 59. The playback heading is 4 characters longer and keeps the same gap,
    // which gives the 63 checked below.
    EXPECT_EQ(a.title.size() - kSaturazione.size(), 59);
    ASSERT_TRUE(g.labelAxis);
    EXPECT_EQ(g.labelAxis->side, chart::AxisSide::Left);
    EXPECT_EQ(g.labelAxis->labels.size(), 5) << "five legs, five labels, whatever the names hold";
    EXPECT_EQ(g.labelAxis->labels[2], "Via * Roma");
    const chart::Series& s = g.series.at(0);
    EXPECT_EQ(s.kind, chart::SeriesKind::HorizontalBar);
    EXPECT_TRUE(s.translucent);
    EXPECT_EQ(s.color, (chart::Rgb{204, 204, 51}));
    EXPECT_EQ(s.values, (std::vector<double>{0.5, 1.3, 0.2, 0.1, 0.3}));
    EXPECT_EQ(s.valueLabels, chart::ValueLabels::Outside);

    // The same saturation in playback: step 5, grey until the last step.
    ImpostaGrafico(c, PreparaGrafico(*r, 1, kSaturazione, TipoGrafico::Riproduzione, false));
    // The records are the same as above, but playback rounds up by 5, so 1.365 ends at 5 instead
    // of 2.
    EXPECT_EQ(*c.region(0).valueAxes.at(0).max, 5.0);
    EXPECT_EQ(c.region(0).series.at(0).color, chart::colors::SlateGray);
    EXPECT_EQ(c.region(0).series.at(0).valueLabels, chart::ValueLabels::Inside);
    EXPECT_EQ(c.region(0).valueAxes.at(0).title.size() - kSaturazione.size(), 63);
    ImpostaGrafico(c, PreparaGrafico(*r, 1, kSaturazione, TipoGrafico::Riproduzione, true));
    EXPECT_EQ(c.region(0).series.at(0).color, (chart::Rgb{204, 204, 51}));

    // The level of service: 0 to 60 marked with the letters, no value labels.
    const QString los = EtichettaLOS();
    ImpostaGrafico(c, PreparaGrafico(*r, 1, los, TipoGrafico::Singolo, true));
    const chart::ValueAxis& l = c.region(0).valueAxes.at(0);
    EXPECT_EQ(*l.max, 60.0);
    // Seven ticks from 0 to 60 stand 10 apart, which puts each letter exactly at the end of its
    // bar: a delay of 12 is worth 20 and its bar ends at "B". Changing the values, the top or the
    // tick count alone would break that match.
    EXPECT_EQ(l.tickCount, 7);
    EXPECT_EQ(l.tickLabels, (QStringList{"0", "A", "B", "C", "D", "E", "F"}));
    EXPECT_TRUE(l.title.endsWith(los + "(*)"));
    EXPECT_EQ(c.region(0).footer, "(*) L.O.S. (Level of service) - HCM Americano");
    EXPECT_EQ(c.region(0).series.at(0).values, (std::vector<double>{10, 20, 40, 60, 10}));
    EXPECT_EQ(c.region(0).series.at(0).valueLabels, chart::ValueLabels::None);
    EXPECT_EQ(c.region(0).series.at(0).color, (chart::Rgb{255, 102, 51}));
    ImpostaGrafico(c, PreparaGrafico(*r, 1, los, TipoGrafico::Riproduzione, true));
    // The footnote mark belongs to the single chart. Its absence in playback is what lets a page
    // test tell which of the two kinds is on screen.
    EXPECT_FALSE(c.region(0).valueAxes.at(0).title.endsWith("(*)"));

    // A largest value of 38 gives 0 to 40 in steps of 4.
    auto q = ConRecord({{Rec(0, 0, 0, 38, 0)}, {Rec(0, 0, 0, 10, 0)}, {}});
    ImpostaGrafico(c, PreparaGrafico(*q, 1, QStringLiteral("Lunghezza coda [veic]"), TipoGrafico::Singolo, true));
    // The headroom takes 38 to 39.9 and the step of 5 takes that to 40. The tick texts use a
    // decimal comma, unlike the value texts, which use a point. The third leg has no records and
    // must not disturb the maximum.
    EXPECT_EQ(chart::TickTexts(c.region(0), 0), (QStringList{"0,00", "4,00", "8,00", "12,00", "16,00", "20,00", "24,00",
                                                             "28,00", "32,00", "36,00", "40,00"}));
}

// ---------------------------------------------------------------- playback

class Orologio {
public:
    // Hands the playback its two clock calls, one to begin a pause and one to cancel it. Nothing
    // fires on its own: a test plays the timer by clearing the armed flag and calling Scaduto.
    // Both calls keep a pointer to this object, so it has to outlive whatever it is connected to.
    Riproduzione::Orologio Collega() {
        return {[this](int ms) {
                    attese.push_back(ms);
                    armato = true;
                },
                [this] {
                    armato = false;
                    ++fermate;
                }};
    }
    // Every pause asked for, in milliseconds and in order. Its length also tells how many pauses
    // were begun.
    std::vector<int> attese;
    bool armato = false;
    int fermate = 0;
};

// Keeps what the playback reports, so that the order and number of calls can be compared as a
// whole. A step is stored with whether it was the last one; an ending with whether the run was
// complete and the step it ended on.
struct Registro {
    std::vector<std::pair<int, bool>> passi; // step, last
    std::vector<std::pair<bool, int>> fini; // full run, step
};

TEST(ConfrontoRiproduzione, FullRunStopAndSpeedOnATestClock) {
    Orologio o;
    Registro reg;
    // The playback gets a clock, a call that draws step i of n, and a call for the end. They refer
    // to the clock and the record declared above it, which are therefore destroyed after it.
    Riproduzione p(
        o.Collega(),
        [&](int i, int n) {
            reg.passi.push_back({i, i == n});
        },
        [&](bool completa, int i) {
            reg.fini.push_back({completa, i});
        });

    // Eight steps: eight charts, a pause after each, the last one coloured.
    p.Avvia(8);
    EXPECT_TRUE(p.InCorso());
    // Avvia has already drawn step 1 and begun its pause, so eight ticks are needed for eight
    // steps: seven draw steps 2 to 8 and the eighth ends the run. The flag is cleared before each
    // tick, as a timer that fires once would be, so finding it set on the next round proves that
    // Scaduto asked for a new pause.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(o.armato);
        o.armato = false;
        p.Scaduto();
    }
    ASSERT_EQ(reg.passi.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(reg.passi[size_t(i)], std::make_pair(i + 1, i == 7));
    EXPECT_EQ(o.attese, std::vector<int>(8, 1000)) << "the last chart is followed by a pause too";
    EXPECT_EQ(reg.fini, (std::vector<std::pair<bool, int>>{{true, 8}}));
    EXPECT_FALSE(p.InCorso());

    // A stop in the pause after step 3 ends at once with step 3 on screen.
    reg = {};
    o.attese.clear();
    p.Avvia(8);
    p.Scaduto();
    p.Scaduto();
    // Ferma tells whether there was a run to stop. It cancels the pause and reports the end before
    // it returns, with the step already drawn: Avvia drew 1 and the two ticks drew 2 and 3.
    EXPECT_TRUE(p.Ferma());
    EXPECT_FALSE(o.armato);
    EXPECT_EQ(reg.passi.size(), 3u);
    EXPECT_EQ(reg.fini, (std::vector<std::pair<bool, int>>{{false, 3}}));
    p.Scaduto(); // a late tick does nothing
    EXPECT_EQ(reg.passi.size(), 3u);
    EXPECT_FALSE(p.Ferma()) << "nothing runs any more";

    // A stop in the last pause keeps the last step.
    reg = {};
    p.Avvia(2);
    // This tick draws step 2 of 2, and the stop comes during the pause that follows. The run
    // counts as stopped, not complete, although its last chart was shown, because completion is
    // reported when that pause expires.
    p.Scaduto();
    p.Ferma();
    EXPECT_EQ(reg.fini, (std::vector<std::pair<bool, int>>{{false, 2}}));

    // The speed changes while a pause runs and counts from the next one.
    reg = {};
    o.attese.clear();
    p.Avvia(3);
    // The pause under way keeps its 1000 ms, as no second request reaches the clock. The new
    // length of 500 is used when the next step asks for its pause.
    p.Accelera();
    EXPECT_EQ(o.attese, std::vector<int>{1000});
    p.Scaduto();
    // Each call moves the pause by 500 ms. It stands at 500 here, so two calls bring it to 1500
    // for the third step, while the pause of 500 already begun is left alone.
    p.Rallenta();
    p.Rallenta();
    p.Scaduto();
    EXPECT_EQ(o.attese, (std::vector<int>{1000, 500, 1500}));
    p.Scaduto();
    EXPECT_FALSE(p.InCorso());

    // No segments: nothing drawn, a full run at once.
    reg = {};
    o.attese.clear();
    p.Avvia(0);
    // The end is reported from inside Avvia, with no step drawn and no pause requested. Code that
    // starts a playback must therefore be ready for the end call before Avvia returns.
    EXPECT_TRUE(reg.passi.empty());
    EXPECT_TRUE(o.attese.empty());
    EXPECT_EQ(reg.fini, (std::vector<std::pair<bool, int>>{{true, 0}}));
}

TEST(ConfrontoRiproduzione, PauseBounds) {
    // Empty calls are enough here, because changing the speed draws nothing and does not touch the
    // clock. No run may be started on this object.
    Riproduzione p({}, {}, {});
    EXPECT_EQ(p.Pausa(), 1000);
    p.Accelera();
    EXPECT_EQ(p.Pausa(), 500);
    p.Accelera();
    EXPECT_EQ(p.Pausa(), 500);
    // From the lower bound of 500, nine steps of 500 reach exactly 5000, the upper bound. One more
    // call on either side leaves the pause where it is.
    for (int i = 0; i < 9; ++i) p.Rallenta();
    EXPECT_EQ(p.Pausa(), 5000);
    p.Rallenta();
    EXPECT_EQ(p.Pausa(), 5000);
}

// ---------------------------------------------------------------- the page

class Pagina : public shelltest::ShellTest {
protected:
    void SetUp() override {
        // The base fixture comes first, then the pages are registered, and then the program
        // starts. The tests open pages by name, so the names have to be known by then.
        ShellTest::SetUp();
        RegistraFinestreDati();
        RegistraFinestreAnalisi();
        ASSERT_TRUE(Avvia());
        mdi = pubMDI();
        ASSERT_NE(mdi, nullptr);
        // A finished report is normally handed to the desktop to be opened. Here the path is noted
        // instead and success is returned, so no outside program starts. The earlier opener is
        // kept for TearDown, which must put it back because this one points into the fixture.
        apertore = office::SetDesktopOpener([this](const QString& p) {
            documenti << p;
            return true;
        });
        // Drops what the start-up may have left in the message box record, so that a test counts
        // its own messages from zero.
        box.Clear();
    }
    void TearDown() override {
        office::SetDesktopOpener(apertore);
        ShellTest::TearDown();
    }
    // The project goes through a file, as it would for a user, so the program works on its own
    // copy and not on the object passed in. Faults that must survive a save are set before this
    // call; later changes go through ObjRotonda().
    void Apri(std::unique_ptr<clsRotonda> r) {
        QString p = dir.path() + QStringLiteral("/Progetti/prova.kyk");
        ASSERT_TRUE(r->Salva(p));
        mdi->LoadRotonda(p);
        shelltest::Pump();
        box.Clear();
    }
    // The page is shown first and gets the test's clock afterwards, since it does not exist
    // before. That is in time, because showing the page starts no playback. The result is null if
    // the page was not loaded, so callers check it before use.
    frmConfronti* Mostra() {
        MostraPagina(QStringLiteral("frmConfronti"));
        shelltest::Pump();
        auto* f = qobject_cast<frmConfronti*>(FinestraCaricata(QStringLiteral("frmConfronti")));
        if (f) f->ImpostaOrologio(orologio.Collega());
        return f;
    }
    // The pause ends on the test's clock.
    void Tic(frmConfronti* f) {
        // An assertion in a helper leaves the helper, not the test. It still marks the test as
        // failed, and it keeps a tick from being delivered when no pause is running.
        ASSERT_TRUE(orologio.armato);
        orologio.armato = false;
        f->Riproduzione().Scaduto();
    }
    // Reads the chart as last drawn rather than the page's fields, so the tests see what the user
    // sees. It needs a chart with a region; where nothing is drawn, the tests look at the empty
    // list of regions instead.
    static const chart::Series& Barre(frmConfronti* f) {
        return f->ctlChartConfronti->drawnChart().regions.at(0).series.at(0);
    }
    static QString TitoloAsse(frmConfronti* f) {
        return f->ctlChartConfronti->drawnChart().regions.at(0).valueAxes.at(0).title;
    }
    // What the user can reach while idle, or while a playback runs.
    static void ComandiLiberi(frmConfronti* f, bool liberi) {
        // Stop and the two speed buttons are expected to work in both states, the rest only while
        // idle. The unit options are left out because they also depend on the quantity: with the
        // delay selected they are disabled even when nothing plays.
        EXPECT_EQ(f->listTEMPO->Enabled(), liberi);
        EXPECT_EQ(f->txtTipoVariabile->Enabled(), liberi);
        EXPECT_EQ(f->Slider1->Enabled(), liberi);
        EXPECT_EQ(f->ImagePLAY->Enabled(), liberi);
        EXPECT_EQ(f->ctlToolbar->Enabled(), liberi);
        EXPECT_TRUE(f->ImageSTOP->Enabled());
        EXPECT_TRUE(f->ImagePIU->Enabled());
        EXPECT_TRUE(f->ImageMENO->Enabled());
    }

    MDI_Form* mdi = nullptr;
    Orologio orologio;
    QStringList documenti;
    office::DesktopOpener apertore;
};

TEST_F(Pagina, ActivationComputesOnceAndResets) {
    Apri(Progetto(3, 2, 450, 570, 15));
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Calcoli(), 1) << "one engine run for the whole activation";
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join(" | ").toStdString();
    EXPECT_EQ(f->listTEMPO->ListCount(), 9);
    EXPECT_EQ(f->listTEMPO->List(8), "09:30");
    EXPECT_EQ(f->Slider1->Min(), 0);
    EXPECT_EQ(f->Slider1->Max(), 8);
    EXPECT_EQ(f->txtTipoVariabile->ListIndex(), 0);
    EXPECT_EQ(f->listTEMPO->ListIndex(), 0);
    EXPECT_EQ(f->IstanteScelto(), 0);
    EXPECT_EQ(f->PAUSA(), 1000);
    EXPECT_TRUE(f->Option1veich->Value());
    EXPECT_EQ(f->txtdescrizioneGRAFICO->Text(), "Flusso di traffico [veic. eq./h] - 07:30");
    // Opened on the window's start: the first segment's values, not zeros.
    std::vector<double> inizio;
    // The expected bars are worked out from the engine's records in the program's own project,
    // with the conversion and rounding of the chart: flow per minute times 60, two decimals.
    // Record 1 is used because instant 0 has no segment before it.
    for (int i = 1; i <= 3; ++i)
        inizio.push_back(vb::RoundHalfAway(ObjRotonda().Ramo(i).DatiTraffico().Risultato(1).Flusso * 60.0, 2));
    EXPECT_EQ(Barre(f).values, inizio);
    EXPECT_GT(inizio[0], 0);

    // The instant and the quantity: the chart shows the engine's records.
    f->txtTipoVariabile->SetListIndex(1);
    // Index 4 is 450 + 4 * 15 = 510 minutes, or 08:30, and shows record 4, the segment that ends
    // then. The slider has to follow the list, since both stand for the same instant.
    f->listTEMPO->SetListIndex(4);
    EXPECT_EQ(f->txtdescrizioneGRAFICO->Text(), "Capacità [veic. eq./h] - 08:30");
    EXPECT_EQ(f->Slider1->Value(), 4);
    std::vector<double> attesi;
    for (int i = 1; i <= 3; ++i)
        attesi.push_back(vb::RoundHalfAway(ObjRotonda().Ramo(i).DatiTraffico().Risultato(4).Capacita, 2));
    EXPECT_EQ(Barre(f).values, attesi);
    EXPECT_GE(f->sngMaxValue(), *std::max_element(attesi.begin(), attesi.end()));

    // Another unit keeps the quantity; the delay has no unit to choose.
    f->Option2veicmin->SetValue(true);
    // The label changes while the position in the list stays, which is how the quantity survives a
    // change of unit.
    EXPECT_EQ(f->txtTipoVariabile->Text(), "Capacità [veic. eq./min]");
    f->txtTipoVariabile->SetListIndex(4);
    EXPECT_FALSE(f->Option1veich->Enabled());
    EXPECT_FALSE(f->Option2veicmin->Enabled());
    f->Command3_Click();
    EXPECT_EQ(f->PAUSA(), 500);

    // "Calcola" computes again and brings "Relazione".
    forms::ToolButton* relazione = f->ctlToolbar->Buttons(QStringLiteral("keyRelazione"));
    EXPECT_FALSE(relazione->Enabled());
    // The count is taken just before the click, so the check holds whatever the earlier choices
    // did. Exactly one more run is expected.
    const int calcoli = f->Calcoli();
    f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    EXPECT_EQ(f->Calcoli(), calcoli + 1);
    EXPECT_TRUE(relazione->Enabled());
    EXPECT_EQ(f->txtTipoVariabile->Text(), kRitardo) << "the choices stay";

    // Back from another page: all reset, computed again.
    const int prima = f->Calcoli();
    // Going to another page and back activates the same page object again, so f stays usable. The
    // activation must undo the delay, the per-minute unit and the shorter pause chosen above, and
    // run the engine once.
    MostraPagina(QStringLiteral("frmCapacitaCodeRitardi"));
    shelltest::Pump();
    MostraPagina(QStringLiteral("frmConfronti"));
    shelltest::Pump();
    EXPECT_EQ(f->Calcoli(), prima + 1);
    EXPECT_EQ(f->txtTipoVariabile->Text(), "Flusso di traffico [veic. eq./h]");
    EXPECT_TRUE(f->Option1veich->Value());
    EXPECT_EQ(f->IstanteScelto(), 0);
    EXPECT_EQ(f->PAUSA(), 1000);
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join(" | ").toStdString();
}

TEST_F(Pagina, PlaybackRunsOnTheClockAndEndsOnTheLastInstant) {
    Apri(Progetto(3, 2, 450, 570, 15));
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    // The chosen instant has no influence on where a playback begins: it starts at step 1, not at
    // 2.
    f->listTEMPO->SetListIndex(2);
    const int calcoli = f->Calcoli();
    f->ImagePLAY->Click();
    EXPECT_TRUE(f->InRiproduzione());
    EXPECT_EQ(f->txtdescrizioneGRAFICO->Text(), "Flusso di traffico [veic. eq./h] - simulazione");
    ComandiLiberi(f, false);
    // The quantity is the flow, which does have a unit to choose, so it is the running playback
    // that disables the options here.
    EXPECT_FALSE(f->Option1veich->Enabled());
    EXPECT_EQ(f->Slider1->Value(), 1);
    EXPECT_EQ(Barre(f).color, chart::colors::SlateGray);
    EXPECT_TRUE(TitoloAsse(f).startsWith("Simulazione Confronto Rami:"));
    // A second play while playing changes nothing.
    f->cmdPLAY_Click();
    EXPECT_EQ(f->PassoMostrato(), 1);
    for (int i = 2; i <= 8; ++i) {
        Tic(f);
        EXPECT_EQ(f->PassoMostrato(), i);
        EXPECT_EQ(f->Slider1->Value(), i);
    }
    EXPECT_EQ(Barre(f).color, (chart::Rgb{153, 204, 51})) << "the last step in the quantity's colour";
    EXPECT_TRUE(f->InRiproduzione()) << "the last chart is followed by its pause";
    // Start drew step 1 and seven ticks drew steps 2 to 8; this eighth tick ends the last pause.
    // The page then returns to the single chart at instant 8, which is 450 + 8 * 15 = 570, or
    // 09:30.
    Tic(f);
    EXPECT_FALSE(f->InRiproduzione());
    EXPECT_EQ(f->IstanteScelto(), 8);
    EXPECT_EQ(f->listTEMPO->ListIndex(), 8) << "the list names the instant shown";
    EXPECT_EQ(f->txtdescrizioneGRAFICO->Text(), "Flusso di traffico [veic. eq./h] - 09:30");
    ComandiLiberi(f, true);
    EXPECT_EQ(f->Calcoli(), calcoli) << "a playback reads the records, it does not compute";
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join(" | ").toStdString();
}

TEST_F(Pagina, StopKeepsTheStepOnScreen) {
    Apri(Progetto(3, 2, 450, 570, 15));
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    f->txtTipoVariabile->SetListIndex(5); // the level of service
    f->ImagePLAY->Click();
    Tic(f);
    Tic(f);
    ASSERT_EQ(f->PassoMostrato(), 3);
    // Two ticks after the start, step 3 is on screen. It becomes the chosen instant, 450 + 3 * 15
    // = 495 minutes, or 08:15, and the list, slider and description all have to agree on it.
    f->ImageSTOP->Click();
    EXPECT_FALSE(f->InRiproduzione());
    EXPECT_FALSE(orologio.armato);
    EXPECT_EQ(f->IstanteScelto(), 3);
    EXPECT_EQ(f->listTEMPO->ListIndex(), 3);
    EXPECT_EQ(f->Slider1->Value(), 3);
    EXPECT_EQ(f->txtdescrizioneGRAFICO->Text(), "Livello di Servizio (L.O.S.) - 08:15");
    // The playback chart lacks this mark, so finding it proves that the stop drew the step again
    // as a single chart and did not just leave the last picture.
    EXPECT_TRUE(TitoloAsse(f).endsWith("(*)")) << "the level-of-service chart of the step";
    ComandiLiberi(f, true);

    // Idle, the stop steps back one instant, never below the first.
    f->ImageSTOP->Click();
    EXPECT_EQ(f->IstanteScelto(), 2);
    EXPECT_EQ(f->listTEMPO->ListIndex(), 2);
    // List and slider are both put on the first instant, and the stop is then used twice, so that
    // a step below 0 would show.
    f->listTEMPO->SetListIndex(0);
    f->Slider1->SetValue(0);
    f->Command1_Click();
    f->Command1_Click();
    EXPECT_EQ(f->IstanteScelto(), 0);
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join(" | ").toStdString();
}

TEST_F(Pagina, ClosingOrLeavingStopsThePlayback) {
    Apri(Progetto(4, 1, 450, 570, 15));
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    f->ImagePLAY->Click();
    Tic(f);
    // Another page: the playback stops where it was.
    MostraPagina(QStringLiteral("frmCapacitaCodeRitardi"));
    shelltest::Pump();
    EXPECT_FALSE(f->InRiproduzione());
    EXPECT_FALSE(orologio.armato);
    EXPECT_EQ(f->IstanteScelto(), 2);

    // Closing the project while it plays.
    f = Mostra();
    ASSERT_NE(f, nullptr);
    f->ImagePLAY->Click();
    Tic(f);
    // Closing the project may destroy the page, and this pointer then becomes null by itself. The
    // check below accepts either a page that is gone or one that no longer plays; using f there
    // could touch a deleted object.
    QPointer<frmConfronti> pagina(f);
    // The answer is queued before the call, because the question about saving is asked while
    // CloseRotonda runs.
    box.Push(vbNo); // not saved
    mdi->CloseRotonda();
    shelltest::Pump();
    EXPECT_TRUE(!pagina || !pagina->InRiproduzione());
    EXPECT_FALSE(orologio.armato);
    EXPECT_EQ(FinestraCaricata(QStringLiteral("frmConfronti")), nullptr);
    EXPECT_FALSE(Log().contains("frmConfronti")) << Log().toStdString();
}

TEST_F(Pagina, AWindowWithoutInstantsShowsNothingToPlay) {
    // A project file cannot hold a segment of no length: the window is
    // emptied in memory, as a page that is being edited may leave it.
    Apri(Progetto(3, 2, 480, 540, 15));
    ObjRotonda().MinutiSegmento(0);
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->listTEMPO->ListCount(), 0);
    EXPECT_FALSE(f->ImagePLAY->Enabled());
    EXPECT_FALSE(f->Slider1->Enabled());
    EXPECT_TRUE(f->ctlChartConfronti->drawnChart().regions.empty());
    // With the button disabled a click would prove little, so the handlers are called directly.
    // Play, stop and a change of quantity must each cope with an empty list of instants and write
    // nothing to the log.
    f->cmdPLAY_Click();
    EXPECT_FALSE(f->InRiproduzione());
    f->Command1_Click();
    f->txtTipoVariabile->SetListIndex(2);
    EXPECT_FALSE(Log().contains("frmConfronti")) << Log().toStdString();
}

TEST_F(Pagina, AFailedRunIsToldOncePerActivation) {
    auto r = Progetto(3, 2, 450, 570, 15);
    // The radius is spoiled before Apri, so the fault travels through the file and the very first
    // activation meets it.
    r->Ramo(2).MisuraRamo(5, 0); // no entry radius: the engine refuses
    Apri(std::move(r));
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(box.Shown().size(), 1u) << Testi().join(" | ").toStdString();
    // The page stays usable, and shows nothing of what the legs held.
    f->listTEMPO->SetListIndex(3);
    EXPECT_TRUE(f->ctlChartConfronti->drawnChart().regions.empty());
}

TEST_F(Pagina, AfterAFailedRunNoBarsAndNoReport) {
    Apri(Progetto(3, 2, 450, 570, 15));
    QDir().mkpath(programma + QStringLiteral("/Modelli"));
    // The program looks for the template in its own Modelli folder. QFile::copy does not
    // overwrite, so the assertion also fails if a file of that name is already there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MODELLO_GRAFICO), programma + QStringLiteral("/Modelli/Grafico.dotx")));
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    f->txtTipoVariabile->SetListIndex(1);
    f->listTEMPO->SetListIndex(3);
    // Without bars at this point, the empty chart expected after the failed run would prove
    // nothing.
    ASSERT_GT(Barre(f).values.at(0), 0.0) << "the capacities of a run that stands";
    // The geometry goes wrong and the page computes again.
    ObjRotonda().Ramo(2).MisuraRamo(5, 0);
    box.Clear();
    f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
    shelltest::Pump();
    ASSERT_EQ(box.Shown().size(), 1u) << Testi().join(" | ").toStdString();
    EXPECT_TRUE(f->ctlChartConfronti->drawnChart().regions.empty()) << "no bars of the earlier run";
    // Choosing another instant draws again. The chart must stay empty even so, since records of
    // the earlier run would belong to a geometry that no longer holds.
    f->listTEMPO->SetListIndex(5);
    EXPECT_TRUE(f->ctlChartConfronti->drawnChart().regions.empty());
    f->ImagePLAY->Click();
    EXPECT_FALSE(f->InRiproduzione()) << "nothing to play";
    // The chart report asks to compute; "No" writes nothing, and "Sì" on the
    // same wrong geometry fails again and writes nothing either.
    for (int risposta : {vbNo, vbYes}) {
        SCOPED_TRACE(risposta);
        box.Clear();
        box.Push(risposta);
        f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnteprima")));
        shelltest::Pump();
        // With "No" the question is the one message expected; with "Sì" the engine fails and may
        // add its own. That is why the count is a minimum and the question is looked for in first
        // place.
        ASSERT_GE(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].Icon(), vbQuestion);
        EXPECT_TRUE(box.Dialogs().empty()) << "no save dialog";
        EXPECT_TRUE(documenti.isEmpty());
    }
    EXPECT_TRUE(QDir(programma + QStringLiteral("/Relazioni")).entryList(QDir::Files).isEmpty());
    // Mended: "Sì" computes, and the report is written.
    ObjRotonda().Ramo(2).MisuraRamo(5, 25);
    // The answers are queued in the order they will be used: yes to computing, the file for the
    // save dialog, and no to opening the finished document.
    box.Clear();
    box.Push(vbYes);
    const QString dest = dir.path() + QStringLiteral("/Confronto.docx");
    box.PushFile({true, dest, QStringLiteral("Confronto.docx")});
    box.Push(vbNo);
    f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnteprima")));
    shelltest::Pump();
    EXPECT_TRUE(QFile::exists(dest)) << Testi().join(" | ").toStdString();
    EXPECT_FALSE(f->ctlChartConfronti->drawnChart().regions.empty());
}

// ---------------------------------------------------------------- the report

QStringList LeggiDocumento(const QString& path) {
    QString out;
    QFile script(QStringLiteral(ORACOLO_DOCX));
    if (!script.open(QIODevice::ReadOnly)) return {};
    // On failure the script's output comes back as a single entry. The checks on the number of
    // lines then fail and print it, which shows the cause instead of just an empty list.
    if (testsupport::RunPython(QString::fromUtf8(script.readAll()), {path}, &out) != 0) return {out};
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(ConfrontoRelazione, DefaultName) {
    const QDateTime quando(QDate(2026, 12, 26), QTime(9, 5));
    EXPECT_EQ(NomeRelazioneConfronto(QStringLiteral("Rotatoria_001"), quando),
              "Analizzatore_Rotatoria_001_26-12-2026--09-05.docx");
    // Characters that a file name cannot hold become underscores, one for one, so "a/b:c" turns
    // into "a_b_c". A slash left in place would point to another folder.
    EXPECT_EQ(NomeRelazioneConfronto(QStringLiteral("a/b:c"), quando), "Analizzatore_a_b_c_26-12-2026--09-05.docx");
}

class Relazione : public shelltest::ShellTest {
protected:
    StampaConfronto Stampa() {
        StampaConfronto s;
        s.modello = QStringLiteral(MODELLO_GRAFICO);
        s.cartellaImmagini = dir.Mkdir(QStringLiteral("lavoro"));
        s.cartellaRelazioni = dir.path() + QStringLiteral("/KYKLO 2014/Relazioni");
        // The name carries characters that matter in two places. In the proposed file name "<" and
        // ">" become underscores while "&" stays; in the document, whose text is stored as XML,
        // all three must come back unchanged.
        s.nomeProgetto = QStringLiteral("Rotatoria <001> & co");
        s.variabile = kCapacitaOra;
        s.istante = QStringLiteral("08:30");
        s.quando = QDateTime(QDate(2026, 12, 26), QTime(9, 5));
        // The report does not draw the chart itself: it passes a path and expects a picture there.
        // A failure is signalled by throwing, as there is no return value to look at.
        s.salvaGrafico = [](const QString& p) {
            auto r = ConRecord({{Rec(10, 1000, 0.5f, 1, 8)}, {Rec(9, 900, 1.3f, 2, 12)}, {Rec(8, 800, 1, 0, 3)}});
            chart::Chart c;
            ImpostaGrafico(c, PreparaGrafico(*r, 1, kCapacitaOra, TipoGrafico::Singolo, true));
            if (!chart::SaveChartPng(c, p, QSize(624, 370))) throw vb::Error(75, QStringLiteral("png"));
        };
        // The progress values go into the fixture's list, not into the returned object. They add
        // up over several reports in one test, so a test that runs a second one clears the list
        // first.
        s.avanzamento = [this](int k) { passi.push_back(k); };
        return s;
    }
    std::vector<int> passi;
};

TEST_F(Relazione, SavedAndReadBack) {
    const QString dest = dir.path() + QStringLiteral("/Analizzatore.docx");
    // The save dialog takes the file answer, and the question about opening the document takes the
    // "No" queued after it.
    box.PushFile({true, dest, QStringLiteral("Analizzatore.docx")});
    box.Push(vbNo);
    QString salvato;
    const StampaConfronto s = Stampa();
    EXPECT_EQ(EseguiStampaConfronto(s, &salvato), risultati::EsitoStampaGrafici::Salvato);
    EXPECT_EQ(salvato, dest);
    EXPECT_EQ(passi, (std::vector<int>{2, 3, 5, 6, 10}));
    ASSERT_EQ(box.Dialogs().size(), 1u);
    EXPECT_EQ(box.Dialogs()[0].fileName, "Analizzatore_Rotatoria _001_ & co_26-12-2026--09-05.docx");
    EXPECT_EQ(box.Dialogs()[0].initDir, s.cartellaRelazioni);
    EXPECT_TRUE(QDir(s.cartellaRelazioni).exists());
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Aprire il file ora?");
    EXPECT_TRUE(QFile::exists(s.cartellaImmagini + QStringLiteral("/Grafico.PNG")));

    const QStringList righe = LeggiDocumento(dest);
    ASSERT_EQ(righe.size(), 8) << righe.join('\n').toStdString();
    EXPECT_EQ(righe[0], "ANALISI GRANDEZZE PRESTAZIONALI");
    EXPECT_EQ(righe[1], "Confronto ingressi");
    EXPECT_EQ(righe[2], "Variabile prestazionale: Capacità [veic. eq./h]");
    EXPECT_EQ(righe[3], "Intervallo di tempo: 08:30");
    // The document measures in units of 914400 to the inch, so a pixel at 96 dpi is 9525 of them:
    // 624 * 9525 = 5943600 and 370 * 9525 = 3524250. A change to the size of the saved picture
    // changes both numbers.
    EXPECT_EQ(righe[4], "[IMMAGINE 5943600 3524250]") << "624 x 370 pixels at 96 dpi";
    EXPECT_TRUE(righe[5].startsWith("Output creato con Kyklo V"));
    EXPECT_TRUE(righe[5].endsWith(" il 26/12/2026 09:05:00")) << righe[5].toStdString();
    EXPECT_EQ(righe[6], "Nome Progetto: Rotatoria <001> & co");
    EXPECT_EQ(righe[7], "[FOTO 1]");
}

TEST_F(Relazione, CancelAndFailureLeaveNoDocument) {
    {
        // The false flag stands for a cancelled dialog. Cancelling is an ordinary outcome: it has
        // its own result, shows no message, logs nothing and leaves no file.
        box.PushFile({false, QString(), QString()});
        EXPECT_EQ(EseguiStampaConfronto(Stampa()), risultati::EsitoStampaGrafici::Annullato);
        EXPECT_TRUE(box.Shown().empty());
        EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/KYKLO 2014/Relazioni")).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(Log().isEmpty());
    }
    {
        // A template without the "Grafico" bookmark stops after the title.
        box.Clear();
        passi.clear();
        const QString modello = dir.path() + QStringLiteral("/SenzaGrafico.dotx");
        {
            // The inner block ends the Word session before the report runs, so the changed
            // template is no longer held open when it is used. The original template is not
            // altered, as the document is a new one based on it and is saved under another name.
            office::WordApplication w;
            office::Document& d = w.Documents().Add(QStringLiteral(MODELLO_GRAFICO));
            d.Bookmarks().Item(QStringLiteral("Grafico")).Delete();
            d.SaveAs(modello);
        }
        StampaConfronto s = Stampa();
        s.modello = modello;
        EXPECT_EQ(EseguiStampaConfronto(s), risultati::EsitoStampaGrafici::Errore);
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014modStampaGrafico");
        EXPECT_TRUE(box.Dialogs().empty());
        // A full report passes 2, 3, 5, 6 and 10. Stopping at 2 shows that the failure came at the
        // bookmark, before the save dialog, which is why no dialog was recorded either.
        EXPECT_EQ(passi, std::vector<int>{2});
        EXPECT_TRUE(QFile::exists(s.cartellaImmagini + QStringLiteral("/Grafico.PNG"))) << "the picture stays";
        EXPECT_TRUE(QDir(s.cartellaRelazioni).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(Log().contains("modStampaGrafico"));
    }
    // Checked once after both endings, since a pointer left as an hourglass by the cancelled or
    // the failed report would still be set here.
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

TEST_F(Pagina, AnteprimaReportsTheChartOnScreen) {
    Apri(Progetto(3, 2, 450, 570, 15));
    // The template where the program keeps it.
    QDir().mkpath(programma + QStringLiteral("/Modelli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MODELLO_GRAFICO), programma + QStringLiteral("/Modelli/Grafico.dotx")));
    frmConfronti* f = Mostra();
    ASSERT_NE(f, nullptr);
    f->txtTipoVariabile->SetListIndex(1);
    f->ImagePLAY->Click();
    // Eight ticks carry the run through its last pause, leaving the page on instant 8. The report
    // must name that instant, 09:30, though nobody picked it in the list.
    for (int i = 0; i < 8; ++i) Tic(f);
    ASSERT_FALSE(f->InRiproduzione());
    const int calcoli = f->Calcoli();
    const QString dest = dir.path() + QStringLiteral("/Confronto.docx");
    box.PushFile({true, dest, QStringLiteral("Confronto.docx")});
    // This time the question about opening is answered with yes, so the path has to reach the
    // opener installed by SetUp, and reach it once.
    box.Push(vbYes);
    f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnteprima")));
    shelltest::Pump();
    ASSERT_EQ(box.Dialogs().size(), 1u) << Testi().join(" | ").toStdString();
    EXPECT_TRUE(box.Dialogs()[0].fileName.startsWith("Analizzatore_" + ObjRotonda().NomeFile() + "_"));
    EXPECT_EQ(documenti, QStringList{dest});
    const QStringList righe = LeggiDocumento(dest);
    ASSERT_GE(righe.size(), 5) << righe.join('\n').toStdString();
    EXPECT_EQ(righe[2], "Variabile prestazionale: Capacità [veic. eq./h]");
    EXPECT_EQ(righe[3], "Intervallo di tempo: 09:30") << "the instant of the last chart";
    EXPECT_EQ(righe[4], "[IMMAGINE 5943600 3524250]");
    // The progress window must be gone after the report, or it would stay above the page.
    EXPECT_EQ(FinestraCaricata(QStringLiteral("frmRelazioneProgressBar")), nullptr);
    // The report changes nothing on the page.
    EXPECT_EQ(f->Calcoli(), calcoli);
    EXPECT_EQ(f->IstanteScelto(), 8);
    EXPECT_EQ(f->txtTipoVariabile->Text(), kCapacitaOra);
}

} // namespace
