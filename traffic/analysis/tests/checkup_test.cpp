// The check-up without any window: the message store, the run and each
// section check on projects of 3, 4 and 7 legs, with the exact messages,
// colours, keys and order.

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/project/clsRotonda.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "common/vbdate.h"
#include "traffic/analysis/modERRORI.h"

#include <gtest/gtest.h>
#include <QFile>

#include <map>

using namespace checkup;

namespace {

// A percent matrix whose rows sum to 100 exactly.
void Percentuali(clsRotonda& r) {
    // Clears the matrix, then puts 100 in one cell per row, the turn into the next leg. A single
    // cell cannot pick up rounding, so each row reads exactly 100. Indices count from 0, and % n
    // sends the last leg's turn to the first.
    const int n = r.NumeroRami();
    for (int o = 0; o < n; ++o)
        for (int d = 0; d < n; ++d) r.MatriceSvolteImposta(0, o, d);
    for (int o = 0; o < n; ++o) r.MatriceSvolteImposta(100, o, (o + 1) % n);
}

// Legs named after streets, every one D 40, e 8, v 4, l' 20, all cars; a
// matrix in vehicles whose rows match the totals; flows below 1900/h.
std::unique_ptr<clsRotonda> Progetto(int rami, int modo = 1, bool percento = false, bool perSegmenti = false) {
    // The baseline of the tests: with its default values a run gives no message, so what a test
    // finds comes from what it changed. Legs are numbered from 1 in Ramo and from 0 in the matrix.
    auto r = std::make_unique<clsRotonda>();
    r->NumeroRami(static_cast<int16_t>(rami));
    r->NomeProgetto(QStringLiteral("Via Roma"));
    // Minutes from midnight: 480 is 08:00 and 600 is 10:00. The 120 minutes divided by segments of
    // 15 give the 8 segments filled below.
    r->MinutiInizio(480);
    r->MinutiFine(600);
    r->MinutiSegmento(15);
    r->ModoTraffico(modo);
    r->MatricePercentuale(percento ? 1 : 0);
    r->ModoComposizione(perSegmenti ? 1 : 0);
    for (int i = 1; i <= rami; ++i) {
        clsRamo& ramo = r->Ramo(i);
        ramo.NomeRamo(QStringLiteral("Via %1").arg(i));
        // Set against the values in the comment above, measure 01 is e, 02 is v, 03 is l' and 06
        // is D. The geometry and flow tests change legs through these same numbers.
        ramo.MisuraRamo01(8);
        ramo.MisuraRamo02(4);
        ramo.MisuraRamo03(20);
        ramo.MisuraRamo06(40);
        ramo.ComposizioneTraffico().NumeroSegmenti(8);
        // The last argument is the vehicle kind, counted from 0 in the order of the equivalence
        // factors, so 6 means cars.
        for (int s = 0; s < 8; ++s) ramo.ComposizioneTraffico().ImpostaValoreSegmento(100, s, 6);
        float totale = 0;
        for (int d = 0; d < rami; ++d) {
            // The right turn (next leg) takes 20 of 100 + 10 (rami - 1) vehicles.
            const float v = d == i - 1 ? 0.0f : (d == i % rami ? 20.0f : 100.0f);
            // In percent mode the cells stay 0 here and Percentuali fills them at the end, while
            // the leg's total is still summed in vehicles. With 4 legs a row thus holds 100
            // against a total of 220, a gap that the test on the choice of variants uses.
            const float cella = percento ? 0.0f : v;
            r->MatriceSvolteImposta(cella, i - 1, d);
            totale += v;
        }
        // With 4 legs a row is 0, 20, 100, 100, so the total is 220 and the right turn about 9%.
        // With 3 legs it is 20 of 120, about 17%, still well below the 40% that brings a message.
        ramo.DatiTraffico().FlussoTotale(totale);
        // Half the total is the flow per hour: 110 with 4 legs and 260 with 7, far below the first
        // limit of 1900.
        ramo.DatiTraffico().FlussoOrario(totale / 2);
    }
    if (percento) Percentuali(*r);
    return r;
}

// Stands in for the windows and settings a run reads from. The fields are public so that a test
// can change one value and run again; the getters hand out the current contents at each call.
class Fonti : public FontiAnalisi {
public:
    Fonti() : progetto(Progetto(4)) {
        // The date equals the fixed clock's day and no field is empty, so the registry check has
        // nothing to say until a test changes something.
        anagrafica = DatiAnagrafica{QDate(2026, 12, 31),     QStringLiteral("Via Roma"), QStringLiteral("Definitivo"),
                                    QStringLiteral("Borgo"), QStringLiteral("Torino"),   QStringLiteral("TO"),
                                    QStringLiteral("Note"),  QStringLiteral("Titolo")};
        professionista = DatiProfessionista{
            QStringLiteral("Ing. Rossi"), QStringLiteral("Via Po 1"), QStringLiteral("10100"), QStringLiteral("Torino"),
            QStringLiteral("TO"),         QStringLiteral("011 123"),  QStringLiteral("r@x.it")};
        tempo = DatiTempoModellazione{480, QStringLiteral("15"), QStringLiteral("10:00")};
        // The order is that of the factor array: index 2 is Pullman, 5 Motocicli and 6
        // Autovetture. The two lists must stay in step, as they are joined by position.
        const char* chiavi[7] = {"Autoarticolati", "Autotreni", "Pullman",    "Camper",
                                 "Roulotte",       "Motocicli", "Autovetture"};
        const char* valori[7] = {"2,5", "2", "1,8", "1,4", "1,2", "0,8", "1"};
        for (int k = 0; k < 7; ++k) ini[QString::fromLatin1(chiavi[k])] = QString::fromLatin1(valori[k]);
        // No setting has the value 9, so a 9 found after a check means that the factor was not
        // reloaded.
        fattori = {9, 9, 9, 9, 9, 9, 9};
    }
    const clsRotonda& Rotonda() override {
        // Makes every check that asks for the project fail at that point, to show how an error in
        // the middle of a check is reported.
        if (guasto) throw vb::Error(91, QStringLiteral("Variabile oggetto non impostata"));
        return *progetto;
    }
    DatiAnagrafica Anagrafica() override { return anagrafica; }
    DatiProfessionista Professionista() override { return professionista; }
    DatiTempoModellazione TempoModellazione() override { return tempo; }
    QString TitoloPrincipale() override { return QStringLiteral("KYKLO 2014 - [Via Roma.kyk]"); }
    QString LeggiIni(const QString& sezione, const QString& chiave) override {
        // Runs inside the check, so that a look-up in another section of the settings fails the
        // test that caused it.
        EXPECT_EQ(sezione, "VEICOLI EQUIVALENTI");
        // The map's operator[] gives an empty string for a key it does not hold, and adds that
        // key.
        return ini[chiave];
    }
    // Returned by reference: the composition check writes the reloaded factors straight into
    // fattori, where the tests read them.
    std::array<float, 7>& FattoriEquivalenza() override { return fattori; }

    std::unique_ptr<clsRotonda> progetto;
    DatiAnagrafica anagrafica;
    DatiProfessionista professionista;
    DatiTempoModellazione tempo;
    std::map<QString, QString> ini;
    std::array<float, 7> fattori{};
    bool guasto = false;
};

// A message reduced to what the tests compare. The defaulted == compares all three fields, so a
// right text under a wrong key or colour still fails.
struct Msg {
    QString chiave, testo, colore;
    bool operator==(const Msg&) const = default;
};
// GoogleTest prints a value through << when it finds one in the type's own namespace; without it a
// failed comparison would show raw bytes.
std::ostream& operator<<(std::ostream& o, const Msg& m) {
    return o << m.chiave.toStdString() << " " << m.colore.toStdString() << " \"" << m.testo.toStdString() << "\"";
}

class CheckUp : public ::testing::Test {
protected:
    void SetUp() override {
        // The decimal comma is fixed here because the checks read factors such as \"2,5\" and
        // print numbers in their messages; with the machine's own settings the results could
        // differ.
        SetProgramSeparators(NumberSeparators{',', '.'});
        vb::SetClockForTests([] { return QDateTime(QDate(2026, 12, 31), QTime(9, 30, 15)); });
        // The reference date is kept from its first use, beyond the single test. Clearing it makes
        // the next use take the day of the clock set above.
        AzzeraDataRiferimento();
        LoggerConfig cfg;
        cfg.logFile = dir.path() + QStringLiteral("/errori.log");
        // The log goes to the test's own folder, where Log() reads it back.
        SetLoggerConfig(cfg);
    }
    void TearDown() override {
        vb::SetClockForTests({});
        AzzeraDataRiferimento();
        // The logger is reset here, before the fixture's members are destroyed and the temporary
        // folder goes with them.
        SetLoggerConfig(LoggerConfig{});
    }
    // Analisi works on the fixture's own store and sources and does not copy them, so the tests
    // read the results in archivio afterwards.
    Analisi A() { return Analisi{archivio, fonti}; }
    // Opens the report tree as a run does, then runs one check.
    void Solo(void (*controllo)(Analisi&)) {
        // The root is given the plain text \"radice\", so that a test can tell whether the check
        // gave it a new heading. Only the report tree is filled: the colour trees and the tab
        // captions need DistribuisciMessaggiAnalisi as well.
        archivio.Azzera();
        archivio.principale.Add(QStringLiteral("keyMyProject"), QStringLiteral("radice"), QStringLiteral("Progetto"));
        Analisi a = A();
        controllo(a);
    }
    // The order matters: the checks write into the report tree, and the distribution then builds
    // the three colour trees and the counts from it. It does not clear the store first, so a
    // second call shows whether the run does that itself.
    void Esegui() {
        Analisi a = A();
        EseguiAnalisiProgetto(a);
        DistribuisciMessaggiAnalisi(a);
    }
    static std::vector<Msg> Messaggi(const AlberoMessaggi& t) {
        std::vector<Msg> m;
        // Nodes count from 1 and node 1 is the root, so the messages start at 2. A tree without a
        // root or with nothing but the root gives an empty list.
        for (int i = 2; i <= t.Count(); ++i) m.push_back({t.Nodo(i).chiave, t.Nodo(i).testo, t.Nodo(i).immagine});
        return m;
    }
    std::vector<Msg> Messaggi() const { return Messaggi(archivio.principale); }
    // The texts alone, in order.
    QStringList Testi() const {
        QStringList t;
        for (const Msg& m : Messaggi()) t << m.testo;
        return t;
    }
    QString Log() const {
        QFile f(dir.path() + QStringLiteral("/errori.log"));
        // A log that cannot be opened reads as empty text, so an expectation on its contents fails
        // instead of the helper.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir;
    // Answers the message boxes and records them, so a logged error neither waits for a click nor
    // goes unseen.
    ScopedMsgBoxAnswerer box;
    ArchivioMessaggi archivio;
    Fonti fonti;
};

// ------------------------------------------------------------------ store

TEST_F(CheckUp, AProjectWithoutFindingsLeavesOnlyTheRootsAndZeroCounts) {
    Esegui();
    // An ASSERT, because the lines below read node 1. On failure it prints the texts of the
    // unwanted messages.
    ASSERT_EQ(archivio.principale.Count(), 1) << Testi().join("\n").toStdString();
    const NodoMessaggio& radice = archivio.principale.Nodo(1);
    EXPECT_EQ(radice.chiave, "keyMyProject");
    EXPECT_EQ(radice.immagine, "Progetto");
    EXPECT_TRUE(radice.espanso);
    // The heading joins the main window's title, the time of the clock and the reference date, in
    // that order.
    EXPECT_EQ(radice.testo, "Report Analisi Progetto: KYKLO 2014 - [Via Roma.kyk] - 09:30:15 - 31/12/2026");
    EXPECT_EQ(archivio.verde.Nodo(1).testo,
              "Messaggi di INFORMAZIONE Progetto: KYKLO 2014 - [Via Roma.kyk] - 09:30:15 - 31/12/2026");
    EXPECT_EQ(archivio.giallo.Nodo(1).testo,
              "Messaggi di VERIFICA Progetto: KYKLO 2014 - [Via Roma.kyk] - 09:30:15 - 31/12/2026");
    EXPECT_EQ(archivio.rosso.Nodo(1).testo,
              "Messaggi di ERRORE Progetto: KYKLO 2014 - [Via Roma.kyk] - 09:30:15 - 31/12/2026");
    for (const AlberoMessaggi* t : {&archivio.verde, &archivio.giallo, &archivio.rosso}) {
        EXPECT_EQ(t->Count(), 1);
        EXPECT_EQ(t->Nodo(1).chiave, "keyMyProject");
    }
    // The captions count messages without the root, so a tree with Count() 1 shows [0]. Their
    // order is report, green, yellow, red.
    EXPECT_EQ(archivio.schede, (std::array<QString, 4>{"[0] Report", "[0] Messaggi di informazione",
                                                       "[0] Messaggi di verifica", "[0] Messaggi di errore"}));
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(CheckUp, KeysRunOnAcrossColoursAndEachPriorityTreeNumbersItsOwn) {
    Solo([](Analisi& a) {
        AGG_errore(a, "ROOT", "uno", "Yellow");
        AGG_errore(a, "ROOT", "due", "Green");
        AGG_errore(a, "ROOT", "tre", "Yellow");
        AGG_errore(a, "ROOT", "quattro", "Red");
    });
    // The number in a key is the node's place in the tree: the first message is node 2 after the
    // root, and the count does not restart for another colour. The yellow messages therefore have
    // keys 2 and 4 here.
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Yellow2", "uno", "Yellow"},
                                            {"Green3", "due", "Green"},
                                            {"Yellow4", "tre", "Yellow"},
                                            {"Red5", "quattro", "Red"}}));
    Analisi a = A();
    DistribuisciMessaggiAnalisi(a);
    // In its own tree a message gets a new key, the colour's initial and its place there. \"tre\"
    // was Yellow4 in the report and becomes Y3.
    EXPECT_EQ(Messaggi(archivio.giallo), (std::vector<Msg>{{"Y2", "uno", "Yellow"}, {"Y3", "tre", "Yellow"}}));
    EXPECT_EQ(Messaggi(archivio.verde), (std::vector<Msg>{{"G2", "due", "Green"}}));
    EXPECT_EQ(Messaggi(archivio.rosso), (std::vector<Msg>{{"R2", "quattro", "Red"}}));
    // Four messages in the report, split into one green, two yellow and one red.
    EXPECT_EQ(archivio.schede, (std::array<QString, 4>{"[4] Report", "[1] Messaggi di informazione",
                                                       "[2] Messaggi di verifica", "[1] Messaggi di errore"}));
}

TEST_F(CheckUp, OnlyTheRootParentRedatesTheRoot) {
    // A parent other than ROOT does not lose the message: it is added under the same numbering,
    // and only the new heading of the root is left out.
    Solo([](Analisi& a) { AGG_errore(a, "altro", "sotto la radice", "Green"); });
    EXPECT_EQ(archivio.principale.Nodo(1).testo, "radice");
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Green2", "sotto la radice", "Green"}}));
    Solo([](Analisi& a) { AGG_errore(a, "root", "minuscolo", "Green"); });
    EXPECT_EQ(archivio.principale.Nodo(1).testo, "radice") << "the parent key is compared in case";
    Solo([](Analisi& a) { AGG_errore(a, "ROOT", "x", "Green"); });
    EXPECT_TRUE(archivio.principale.Nodo(1).testo.startsWith("Report Analisi Progetto: "));
}

TEST_F(CheckUp, AMessageThatCannotBeAddedIsLoggedAndTheCheckGoesOn) {
    // No root: the report tree was never opened.
    Analisi a = A();
    AGG_errore(a, "ROOT", "perso", "Red");
    // The error stays inside AGG_errore: nothing is thrown to the caller and no node is made.
    EXPECT_EQ(archivio.principale.Count(), 0);
    // An image the window's list lacks.
    Solo([](Analisi& a) {
        AGG_errore(a, "ROOT", "blu", "Blue");
        AGG_errore(a, "ROOT", "dopo", "Green");
    });
    // The refused message used up no number, so the next one gets Green2 and not Green3.
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Green2", "dopo", "Green"}}));
    // One box for the message without a root and one for the unknown picture. Solo empties the
    // store but not the recorded boxes, so both are still here.
    ASSERT_EQ(box.Shown().size(), 2u);
    // The title is the program's name followed by the method's, with nothing between them.
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014AGG_errore");
    EXPECT_TRUE(Log().contains("AGG_errore")) << Log().toStdString();
    EXPECT_TRUE(Log().contains("0 : Elemento non trovato: Blue")) << Log().toStdString();
}

TEST_F(CheckUp, TheTreeRefusesDuplicatesUnknownPicturesAndAnOverflow) {
    AlberoMessaggi t;
    t.Add("a", "x", "Red");
    // Gives the number of the error that Add throws, or 0 when the node was added, so that a
    // wrongly accepted node fails the comparison too.
    auto errore = [&](const char* chiave, const char* immagine) {
        try {
            t.Add(QString::fromLatin1(chiave), "y", QString::fromLatin1(immagine));
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0;
    };
    // 35602 is the tree's error for a key already in use and 35601 the one for an element not
    // found. \"red\" is not found because picture names are compared in case.
    EXPECT_EQ(errore("a", "Red"), 35602);
    EXPECT_EQ(errore("b", "red"), 35601);
    // Node \"a\" is the first, and the keys 2 to 32767 bring the tree to 32767 nodes, the largest
    // signed 16-bit number. One more is refused with error 6, overflow.
    for (int i = 2; i <= 32767; ++i) t.Add(QString::number(i), "", "Green");
    EXPECT_EQ(t.Count(), 32767);
    EXPECT_EQ(errore("ultimo", "Green"), 6);
}

TEST_F(CheckUp, TwoRunsGiveTheSameMessagesAndTheRootsCarryTheReferenceDate) {
    fonti.anagrafica.comune.clear();
    fonti.progetto->Ramo(2).NomeRamo("Ramo B");
    // The project's own date is set far away to show that it does not enter the heading, which
    // must carry the reference date.
    fonti.progetto->DataProgetto(QDate(2020, 1, 1));
    Esegui();
    // A copy, since the second run writes into the same store.
    const ArchivioMessaggi primo = archivio;
    // The reference date stays that of the first use, past midnight too.
    vb::SetClockForTests([] { return QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5)); });
    Esegui();
    // Equal keys show that the run emptied the trees before numbering. The registry date is
    // 31/12/2026, so a comparison with the new clock day instead of the reference date would add a
    // message here.
    EXPECT_EQ(Messaggi(), Messaggi(primo.principale));
    EXPECT_EQ(archivio.schede, primo.schede);
    // The time follows the clock to 00:00:05, while the date stays that of the first run.
    EXPECT_EQ(archivio.principale.Nodo(1).testo,
              "Report Analisi Progetto: KYKLO 2014 - [Via Roma.kyk] - 00:00:05 - 31/12/2026");
}

TEST_F(CheckUp, NothingOfOneRunOrProjectLeaksIntoTheNext) {
    fonti.progetto = Progetto(7);
    // A diameter of 10 is below the lower limit on each of the 7 legs. With the empty note that
    // makes 8 messages and, with the root, 9 nodes, a long list that the next run has to replace.
    for (int i = 1; i <= 7; ++i) fonti.progetto->Ramo(i).MisuraRamo06(10);
    fonti.anagrafica.note.clear();
    Esegui();
    ASSERT_GT(archivio.principale.Count(), 8);
    // Another project, and a fresh store beside it: the same trees.
    fonti.progetto = Progetto(3);
    fonti.anagrafica.note = "n";
    fonti.progetto->Ramo(3).NomeRamo("Ramo C");
    Esegui();
    ArchivioMessaggi nuovo;
    // The same sources with a store that has never been used. The clock stands still and the
    // reference date is shared, so even the headings must be equal.
    Analisi b{nuovo, fonti};
    EseguiAnalisiProgetto(b);
    DistribuisciMessaggiAnalisi(b);
    EXPECT_EQ(archivio.principale, nuovo.principale);
    EXPECT_EQ(archivio.verde, nuovo.verde);
    EXPECT_EQ(archivio.giallo, nuovo.giallo);
    EXPECT_EQ(archivio.rosso, nuovo.rosso);
    EXPECT_EQ(archivio.schede, nuovo.schede);
    // What remains is the default name of leg 3, \"Ramo C\". The longer list of the first project
    // must not show in the caption.
    EXPECT_EQ(archivio.schede[0], "[1] Report");
}

// ------------------------------------------------------------------ project data

TEST_F(CheckUp, RegistryMessagesInTheirOrder) {
    // A date one day before the reference date, the default file name and six empty fields: one
    // message each, the first two yellow and the others green.
    fonti.anagrafica = DatiAnagrafica{QDate(2026, 12, 30), "Rotatoria_001", "", "", "", "", "", ""};
    Solo(INPUT_AnagraficaIntersezione);
    // The check opened the tree itself.
    EXPECT_TRUE(archivio.principale.Nodo(1).testo.startsWith("Report Analisi Progetto: KYKLO 2014"));
    EXPECT_EQ(
        Messaggi(),
        (std::vector<Msg>{
            {"Yellow2", "Anagrafica rotatoria:campo 'Data' di progetto prededente data attuale.", "Yellow"},
            {"Yellow3", "Anagrafica rotatoria:Nome file progetto di Default: si consiglia di rinominarlo.", "Yellow"},
            {"Green4", "Anagrafica rotatoria:campo 'Stato avanzamento' progetto non selezionato.", "Green"},
            {"Green5", "Anagrafica rotatoria:campo 'Località/Frazione/Borgata' non inserito.", "Green"},
            {"Green6", "Anagrafica rotatoria:campo 'Comune' non inserito.", "Green"},
            {"Green7", "Anagrafica rotatoria:campo 'Provincia' non inserito.", "Green"},
            {"Green8", "Anagrafica rotatoria:campo 'Note' non utilizzato.", "Green"},
            {"Green9", "Anagrafica rotatoria:campo 'Titolo' non utilizzato.", "Green"}}));
}

TEST_F(CheckUp, RegistryEdgeCases) {
    struct Caso {
        QDate data;
        const char* nome;
        const char* blank; // a field of blanks is not empty
        int messaggi;
    } casi[] = {
        {QDate(2026, 12, 31), "Via Roma", " ", 0}, // today is not earlier
        {QDate(2027, 1, 5), "rotatoria_001", "x", 0}, // later, and the name in another case
        {QDate(2026, 12, 30), "Via Roma", "x", 1},
    };
    for (const Caso& c : casi) {
        fonti.anagrafica.data = c.data;
        // Each case sets the date, the file name and the town; the other fields keep their text
        // from the fixture, so the count depends on these three alone. Only a date before the
        // reference date gives a message, and the default name must match in case.
        fonti.anagrafica.nomeFile = QString::fromLatin1(c.nome);
        fonti.anagrafica.comune = QString::fromLatin1(c.blank);
        Solo(INPUT_AnagraficaIntersezione);
        EXPECT_EQ(int(Messaggi().size()), c.messaggi) << c.nome << " " << c.data.toString().toStdString();
    }
}

TEST_F(CheckUp, DesignerMessagesInTheirOrder) {
    // Each of the seven fields is empty, which gives one green message per field in the order of
    // the form.
    fonti.professionista = DatiProfessionista{};
    Solo(INPUT_AnagraficaProgettista);
    EXPECT_EQ(Testi(), (QStringList{"Anagrafica Professionista:campo 'Professionista' non utilizzato.",
                                    "Anagrafica Professionista:campo 'Indirizzo' non utilizzato.",
                                    "Anagrafica Professionista:campo 'C.A.P.' non inserito.",
                                    "Anagrafica Professionista:campo 'Città' non inserito.",
                                    "Anagrafica Professionista:campo 'Provincia' non inserito.",
                                    "Anagrafica Professionista:campo 'Telefono' non inserito.",
                                    "Anagrafica Professionista:campo 'Email' non inserito."}));
    for (const Msg& m : Messaggi()) EXPECT_EQ(m.colore, "Green");
    // \"0\" is a text like any other, so the field counts as filled in and six messages remain.
    fonti.professionista.telefono = "0";
    Solo(INPUT_AnagraficaProgettista);
    EXPECT_EQ(Messaggi().size(), 6u);
}

TEST_F(CheckUp, ModellingTimeWindowAgainstTheSegment) {
    const QString troppo =
        "Tempo di Modellazione:Il segmento di tempo utilizzato è troppo ampio rispetto alla "
        "finestra di analisi impostata, analisi poco attendibile";
    struct Caso {
        // The message needs both a window under 90 minutes and a segment over 15. From 480, an end
        // at 09:30 is 570 and leaves exactly 90, which passes; 09:20 leaves 80 and is flagged with
        // 20 but not with 15. An end at 07:00 gives -60, which is below 90 as well.
        int inizio;
        const char* segmento;
        const char* fine;
        int progettoFine, progettoSegmento; // used when both lists are empty
        bool messaggio;
    } casi[] = {
        {480, "20", "09:30", 0, 0, false}, // exactly 90 minutes
        {480, "20", "09:20", 0, 0, true},  {480, "30", "09:20", 0, 0, true},
        {480, "15", "09:20", 0, 0, false}, {480, "10", "09:00", 0, 0, false},
        {480, "20", "07:00", 0, 0, true}, // the end before the start: a negative window
        {480, "", "", 540, 20, true}, // both empty: the project's window
        {480, "", "", 600, 20, false},     {480, "", "", 540, 15, false},
        {480, "", "10:00", 0, 0, false}, // one empty: the form's; S, no number, is not read
    };
    for (const Caso& c : casi) {
        fonti.tempo = DatiTempoModellazione{c.inizio, QString::fromLatin1(c.segmento), QString::fromLatin1(c.fine)};
        // Where the case gives no project values, the project gets a window of 520 minutes and
        // segments of 15, which never bring the message. A check that took them instead of the
        // form's would miss the expected ones.
        fonti.progetto->MinutiFine(c.progettoFine ? c.progettoFine : 1000);
        fonti.progetto->MinutiSegmento(c.progettoSegmento ? c.progettoSegmento : 15);
        Solo(INPUT_TempoModellazione);
        EXPECT_EQ(Testi(), c.messaggio ? QStringList{troppo} : QStringList{}) << c.segmento << " " << c.fine;
        for (const Msg& m : Messaggi()) EXPECT_EQ(m.colore, "Red");
    }
    // The case with an empty segment must not end in a conversion error: its window of 120 minutes
    // settles the result before the segment is read.
    EXPECT_TRUE(box.Shown().empty());
}

TEST_F(CheckUp, ATimeCheckThatFailsSaysSoInItsSection) {
    // A short window with a segment text that is no number; then an end
    // without a segment list.
    for (auto [segmento, fine] : {std::pair{"venti", "09:00"}, std::pair{"15", ""}}) {
        // Solo does not clear the recorded boxes, so without this the second pass would count two.
        box.Clear();
        // 09:00 leaves 60 minutes, under 90, so the segment text has to be read and \"venti\"
        // fails. In the second pass it is the empty end that fails.
        fonti.tempo = DatiTempoModellazione{480, QString::fromLatin1(segmento), QString::fromLatin1(fine)};
        Solo(INPUT_TempoModellazione);
        // The failure becomes a red message in the check's own section, with the error's text
        // after the colon, so the report shows that the section was not fully checked.
        EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Red2",
                                                 "Tempo di Modellazione:controllo non completato: Tipo non "
                                                 "corrispondente",
                                                 "Red"}}));
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014INPUT_TempoModellazione");
    }
}

TEST_F(CheckUp, DefaultStreetNamesAreFlaggedByTheirOwnLetter) {
    fonti.progetto = Progetto(7);
    // Each leg is compared with the letter of its own place, exactly. \"Ramo A\" on leg 2, \"ramo
    // c\" in small letters and \"Ramo E \" with a blank at the end all pass; legs 1, 4 and 7 are
    // flagged.
    const char* nomi[7] = {"Ramo A", "Ramo A", "ramo c", "Ramo D", "Ramo E ", "Via F", "Ramo G"};
    for (int i = 1; i <= 7; ++i) fonti.progetto->Ramo(i).NomeRamo(QString::fromLatin1(nomi[i - 1]));
    Solo(INPUT_Toponomastica);
    const QString coda = " di default, si consiglia di rinominarlo per una più facile riconoscimento dell'accesso";
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Yellow2", "Toponomastica Intersezione:Nome Ramo A" + coda, "Yellow"},
                                            {"Yellow3", "Toponomastica Intersezione:Nome Ramo D" + coda, "Yellow"},
                                            {"Yellow4", "Toponomastica Intersezione:Nome Ramo G" + coda, "Yellow"}}));
}

// ------------------------------------------------------------------ geometry

TEST_F(CheckUp, EqualDiametersCompareEveryLegWithTheLast) {
    const QString diversi =
        "Geometria Ingresso:Diametri differenti per ingresso = rotatoria non circolare.Verificare "
        "inserimento dati input";
    // The diameters of the legs and whether they count as different. The case 30, 50, 40 has a
    // mean of 40, equal to the last leg, so comparing the mean with that leg would miss it. The
    // last three hold equal values whose mean can be off in single precision.
    struct Caso {
        std::vector<float> D;
        bool messaggio;
    } casi[] = {
        {{40, 40, 40, 40}, false},
        {{40, 40, 40, 36}, true},
        {{36, 40, 40, 40}, true},
        {{30, 50, 40}, true}, // the mean is the last leg's, the ring is not round
        {{26.2f, 26.2f, 26.2f}, false}, // single precision: the mean is not 26,2
        {{35.35f, 35.35f, 35.35f, 35.35f, 35.35f, 35.35f, 35.35f}, false},
        {{28.7f, 28.7f, 28.7f, 28.7f, 28.7f, 28.7f}, false},
    };
    for (const Caso& c : casi) {
        fonti.progetto = Progetto(int(c.D.size()));
        for (size_t i = 0; i < c.D.size(); ++i) fonti.progetto->Ramo(int(i) + 1).MisuraRamo06(c.D[i]);
        Solo(INPUT_Geometria);
        const QStringList t = Testi();
        // Counted, so that the message comes once for the whole ring and not once per leg.
        EXPECT_EQ(t.count(diversi), c.messaggio ? 1 : 0) << c.D.size() << " " << c.D.back();
        if (c.messaggio) {
            // It concerns the ring as a whole and comes before the messages of the single legs.
            EXPECT_EQ(t.value(0), diversi);
        }
    }
}

TEST_F(CheckUp, DiameterBandsAndIslandAdvice) {
    const QString P = "Geometria Ingresso:Ramo 'Via 1";
    // The texts on heavy vehicles write \"ingresso\" with a small letter, those on the leg's
    // measures \"Ingresso\". The tests compare whole texts, so the difference counts.
    const QString Q = "Geometria ingresso:Sono presenti dei mezzi pesanti sul Ramo 'Via 1";
    const QString minimo = P +
                           "', Diametro rotatoria non compatibile con D.M. 19.04.06 [14m<D<50m]- inferiore limite "
                           "minimo.";
    const QString massimo = P +
                            "', Diametro rotatoria non compatibile con D.M. 19.04.06 [14m<D<50m]- superiore "
                            "limite massimo.";
    const QString insufficiente = Q + "',diametro insufficiente.";
    const QString valicabile = Q +
                               "',predisporre isola centrale completamente valicabile come previsto dal D.M. "
                               "19.04.06";
    const QString fascia = Q + "',predisporre fascia valicabile sull'isola centrale come previsto dal D.M. 19.04.06";
    const QString leggibilita = Q +
                                "',predisporre fascia valicabile sull'isola centrale ai soli fini di leggibilità "
                                "della traettoria di attraversamento (non richiesto dal D.M. 19.04.06)";
    // Without lorries only the limits speak: 14 is still too small and 14.01 is not, 50 passes and
    // 50.5 does not. With lorries the advice goes by diameter: insufficient at 14, an island that
    // can be driven over up to 18, an apron up to 25, then an apron for legibility, seen here at
    // 25.5 and 40, and nothing at 45.
    struct Caso {
        float D;
        float articolati, treni;
        QStringList attesi;
    } casi[] = {
        {14, 0, 0, {minimo}},
        {14, 2, 0, {minimo, insufficiente}},
        {14.01f, 0, 0, {}},
        {16, 2, 0, {valicabile}},
        {16, 0, 0, {}},
        {18, 0, 1, {valicabile}},
        {18.5f, 0, 1, {fascia}}, // no gap between the bands
        {25, 1, 0, {fascia}},
        {25.5f, 1, 0, {leggibilita}},
        {40, 1, 1, {leggibilita}},
        {45, 1, 0, {}},
        {50, 0, 0, {}},
        {50.5f, 3, 0, {massimo}},
    };
    for (const Caso& c : casi) {
        fonti.progetto = Progetto(3);
        // All legs get the same diameter, so the message on a ring that is not round stays out of
        // the way. Lorries go on leg 1 alone.
        for (int i = 1; i <= 3; ++i) fonti.progetto->Ramo(i).MisuraRamo06(c.D);
        fonti.progetto->Ramo(1).ComposizioneTraffico().Autoarticolati(c.articolati);
        fonti.progetto->Ramo(1).ComposizioneTraffico().Autotreni(c.treni);
        Solo(INPUT_Geometria);
        QStringList t;
        // A diameter out of limits is reported for each leg, so the comparison keeps the messages
        // of leg 1.
        for (const QString& s : Testi())
            if (s.contains("'Via 1")) t << s;
        EXPECT_EQ(t, c.attesi) << c.D;
        for (const Msg& m : Messaggi()) EXPECT_EQ(m.colore, "Yellow");
    }
}

TEST_F(CheckUp, EntryDimensionsAfterTheDiameterInTheirOrder) {
    const QString P = "Geometria Ingresso:Ramo 'Via 2";
    const QString stretto = P +
                            "', Larghezza ingresso non compatibile con D.M. 19.04.06 [Li<3.50m]- inferiore limite "
                            "minimo.";
    const QString largo = P +
                          "', Larghezza ingresso eccessiva. Scarsa leggibilità dell'accesso. Verificare dati di "
                          "input.";
    const QString svasatura = P +
                              "', Lunghezza svasatura superiore a 30m. Scarso aumento di capacità. Verificare dati "
                              "di input";
    const QString semi = P +
                         "', SemiLarghezza accesso > 10.50m. Se sono presenti più di 2 corsie in ingresso, "
                         "condizione critica e non compatibile con D.M. 19.04.06.";
    // The limits themselves pass: 3.5 and 10 for e, 30 for l and 10.5 for v. Beyond them e gives
    // yellow when too narrow and red when too wide; the other two give red.
    struct Caso {
        float e, l, v;
        std::vector<Msg> attesi;
    } casi[] = {
        {3.5f, 30, 10.5f, {}},
        {10, 20, 4, {}},
        {3.49f, 20, 4, {{"Yellow4", stretto, "Yellow"}}},
        {10.01f, 20, 4, {{"Red4", largo, "Red"}}},
        {3, 35, 11, {{"Yellow4", stretto, "Yellow"}, {"Red5", svasatura, "Red"}, {"Red6", semi, "Red"}}},
    };
    for (const Caso& c : casi) {
        fonti.progetto = Progetto(3);
        clsRamo& r = fonti.progetto->Ramo(2);
        // 14 on this leg against 40 on the others brings two known messages, the one on different
        // diameters and the lower limit. They take keys 2 and 3, which is why the expected keys
        // below start at 4.
        r.MisuraRamo06(14);
        r.MisuraRamo01(c.e);
        r.MisuraRamo03(c.l);
        r.MisuraRamo02(c.v);
        Solo(INPUT_Geometria);
        std::vector<Msg> m = Messaggi();
        // Diameters differ, then leg 2's lower-limit message, then its dimensions.
        ASSERT_GE(m.size(), 2u);
        EXPECT_TRUE(m[0].testo.contains("Diametri differenti"));
        EXPECT_TRUE(m[1].testo.contains("inferiore limite minimo") && m[1].testo.contains("Diametro"));
        // With the two known messages gone, the whole remainder is compared, so an extra message
        // fails as well.
        m.erase(m.begin(), m.begin() + 2);
        EXPECT_EQ(m, c.attesi) << c.e << " " << c.l << " " << c.v;
    }
}

// ------------------------------------------------------------------ traffic

TEST_F(CheckUp, FlowBandsAndLaneLimits) {
    const QString testa = "Dati di traffico:Flusso totale entrante ingresso Via 3";
    const QString nulla =
        "Dati di traffico:Non è stata defininita una curva tempo flusso valida per l'ingresso Via 3, "
        "valori nulli";
    // T is the total flow, q the flow per hour and v the leg's half width. A total under 1 gives
    // the message on null values and nothing else, even with q at 5000. From 1900 to 3800
    // included, v up to 3.5 reads as a single lane; above 3800 this holds for v under 7. The width
    // is printed with the decimal comma.
    struct Caso {
        float T, q, v;
        QString atteso;
    } casi[] = {
        {0.5f, 5000, 3, nulla},
        {1, 100, 3, ""},
        {500, 1899, 3, ""},
        {500, 1900, 3.5f, testa + " > di 1900 veic/h. verificare. Una sola corsia di ingresso (3,5m)"},
        {500, 3800, 3.51f, testa + " > di 1900 veic/h. verificare. Attenzione carico di traffico eccessivo"},
        {500, 1900, 5, testa + " > di 1900 veic/h. verificare. Attenzione carico di traffico eccessivo"},
        {500, 3800.001f, 5, testa + " > di 3800 veic/h. verificare. Una sola corsia di ingresso (5m)"},
        {500, 4000, 6.99f, testa + " > di 3800 veic/h. verificare. Una sola corsia di ingresso (6,99m)"},
        {500, 4000, 7, testa + " > di 3800 veic/h. verificare. Attenzione carico di traffico eccessivo"},
    };
    // The constant and the per-segment variant share one table, as their messages must not differ;
    // the next test shows what does.
    for (auto controllo : {INPUT_Dati_Traffico, INPUT_Dati_TrafficoST})
        for (const Caso& c : casi) {
            fonti.progetto = Progetto(4);
            clsRamo& r = fonti.progetto->Ramo(3);
            // The total and the matrix row of leg 3 no longer agree, but only the flow check runs
            // here and it does not look at the matrix.
            r.DatiTraffico().FlussoTotale(c.T);
            r.DatiTraffico().FlussoOrario(c.q);
            r.MisuraRamo02(c.v);
            Solo(controllo);
            EXPECT_EQ(Testi(), c.atteso.isEmpty() ? QStringList{} : QStringList{c.atteso}) << c.T << " " << c.q;
            for (const Msg& m : Messaggi()) EXPECT_EQ(m.colore, "Red");
        }
}

TEST_F(CheckUp, EachFlowVariantLogsUnderItsOwnLabel) {
    fonti.guasto = true;
    // With the project out of reach both variants fail at once and leave the same message; the box
    // title tells which one it was.
    for (auto [controllo, etichetta] : {std::pair{&INPUT_Dati_Traffico, "INPUT_Dati_Traffico"},
                                        std::pair{&INPUT_Dati_TrafficoST, "INPUT_Dati_TrafficoST"}}) {
        box.Clear();
        Solo(controllo);
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].title, QStringLiteral("KYKLO 2014") + etichetta);
        EXPECT_EQ(Testi(), QStringList{"Dati di traffico:controllo non completato: Variabile oggetto non impostata"});
    }
}

// ------------------------------------------------------------------ turning matrix

TEST_F(CheckUp, RightTurnSharesInVehicles) {
    const QString quaranta =
        "Matrice delle svolte:Attenzione. Più del 40% dei veicoli entranti da Via 1 eseguono la "
        "manovra di svolta a destra .Verificare possibilità di inserimento corsia preferenziale "
        "di svolta.";
    // Derived from the first text, as the two differ in the percentage alone.
    QString settanta = quaranta;
    settanta.replace("40%", "70%");
    struct Caso {
        float destra; // of 100 entering from leg 1
        // The limits are exclusive: 40 of 100 passes, and 70 still gets the 40% text. At 80 the
        // 70% text takes its place; the two never come together.
        QString atteso;
    } casi[] = {{30, ""}, {40, ""}, {50, quaranta}, {70, quaranta}, {80, settanta}};
    for (const Caso& c : casi) {
        fonti.progetto = Progetto(4);
        clsRotonda& r = *fonti.progetto;
        r.MatriceSvolteImposta(c.destra, 0, 1);
        // The rest goes to the leg opposite, so the row keeps adding up to 100, the total set
        // below, and the coherence test stays silent.
        r.MatriceSvolteImposta(100 - c.destra, 0, 2);
        r.MatriceSvolteImposta(0, 0, 3);
        r.Ramo(1).DatiTraffico().FlussoTotale(100);
        Solo(INPUT_Dati_MatriceOD);
        EXPECT_EQ(Testi(), c.atteso.isEmpty() ? QStringList{} : QStringList{c.atteso}) << c.destra;
    }
    // The last leg turns right into the first.
    fonti.progetto = Progetto(3);
    fonti.progetto->MatriceSvolteImposta(90, 2, 0);
    fonti.progetto->MatriceSvolteImposta(10, 2, 1);
    fonti.progetto->Ramo(3).DatiTraffico().FlussoTotale(100);
    Solo(INPUT_Dati_MatriceOD);
    // replace changes settanta itself, so from here on the text names Via 3. This is its last use.
    EXPECT_EQ(Testi(), QStringList{settanta.replace("Via 1", "Via 3")});
}

TEST_F(CheckUp, RowSumsAgainstTheEnteringTotals) {
    // The arguments are the street, the sum of the row and the declared total. The text has no
    // blank after <>, and the comparison is exact.
    auto coerenza = [](const char* N, const char* S, const char* F) {
        return QStringLiteral(
                   "Matrice delle svolte:Attenzione. Veicoli in ingresso da ramo %1 non coerente con "
                   "'Flusso totale ingresso' (%2 veic. <>%3veic.). Verificare.")
            .arg(QString::fromLatin1(N), QString::fromLatin1(S), QString::fromLatin1(F));
    };
    fonti.progetto = Progetto(3);
    clsRotonda& r = *fonti.progetto;
    // Leg 1: 1200 against 1200; leg 2: 1200 against 1201; leg 3 one-decimal
    // cells whose single sum is not exactly the total as written.
    r.MatriceSvolteImposta(0, 0, 0);
    r.MatriceSvolteImposta(200, 0, 1);
    r.MatriceSvolteImposta(1000, 0, 2);
    r.Ramo(1).DatiTraffico().FlussoTotale(1200);
    r.MatriceSvolteImposta(1000, 1, 0);
    r.MatriceSvolteImposta(0, 1, 1);
    r.MatriceSvolteImposta(200, 1, 2);
    r.Ramo(2).DatiTraffico().FlussoTotale(1201);
    r.MatriceSvolteImposta(90.3f, 2, 0);
    r.MatriceSvolteImposta(5.9f, 2, 1);
    r.MatriceSvolteImposta(3.8f, 2, 2);
    r.Ramo(3).DatiTraffico().FlussoTotale(100);
    // Guards the test itself: were the three cells to add up to exactly 100, leg 3 would pass
    // without showing that the rounding is dealt with.
    ASSERT_NE(90.3f + 5.9f + 3.8f, 100.0f) << "the case needs a sum off in single precision";
    Solo(INPUT_Dati_MatriceOD);
    QStringList attesi{coerenza("Via 2", "1200", "1201")};
    // Leg 3 sends 90.3 of 100 into leg 1, its right turn, and so also gets the 70% message. The
    // filter leaves that one out.
    EXPECT_EQ(Testi().filter("non coerente"), attesi);
}

TEST_F(CheckUp, AnEmptyMatrixInVehicles) {
    fonti.progetto = Progetto(4);
    for (int o = 0; o < 4; ++o)
        for (int d = 0; d < 4; ++d) fonti.progetto->MatriceSvolteImposta(0, o, d);
    Solo(INPUT_Dati_MatriceOD);
    const std::vector<Msg> m = Messaggi();
    ASSERT_EQ(m.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m[size_t(i)].colore, "Yellow");
        EXPECT_TRUE(m[size_t(i)].testo.contains(QStringLiteral("da ramo Via %1 non coerente").arg(i + 1)));
        // The declared totals are still those of the fixture, so a sum of 0 does not match on any
        // leg, and each gets its coherence message.
        EXPECT_TRUE(m[size_t(i)].testo.contains("(0 veic. <>"));
    }
    // The message on the empty matrix comes once, after those of the legs: the root and four
    // messages make it node 6.
    EXPECT_EQ(m[4], (Msg{"Red6",
                         "Matrice delle svolte:Non è stata defininita nessuna Matrice di Origine-Destinazione, valori "
                         "nulli",
                         "Red"}));
    // A zero row gets no turn test but still the coherence test.
    fonti.progetto = Progetto(4);
    for (int d = 0; d < 4; ++d) fonti.progetto->MatriceSvolteImposta(0, 1, d);
    Solo(INPUT_Dati_MatriceOD);
    // The other rows still hold vehicles, so the matrix does not count as empty and leg 2 gets the
    // single message.
    EXPECT_EQ(Testi().size(), 1);
    EXPECT_TRUE(Testi().value(0).contains("da ramo Via 2 non coerente"));
}

TEST_F(CheckUp, PercentRowsCompareAsTheMatrixPageShowsThem) {
    const QString somme = "Matrice delle svolte:Attenzione valori espressi in %, somme non corrette";
    const QString vuota =
        "Matrice delle svolte:Non è stata defininita nessuna Matrice di Origine-Destinazione, valori "
        "nulli";
    fonti.progetto = Progetto(4, 1, true);
    Solo(ControllaMatriceSvoltePerc);
    EXPECT_EQ(Testi(), QStringList{});
    // A one-decimal row that reads 100 although its single sum is 100.0000076.
    clsRotonda& r = *fonti.progetto;
    r.MatriceSvolteImposta(0, 0, 0);
    r.MatriceSvolteImposta(90.3f, 0, 1);
    // In single precision 90.3 + 5.9 + 3.8 does not give exactly 100. The check has to compare the
    // sum as it is shown, or a correct row would be flagged.
    r.MatriceSvolteImposta(5.9f, 0, 2);
    r.MatriceSvolteImposta(3.8f, 0, 3);
    Solo(ControllaMatriceSvoltePerc);
    EXPECT_EQ(Testi(), QStringList{});
    // One row of 90: one message for the whole matrix.
    r.MatriceSvolteImposta(90, 1, 2);
    // Leg 2 now adds up to 90 and leg 3 to 80, each through its single filled cell, and still one
    // message covers both.
    r.MatriceSvolteImposta(80, 2, 3);
    Solo(ControllaMatriceSvoltePerc);
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Red2", somme, "Red"}}));
    // A row of zeros in a matrix that is not empty is a wrong sum.
    Percentuali(r);
    for (int d = 0; d < 4; ++d) r.MatriceSvolteImposta(0, 3, d);
    Solo(ControllaMatriceSvoltePerc);
    EXPECT_EQ(Testi(), QStringList{somme});
    for (int o = 0; o < 4; ++o)
        for (int d = 0; d < 4; ++d) r.MatriceSvolteImposta(0, o, d);
    Solo(ControllaMatriceSvoltePerc);
    // With all cells at 0 the message is the one on the missing matrix alone, not the one on wrong
    // sums, although no row reads 100.
    EXPECT_EQ(Testi(), QStringList{vuota});
}

// ------------------------------------------------------------------ composition

TEST_F(CheckUp, PersonalisedFactorsAreReloadedAndFlagged) {
    Solo(INPUT_Dati_ComposizioneTraffico);
    EXPECT_EQ(Testi(), QStringList{});
    // The array held 9 everywhere before the run, so the equality shows that the check itself read
    // the settings.
    EXPECT_EQ(fonti.fattori, FattoriPredefiniti()) << "reloaded from the settings";
    fonti.ini["Motocicli"] = "1";
    // A point is accepted on input, but the message prints the value with the decimal comma, as
    // 2,25.
    fonti.ini["Pullman"] = "2.25"; // either separator, as at start-up
    Solo(INPUT_Dati_ComposizioneTraffico);
    // The messages follow the order of the factors, not that of the changes: Pullman is index 2
    // and Motocicli index 5. The text uses other names than the keys, Autobus and Veicoli a due
    // ruote.
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Yellow2",
                                             "Composizione traffico:Attenzione.Valore di rapporto equivalenza veicolo "
                                             "personalizzato (Autobus =2,25veic.eq.) .Verificare",
                                             "Yellow"},
                                            {"Yellow3",
                                             "Composizione traffico:Attenzione.Valore di rapporto equivalenza veicolo "
                                             "personalizzato (Veicoli a due ruote =1veic.eq.) .Verificare",
                                             "Yellow"}}));
    EXPECT_EQ(fonti.fattori[2], 2.25f);
    EXPECT_EQ(fonti.fattori[5], 1.0f);
}

TEST_F(CheckUp, ABadFactorLeavesEveryFactorAsItWasAndSaysTheCheckStopped) {
    // Autotreni is index 1 and Roulotte index 4, so a good new value comes before the bad one. The
    // 3 must not be stored although it could be read first.
    fonti.ini["Autotreni"] = "3";
    fonti.ini["Roulotte"] = "";
    Solo(INPUT_Dati_ComposizioneTraffico);
    EXPECT_EQ(fonti.fattori, (std::array<float, 7>{9, 9, 9, 9, 9, 9, 9})) << "all or none";
    EXPECT_EQ(
        Messaggi(),
        (std::vector<Msg>{{"Red2", "Composizione traffico:controllo non completato: Tipo non corrispondente", "Red"}}));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014INPUT_Dati_ComposizioneTraffico");
    box.Clear();
    // An empty text and letters fail in the same way; this time the per-segment variant runs, and
    // the title carries its name.
    fonti.ini["Roulotte"] = "abc";
    Solo(INPUT_Dati_ComposizioneTrafficoST);
    EXPECT_EQ(box.Shown().at(0).title, "KYKLO 2014INPUT_Dati_ComposizioneTrafficoST");
    // Still the 9 from the start: a failed reload in this variant stores nothing either.
    EXPECT_EQ(fonti.fattori[1], 9.0f);
}

TEST_F(CheckUp, CarsShareAndHeavyVehiclesPerLeg) {
    fonti.progetto = Progetto(3);
    clsRotonda& r = *fonti.progetto;
    r.Ramo(1).ComposizioneTraffico().Autovetture(60);
    r.Ramo(1).ComposizioneTraffico().Pullman(40); // buses are not heavy vehicles here
    // The limit is exclusive: 60 on leg 1 passes, 59.9 on leg 2 is flagged.
    r.Ramo(2).ComposizioneTraffico().Autovetture(59.9f);
    // A share of 0.1 is enough for the message on heavy vehicles. It applies to articulated
    // lorries and to lorries with trailers, here on leg 3, but not to the 40% of buses on leg 1.
    r.Ramo(2).ComposizioneTraffico().Autoarticolati(0.1f);
    r.Ramo(3).ComposizioneTraffico().Autotreni(5);
    Solo(INPUT_Dati_ComposizioneTraffico);
    // The messages go leg by leg, and within a leg the share of cars comes before the heavy
    // vehicles.
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{
                              {"Red2",
                               "Composizione traffico:La percenetuale di autovetture sul Ramo 'Via 2' < 60%, si "
                               "consiglia di controllare i dati inseriti",
                               "Red"},
                              {"Yellow3",
                               "Composizione traffico:Sono presenti dei mezzi pesanti sul Ramo 'Via 2', verificare la "
                               "geometria in relazione alle svolte ed alle aree spazzate. ",
                               "Yellow"},
                              {"Yellow4",
                               "Composizione traffico:Sono presenti dei mezzi pesanti sul Ramo 'Via 3', verificare la "
                               "geometria in relazione alle svolte ed alle aree spazzate. ",
                               "Yellow"}}));
}

TEST_F(CheckUp, PerSegmentCompositionMustHoldSomething) {
    fonti.progetto = Progetto(3, 2, false, true);
    // A reference into the project, so the change further down reaches the same leg before the
    // second check.
    clsComposizioneTraffico& c = fonti.progetto->Ramo(2).ComposizioneTraffico();
    for (int s = 0; s < 8; ++s)
        for (int k = 0; k < 7; ++k) c.ImpostaValoreSegmento(k == 0 ? 0.5f : 0.0f, s, k);
    // Cars below 60 and lorries go unremarked in this form.
    fonti.progetto->Ramo(1).ComposizioneTraffico().Autovetture(10);
    fonti.progetto->Ramo(1).ComposizioneTraffico().Autotreni(10);
    Solo(INPUT_Dati_ComposizioneTrafficoST);
    // The eight values of 0.5 add up to 4, and the leg still counts as empty: the check looks at
    // the single values, not at their sum.
    EXPECT_EQ(Messaggi(), (std::vector<Msg>{{"Red2",
                                             "Composizione traffico:Non è stato defininito alcun valore di "
                                             "composizione del traffico per l'ingresso Via 2",
                                             "Red"}}));
    // One value in the last segment, of a kind other than cars, is enough, and 0.6 counts where
    // 0.5 did not. The check must therefore go through all segments and kinds.
    c.ImpostaValoreSegmento(0.6f, 7, 3);
    Solo(INPUT_Dati_ComposizioneTrafficoST);
    EXPECT_EQ(Testi(), QStringList{});
}

// ------------------------------------------------------------------ the run

TEST_F(CheckUp, TheRunChoosesEachVariantByTheProjectsDataKinds) {
    // Percent or vehicles: a matrix the vehicle check flags and the percent one passes.
    fonti.progetto = Progetto(4, 2, true);
    Esegui();
    EXPECT_EQ(Testi().filter("Matrice delle svolte").size(), 0);
    // The cells stay as they are and only the way to read them changes: a row of 100 is a full
    // percentage, but as vehicles it falls short of the total of 220.
    fonti.progetto->MatriceInPercentuale(0);
    Esegui();
    EXPECT_GT(Testi().filter("non coerente").size(), 0);
    // Per segment: an all-zero table flags every leg; constant: nothing.
    fonti.progetto = Progetto(3, 0);
    for (int i = 1; i <= 3; ++i)
        for (int s = 0; s < 8; ++s) fonti.progetto->Ramo(i).ComposizioneTraffico().ImpostaValoreSegmento(0, s, 6);
    Esegui();
    EXPECT_EQ(Testi().filter("Composizione").size(), 0);
    // Again the data stays and the kind changes: the tables zeroed above are now read, and each of
    // the 3 legs gets its message.
    fonti.progetto->ComposizionePerSegmenti(1);
    Esegui();
    EXPECT_EQ(Testi().filter("Non è stato defininito alcun valore").size(), 3);
}

TEST_F(CheckUp, AFailingCheckDoesNotStopTheRun) {
    fonti.tempo.segmento = "x";
    // 08:30 leaves a window of 30 minutes, short enough for the segment to be read; only then does
    // the text \"x\" fail.
    fonti.tempo.fine = "08:30";
    fonti.anagrafica.titolo.clear();
    fonti.progetto->Ramo(4).MisuraRamo01(12);
    Esegui();
    // The entry width of 12 on leg 4 is checked after the failed time check, so its message shows
    // that the run went on.
    EXPECT_EQ(Testi(), (QStringList{"Anagrafica rotatoria:campo 'Titolo' non utilizzato.",
                                    "Tempo di Modellazione:controllo non completato: Tipo non corrispondente",
                                    "Geometria Ingresso:Ramo 'Via 4', Larghezza ingresso eccessiva. Scarsa "
                                    "leggibilità dell'accesso. Verificare dati di input."}));
    // The failed check counts as an error in the captions: it and the entry width make the two red
    // messages.
    EXPECT_EQ(archivio.schede, (std::array<QString, 4>{"[3] Report", "[1] Messaggi di informazione",
                                                       "[0] Messaggi di verifica", "[2] Messaggi di errore"}));
}

// A whole run on fixture projects of 3, 4 and 7 legs, each traffic mode,
// both matrix kinds and both composition kinds.
TEST_F(CheckUp, WholeRunsOnFixtureProjects) {
    // Each project differs from the others in legs, traffic mode and at least one data kind. None
    // may give a message, so whichever variants run must accept the fixture's data.
    struct Caso {
        int rami, modo;
        bool percento, perSegmenti;
        QStringList attesi;
    } casi[] = {
        {3, 1, false, false, {}},
        {4, 2, true, false, {}},
        {7, 0, false, true, {}},
    };
    for (const Caso& c : casi) {
        fonti.progetto = Progetto(c.rami, c.modo, c.percento, c.perSegmenti);
        Esegui();
        EXPECT_EQ(Testi(), c.attesi) << c.rami;
    }
    // 7 legs with a finding in every section.
    fonti.progetto = Progetto(7, 2, false, false);
    clsRotonda& r = *fonti.progetto;
    r.Ramo(7).NomeRamo("Ramo G");
    // Gives two messages: the ring is no longer round, and leg 5 is above the upper limit of 50.
    r.Ramo(5).MisuraRamo06(60);
    // Changes the flow per hour but not the total, so the matrix rows still match and the turning
    // matrix is the one section without a message.
    r.Ramo(1).DatiTraffico().FlussoOrario(2000);
    // One change, two sections: the geometry gives the advice on the island for a diameter of 40,
    // and the composition the message on heavy vehicles. With 97% of cars the share of cars stays
    // unremarked.
    r.Ramo(2).ComposizioneTraffico().Autotreni(3);
    r.Ramo(2).ComposizioneTraffico().Autovetture(97);
    fonti.anagrafica.nomeFile = "Rotatoria_001";
    fonti.professionista.email.clear();
    // 480 to 09:00 is 60 minutes, under 90, with a segment of 30, over 15.
    fonti.tempo = DatiTempoModellazione{480, "30", "09:00"};
    Esegui();
    const std::vector<Msg> m = Messaggi();
    std::vector<std::pair<QString, QString>> kc;
    // The text before the first colon is the section, so the list shows the order of the sections
    // together with the keys.
    for (const Msg& x : m) kc.push_back({x.chiave, x.testo.section(':', 0, 0)});
    EXPECT_EQ(kc, (std::vector<std::pair<QString, QString>>{{"Yellow2", "Anagrafica rotatoria"},
                                                            {"Green3", "Anagrafica Professionista"},
                                                            {"Red4", "Tempo di Modellazione"},
                                                            {"Yellow5", "Toponomastica Intersezione"},
                                                            {"Yellow6", "Geometria Ingresso"},
                                                            {"Yellow7", "Geometria ingresso"},
                                                            {"Yellow8", "Geometria Ingresso"},
                                                            {"Red9", "Dati di traffico"},
                                                            {"Yellow10", "Composizione traffico"}}));
    // m starts at node 2, so m[5] is the message with key Yellow7 and m[6] the one with Yellow8.
    // Leg 2 comes before leg 5: the geometry goes leg by leg after the message on the ring.
    EXPECT_TRUE(m[5].testo.contains("Via 2',predisporre fascia valicabile sull'isola centrale ai soli fini"));
    EXPECT_TRUE(m[6].testo.contains("Via 5', Diametro rotatoria non compatibile"));
    // The 9 messages split into 1 green, 6 yellow and 2 red, the time window and the flow.
    EXPECT_EQ(archivio.schede, (std::array<QString, 4>{"[9] Report", "[1] Messaggi di informazione",
                                                       "[6] Messaggi di verifica", "[2] Messaggi di errore"}));
}

} // namespace
