// The calculation report: every section read back with python-docx from the
// document the builder saves, against the project's data, the engine's
// records and the results views' tables.

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/office/desktopopen.h"
#include "platform/office/wordapp.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/analysis/modCalcoloCorsiaDX.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/report/SezioniRelazione.h"
#include "traffic/report/modStampaRelazione.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/testsupport/progetti.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <map>
#include <optional>

namespace {

using relazione::EsitoRelazione;
using relazione::RichiestaRelazione;
using relazione::TipoRelazione;

// One table cell as read back. grassetto has three states: it stays empty when the reader gives
// neither yes nor no for bold, so a comparison with false passes only for text explicitly set as
// not bold.
struct Cella {
    QString testo;
    std::optional<bool> grassetto;
    QString sfondo;
};
using Righe = std::vector<std::vector<Cella>>;

// The document as the oracle reads it.
struct Letto {
    // The body in document order. An item holds either "p", a paragraph's text, or "t", a table as
    // rows of cells, each cell being an array of text, bold and shading. Tabella relies on this
    // order to pair a title with its table.
    QJsonArray corpo;
    // The bookmarks still in the document. When the builder removes a block its bookmark goes too,
    // so this list shows which blocks were kept.
    QStringList segnalibri;
    QString pie;

    // Texts from the body level only; what stands inside table cells is not included.
    QStringList Paragrafi() const {
        QStringList l;
        for (const auto& v : corpo)
            if (v.toObject().contains(QStringLiteral("p"))) l << v.toObject().value(QStringLiteral("p")).toString();
        return l;
    }
    // The whole paragraph must match, so a leftover placeholder or a stray space makes it fail.
    // Use Testo() to look for a part of a text.
    bool HaParagrafo(const QString& t) const { return Paragrafi().contains(t); }
    // Paragraphs and cells are joined with line breaks, so a search without a line break cannot
    // match across two cells.
    QString Testo() const {
        QStringList parti;
        for (const auto& v : corpo) {
            const QJsonObject o = v.toObject();
            if (o.contains(QStringLiteral("p"))) parti << o.value(QStringLiteral("p")).toString();
            // A paragraph item has no "t" and yields an empty array here, so the loop is skipped
            // for it.
            for (const auto& r : o.value(QStringLiteral("t")).toArray())
                for (const auto& c : r.toArray()) parti << c.toArray().at(0).toString();
        }
        return parti.join(QLatin1Char('\n'));
    }
    // The first table after the paragraph `titolo` (the `quale`-th one).
    Righe Tabella(const QString& titolo, int quale = 0) const {
        bool dopo = false;
        for (const auto& v : corpo) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("p")).toString() == titolo) dopo = true;
            // quale is lowered only at tables that follow the title, because the earlier
            // conditions are tested first. With quale 1 the first table brings it to 0 and the
            // second is returned. Tables under later titles count as well, since dopo is not
            // reset.
            if (dopo && o.contains(QStringLiteral("t")) && quale-- == 0) {
                Righe righe;
                for (const auto& r : o.value(QStringLiteral("t")).toArray()) {
                    std::vector<Cella> riga;
                    for (const auto& c : r.toArray()) {
                        const QJsonArray a = c.toArray();
                        Cella x{a.at(0).toString(), std::nullopt, a.at(2).toString()};
                        // A value that is not a boolean leaves grassetto empty instead of turning
                        // into false.
                        if (a.at(1).isBool()) x.grassetto = a.at(1).toBool();
                        riga.push_back(x);
                    }
                    righe.push_back(riga);
                }
                return righe;
            }
        }
        // A missing title or table gives no rows, so callers check the size before they index into
        // the result.
        return {};
    }
};

// Reads a saved document with a separate Python script and not with the program's own document
// code, so an error shared by writing and reading cannot hide. If the script fails, its output is
// no JSON object and the returned Letto is empty.
Letto Leggi(const QString& docx) {
    QFile script(QStringLiteral(ORACOLO_DOCX));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    const int rc = testsupport::RunPython(QString::fromUtf8(script.readAll()), {docx}, &out);
    EXPECT_EQ(rc, 0) << out.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    Letto l;
    l.corpo = o.value(QStringLiteral("body")).toArray();
    for (const auto& b : o.value(QStringLiteral("bookmarks")).toArray()) l.segnalibri << b.toString();
    l.pie = o.value(QStringLiteral("footer")).toString();
    return l;
}

// Drops bold and shading so that a row can be compared with a plain list of strings.
QStringList Testi(const std::vector<Cella>& riga) {
    QStringList l;
    for (const Cella& c : riga) l << c.testo;
    return l;
}

// Percentages of the seven vehicle kinds. They add up to 100 (2 + 3 + 1 + 4 + 0.5 + 2 + 87.5), and
// every leg gets the same ones.
const float kQuote[7] = {2, 3, 1, 4, 0.5f, 2, 87.5f};

// The passenger-car factor of the legs' constant composition.
float FattoreComposizione(const std::array<float, 7>& equivalenti) {
    float s = 0;
    // With the equivalents from Richiesta the sum is 5 + 6 + 1.8 + 5.6 + 0.6 + 1 + 87.5 = 107.5,
    // so the factor is 1.075: 100 vehicles count as 107.5 passenger cars.
    for (int k = 0; k < 7; ++k) s = s + equivalenti[size_t(k)] * kQuote[k];
    return s / 100.0f;
}

// 3 to 7 legs with traffic, composition, external conditions, street names
// and the engine's results of the project's own mode.
std::unique_ptr<clsRotonda> Progetto(int rami, int modo, int inizio = 450, int fine = 510, int segmento = 15) {
    // Mode 1 describes the traffic by a curve for each leg, mode 2 by a flow for each time
    // segment. The default period, minutes 450 to 510 in steps of 15, gives four segments.
    auto r = analisitest::Progetto(rami, modo, inizio, fine, segmento);
    r->NomeFile(QStringLiteral("Rotatoria"));
    r->Titolo(QStringLiteral("Nuova rotatoria sulla SP 12"));
    r->Comune(QStringLiteral("Castelnuovo"));
    r->Provincia(QStringLiteral("MO"));
    r->Localita(QString::fromUtf8("Piazza d'Armi"));
    r->StatoAvanzamento(QStringLiteral("Definitivo"));
    r->NomeProfessionista(QStringLiteral("Ing. Maria Rossi"));
    r->IndirizzoProfessionista(QStringLiteral("Via Emilia 10"));
    r->CapProfessionista(QStringLiteral("41100"));
    r->ComuneProfessionista(QStringLiteral("Modena"));
    r->ProvinciaProfessionista(QStringLiteral("MO"));
    r->TelefonoProfessionista(QStringLiteral("059 123456"));
    r->EmailProfessionista(QStringLiteral("m.rossi@example.it"));
    r->DataProgetto(QDate(2014, 3, 5));
    for (int i = 1; i <= rami; ++i) {
        clsRamo& g = r->Ramo(i);
        g.NomeRamo(QStringLiteral("Via %1").arg(QChar('A' + i - 1)));
        // Legs 1, 3, 5 and 7 have a pedestrian crossing and only leg 2 has external conditions, so
        // the tables show both a "sì" and a "no", and both a description and a dash.
        g.AttraversamentoPedonale(i % 2 == 1);
        g.AnalisiMarginale().DescrizioneCondizioniEsterne(i == 2 ? QStringLiteral("Fermata bus") : QString());
        g.AnalisiMarginale().CondizioniEsterne(i == 2 ? 5.0f : 0.0f);
        clsComposizioneTraffico& c = g.ComposizioneTraffico();
        for (int k = 0; k < 7; ++k) c.Percentuale(k, kQuote[k]);
        // In segment s the first kind gains s points and the last loses s, so the sum stays at 100
        // while each segment differs. Segment 3, the fourth, gets 5 for the first kind and 84.5
        // for the last.
        for (int s = 0; s < c.NumeroSegmenti(); ++s)
            for (int k = 0; k < 7; ++k)
                c.ImpostaPercentualeSegmento(kQuote[k] + (k == 6 ? -s : (k == 0 ? s : 0)), s, k);
    }
    // The simulation runs last, over the finished input, so the results belong to the data the
    // report prints. Tests that change the project afterwards must set the validity flag
    // themselves or expect a question.
    modCalcolo::EsitoCalcolo e = modCalcolo::CalcolaSimulazione(*r, modCalcolo::EquivalentiPredefiniti());
    EXPECT_TRUE(e.Riuscito()) << e.Descrizione().toStdString();
    return r;
}

// The report as a word processor lays it out: LibreOffice to PDF, then the
// words of every page with their boxes (points), read by poppler.
struct Parola {
    QString testo;
    // Left edge, top edge and right edge in points; the bottom edge is not needed by the checks.
    double x0, y0, x1;
};
struct Pagina {
    double larghezza = 0;
    std::vector<Parola> parole;
    // Matches one whole word as poppler splits them, so the text looked for must not contain a
    // space.
    bool Contiene(const QString& t) const {
        for (const Parola& p : parole)
            if (p.testo == t) return true;
        return false;
    }
    // The words of each line, left to right, by their top.
    std::map<long, QStringList> Righe() const {
        // Tops are rounded to half points so that tiny differences do not split a line: 100.1 and
        // 100.2 both give key 200, while 100.6 gives 201. Within a line the words keep the order
        // in which they were read.
        std::map<long, QStringList> r;
        for (const Parola& p : parole) r[std::lround(p.y0 * 2)] << p.testo;
        return r;
    }
};

// Turns the document into a PDF in the folder lavoro and returns its pages in order. A failed
// conversion is reported here and the result is then expected to hold no pages, which the caller
// checks.
std::vector<Pagina> Impagina(const QString& docx, const QString& lavoro) {
    const QString pdf = testsupport::Impagina(docx, lavoro);
    EXPECT_FALSE(pdf.isEmpty()) << docx.toStdString();
    const QString html = testsupport::TestoPdf(pdf, true);
    // When the environment variable names a folder, the PDF is kept there under the last part of
    // lavoro, for example sette1.pdf. QFile::copy does not overwrite, so a file kept by an earlier
    // run stays.
    if (!qEnvironmentVariable("KYKLO_TENERE_RELAZIONE").isEmpty())
        QFile::copy(pdf, qEnvironmentVariable("KYKLO_TENERE_RELAZIONE") + QLatin1Char('/') +
                             QFileInfo(lavoro).fileName() + QStringLiteral(".pdf"));
    std::vector<Pagina> pagine;
    // One pattern matches either a page tag or a word tag. Group 1 is set only for a page; groups
    // 2 to 5 are a word's left, top, right and text.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            // A page tag opens a new page, and the words that follow go to the last page opened.
            // Words before the first page tag would have no page and are skipped.
            pagine.push_back({m.captured(1).toDouble(), {}});
        } else if (!pagine.empty()) {
            QString t = m.captured(5);
            t.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            // The ampersand must come last. A word written as "&amp;lt;" has to end as the text
            // "&lt;"; with the ampersand replaced first it would become "<".
            t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pagine.back().parole.push_back(
                {t, m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
    }
    return pagine;
}

// Runs the builder without its form. Templates, log, clock and program folder are all set up per
// test, box plays the user, and passi collects the progress steps the builder reports.
class Relazione : public ::testing::Test {
protected:
    void SetUp() override {
        programma = dir.Mkdir(QStringLiteral("KYKLO 2014"));
        QDir().mkpath(programma + QStringLiteral("/Modelli"));
        for (const char* m : {"RelazioneMasterIN", "RelazioneMasterIN-OUT", "RelazioneMasterTOT", "RelazioneMasterOUT"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CARTELLA_MODELLI "/%1.dotx").arg(QLatin1String(m)),
                                    programma + QStringLiteral("/Modelli/%1.dotx").arg(QLatin1String(m))));
        SetProgramFolderForTests(programma);
        // Comma for decimals and point for thousands, whatever the machine's regional settings
        // are. The expected texts such as "4,00" depend on it.
        SetProgramSeparators(NumberSeparators{',', '.'});
        LoggerConfig cfg;
        // The log goes into the temporary folder, where the missing bookmark test reads it back.
        cfg.logFile = dir.path() + QStringLiteral("/errori.log");
        SetLoggerConfig(cfg);
        // The fixed clock, 5 March 2014 at 09:07, makes the proposed file names predictable. It is
        // global, so TearDown has to clear it for later tests.
        vb::SetClockForTests([] { return QDateTime(QDate(2014, 3, 5), QTime(9, 7)); });
        // Nothing is started on the test machine.
        office::SetDesktopOpener([](const QString&) { return true; });
    }
    void TearDown() override {
        vb::SetClockForTests({});
        office::SetDesktopOpener({});
        RilasciaRotonda();
    }
    // Only builds the path. The folder does not exist until Genera or the test creates it.
    QString Destinazione(const QString& nome = QStringLiteral("Relazione.docx")) const {
        return dir.path() + QStringLiteral("/Salvate/") + nome;
    }
    RichiestaRelazione Richiesta(clsRotonda& r, TipoRelazione tipo) {
        // Indexed by the numeric value of TipoRelazione, so the order of the names must follow the
        // order of its enumerators.
        static const char* nomi[] = {"RelazioneMasterIN", "RelazioneMasterIN-OUT", "RelazioneMasterTOT",
                                     "RelazioneMasterOUT"};
        RichiestaRelazione q;
        q.tipo = tipo;
        // The path has no extension although the template is a .dotx file, so the builder must
        // find it from the bare name.
        q.modello = programma + QStringLiteral("/Modelli/") + QLatin1String(nomi[int(tipo)]);
        // The request holds only a pointer, so the project must outlive it.
        q.rotonda = &r;
        q.veicoliEquivalenti = {2.5f, 2.0f, 1.8f, 1.4f, 1.2f, 0.5f, 1.0f};
        q.cartellaRelazioni = programma + QStringLiteral("/Relazioni");
        q.quando = vb::Now();
        // The steps of every build in a test are added to the same list. A test that runs more
        // than one report must clear it first or look only at the last entry.
        q.avanzamento = [this](int k) { passi.push_back(k); };
        return q;
    }
    // Builds and saves the report; the answer to "open it now?" is No.
    Letto Genera(const RichiestaRelazione& q, EsitoRelazione atteso = EsitoRelazione::Salvato) {
        // Cuts the file name off the path, leaving the folder to create.
        QDir().mkpath(Destinazione().section(QLatin1Char('/'), 0, -2));
        // These answers go behind any the test has already queued. A question expected earlier,
        // such as the one about stale results, must therefore be answered by a Push before Genera
        // is called.
        box.PushFile({true, Destinazione(), QStringLiteral("Relazione.docx")});
        box.Push(vbNo);
        QString salvato;
        EXPECT_EQ(relazione::EseguiRelazione(q, &salvato), atteso);
        // When another outcome was expected there may be no file, so an empty Letto is returned
        // without trying to read one.
        if (atteso != EsitoRelazione::Salvato) return {};
        EXPECT_EQ(salvato, Destinazione());
        return Leggi(salvato);
    }
    // Titles of the error boxes only; questions and notices are left out. The prompts go to the
    // error stream as well, since the titles alone do not tell what went wrong.
    QStringList Errori() const {
        QStringList l;
        for (const MsgBoxRequest& m : box.Shown())
            if (m.Icon() == vbCritical) {
                l << m.title;
                std::cerr << m.title.toStdString() << ": " << m.prompt.toStdString() << "\n";
            }
        return l;
    }

    testsupport::TempDir dir;
    QString programma;
    ScopedMsgBoxAnswerer box;
    std::vector<int> passi;
};

// ---------------------------------------------------------------- helpers

TEST(RelazioneTesti, NamesLabelsAndTimes) {
    // This is a plain test without the fixture, so it has to set the separators itself.
    SetProgramSeparators(NumberSeparators{',', '.'});
    const QDateTime quando(QDate(2014, 3, 5), QTime(9, 7));
    EXPECT_EQ(relazione::NomeRelazioneProposto(TipoRelazione::Completa, QStringLiteral("Rotatoria"), quando),
              "Relazione_Rotatoria_05-03-2014--09-07.docx");
    EXPECT_EQ(relazione::NomeRelazioneProposto(TipoRelazione::Allegati, QStringLiteral("Rotatoria"), quando),
              "Relazione_ALLEGATI_Rotatoria_05-03-2014--09-07.docx");
    // An empty project name leaves its place empty, which gives two underscores in a row.
    EXPECT_EQ(relazione::NomeRelazioneProposto(TipoRelazione::Ingresso, QString(),
                                               QDateTime(QDate(2014, 3, 5), QTime(17, 30))),
              "Relazione__05-03-2014--17-30.docx");
    // Each character that is not allowed in a file name becomes one underscore. The six after "c"
    // give six, and the separator before the date makes seven.
    EXPECT_EQ(relazione::NomeRelazioneProposto(TipoRelazione::Ingresso, QStringLiteral("a/b:c*?\"<>|"), quando),
              "Relazione_a_b_c_______05-03-2014--09-07.docx");
    EXPECT_EQ(relazione::TipoDaModello(QStringLiteral("RelazioneMasterIN")), TipoRelazione::Ingresso);
    // "RelazioneMasterIN" is also the beginning of this name, so the whole base name must decide
    // the type, while folder and extension do not matter.
    EXPECT_EQ(relazione::TipoDaModello(QStringLiteral("RelazioneMasterIN-OUT.dot")), TipoRelazione::IngressoUscita);
    EXPECT_EQ(relazione::TipoDaModello(QStringLiteral("RelazioneMasterTOT.dot")), TipoRelazione::Completa);
    EXPECT_EQ(relazione::TipoDaModello(QStringLiteral("/x/modelli/RelazioneMasterOUT.dot")), TipoRelazione::Allegati);
    // Segment labels: the whole length, past midnight too.
    EXPECT_EQ(relazione::EtichettaSegmento(450, 15, 0), "07:30 - 07:45");
    // The start is 450 + 3 x 15 = 495 minutes, which is 08:15.
    EXPECT_EQ(relazione::EtichettaSegmento(450, 15, 3), "08:15 - 08:30");
    EXPECT_EQ(relazione::EtichettaSegmento(1020, 30, 2), "18:00 - 18:30");
    // 23:30 plus one segment of 30 minutes is minute 1440, which must wrap to 00:00 and not read
    // 24:00.
    EXPECT_EQ(relazione::EtichettaSegmento(23 * 60 + 30, 30, 1), "00:00 - 00:30");
    EXPECT_EQ(relazione::EtichettaSegmento(480, 60, 0), "08:00 - 09:00");
    EXPECT_EQ(relazione::EtichettaIngresso(7), "Ingresso G");
    // Matrix totals: whole vehicles of the exact sum, halves away from zero, no separator.
    const std::pair<double, const char*> totali[] = {{974.99, "975"},    {974.5, "975"}, {974.49, "974"},
                                                     {12345.6, "12346"}, {0.4, "0"},     {-0.2, "0"}};
    // 12345.6 gives "12346" although a thousands separator is set, and -0.2 gives "0" without a
    // minus sign.
    for (const auto& [somma, testo] : totali) EXPECT_EQ(relazione::TotaleVeicoli(somma), testo) << somma;
    EXPECT_EQ(relazione::DescrizioneCondizioni(QString()), "-");
    EXPECT_EQ(relazione::DescrizioneCondizioni(QStringLiteral("  ")), "-");
    EXPECT_EQ(relazione::DescrizioneCondizioni(QStringLiteral("Fermata bus")), "Fermata bus");
    relazione::DatiCorsiaDX dx;
    // The arrays start at 0 while positions are numbered from 1, so entry 0 here is position 1 in
    // the calls below.
    dx.posizioni = {true, false, false, false};
    dx.voci[0] = TestoPosizioneDX(1);
    dx.didascalie[0] = QStringLiteral("25[%]");
    EXPECT_EQ(relazione::TestoIpotesi(dx, 1), " -Posizione 1: (svolta Ramo A-->Ramo B) ==> 25[%]");
    // A position that is not selected gives a single space, not an empty text. The bypass lane
    // test counts these as paragraphs.
    EXPECT_EQ(relazione::TestoIpotesi(dx, 2), " ");
}

// ---------------------------------------------------------------- whole reports

TEST_F(Relazione, CompleteReportOfThreeLegsFillsEveryInputSection) {
    auto r = Progetto(3, 1);
    r->CondizioniNotturne(false);
    // Marks the results as current. Were the flag off, the builder would ask about stale results
    // first, and the No that Genera queues for opening the file would answer that question
    // instead.
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Completa));
    // All fourteen steps must be reported once and in order, from 0 to 13.
    EXPECT_EQ(passi, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // No placeholder is left, and the blocks that do not apply are gone.
    const QString testo = l.Testo();
    EXPECT_FALSE(testo.contains(QLatin1Char('%') + QStringLiteral("Comune"))) << testo.toStdString();
    for (const char* p : {"%TMTI%", "%VE1%", "%CN%", "%Ipotesi1%", "%DataProgetto%"})
        EXPECT_FALSE(testo.contains(QLatin1String(p), Qt::CaseInsensitive)) << p;
    // In mode 1 with a constant composition the per-segment blocks must go, and the lanes' block
    // goes because the request does not export it. The loop below checks that the matching blocks
    // stay.
    for (const char* b : {"ParagrafoDatiTrafficoST", "ParagrafoComposizioneTrafficoST", "ParagrafoCorsiaDX"})
        EXPECT_FALSE(l.segnalibri.contains(QLatin1String(b))) << b;
    for (const char* b : {"ParagrafoDatiTraffico", "ParagrafoMatriceSvolte", "ParagrafoComposizioneTraffico"})
        EXPECT_TRUE(l.segnalibri.contains(QLatin1String(b))) << b;
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Corsie di svolta a destra")));
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Flussi per segmento temporale")));
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Curva del traffico di ciascun ingresso")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Nuova rotatoria sulla SP 12")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Castelnuovo (MO)")));
    EXPECT_TRUE(testo.contains(QStringLiteral("05/03/2014")));
    EXPECT_TRUE(testo.contains(QStringLiteral("41100 Modena (MO)")));
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Inizio del periodo di modellazione: 07:30")));
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Durata di un segmento temporale: 15 minuti")));
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Fine del periodo di modellazione: 08:30")));
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Condizioni notturne: no")));

    const Righe topo = l.Tabella(QStringLiteral("Toponomastica degli ingressi"));
    // Heading, intersection and three legs, so leg A stands in row 2 here and in row 1 of the
    // other tables.
    ASSERT_EQ(topo.size(), 5u);
    EXPECT_EQ(Testi(topo[1]), (QStringList{"Intersezione", QString::fromUtf8("Località Piazza d'Armi")}));
    EXPECT_EQ(Testi(topo[2]), (QStringList{"Ingresso A", "Via A"}));
    EXPECT_EQ(Testi(topo[4]), (QStringList{"Ingresso C", "Via C"}));

    const Righe geo = l.Tabella(QStringLiteral("Geometria degli ingressi"));
    ASSERT_EQ(geo.size(), 4u);
    EXPECT_EQ(Testi(geo[1]),
              (QStringList{"Ingresso A", "4,00", "8,00", "20,00", "30,00", "20,00", "60,00", QString::fromUtf8("sì")}));
    EXPECT_EQ(Testi(geo[2]), (QStringList{"Ingresso B", "3,50", "7,50", "15,00", "35,00", "25,00", "40,00", "no"}));

    const Righe curva = l.Tabella(QStringLiteral("Curva del traffico di ciascun ingresso"));
    ASSERT_EQ(curva.size(), 4u);
    // The leg's name, three pairs of time and flow, and the total, mean and hourly flow: 1 + 6 + 3
    // = 10 cells.
    ASSERT_EQ(curva[1].size(), 10u);
    const clsDatiTraffico& dt = r->Ramo(2).DatiTraffico();
    // Times and flows are given as fixed texts, while the three derived flows are taken from the
    // project and formatted like the report, so the row must agree with the engine's own values.
    EXPECT_EQ(Testi(curva[2]), (QStringList{"Ingresso B", "07:30", "8,00", "08:00", "12,00", "08:30", "6,00",
                                            vb::Format(dt.FlussoTotale(), "0.00"), vb::Format(dt.FlussoMedio(), "0.00"),
                                            vb::Format(dt.FlussoOrario(), "0.00")}));

    const Righe comp = l.Tabella(QStringLiteral("Composizione costante sul periodo"));
    ASSERT_EQ(comp.size(), 4u);
    EXPECT_EQ(Testi(comp[3]), (QStringList{"Ingresso C", "2,00", "3,00", "1,00", "4,00", "0,50", "2,00", "87,50"}));

    const Righe cond = l.Tabella(QStringLiteral("Condizioni esterne"));
    ASSERT_EQ(cond.size(), 4u);
    // No description: a dash, never an empty column.
    EXPECT_EQ(Testi(cond[1]), (QStringList{"Ingresso A", "-", "0,00"}));
    EXPECT_EQ(Testi(cond[2]), (QStringList{"Ingresso B", "Fermata bus", "5,00"}));

    const Righe ve = l.Tabella(QStringLiteral("Veicoli equivalenti"));
    // A heading and one row for each of the seven vehicle kinds, so row k shows equivalent k - 1
    // of the request.
    ASSERT_EQ(ve.size(), 8u);
    EXPECT_EQ(ve[1][1].testo, "2,50");
    EXPECT_EQ(ve[6][1].testo, "0,50");
    EXPECT_EQ(ve[7][1].testo, "1,00");
    EXPECT_TRUE(l.pie.contains(QStringLiteral("Pagina"))) << l.pie.toStdString();
    EXPECT_TRUE(Errori().isEmpty()) << Errori().join(" | ").toStdString();
}

TEST_F(Relazione, SevenLegsGiveSevenRowsAndEightByEightMatrices) {
    auto r = Progetto(7, 1);
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Completa));
    for (const char* titolo : {"Geometria degli ingressi", "Curva del traffico di ciascun ingresso",
                               "Composizione costante sul periodo", "Condizioni esterne", "Totali della matrice"}) {
        const Righe t = l.Tabella(QString::fromUtf8(titolo));
        ASSERT_EQ(t.size(), 8u) << titolo;
        // The totals table names a leg by its letter alone; the other four write "Ingresso" before
        // it.
        const bool totali = QLatin1String(titolo) == QLatin1String("Totali della matrice");
        EXPECT_EQ(t[7][0].testo, totali ? QStringLiteral("G") : QStringLiteral("Ingresso G")) << titolo;
    }
    EXPECT_EQ(l.Tabella(QStringLiteral("Toponomastica degli ingressi")).size(), 9u);
    for (const char* titolo : {"Ripartizione percentuale", "Matrice in veicoli"}) {
        const Righe m = l.Tabella(QLatin1String(titolo));
        ASSERT_EQ(m.size(), 8u) << titolo;
        int valori = 0;
        for (size_t i = 1; i < 8; ++i) {
            ASSERT_EQ(m[i].size(), 8u);
            // Counts the filled cells. A 7 x 7 matrix has 49, and the 7 on the diagonal stay
            // empty, so 42 must remain.
            for (size_t j = 1; j < 8; ++j) valori += m[i][j].testo.isEmpty() ? 0 : 1;
        }
        EXPECT_EQ(valori, 42) << titolo;
    }
    const Righe cu = l.Tabella(QString::fromUtf8("Capacità ultima"));
    // Heading, seven legs and three summary rows make 11.
    ASSERT_EQ(cu.size(), 11u);
    EXPECT_EQ(cu[7][0].testo, "G");
    // 7 legs, 4 segments: 4 x 8 rows of 7 cells.
    const Righe ccr = l.Tabella(QString::fromUtf8("Capacità, code, ritardi e livello di servizio"));
    // Each segment has a row of its own followed by one row per leg, so four segments give 4 x 8 =
    // 32 rows below the heading.
    ASSERT_EQ(ccr.size(), size_t(1 + 4 * 8));
    for (const auto& riga : ccr) EXPECT_EQ(riga.size(), 7u);
    // No bypass lanes on seven legs.
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Corsie di svolta a destra")));
}

TEST_F(Relazione, TurningMatricesAndTheirTotals) {
    auto r = Progetto(3, 1);
    // A U-turn counts in the totals though its cell stays empty.
    r->MatriceSvolteImposta(10.6f, 0, 0);
    r->MatriceSvolteImposta(20.7f, 0, 1);
    // An entry of 975 vehicles in two cells whose whole parts add up to 974.
    r->MatriceSvolteImposta(324.6f, 1, 0);
    // The diagonal is set to zero because it would count in the total; only then is the entry
    // exactly 324.6 + 650.4 = 975.
    r->MatriceSvolteImposta(0.0f, 1, 1);
    r->MatriceSvolteImposta(650.4f, 1, 2);
    r->RisultatiValidi(true);
    Letto l = Genera(Richiesta(*r, TipoRelazione::IngressoUscita));
    // Read from the project after the build, these two matrices are what the printed cells and
    // totals are compared with. Both count from 0, with the origin first.
    MatriceSingle veicoli, quote;
    r->MatriceSvolteVeicoli(veicoli);
    r->MatriceSvoltePercentuali(quote);

    const Righe perc = l.Tabella(QStringLiteral("Ripartizione percentuale"));
    ASSERT_EQ(perc.size(), 4u);
    EXPECT_EQ(Testi(perc[0]), (QStringList{"O/D", "A", "B", "C"}));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(perc[i].size(), 4u);
        EXPECT_EQ(perc[i][0].testo, QString(QChar('A' + i - 1)));
        // Off the diagonal the share is a fraction and is printed as a percentage with four
        // decimals; on the diagonal the cell must be empty.
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(perc[i][j].testo, i == j ? QString() : vb::Format(quote(i - 1, j - 1) * 100.0f, "0.0000"))
                << i << "," << j;
    }
    // The first row's values are not bold, and the rows below copy it.
    EXPECT_EQ(perc[1][2].grassetto, false);
    EXPECT_EQ(perc[3][1].grassetto, false);

    const Righe veic = l.Tabella(QStringLiteral("Matrice in veicoli"));
    ASSERT_EQ(veic.size(), 4u);
    // The 10.6 vehicles that turn back are not shown in the cell, but they are part of both totals
    // of leg A.
    EXPECT_EQ(veic[1][1].testo, "");
    EXPECT_EQ(veic[1][2].testo, "20,70");
    EXPECT_EQ(veic[2][1].testo, vb::Format(veicoli(1, 0), "0.00"));

    // Totals: the exact elements added, then rounded once; the cells keep two decimals.
    const Righe tot = l.Tabella(QStringLiteral("Totali della matrice"));
    ASSERT_EQ(tot.size(), 4u);
    // An entry total is the sum of a row and an exit total the sum of a column, added in double
    // from the unrounded elements.
    double entrata = 0, uscita = 0;
    for (int j = 0; j < 3; ++j) entrata += double(veicoli(0, j));
    for (int j = 0; j < 3; ++j) uscita += double(veicoli(j, 0));
    EXPECT_EQ(Testi(tot[1]),
              (QStringList{"A", vb::Format(entrata, "0"), "[veicoli]", "", "A", vb::Format(uscita, "0"), "[veicoli]"}));
    // 31.3 is 10.6 + 20.7, so the hidden U-turn must be in the total.
    EXPECT_EQ(tot[1][1].testo, vb::Format(31.3 + double(veicoli(0, 2)), "0"));
    EXPECT_EQ(veic[2][1].testo, "324,60");
    EXPECT_EQ(veic[2][3].testo, "650,40");
    EXPECT_EQ(tot[2][1].testo, "975") << "not the 974 of the whole parts";
    // Every exit total against its column.
    for (int i = 1; i <= 3; ++i) {
        double colonna = 0;
        for (int j = 0; j < 3; ++j) colonna += double(veicoli(j, i - 1));
        EXPECT_EQ(tot[size_t(i)][5].testo, vb::Format(colonna, "0")) << i;
    }

    // In percent: the vehicle block goes, the totals still come from this
    // report's vehicle matrix.
    auto p = Progetto(3, 1);
    // From here on the matrix is entered in percent: each leg sends half of its traffic to each of
    // the other two.
    p->MatricePercentuale(1);
    for (int o = 0; o < 3; ++o)
        for (int d = 0; d < 3; ++d) p->MatriceSvolteImposta(o == d ? 0.0f : 50.0f, o, d);
    p->RisultatiValidi(true);
    // The earlier report is deleted so that the next read cannot pick it up if nothing new is
    // written.
    QFile::remove(Destinazione());
    l = Genera(Richiesta(*p, TipoRelazione::IngressoUscita));
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Matrice in veicoli")));
    EXPECT_FALSE(l.segnalibri.contains(QStringLiteral("ParagrafoMatriceSvolte")));
    const Righe perc2 = l.Tabella(QStringLiteral("Ripartizione percentuale"));
    ASSERT_EQ(perc2.size(), 4u);
    EXPECT_EQ(perc2[1][2].testo, "50,0000");
    // Filled again from the second project; until here it still holds the first one's vehicles.
    p->MatriceSvolteVeicoli(veicoli);
    const Righe tot2 = l.Tabella(QStringLiteral("Totali della matrice"));
    ASSERT_EQ(tot2.size(), 4u);
    double e2 = 0;
    for (int j = 0; j < 3; ++j) e2 += double(veicoli(1, j));
    EXPECT_EQ(tot2[2][1].testo, vb::Format(e2, "0"));
    // Half the entry to each exit: the total is the entry's flow, not a vehicle less.
    EXPECT_EQ(tot2[2][1].testo, vb::Format(double(p->Ramo(2).DatiTraffico().FlussoTotale()), "0"));
    EXPECT_TRUE(Errori().isEmpty()) << Errori().join(" | ").toStdString();
}

TEST_F(Relazione, PerSegmentTrafficAndCompositionOfSevenLegs) {
    // Mode 2 selects flows per segment and the next line a composition per segment, so both
    // per-segment blocks stay and the other two go.
    auto r = Progetto(7, 2);
    r->ModoComposizione(1);
    r->CondizioniNotturne(true);
    // A leg with fewer segments than the first gets empty cells.
    r->Ramo(5).DatiTraffico().NumeroSegmenti(2);
    // Leg E now has two segments in both traffic and composition, while leg A, the first, keeps
    // four. The tables still get four segment rows.
    r->Ramo(5).ComposizioneTraffico().NumeroSegmenti(2);
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Ingresso));
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Curva del traffico di ciascun ingresso")));
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Composizione costante sul periodo")));
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Condizioni notturne: sì")));
    const int S = 4;

    const Righe st = l.Tabella(QStringLiteral("Flussi per segmento temporale"));
    // Two heading rows, four segments and six rows at the foot, a label row and a value row for
    // each of total, mean and hourly flow: 12 in all.
    ASSERT_EQ(st.size(), size_t(2 + S + 6));
    EXPECT_EQ(Testi(st[0]), (QStringList{"INGRESSO", "A", "B", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(st[1][0].testo, "TEMPO [h]");
    EXPECT_EQ(st[1][7].testo, "[veicoli/min]");
    EXPECT_EQ(st[2][0].testo, "07:30 - 07:45");
    EXPECT_EQ(st[5][0].testo, "08:15 - 08:30");
    EXPECT_EQ(st[2][1].testo, "60");
    EXPECT_EQ(st[3][2].testo, "135");
    EXPECT_EQ(st[3][5].testo, "315");
    // Column 5 is leg E and rows 4 and 5 are segments 3 and 4, which that leg does not have.
    EXPECT_EQ(st[4][5].testo, "");
    EXPECT_EQ(st[5][5].testo, "");
    EXPECT_EQ(Testi(st[6]), (QStringList{"FLUSSO TOTALE", "", "", "", "", "", "", ""}));
    EXPECT_EQ(st[7][0].testo, "[veicoli]");
    // These flows are written by CStr, with the digits the number has, and not with two decimals
    // as in the curve table.
    EXPECT_EQ(st[7][1].testo, vb::CStr(r->Ramo(1).DatiTraffico().FlussoTotale()));
    EXPECT_EQ(st[8][0].testo, "FLUSSO MEDIO");
    EXPECT_EQ(st[10][0].testo, "FLUSSO ORARIO");
    EXPECT_EQ(st[11][7].testo, vb::CStr(r->Ramo(7).DatiTraffico().FlussoOrario()));

    const Righe cst = l.Tabella(QStringLiteral("Composizione per segmento temporale"));
    // 7 blocks of 2 + S rows and 6 empty rows between them.
    ASSERT_EQ(cst.size(), size_t(7 * (2 + S) + 6));
    for (int i = 0; i < 7; ++i) {
        // A block is two heading rows and four segments, plus the empty row after it, so blocks
        // start 7 rows apart: leg A at row 0 and leg G at row 42.
        const size_t b = size_t(i * (2 + S + 1));
        ASSERT_EQ(cst[b].size(), 9u);
        EXPECT_EQ(Testi(cst[b]),
                  (QStringList{"INGRESSO", "TEMPO", "TIPO1", "TIPO2", "TIPO3", "TIPO4", "TIPO5", "TIPO6", "TIPO7"}))
            << i;
        EXPECT_EQ(cst[b][0].grassetto, true) << i;
        EXPECT_EQ(Testi(cst[b + 1]),
                  (QStringList{QString(QChar('A' + i)), "[h]", "[%]", "[%]", "[%]", "[%]", "[%]", "[%]", "[%]"}));
        EXPECT_EQ(cst[b + 1][0].grassetto, true);
        EXPECT_EQ(cst[b + 2][0].testo, "");
        EXPECT_EQ(cst[b + 2][1].testo, "07:30 - 07:45");
        EXPECT_EQ(cst[b + 2][1].grassetto, false) << i;
        EXPECT_EQ(cst[b + 2][8].testo, "87,5");
        // Second segment, first kind: 2 + 1 = 3, as Progetto varied it.
        EXPECT_EQ(cst[b + 3][2].testo, "3");
        // Fourth segment, last kind: 87.5 - 3 = 84.5. Block 4 is leg E, whose fourth segment does
        // not exist.
        EXPECT_EQ(cst[b + 5][8].testo, i == 4 ? "" : "84,5");
        EXPECT_EQ(cst[b + 5][8].grassetto, false);
        // The last block has no empty row after it, and reading b + 6 there would run past the end
        // of the table.
        if (i < 6) {
            EXPECT_EQ(Testi(cst[b + 6]).join(QString()), "");
        }
    }
    // No results in the input-only report, and steps 12 and 13 still shown.
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Verifiche prestazionali")));
    // The input-only report leaves the results out but still has to bring the progress to its last
    // step.
    EXPECT_EQ(passi.back(), 13);
    EXPECT_TRUE(Errori().isEmpty()) << Errori().join(" | ").toStdString();
}

TEST_F(Relazione, ResultsAgreeWithTheEngineAndTheViews) {
    auto r = Progetto(4, 1);
    // An entry with demand and no capacity in one segment: n.d. and F.
    RisultatoSegmento nd = r->Ramo(3).DatiTraffico().Risultato(2);
    nd.Capacita = 0;
    nd.Saturazione = nd.Coda = nd.Ritardo = 0;
    nd.NonDefinito = true;
    // nd is a local copy of the record, so the changes count only once it is written back.
    // Segments and legs are numbered from 1: this is segment 2 of leg C.
    r->Ramo(3).DatiTraffico().Risultato(2, nd);
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Allegati));
    // The annex: registry data and the two results tables only.
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Nuova rotatoria sulla SP 12")));
    EXPECT_FALSE(l.HaParagrafo(QStringLiteral("Geometria degli ingressi")));
    EXPECT_EQ(passi.back(), 13);

    const Righe cu = l.Tabella(QString::fromUtf8("Capacità ultima"));
    // Heading, four legs and three summary rows: labels, sums and the saturation index.
    ASSERT_EQ(cu.size(), size_t(1 + 4 + 3));
    // The flows in passenger-car units, as the capacities.
    const float P = FattoreComposizione(Richiesta(*r, TipoRelazione::Allegati).veicoliEquivalenti);
    ASSERT_NEAR(P, 1.075f, 1e-6f);
    double C = 0, Q = 0;
    for (int i = 1; i <= 4; ++i) {
        const clsRamo& g = r->Ramo(i);
        // The hourly flow is in vehicles and the capacity in passenger-car units, so the flow is
        // multiplied by P before the two are compared or divided.
        const float q = g.DatiTraffico().FlussoOrario() * P;
        EXPECT_EQ(Testi(cu[i]), (QStringList{QString(QChar('A' + i - 1)), vb::Format(g.CapacitaUltima(), "0.000"),
                                             vb::Format(q, "0.000")}));
        // The sums are built from unrounded values, so the index below is Q / C and not the
        // quotient of the printed figures.
        C += g.CapacitaUltima();
        Q += q;
    }
    EXPECT_EQ(Testi(cu[5]),
              (QStringList{"", "Capacita' Ultima intersezione [veic. eq./h]", "Flusso totale nodo [veic. eq./h]"}));
    EXPECT_EQ(Testi(cu[6]), (QStringList{"", vb::Format(C, "0.00"), vb::Format(Q, "0.00")}));
    EXPECT_EQ(cu[7][0].testo, "Indice di saturazione della rotatoria (I.S.R.)");
    EXPECT_EQ(cu[7][1].testo, vb::Format(Q / C, "0.00%"));
    EXPECT_TRUE(cu[7][1].testo.endsWith(QStringLiteral("%")));

    // Cell by cell against the simulation view's grid.
    const GrigliaSimulazione vista = CostruisciGrigliaSimulazione(*r, true);
    const Righe ccr = l.Tabella(QString::fromUtf8("Capacità, code, ritardi e livello di servizio"));
    ASSERT_EQ(ccr.size(), size_t(1 + 4 * 5));
    ASSERT_EQ(vista.celle.size(), size_t(1 + 4 * 5));
    for (size_t k = 1; k < ccr.size(); ++k) {
        ASSERT_EQ(ccr[k].size(), 7u);
        // With four legs a segment takes five rows, so its own row is at k = 1, 6, 11 and 16. For
        // the others (k - 1) % 5 is the leg's number.
        const bool segmento = (k - 1) % 5 == 0;
        if (segmento) {
            EXPECT_EQ(ccr[k][0].sfondo, "D9D9D9") << k;
        } else {
            EXPECT_NE(ccr[k][0].sfondo, "D9D9D9") << k;
        }
        for (int c = 1; c < 7; ++c) EXPECT_EQ(ccr[k][c].testo, vista.celle[k][c]) << k << "," << c;
        if (!segmento) {
            EXPECT_EQ(ccr[k][0].testo, r->Ramo(int((k - 1) % 5)).NomeRamo());
        }
    }
    EXPECT_EQ(ccr[1][0].testo, "07:30 - 07:45");
    EXPECT_EQ(ccr[16][0].testo, "08:15 - 08:30");
    // Row 9 is the third leg in the second segment, the record changed above. From column 3 on
    // come saturation, queue, delay and level of service.
    EXPECT_EQ(Testi(ccr[9]).mid(3), (QStringList{"n.d.", "n.d.", "n.d.", "F"}));
    EXPECT_TRUE(Errori().isEmpty()) << Errori().join(" | ").toStdString();
}

TEST_F(Relazione, LevelOfServiceAtTheBandEdges) {
    // Eight cases need eight segments: from minute 480 to 480 + 8 x 15 = 600, which is 08:00 to
    // 10:00.
    auto r = Progetto(3, 1, 480, 480 + 8 * 15);
    // The expected letters fit a delay taken to one decimal: 0.04 counts as none, and 10.04 is
    // still A while 10.05 is B. 25.05f stays in C because the nearest float lies just below 25.05,
    // whereas 10.05f lies just above 10.05.
    const std::pair<float, const char*> casi[] = {{0.04f, "-"},  {10.04f, "A"}, {10.05f, "B"}, {15.0f, "B"},
                                                  {25.05f, "C"}, {35.0f, "D"},  {50.0f, "E"},  {50.06f, "F"}};
    for (int k = 1; k <= 8; ++k) {
        RisultatoSegmento rec = r->Ramo(1).DatiTraffico().Risultato(k);
        rec.Ritardo = casi[k - 1].first;
        r->Ramo(1).DatiTraffico().Risultato(k, rec);
    }
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Allegati));
    const Righe ccr = l.Tabella(QString::fromUtf8("Capacità, code, ritardi e livello di servizio"));
    ASSERT_EQ(ccr.size(), size_t(1 + 8 * 4));
    // Row 0 is the heading, row 1 the first segment and row 2 leg A. The next segment's leg A is
    // four rows further on, so case 8 is read from row 30.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(ccr[size_t(2 + (k - 1) * 4)][6].testo, QLatin1String(casi[k - 1].second)) << casi[k - 1].first;
}

TEST_F(Relazione, ALegWithFewerSegmentsThanTheFirstHasEmptyResultCells) {
    auto r = Progetto(3, 1);
    r->Ramo(2).DatiTraffico().NumeroSegmenti(2);
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Allegati));
    const Righe ccr = l.Tabella(QString::fromUtf8("Capacità, code, ritardi e livello di servizio"));
    // The first leg decides the number of segments, so the table keeps four blocks of four rows
    // although leg B has only two segments.
    ASSERT_EQ(ccr.size(), size_t(1 + 4 * 4));
    // Segment 3, leg B: its name and nothing else; leg C keeps its own values.
    EXPECT_EQ(Testi(ccr[1 + 2 * 4 + 2]), (QStringList{"Via B", "", "", "", "", "", ""}));
    EXPECT_EQ(ccr[1 + 2 * 4 + 3][1].testo, vb::Format(r->Ramo(3).DatiTraffico().Risultato(3).Flusso, "#0.00"));
    // Segment 2 is the last that leg B has, and its values must still be there.
    EXPECT_FALSE(ccr[1 + 1 * 4 + 2][1].testo.isEmpty());
}

TEST_F(Relazione, UltimateCapacityZeroHasNoIndex) {
    auto r = Progetto(3, 1);
    // With no capacity the index would divide by zero, so the report has to print a dash in its
    // place while both sums are still shown.
    for (int i = 1; i <= 3; ++i) r->Ramo(i).CapacitaUltima(0);
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Allegati));
    const Righe cu = l.Tabella(QString::fromUtf8("Capacità ultima"));
    ASSERT_EQ(cu.size(), 7u);
    EXPECT_EQ(cu[5][1].testo, "0,00");
    const float P = FattoreComposizione(Richiesta(*r, TipoRelazione::Allegati).veicoliEquivalenti);
    // Each product is made in float and only then added in double, as in the results test above,
    // so that both sides round alike.
    EXPECT_EQ(cu[5][2].testo, vb::Format(double(r->Ramo(1).DatiTraffico().FlussoOrario() * P) +
                                             double(r->Ramo(2).DatiTraffico().FlussoOrario() * P) +
                                             double(r->Ramo(3).DatiTraffico().FlussoOrario() * P),
                                         "0.00"));
    EXPECT_EQ(cu[6][1].testo, " - ");
}

TEST_F(Relazione, BypassLanesOfTheCompleteReport) {
    auto r = Progetto(4, 1);
    r->CorsiaDX(1, true);
    r->CorsiaDX(3, true);
    r->RisultatiValidi(true);
    RichiestaRelazione q = Richiesta(*r, TipoRelazione::Completa);
    q.corsiaDX.esporta = true;
    // The empty grid brings its heading row and first column along. Only the cells from row 1 and
    // column 1 on are filled, each with its own row and column, so a value in the wrong place
    // shows at once.
    q.corsiaDX.griglia = GrigliaDXVuota();
    for (int rr = 1; rr < 18; ++rr)
        for (int c = 1; c < 5; ++c) q.corsiaDX.griglia[rr][c] = QStringLiteral("%1.%2").arg(rr).arg(c);
    // Positions are numbered 1 to 4 and the request's arrays from 0, so every index is shifted by
    // one.
    for (int p = 1; p <= 4; ++p) {
        q.corsiaDX.posizioni[p - 1] = r->CorsiaDX(p);
        q.corsiaDX.voci[p - 1] = TestoPosizioneDX(p);
        q.corsiaDX.didascalie[p - 1] = DidascaliaPosizioneDX(*r, p);
    }
    const Letto l = Genera(q);
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Corsie di svolta a destra")));
    EXPECT_TRUE(
        l.HaParagrafo(QStringLiteral(" -Posizione 1: (svolta Ramo A-->Ramo B) ==> ") + DidascaliaPosizioneDX(*r, 1)));
    EXPECT_TRUE(
        l.HaParagrafo(QStringLiteral(" -Posizione 3: (svolta Ramo C-->Ramo D) ==> ") + DidascaliaPosizioneDX(*r, 3)));
    // Positions 2 and 4 have no lane and each leaves a paragraph with a single space.
    EXPECT_EQ(l.Paragrafi().count(QStringLiteral(" ")), 2);
    const Righe t = l.Tabella(QStringLiteral("Ipotesi:"));
    // Heading and 17 rows: no empty row after the last.
    ASSERT_EQ(t.size(), 18u);
    EXPECT_EQ(Testi(t[0]), (QStringList{"Grandezza", "RAMO A", "RAMO B", "RAMO C", "RAMO D"}));
    // A fresh empty grid supplies the expected row labels, as the loop above overwrote only the
    // value columns.
    const RigheTesto g = GrigliaDXVuota();
    for (int rr = 1; rr < 18; ++rr) {
        EXPECT_EQ(t[rr][0].testo, g[rr][0]);
        EXPECT_EQ(t[rr][4].testo, QStringLiteral("%1.4").arg(rr));
    }
    // The table goes whole onto one page with its hypotheses: no row splits,
    // every row, the appended ones too, keeps with the next.
    const QString script = QStringLiteral(R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
for t in d.tables:
    if t.rows[0].cells[0].text != 'Grandezza':
        continue
    rows = t._tbl.tr_lst
    print('righe', len(rows))
    print('intere', all(r.trPr is not None and r.trPr.find(qn('w:cantSplit')) is not None for r in rows))
    print('insieme', all(p.pPr is not None and p.pPr.find(qn('w:keepNext')) is not None
                         for r in rows for tc in r.tc_lst for p in tc.p_lst))
)");
    QString out;
    // Reads the row properties from the saved file itself. cantSplit keeps one row together and
    // keepNext ties a paragraph to the one after it; the table stays on one page only if every row
    // has both.
    ASSERT_EQ(testsupport::RunPython(script, {Destinazione()}, &out), 0) << out.toStdString();
    EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("righe 18"), QStringLiteral("intere True"), QStringLiteral("insieme True")}));

    // Not ticked: the block goes.
    q.corsiaDX.esporta = false;
    QFile::remove(Destinazione());
    const Letto senza = Genera(q);
    EXPECT_FALSE(senza.HaParagrafo(QStringLiteral("Corsie di svolta a destra")));
    EXPECT_FALSE(senza.segnalibri.contains(QStringLiteral("ParagrafoCorsiaDX")));
    // Removing the lanes' block must not take the results section with it.
    EXPECT_TRUE(senza.HaParagrafo(QStringLiteral("Verifiche prestazionali")));
}

// ---------------------------------------------------------------- layout

// What a client sees on paper: every word within the page's margins, no unit
// broken inside a word or away from its bracket, and the bypass table whole
// on one page.
TEST_F(Relazione, TheLaidOutReportKeepsItsTablesWithinThePage) {
    // The layout can only be judged with an external converter, so the test is skipped, not
    // failed, on a machine without it.
    if (!testsupport::PuoImpaginare()) GTEST_SKIP() << "LibreOffice or poppler not installed";
    // 1134 twentieths of a point are 56.7 points.
    const double margine = 1134 / 20.0; // the templates' margins, points
    const auto controlla = [&](const std::vector<Pagina>& pagine, const char* quale) {
        ASSERT_FALSE(pagine.empty()) << quale;
        for (size_t k = 0; k < pagine.size(); ++k) {
            const Pagina& pg = pagine[k];
            // One point of tolerance on either side allows for rounding in the conversion.
            for (const Parola& w : pg.parole) {
                EXPECT_GE(w.x0, margine - 1) << quale << " page " << k + 1 << ": " << w.testo.toStdString();
                EXPECT_LE(w.x1, pg.larghezza - margine + 1)
                    << quale << " page " << k + 1 << ": " << w.testo.toStdString();
            }
            // A unit in brackets may break after its slash ("[veicoli/", "min]")
            // or at a space ("[veic.", "eq./h]"), never inside a word
            // ("[veic/mi", "n]") or before its closing bracket.
            for (const auto& [y, riga] : pg.Righe())
                for (const QString& w : riga) {
                    const QString dove =
                        QStringLiteral("%1 page %2: %3").arg(QLatin1String(quale)).arg(k + 1).arg(riga.join(' '));
                    // True for a word whose last opening bracket is not closed within it. "[veic."
                    // gives -1 < 0 and must end in a point or a slash; "[h]" gives 2 < 0, which is
                    // false, so it is not examined.
                    if (w.contains(QLatin1Char('[')) &&
                        w.lastIndexOf(QLatin1Char(']')) < w.lastIndexOf(QLatin1Char('['))) {
                        EXPECT_TRUE(w.endsWith(QLatin1Char('/')) || w.endsWith(QLatin1Char('.'))) << dove.toStdString();
                    }
                    EXPECT_FALSE(w.startsWith(QLatin1Char(']'))) << dove.toStdString();
                }
        }
    };

    // Seven legs, the traffic as curves and per segment: the widest tables.
    for (int modo : {1, 2}) {
        auto sette = Progetto(7, modo);
        sette->RisultatiValidi(true);
        QFile::remove(Destinazione());
        Genera(Richiesta(*sette, TipoRelazione::Completa));
        // Each mode gets its own working folder, sette1 and sette2, which also gives kept PDFs
        // different names.
        controlla(Impagina(Destinazione(), dir.Mkdir(QStringLiteral("sette%1").arg(modo))),
                  modo == 1 ? "7 legs, curves" : "7 legs, segments");
    }

    // Four legs over two hours with the bypass lanes: a report whose lanes'
    // table comes at a page's end.
    auto quattro = Progetto(4, 2, 450, 570, 15);
    quattro->CorsiaDX(1, true);
    quattro->CorsiaDX(3, true);
    quattro->RisultatiValidi(true);
    RichiestaRelazione q = Richiesta(*quattro, TipoRelazione::Completa);
    q.corsiaDX.esporta = true;
    q.corsiaDX.griglia = GrigliaDXVuota();
    // The leading "v" makes each value a word of its own kind, so that Contiene cannot mistake an
    // ordinary number elsewhere in the report for a cell of this table.
    for (int rr = 1; rr < 18; ++rr)
        for (int c = 1; c < 5; ++c) q.corsiaDX.griglia[size_t(rr)][size_t(c)] = QStringLiteral("v%1.%2").arg(rr).arg(c);
    for (int p = 1; p <= 4; ++p) {
        q.corsiaDX.posizioni[size_t(p - 1)] = quattro->CorsiaDX(p);
        q.corsiaDX.voci[size_t(p - 1)] = TestoPosizioneDX(p);
        q.corsiaDX.didascalie[size_t(p - 1)] = DidascaliaPosizioneDX(*quattro, p);
    }
    QFile::remove(Destinazione());
    Genera(q);
    // No row of any table breaks across two pages (a row's remainder reads
    // as an empty row under the repeated heading).
    QString righe;
    // The script prints two numbers: all table rows, and those without the setting that forbids a
    // break inside a row.
    ASSERT_EQ(testsupport::RunPython(QStringLiteral(R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
rows = [r for t in d.tables for r in t._tbl.tr_lst]
print(len(rows), sum(1 for r in rows if r.trPr is None or r.trPr.find(qn('w:cantSplit')) is None))
)"),
                                     {Destinazione()}, &righe),
              0)
        << righe.toStdString();
    // The space before the zero matters: without it a count of 10 would also pass.
    EXPECT_TRUE(righe.trimmed().endsWith(QStringLiteral(" 0"))) << righe.toStdString();
    const std::vector<Pagina> pagine = Impagina(Destinazione(), dir.Mkdir(QStringLiteral("quattro")));
    controlla(pagine, "4 legs");
    // The lanes' table: its first and last rows on one page, under its hypotheses.
    const QString primo = q.corsiaDX.griglia[1][1], ultimo = q.corsiaDX.griglia[17][4];
    int paginaPrimo = -1, paginaUltimo = -1, paginaIpotesi = -1;
    for (size_t k = 0; k < pagine.size(); ++k) {
        if (pagine[k].Contiene(primo)) paginaPrimo = int(k);
        if (pagine[k].Contiene(ultimo)) paginaUltimo = int(k);
        if (pagine[k].Contiene(QStringLiteral("Ipotesi:"))) paginaIpotesi = int(k);
    }
    // Without this check a table that was not found at all would pass, as -1 equals -1 in the two
    // comparisons below.
    ASSERT_GE(paginaPrimo, 0);
    EXPECT_EQ(paginaUltimo, paginaPrimo);
    EXPECT_EQ(paginaIpotesi, paginaPrimo);
    EXPECT_TRUE(Errori().isEmpty()) << Errori().join(" | ").toStdString();
}

// ---------------------------------------------------------------- faults

TEST_F(Relazione, TextTypedIntoTheDocumentIsEscaped) {
    auto r = Progetto(3, 1);
    r->Ramo(1).NomeRamo(QStringLiteral("Via <Roma> & \"Po\""));
    // The title contains a placeholder that is filled in later than the title itself, and it comes
    // out as "no" below. Markup characters must arrive as plain text.
    r->Titolo(QStringLiteral("A&B <c> %CN%"));
    r->RisultatiValidi(true);
    const Letto l = Genera(Richiesta(*r, TipoRelazione::Completa));
    EXPECT_EQ(l.Tabella(QStringLiteral("Toponomastica degli ingressi"))[2][1].testo, "Via <Roma> & \"Po\"");
    // A value holding a later placeholder is replaced again by it.
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("A&B <c> no"))) << l.Paragrafi().join(" | ").toStdString();
}

TEST_F(Relazione, PlaceholdersInAnyCaseEverywhereAndEmptyValues) {
    auto r = Progetto(3, 1);
    r->Provincia(QString());
    office::WordApplication w;
    // The builder's class is used directly here, on a document made from the template, so single
    // sections can be filled without a save dialog or progress steps.
    office::Document& d = w.Documents().Add(programma + QStringLiteral("/Modelli/RelazioneMasterIN"));
    // The same placeholder twice more, in other letter case, in a table cell.
    d.Bookmarks().Item(QStringLiteral("CondizioniEsterne")).Select();
    w.Selection().TypeText(QStringLiteral("[%cn%|%Cn%]"));
    // The builder gets the application and not the document, and works on the one just added.
    relazione::StampaRelazione s(w, *r, modCalcolo::EquivalentiPredefiniti());
    s.riempiAnagraficaRotonda();
    s.riempiCondizioniEsterne();
    // A placeholder the document lacks changes nothing and says nothing.
    s.InserisciVariabileWord(QStringLiteral("%NonCe%"), QStringLiteral("x"));
    const QString testo = d.Content();
    EXPECT_TRUE(testo.contains(QStringLiteral("[no|no]"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Condizioni notturne: no")));
    // An empty province still replaces its placeholder and leaves the brackets around nothing.
    EXPECT_TRUE(testo.contains(QStringLiteral("Castelnuovo ()")));
    EXPECT_FALSE(testo.contains(QStringLiteral("%cn%"), Qt::CaseInsensitive));
    EXPECT_FALSE(testo.contains(QStringLiteral("Progetto%")));
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(Relazione, AMissingBookmarkIsOneErrorAndTheRestIsFilled) {
    auto r = Progetto(3, 1);
    r->RisultatiValidi(true);
    // A template that lacks the geometry table's anchor.
    office::WordApplication w;
    office::Document& d = w.Documents().Add(programma + QStringLiteral("/Modelli/RelazioneMasterTOT"));
    // Only the bookmarks are deleted, their text stays. The document is then saved under a new
    // name and used as the template, so the builder meets the gap in the middle of a normal run.
    d.Bookmarks().Item(QStringLiteral("GeometriaIngressi")).Delete();
    d.Bookmarks().Item(QStringLiteral("ParagrafoCorsiaDX")).Delete();
    const QString rotto = dir.path() + QStringLiteral("/Rotto.dotx");
    d.SaveAs(rotto);
    RichiestaRelazione q = Richiesta(*r, TipoRelazione::Completa);
    q.modello = rotto;
    // One OK for each of the two error boxes, queued before the file answer and the No that Genera
    // adds. Another number of errors would shift the answers.
    box.Push(vbOK);
    box.Push(vbOK);
    const Letto l = Genera(q);
    EXPECT_EQ(Errori(), (QStringList{"KYKLO 2014modStampaRelazione:riempiGeometriaIngressi",
                                     "KYKLO 2014modStampaRelazione:nascondiCorsiaDX"}));
    QFile log(dir.path() + QStringLiteral("/errori.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The error is both shown and logged, and the log has it exactly once.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("modStampaRelazione:riempiGeometriaIngressi")), 1);
    // Only the heading row remains in the section that failed, while the sections before and after
    // it are complete: each one handles its own error.
    EXPECT_EQ(l.Tabella(QStringLiteral("Geometria degli ingressi")).size(), 1u);
    EXPECT_EQ(l.Tabella(QStringLiteral("Toponomastica degli ingressi")).size(), 5u);
    EXPECT_EQ(l.Tabella(QString::fromUtf8("Capacità ultima")).size(), 7u);
    // The block without its bookmark stays as the template has it.
    EXPECT_TRUE(l.HaParagrafo(QStringLiteral("Corsie di svolta a destra")));
}

TEST_F(Relazione, StaleResultsAreAskedAboutAndLeftOutOnNo) {
    auto r = Progetto(3, 1);
    // Writing an input after the simulation clears the validity flag by itself. Unlike most tests
    // here, this one leaves it cleared.
    r->Ramo(1).LarghezzaIngresso(9.0f); // the input changed after the computation
    ASSERT_FALSE(r->RisultatiValidi());
    RichiestaRelazione q = Richiesta(*r, TipoRelazione::IngressoUscita);
    int calcoli = 0;
    // The builder does not compute anything itself but calls back. The counter shows whether it
    // did, and the return value tells it if the results may be printed.
    q.calcola = [&] {
        ++calcoli;
        return modCalcolo::CalcolaSimulazione(*r, modCalcolo::EquivalentiPredefiniti()).Riuscito();
    };
    // This No answers the question about the stale results. The one Genera adds behind it is for
    // opening the file.
    box.Push(vbNo);
    Letto l = Genera(q);
    ASSERT_GE(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].Icon(), vbQuestion);
    EXPECT_EQ(calcoli, 0);
    // After No both results tables keep just their heading row, while the input tables show the
    // new width.
    EXPECT_EQ(l.Tabella(QString::fromUtf8("Capacità ultima")).size(), 1u);
    EXPECT_EQ(l.Tabella(QString::fromUtf8("Capacità, code, ritardi e livello di servizio")).size(), 1u);
    EXPECT_EQ(l.Tabella(QStringLiteral("Geometria degli ingressi"))[1][2].testo, "9,00");

    // Yes: computed now, then written.
    box.Clear();
    box.Push(vbYes);
    QFile::remove(Destinazione());
    l = Genera(q);
    EXPECT_EQ(calcoli, 1);
    EXPECT_TRUE(r->RisultatiValidi());
    EXPECT_EQ(l.Tabella(QString::fromUtf8("Capacità ultima")).size(), 7u);
    // Current results are not asked about; the input-only report never asks.
    box.Clear();
    QFile::remove(Destinazione());
    // The results are now current and no Yes is queued, so a question here would use up the No
    // meant for opening the file.
    Genera(q);
    r->Ramo(1).LarghezzaIngresso(8.0f);
    QFile::remove(Destinazione());
    Genera(Richiesta(*r, TipoRelazione::Ingresso));
    // The boxes of both runs are checked together. The closing offer to open the file is among
    // them, so it must not carry the question icon either.
    for (const MsgBoxRequest& m : box.Shown()) EXPECT_NE(m.Icon(), vbQuestion) << m.prompt.toStdString();
}

TEST_F(Relazione, CancelAndFailuresLeaveNoFile) {
    auto r = Progetto(3, 1);
    r->RisultatiValidi(true);
    // Cancel: no file, no message.
    QString salvato;
    // No file answer is queued, so the dialog is cancelled. The template has been filled by then,
    // but nothing may be written.
    EXPECT_EQ(relazione::EseguiRelazione(Richiesta(*r, TipoRelazione::Completa), &salvato), EsitoRelazione::Annullato);
    EXPECT_TRUE(box.Shown().empty());
    ASSERT_EQ(box.Dialogs().size(), 1u);
    const FileDialogRequest& dlg = box.Dialogs()[0];
    // The proposed name uses the fixed clock: 5 March 2014 at 09:07.
    EXPECT_EQ(dlg.fileName, "Relazione_Rotatoria_05-03-2014--09-07.docx");
    EXPECT_EQ(dlg.initDir, programma + QStringLiteral("/Relazioni"));
    EXPECT_TRUE(dlg.overwritePrompt);
    // The report folder was made before the dialog opened in it.
    EXPECT_TRUE(QFileInfo(programma + QStringLiteral("/Relazioni")).isDir());
    EXPECT_TRUE(QDir(programma + QStringLiteral("/Relazioni")).entryList(QDir::Files).isEmpty());

    // A missing template: one error box under the builder's label, no progress.
    box.Clear();
    // The cancelled run has already filled this list, and the check below needs it to hold only
    // the steps of the next one.
    passi.clear();
    RichiestaRelazione q = Richiesta(*r, TipoRelazione::Completa);
    q.modello = programma + QStringLiteral("/Modelli/Manca");
    int fine = 0;
    q.fineAvanzamento = [&] { ++fine; };
    EXPECT_EQ(relazione::EseguiRelazione(q), EsitoRelazione::Errore);
    EXPECT_EQ(Errori(), QStringList{"KYKLO 2014modStampaRelazione:compilaRelazioneWord"});
    EXPECT_TRUE(passi.empty());
    EXPECT_TRUE(box.Dialogs().empty());

    // A save that fails: the error, and nothing where the file was to go.
    box.Clear();
    // "file" is a regular file, so no folder can exist below it and the save must fail on any
    // platform.
    const QString bloccata = dir.Write(QStringLiteral("file"), "x") + QStringLiteral("/sotto/Relazione.docx");
    box.PushFile({true, bloccata, QStringLiteral("Relazione.docx")});
    EXPECT_EQ(relazione::EseguiRelazione(Richiesta(*r, TipoRelazione::Completa)), EsitoRelazione::Errore);
    // A failed save is reported under the same label as a missing template, since both end in the
    // builder's outermost handler.
    EXPECT_EQ(Errori(), QStringList{"KYKLO 2014modStampaRelazione:compilaRelazioneWord"});
    EXPECT_FALSE(QFile::exists(bloccata));
}

TEST_F(Relazione, OpeningTheReportAndOneAtATime) {
    auto r = Progetto(3, 1);
    r->RisultatiValidi(true);
    QStringList aperti;
    office::SetDesktopOpener([&](const QString& p) {
        aperti << p;
        return true;
    });
    QDir().mkpath(dir.path() + QStringLiteral("/Salvate"));
    // The name is given without an extension. The opener must receive it with .docx added, which
    // is checked against aperti below.
    box.PushFile({true, Destinazione(QStringLiteral("Aperta")), QStringLiteral("Aperta")});
    box.Push(vbYes);
    RichiestaRelazione q = Richiesta(*r, TipoRelazione::Completa);
    // A second report asked for while this one runs is refused.
    EsitoRelazione seconda = EsitoRelazione::Salvato;
    // Replaces the recorder from Richiesta. At step 5 the first report is half built, and the
    // second request is made from inside its progress call.
    q.avanzamento = [&](int k) {
        if (k == 5) seconda = relazione::EseguiRelazione(Richiesta(*r, TipoRelazione::Ingresso));
    };
    EXPECT_EQ(relazione::EseguiRelazione(q), EsitoRelazione::Aperto);
    // seconda starts as Salvato, so the check also fails if step 5 is not reached and the second
    // report is not requested.
    EXPECT_EQ(seconda, EsitoRelazione::Occupato);
    // The busy flag must be cleared at the end, or every later report in the program would be
    // refused.
    EXPECT_FALSE(relazione::RelazioneInCorso());
    EXPECT_EQ(aperti, QStringList{Destinazione(QStringLiteral("Aperta.docx"))});
    ASSERT_GE(box.Shown().size(), 2u);
    EXPECT_EQ(box.Shown().back().prompt, "Aprire il file ora?");
    EXPECT_EQ(box.Shown().back().title, "KYKLO 2014 - Elaborazione terminata");
}

} // namespace
