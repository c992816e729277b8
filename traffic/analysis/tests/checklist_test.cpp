// The design check list's answers, indices, bands and navigation, and the
// check-up's text report line by line, without any window.

#include "traffic/analysis/CheckList.h"
#include "common/atomicfile.h"
#include "common/testsupport/testsupport.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "traffic/analysis/ReportAnalisi.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace checklist;

namespace {

// Column 1 records a yes and column 2 a no. Sections count from 1, so a finoASezione of 4 leaves
// the whole of section 5 unanswered.
void Tutte(Risposte& r, int colonna, int finoASezione = kSezioni) {
    for (const Domanda& d : Domande())
        if (d.sezione <= finoASezione) r.Clic(d.riga, colonna);
}

TEST(CheckList, TheTablesHoldTheirRowsAndWeights) {
    // riga starts at 0 and each row must be greater than the one before, which rules out row 0,
    // duplicates and a table out of grid order in one pass.
    int si = 0, no = 0, riga = 0;
    std::array<int, kSezioni> siSez{}, noSez{};
    for (const Domanda& d : Domande()) {
        EXPECT_GT(d.riga, riga) << "grid order";
        riga = d.riga;
        si += d.si;
        no += d.no;
        // Sections are numbered from 1 and the arrays from 0, hence the - 1 here and in the
        // look-up of the section's limits.
        siSez[size_t(d.sezione - 1)] += d.si;
        noSez[size_t(d.sezione - 1)] += d.no;
        const Sezione& s = Sezioni()[size_t(d.sezione - 1)];
        EXPECT_TRUE(d.riga >= s.prima && d.riga <= s.ultima) << d.riga;
    }
    EXPECT_EQ(si, 101);
    EXPECT_EQ(no, -71);
    // The section sums must add up to the totals above: 20 + 31 + 15 + 15 + 20 = 101 and -17 - 29
    // - 14 - 6 - 5 = -71. A weight moved between sections keeps the totals but fails here.
    EXPECT_EQ(siSez, (std::array<int, kSezioni>{20, 31, 15, 15, 20}));
    EXPECT_EQ(noSez, (std::array<int, kSezioni>{-17, -29, -14, -6, -5}));
    // Three rows that take no answer come before the first question of a section; for section 1
    // these are rows 0 to 2, so row 3 is its first question.
    for (const Sezione& s : Sezioni()) EXPECT_EQ(s.prima, s.intestazione + 3);
    EXPECT_EQ(Sezioni()[4].ultima, kRighe - 1);
}

TEST(CheckList, AnswersSwitchButAreNeverTakenBack) {
    Risposte r;
    // A section without answers has no status at all, which differs from a status that reads 0
    // answers.
    EXPECT_EQ(r.StatoSezione(1), std::nullopt);
    EXPECT_TRUE(r.Clic(3, 1));
    EXPECT_EQ(r.Peso(3), "6");
    EXPECT_EQ(r.StatoSezione(1), "Risposte inserite: 1 di 6   -   Indice: 6");
    EXPECT_TRUE(r.Clic(3, 2));
    EXPECT_EQ(r.Peso(3), "-8");
    EXPECT_EQ(r.StatoSezione(1), "Risposte inserite: 1 di 6   -   Indice: -8");
    // A second click on the same answer still returns true and keeps the weight: the click sets
    // the answer and does not toggle it.
    EXPECT_TRUE(r.Clic(3, 2));
    EXPECT_EQ(r.Peso(3), "-8");
    // Nothing else records an answer.
    for (auto [riga, colonna] : {std::pair{3, 0}, {3, 3}, {0, 1}, {1, 2}, {2, 1}, {2, 2}, {9, 1}, {44, 1}, {-1, 1}})
        EXPECT_FALSE(r.Clic(riga, colonna)) << riga << "," << colonna;
    // The refused clicks above must leave no trace, so the index is still the -8 of row 3.
    EXPECT_EQ(r.Indice(), -8);
    r.Clic(4, 1);
    r.Clic(3, 1);
    // Switching row 3 back to yes replaces its -8 by 6, and row 4 adds 3, giving 9. The count is 2
    // because it counts answered questions, not clicks.
    EXPECT_EQ(r.StatoSezione(1), "Risposte inserite: 2 di 6   -   Indice: 9");
    EXPECT_EQ(r.StatoSezione(2), std::nullopt);
    EXPECT_FALSE(r.Completa());
}

TEST(CheckList, CompletenessAndTheIndexOverTheWholeList) {
    Risposte r;
    Tutte(r, 2);
    EXPECT_TRUE(r.Completa());
    EXPECT_EQ(r.Indice(), -71);
    r.Azzera();
    Tutte(r, 1, 4);
    for (const Domanda& d : Domande())
        if (d.sezione == 5) r.Clic(d.riga, 2);
    // Four sections of yes give 20 + 31 + 15 + 15 = 81, and the no answers of section 5 take off
    // 5, which leaves 76.
    EXPECT_EQ(r.Indice(), 76);
    EXPECT_EQ(Banda(r.Indice()), 4);
    r.Azzera();
    Tutte(r, 1);
    EXPECT_EQ(r.Indice(), 101);
    // 28 answered, the last of section 1 open.
    r.Azzera();
    Tutte(r, 1);
    Risposte aperta;
    for (const Domanda& d : Domande())
        if (d.riga != 8) aperta.Clic(d.riga, 1);
    EXPECT_FALSE(aperta.Completa());
    // The result is the grid row of the open question, not its position in the section: section 1
    // has six questions, on rows 3 to 8.
    EXPECT_EQ(aperta.PrimaSenzaRisposta(1), 8);
    // A no completes the list as well as a yes does; completeness looks at whether there is an
    // answer, not at its sign.
    aperta.Clic(8, 2);
    EXPECT_TRUE(aperta.Completa());
}

TEST(CheckList, BandsWithoutGapsAndTheirLevels) {
    // The upper limit belongs to its band: 50 is still band 1 and 51 opens band 2. The first and
    // last cases are the lowest and highest index the list can give.
    struct Caso {
        int indice, banda;
        char livello;
    } casi[] = {{-71, 1, 'G'}, {49, 1, 'G'}, {50, 1, 'G'}, {51, 2, 'F'},  {60, 2, 'F'}, {61, 3, 'E'},
                {70, 3, 'E'},  {71, 4, 'D'}, {76, 4, 'D'}, {80, 4, 'D'},  {81, 5, 'C'}, {90, 5, 'C'},
                {91, 6, 'B'},  {95, 6, 'B'}, {96, 7, 'A'}, {100, 7, 'A'}, {101, 7, 'A'}};
    for (const Caso& c : casi) {
        EXPECT_EQ(Banda(c.indice), c.banda) << c.indice;
        EXPECT_EQ(Livello(Banda(c.indice)), QChar(c.livello)) << c.indice;
        EXPECT_FALSE(NoteLivello(QChar(c.livello)).isEmpty());
    }
    EXPECT_EQ(DidascaliaLivello(76), " LIVELLO D: 76");
    EXPECT_NE(NoteLivello('A'), NoteLivello('G'));
}

TEST(CheckList, SectionNavigation) {
    const QString base = "Analisi Check List Progetto - ";
    // da is the grid's top row, avanti and indietro the rows to scroll to, each with the section
    // name the window title then shows. Both directions wrap: forward from the last section leads
    // to 0, back from 0 leads to 35. Row 34 already counts as the last section, while from row 5
    // both directions lead to 8.
    struct Caso {
        int da, avanti;
        const char* didascaliaAvanti;
        int indietro;
        const char* didascaliaIndietro;
    } casi[] = {
        {0, 8, "Progettazione e Geometria", 35, "Interferenza utenza debole e sicurezza generale"},
        {8, 21, "Segnaletica", 0, "Visibilità e Accessibilità"},
        {21, 28, "Impianti accessori", 8, "Progettazione e Geometria"},
        {28, 35, "Interferenza utenza debole e sicurezza generale", 21, "Segnaletica"},
        {34, 0, "Visibilità e Accessibilità", 28, "Impianti accessori"},
        {5, 8, "Progettazione e Geometria", 8, "Progettazione e Geometria"},
    };
    for (const Caso& c : casi) {
        const Navigazione a = SezioneSuccessiva(c.da), i = SezionePrecedente(c.da);
        EXPECT_EQ(a.topRow, c.avanti) << c.da;
        // The expected names go through UTF-8 because of the accented letters in names such as the
        // first section's.
        EXPECT_EQ(a.didascalia, base + QString::fromUtf8(c.didascaliaAvanti)) << c.da;
        EXPECT_EQ(i.topRow, c.indietro) << c.da;
        EXPECT_EQ(i.didascalia, base + QString::fromUtf8(c.didascaliaIndietro)) << c.da;
    }
}

// ------------------------------------------------------------------ report

checkup::ArchivioMessaggi Archivio() {
    // The numbers in the keys start at 2 because the root is node 1. The red tree gets its root
    // alone, so that it can serve as the report without messages.
    checkup::ArchivioMessaggi a;
    a.principale.Add("keyMyProject", "Report Analisi Progetto: KYKLO 2014 - 10:00:00 - 31/12/2026", "Progetto");
    a.principale.Add("Red2", "Dati di traffico:errore", "Red");
    a.principale.Add("Yellow3", "Geometria Ingresso:verifica", "Yellow");
    a.principale.Add("Green4", "Anagrafica rotatoria:informazione", "Green");
    a.verde.Add("keyMyProject", "Messaggi di INFORMAZIONE Progetto: X", "Progetto");
    a.verde.Add("G2", "Anagrafica rotatoria:informazione", "Green");
    a.giallo.Add("keyMyProject", "Messaggi di VERIFICA Progetto: X", "Progetto");
    a.giallo.Add("Y2", "Geometria Ingresso:verifica", "Yellow");
    a.rosso.Add("keyMyProject", "Messaggi di ERRORE Progetto: X", "Progetto");
    return a;
}

// Both kinds of report end with these lines. The first empty string is the blank line before the
// rule; the last one is what split leaves after the final line break. The version comes from the
// macros, so the expected text follows a version change.
QStringList Chiusura() {
    const QString riga(48, '_');
    return {"",
            riga,
            "Legenda valori priorità messaggi",
            "1 = Messaggio di Errore",
            "2 = Messaggio di Verifica",
            "3 = Messaggio di Informazione",
            riga,
            "",
            QStringLiteral("Output creato con Kyklo V%1.%2.%3 il 31/12/2026")
                .arg(KYKLO_VERSION_MAJOR)
                .arg(KYKLO_VERSION_MINOR)
                .arg(KYKLO_VERSION_REVISION),
            "Nome Progetto: Via Roma",
            ""};
}

TEST(ReportAnalisi, TheWholeReportLineByLine) {
    const QString t = checkup::TestoReportAnalisi(Archivio().principale, "Via Roma", QDate(2026, 12, 31));
    // The number in brackets is the priority taken from the node's picture: Red gives 1, Yellow 2
    // and Green 3, as the legend at the end says.
    QStringList attese{"REPORT ANALISI ROTATORIA",
                       "[+]  - Report Analisi Progetto: KYKLO 2014 - 10:00:00 - 31/12/2026",
                       "",
                       "[1]  - Dati di traffico:errore",
                       "[2]  - Geometria Ingresso:verifica",
                       "[3]  - Anagrafica rotatoria:informazione"};
    attese << Chiusura();
    EXPECT_EQ(t.split("\r\n"), attese);
    // Finds a line feed without a carriage return before it, which the split on both characters
    // would leave hidden inside a line.
    EXPECT_FALSE(t.contains(QRegularExpression("[^\r]\n")));
    // Without messages: two empty lines in a row.
    checkup::AlberoMessaggi solo;
    solo.Add("keyMyProject", "radice", "Progetto");
    EXPECT_EQ(checkup::TestoReportAnalisi(solo, "Via Roma", QDate(2026, 12, 31)).split("\r\n").mid(0, 5),
              (QStringList{"REPORT ANALISI ROTATORIA", "[+]  - radice", "", "", QString(48, '_')}));
    // A tree without even a root has no heading to print, and the report throws instead of
    // returning a text.
    EXPECT_THROW(checkup::TestoReportAnalisi(checkup::AlberoMessaggi{}, "", QDate()), vb::Error);
}

TEST(ReportAnalisi, OnePriorityLineByLine) {
    const checkup::ArchivioMessaggi a = Archivio();
    QStringList verde{"REPORT ANALISI ROTATORIA", "", "[+]  - Messaggi di INFORMAZIONE Progetto: X", "",
                      "[3]  - Anagrafica rotatoria:informazione"};
    verde << Chiusura();
    // The second argument picks the tree, 2 green, 3 yellow and 4 red. It is not the printed
    // priority: tree 2 prints its messages as [3]. This layout also has a blank line before the
    // root, which the whole report lacks.
    EXPECT_EQ(checkup::TestoReportMessaggi(a, 2, "Via Roma", QDate(2026, 12, 31)).split("\r\n"), verde);
    EXPECT_TRUE(checkup::TestoReportMessaggi(a, 3, "Via Roma", QDate(2026, 12, 31))
                    .contains("\r\n[2]  - Geometria Ingresso:verifica\r\n"));
    QStringList rosso{"REPORT ANALISI ROTATORIA", "", "[+]  - Messaggi di ERRORE Progetto: X", "", ""};
    EXPECT_EQ(checkup::TestoReportMessaggi(a, 4, "Via Roma", QDate(2026, 12, 31)).split("\r\n").mid(0, 5), rosso);
}

TEST(ReportAnalisi, WritingReplacesTheFileWholeOrKeepsTheOldOne) {
    testsupport::TempDir dir;
    const QString cartella = dir.path() + "/Risultati";
    QString errore;
    // The test does not create the folder, so the writer has to. The first text is longer than the
    // second, so bytes left over from it would show in the later read.
    const QString p = checkup::ScriviReport(cartella, "prima versione lunga\r\n", &errore);
    ASSERT_EQ(p, cartella + "/Report.txt") << errore.toStdString();
    EXPECT_EQ(checkup::ScriviReport(cartella + "/", "seconda\r\n", &errore), p);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "seconda\r\n");
    // Closed before the next write, since on Windows an open handle can keep a file from being
    // replaced.
    f.close();
    SimulateAtomicWriteFailureForTests(true);
    EXPECT_TRUE(checkup::ScriviReport(cartella, "terza\r\n", &errore).isEmpty());
    // The switch is global, so it goes off before anything that could leave the test early; left
    // on, it would make later writes fail too.
    SimulateAtomicWriteFailureForTests(false);
    EXPECT_FALSE(errore.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "seconda\r\n");
    // Neither the two good writes nor the failed one may leave a temporary file beside the report.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"Report.txt"});
}

} // namespace
