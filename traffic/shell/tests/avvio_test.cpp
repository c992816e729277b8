// Start-up and shutdown: the settings file, the number format, the single
// instance, the fresh log, the command line.

#include "traffic/testsupport/shellfixture.h"

#include "common/project/clsIniFile.h"
#include "platform/registry/regionalstore.h"
#include "platform/system/singleinstance.h"
#include "platform/system/waits.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

using namespace shelltest;

namespace {

// Checks the installed settings text without starting the program. The values that start-up
// converts are converted here in the same way, so a missing or misspelt key shows up as an
// exception that names it.
TEST(KykloIni, InstalledFileHoldsEveryKeyTheProgramNeeds) {
    testsupport::TempDir d;
    const QString ini = d.Write(QStringLiteral("Kyklo.ini"), KykloIniInstallato());
    clsIniFile f;
    EXPECT_FALSE(f.LeggiValore("FILE_LOG", "PathError", ini).isEmpty());
    for (const char* k : {"Autoarticolati", "Autotreni", "Pullman", "Camper", "Roulotte", "Motocicli", "Autovetture"})
        EXPECT_NO_THROW(SingleDaIni(f.LeggiValore("VEICOLI EQUIVALENTI", k, ini))) << k;
    EXPECT_EQ(SingleDaIni(f.LeggiValore("VEICOLI EQUIVALENTI", "Autoarticolati", ini)), 2.5f);
    EXPECT_NO_THROW(IntDaIni(f.LeggiValore("LAY_OUT", "CustomPanel", ini)));
    EXPECT_NO_THROW(IntDaIni(f.LeggiValore("10_MOTIVI", "Avvia", ini)));
    EXPECT_EQ(f.LeggiValore("OPZ_EXPLORER", "Rami", ini), "1");
    EXPECT_EQ(f.LeggiValore("OPZ_MENU", "Attivo", ini), "0");
    EXPECT_NE(f.LeggiValore("TRACE_ENABLED", "TraceEnabled", ini), "TRUE");
    EXPECT_TRUE(KykloIniInstallato().contains("\r\n"));
}

TEST(KykloIni, NumberTextsTakeEitherDecimalSeparator) {
    EXPECT_EQ(SingleDaIni("2,5"), 2.5f);
    EXPECT_EQ(SingleDaIni("2.5"), 2.5f);
    EXPECT_EQ(IntDaIni("2,5"), 2); // half to even
    EXPECT_EQ(IntDaIni("3.5"), 4);
    // A text may hold one separator at most: "1.000,5" is refused although it could be read as a
    // grouped number, and blank text is an error and not zero.
    for (const char* bad : {"", "  ", "abc", "1.000,5", "2,5,1"}) EXPECT_THROW(SingleDaIni(bad), vb::Error) << bad;
}

class Avvio : public ShellTest {};

TEST_F(Avvio, StartsWithTheMainWindowAndTheInitialMenu) {
    // The old log is written before the start, so its absence afterwards proves that the start
    // removed it.
    dir.Write(QStringLiteral("KYKLO 2014/FileLogError.txt"), "vecchio errore\r\n");
    ASSERT_TRUE(Avvia());
    MDI_Form* mdi = pubMDI();
    ASSERT_NE(mdi, nullptr);
    EXPECT_TRUE(mdi->Visible());
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014");
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join('|').toStdString();
    EXPECT_TRUE(IstanzaAcquisita());
    // Every run starts with an empty log.
    EXPECT_FALSE(QFileInfo::exists(programma + "/FileLogError.txt"));
    EXPECT_EQ(pubVEAutoarticolati, 2.5f);
    EXPECT_EQ(pubVEMotocicli, 0.8f);
    EXPECT_EQ(pubCustomPanel, 3);
    EXPECT_FALSE(pubTraceEnabled);
    EXPECT_FLOAT_EQ(pubLimitiGeometria[0].minimo, 3.1f);
    EXPECT_FLOAT_EQ(pubLimitiGeometria[5].massimo, 176.0f);
    forms::MenuControl& m = mdi->Menu();
    EXPECT_TRUE(Abilitata("mnuNuovo"));
    EXPECT_TRUE(Abilitata("mnuApri"));
    EXPECT_FALSE(Abilitata("mnuSalva"));
    EXPECT_FALSE(Abilitata("mnuChiudi"));
    // Without a project the tools menu exists but has no entries under it.
    EXPECT_TRUE(m.ChildrenOf(m.IndexOf("mnuStrumenti")).empty());
    EXPECT_EQ(m.ChildrenOf(m.IndexOf("mnuFile")).size(), 6u);
}

TEST_F(Avvio, FactorsWrittenWithAFullStopReadAsDecimals) {
    // The program's own format uses the comma for decimals and the full stop for thousands; read
    // that way, "1.4" would become 14.
    ScriviIni(ConChiave(KykloIniInstallato(), "Camper", "1.4"));
    ASSERT_TRUE(Avvia());
    EXPECT_FLOAT_EQ(pubVECamper, 1.4f);
}

// Without a log file name no error could be recorded, so the start gives up with a single message,
// before the main window exists and without keeping the instance lock.
TEST_F(Avvio, EmptyLogFileNameEndsBeforeAnyWindow) {
    ScriviIni(ConChiave(KykloIniInstallato(), "PathError", ""));
    EXPECT_FALSE(Avvia());
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Errore Irreversibile!");
    EXPECT_EQ(box.Shown()[0].prompt,
              "Manca il path del file di log dell'errore!\nIl processo non verrà portato a termine!");
    EXPECT_EQ(pubMDI(), nullptr);
    EXPECT_FALSE(IstanzaAcquisita());
}

TEST_F(Avvio, MissingSettingsFileOrRequiredKeyIsLoggedAndEnds) {
    struct Caso {
        const char* nome;
        QByteArray ini;
        bool presente;
    };
    // One row per way of failing: the file itself, a factor, a whole number left empty and a whole
    // number that is text. The outcome must be the same in each, with one box, one log entry, no
    // window and no lock.
    const std::vector<Caso> casi{
        {"no file", {}, false},
        {"factor not a number", ConChiave(KykloIniInstallato(), "Camper", "abc"), true},
        {"empty CustomPanel", ConChiave(KykloIniInstallato(), "CustomPanel", ""), true},
        {"Avvia not a number", ConChiave(KykloIniInstallato(), "Avvia", "si"), true},
    };
    for (const Caso& c : casi) {
        box.Clear();
        // Removed on each pass, so that the row without a file really has none and the others
        // start from their own text.
        QFile::remove(programma + "/Kyklo.ini");
        if (c.presente) ScriviIni(c.ini);
        EXPECT_FALSE(Avvia()) << c.nome;
        ASSERT_EQ(box.Shown().size(), 1u) << c.nome;
        EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014InitEnvironment") << c.nome;
        // The entry is expected even in the row without a settings file, where the log's name
        // cannot be read from it.
        EXPECT_TRUE(Log().contains(" - Metodo: InitEnvironment - Descrizione: ")) << c.nome;
        EXPECT_EQ(pubMDI(), nullptr) << c.nome;
        EXPECT_FALSE(IstanzaAcquisita()) << c.nome;
    }
}

TEST_F(Avvio, SecondInstanceEndsAndLeavesTheFirstOnesLog) {
    const QString log = dir.Write(QStringLiteral("KYKLO 2014/FileLogError.txt"), "errore della prima istanza\r\n");
    // The test holds the lock under the program's name and so plays the first instance. The second
    // must give up before it clears the log, which at that point belongs to the first.
    SingleInstanceLock prima(QStringLiteral("Kyklo"));
    ASSERT_TRUE(prima.Acquire());
    EXPECT_FALSE(Avvia());
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Attenzione, c'è già un'istanza di Kyklo attualmente in esecuzione.");
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
    EXPECT_TRUE(QFileInfo::exists(log));
    EXPECT_EQ(pubMDI(), nullptr);
    prima.Release();
    box.Clear();
    // With the lock released the same start succeeds, so it was the lock alone that stopped it.
    EXPECT_TRUE(Avvia());
}

TEST_F(Avvio, SaversWriteTheFileAndReadTheValueBack) {
    ASSERT_TRUE(Avvia());
    clsIniFile f;
    const QString ini = PercorsoKykloIni();
    // The factors go by position: the first is Autoarticolati, the sixth Motocicli. They are
    // written with a decimal comma, 3.25 as "3,25", and the global variables must then hold the
    // same values.
    SalvaVeicoliEquivalenti(3.25f, 2, 1.5f, 1.4f, 1.2f, 0.5f, 1);
    EXPECT_EQ(f.LeggiValore("VEICOLI EQUIVALENTI", "Autoarticolati", ini), "3,25");
    EXPECT_EQ(f.LeggiValore("VEICOLI EQUIVALENTI", "Motocicli", ini), "0,5");
    EXPECT_EQ(pubVEAutoarticolati, 3.25f);
    EXPECT_EQ(pubVEMotocicli, 0.5f);
    // The yes/no options are stored inverted: true is written as "0" and false as "1", in the file
    // as in the global variable. This holds for the layout, the introduction and the menu alike.
    SalvaOpzioneRamiExplorer(true);
    EXPECT_EQ(f.LeggiValore("OPZ_EXPLORER", "Rami", ini), "0");
    EXPECT_EQ(pubRamiExplorer, 0);
    SalvaOpzioneRamiExplorer(false);
    EXPECT_EQ(pubRamiExplorer, 1);
    SalvaOpzioneAvvia(true);
    EXPECT_EQ(f.LeggiValore("10_MOTIVI", "Avvia", ini), "0");
    EXPECT_EQ(pubAvvia, 0);
    SalvaOpzioneMenu(false);
    EXPECT_EQ(f.LeggiValore("OPZ_MENU", "Attivo", ini), "1");
    EXPECT_EQ(pubMenuAttivo, 1);
    SalvaOpzioneCustomPanel(6);
    EXPECT_EQ(pubCustomPanel, 6);
    // The rest of the file is kept.
    EXPECT_EQ(f.LeggiValore("FILE_LOG", "PathError", ini), "FileLogError.txt");
}

TEST_F(Avvio, ReadOnlySettingsFileIsMadeWritable) {
    QFile::setPermissions(programma + "/Kyklo.ini", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(Avvia());
    EXPECT_TRUE(QFile::permissions(programma + "/Kyklo.ini") & QFileDevice::WriteOwner);
}

// Starts under a format with a decimal point, the opposite of the program's own, so that start-up
// has to ask about it.
class Regionali : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        InstallRegionalStore();
        SetProgramSeparators(NumberSeparators{'.', ','});
    }
    void TearDown() override {
        ShellTest::TearDown();
        // The store and the separators belong to the whole process, so they are put back here;
        // otherwise the tests that follow would be asked the question too.
        SetRegionalStore({});
        SetProgramSeparators(NumberSeparators{',', '.'});
    }
    // Compared exactly, including the two blanks before "impostare".
    const QString domanda = QStringLiteral(
        "Attenzione! Le opzioni internazionali e della lingua non sono valide. Per il "
        "corretto funzionamento dell'applicazione è necessario  impostare la modalità "
        "su [Italiano (Italia)]. Aggiornare subito le opzioni internazionali e della lingua?");
};

TEST_F(Regionali, NoEndsBeforeTheSettingsAreRead) {
    box.Push(vbNo);
    QFile::remove(programma + "/Kyklo.ini"); // never reached
    EXPECT_FALSE(Avvia());
    // The settings file is gone, so had the start gone on to read it, a second box from
    // InitEnvironment would have appeared.
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, domanda);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Impostazioni internazionali");
    EXPECT_EQ(box.Shown()[0].buttons, vbYesNo | vbExclamation);
    EXPECT_EQ(pubMDI(), nullptr);
    EXPECT_FALSE(IstanzaAcquisita());
    // Reads the separators again from the store, to show that a No left the stored format
    // unchanged too.
    ReloadProgramSeparators();
    EXPECT_EQ(ProgramSeparators(), (NumberSeparators{'.', ','}));
}

TEST_F(Regionali, YesStoresTheProgramFormatAndTheNextStartAsksNothing) {
    box.Push(vbYes);
    ASSERT_TRUE(Avvia());
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(vb::CStr(2.5f), "2,5");
    ChiudiTutto();
    // Drops the separators held in memory and reads the stored ones, so the second start depends
    // on what the Yes wrote and not on what the first run left behind.
    ReloadProgramSeparators();
    box.Clear();
    ASSERT_TRUE(Avvia());
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_TRUE(SeparatorsAreItalian());
}

TEST_F(Avvio, CommandLineOpensTheProjectItNames) {
    clsRotonda r;
    r.NumeroRami(5);
    r.NomeProgetto("Incrocio Nord");
    const QString path = dir.path() + "/Progetti/Incrocio Nord.kyk";
    ASSERT_TRUE(r.Salva(path));
    struct Caso {
        QStringList args;
        bool apre;
        int messaggi;
    };
    // The path has a blank in "Incrocio Nord.kyk", so split(' ') breaks it into several arguments
    // that the program has to join again. In the quoted row the quotes are part of the argument
    // and have to be removed. "OPERATORE" in capitals is accepted silently and opens nothing; in
    // small letters it is taken for a file that does not exist.
    const std::vector<Caso> casi{
        {{'"' + path + '"'}, true, 0},
        {path.split(' '), true, 0}, // blanks without quotes: still one path
        {{"OPERATORE"}, false, 0},
        {{"operatore"}, false, 1}, // a file name like any other
    };
    for (const Caso& c : casi) {
        ChiudiTutto();
        box.Clear();
        ASSERT_TRUE(Avvia(c.args)) << c.args.join(' ').toStdString();
        EXPECT_EQ(pubProgettoAperto, c.apre) << c.args.join(' ').toStdString();
        EXPECT_EQ(int(box.Shown().size()), c.messaggi) << c.args.join(' ').toStdString();
        if (c.apre) {
            EXPECT_EQ(ObjRotonda().NumeroRami(), 5);
            EXPECT_EQ(pubMDI()->Caption(), "KYKLO 2014 - [Incrocio Nord.kyk]");
            EXPECT_EQ(pubStatoToolbar, 3);
        }
        if (c.messaggi) {
            EXPECT_EQ(box.Shown()[0].prompt, "Il file selezionato non è corretto!\nMotivo: il file non esiste");
        }
    }
}

TEST_F(Avvio, AvviaZeroStartsTheIntroduction) {
    const QString segno = dir.path() + "/intro-partita";
    // The introduction is replaced by a small script that creates a marker file, so whether it was
    // started can be seen from outside the process.
    const QString intro = dir.Write(QStringLiteral("KYKLO 2014/UserGuide/KykloSUITE2014_INTRO"),
                                    QByteArray("#!/bin/sh\ntouch '") + segno.toUtf8() + "'\n");
    QFile::setPermissions(intro, QFile::permissions(intro) | QFileDevice::ExeOwner);
    // Real time: the waits of the tests are shortened.
    const auto aspetta = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(segno) && t.elapsed() < ms) QThread::msleep(20);
        return QFileInfo::exists(segno);
    };
    ASSERT_TRUE(Avvia());
    // Proving that nothing starts means waiting the full 400 ms. The 10 seconds further down are
    // just an upper limit, as the wait ends soon after the marker appears.
    EXPECT_FALSE(aspetta(400)); // Avvia=1 as installed
    ChiudiTutto();
    ScriviIni(ConChiave(KykloIniInstallato(), "Avvia", "0"));
    ASSERT_TRUE(Avvia());
    EXPECT_TRUE(aspetta(10000));
}

// Cancel must leave the main window open and the program running. The second close has to ask
// again, and after OK the window is gone, the program has ended once and the instance lock is free
// for the next start.
TEST_F(Avvio, ClosingWithoutAProjectAsksOnlyToLeave) {
    ASSERT_TRUE(Avvia());
    box.Push(vbCancel);
    pubMDI()->close();
    Pump();
    ASSERT_NE(pubMDI(), nullptr);
    EXPECT_EQ(Testi(), QStringList{"Uscire dall'applicazione?"});
    EXPECT_EQ(terminazioni, 0);
    box.Clear();
    box.Push(vbOK);
    pubMDI()->close();
    Pump();
    EXPECT_EQ(Testi(), QStringList{"Uscire dall'applicazione?"});
    EXPECT_EQ(pubMDI(), nullptr);
    EXPECT_EQ(terminazioni, 1);
    EXPECT_FALSE(IstanzaAcquisita());
}

} // namespace
