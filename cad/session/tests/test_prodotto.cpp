// The tables where the builds differ, the roles by name and the shared state.

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/ProdottoCAD.h"

#include <gtest/gtest.h>

using namespace kyklocad;

// Checks the lookups that turn a product or program name into an executable, a class name, a
// family, a role or a valid window title, and then the program's shared variables. The lookups
// work on text, so most rows sit at the edge of a matching rule: a key at the first position, a
// changed case or a word inside another. The window title rule also reads the shared family, which
// must be set before the call. The shared variables outlive a test, so those tests call
// AzzeraStato before they write.
TEST(BuildTable, LastCountingRuleWinsAndPositionOneDoesNotCount) {
    struct Caso {
        const char* nome;
        const char* exe;
    } casi[] = {
        {"AutoCAD 2009 Italiano", "Kc_2009.Exe"},
        {"AutoCAD 2004 English", "Kc_2004.Exe"},
        {"Bricscad V11 - English", "KC_BRV11.exe"},
        {"Bricscad V14x64 - Italiano", "KC_BRV14.exe"},
        // A year and a version: the version rules come later and win.
        {"Bricscad V12 2010 - Italiano", "KC_BRV12.exe"},
        // At the very first position a key does not count.
        {"2010 AutoCAD", ""},
        {"V13 qualcosa", ""},
        {"KykloDraw 1 - Italiano", "KC_KD1"},
        {"Nessun CAD", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(EseguibileBuild(QString::fromUtf8(c.nome)), QString::fromLatin1(c.exe)) << c.nome;
}

TEST(BuildTable, ClassNamesByDisplayName) {
    EXPECT_EQ(ClasseCAD("AutoCAD 2004 Italiano"), "AutoCAD.application.16");
    // Two years share one class: 2004 and 2005 both give 16, while 2014 gives 19.1, so the number
    // cannot be worked out from the year by a fixed step.
    EXPECT_EQ(ClasseCAD("AutoCAD 2005 English"), "AutoCAD.application.16");
    EXPECT_EQ(ClasseCAD("AutoCAD 2014 Italiano"), "AutoCAD.application.19.1");
    EXPECT_EQ(ClasseCAD("Bricscad V14x64 - English"), "BricscadApp.AcadApplication.14.0");
    EXPECT_EQ(ClasseCAD("KykloDraw 1 - Italiano"), "KykloDraw.Application.1");
    // An unknown name gives an empty class rather than an error, so the caller has to test for it.
    EXPECT_EQ(ClasseCAD("Altro"), "");
}

TEST(BuildTable, FamilyOfBuildAndProduct) {
    EXPECT_EQ(FamigliaDiBuild("Kc_2009"), FamigliaCAD::AutoCAD);
    // The name is accepted with its extension and, in the row before, without.
    EXPECT_EQ(FamigliaDiBuild("KC_BRV13.exe"), FamigliaCAD::BricsCAD);
    EXPECT_EQ(FamigliaDiBuild("KC_KD1"), FamigliaCAD::KykloDraw);
    // A name that carries no mark of a family, like the launcher's own, falls back to AutoCAD.
    EXPECT_EQ(FamigliaDiBuild("KykloCAD 2014"), FamigliaCAD::AutoCAD);
    EXPECT_EQ(FamigliaDiProdotto("Bricscad V10 - English"), FamigliaCAD::BricsCAD);
    EXPECT_EQ(FamigliaDiProdotto("KykloDraw 1 - English"), FamigliaCAD::KykloDraw);
    EXPECT_EQ(FamigliaDiProdotto("AutoCAD 2009 Italiano"), FamigliaCAD::AutoCAD);
    // Every installed name is one of the builds, KykloDraw's among them.
    EXPECT_TRUE(NomiBuild().contains("KC_KD1"));
    EXPECT_EQ(NomiBuild().size(), 11 + 5 + 1);
}

TEST(BuildTable, KykloDrawRowTakesTheAutoCADFlavourWhereItHasNoneOfItsOwn) {
    const ProdottoCAD& kd = Prodotto(FamigliaCAD::KykloDraw);
    EXPECT_EQ(kd.opzioneAvvio, "/nologo");
    EXPECT_TRUE(kd.macroConAnnullo);
    EXPECT_FALSE(kd.pulsantiInCoda);
    EXPECT_FALSE(kd.regolaAnnoProfilo);
    EXPECT_EQ(kd.ripristino, RipristinoProfilo::ValorePredefinito);
    EXPECT_TRUE(kd.zoomConAppCAD);
    // The same switches are read from the Bricscad row, where they have the opposite values, so a
    // row that took the wrong flavour would show.
    const ProdottoCAD& br = Prodotto(FamigliaCAD::BricsCAD);
    EXPECT_EQ(br.opzioneAvvio, "/l");
    EXPECT_FALSE(br.macroConAnnullo);
    EXPECT_TRUE(br.pulsantiInCoda);
}

TEST(Roles, OperatorIsTheExactWordAndTheLauncherTheExactName) {
    // The first argument is the program's name and the second its command line. Both are compared
    // with their case: "operatore" does not make an operator, and "kyklocad 2014" is an ordinary
    // build. A project path as the second argument changes nothing.
    EXPECT_EQ(Ruolo("KykloCAD 2014", ""), RuoloProgramma::Launcher);
    EXPECT_EQ(Ruolo("Kc_2009", "OPERATORE"), RuoloProgramma::Operatore);
    EXPECT_EQ(Ruolo("KykloCAD 2014", "operatore"), RuoloProgramma::Launcher);
    EXPECT_EQ(Ruolo("Kc_2009", "operatore"), RuoloProgramma::Build);
    EXPECT_EQ(Ruolo("kyklocad 2014", ""), RuoloProgramma::Build);
    EXPECT_EQ(Ruolo("KC_KD1", "/home/u/progetti/a b.kyk"), RuoloProgramma::Build);
}

TEST(WindowTitle, RuleOfEachFamily) {
    // A Bricscad title must not merely contain the product's name, as "Progetto in Bricscad" does,
    // and "Testo" marks its text window. "KykloDraw - [Contesto.dwg]" stays valid although "testo"
    // is part of the drawing's name.
    struct Caso {
        FamigliaCAD f;
        const char* titolo;
        bool valido;
    } casi[] = {
        {FamigliaCAD::AutoCAD, "AutoCAD 2009 - [Disegno1.dwg]", true},
        {FamigliaCAD::AutoCAD, "AutoCAD Finestra di testo - Disegno1.dwg", false},
        {FamigliaCAD::AutoCAD, "AutoCAD Text Window", false},
        {FamigliaCAD::AutoCAD, "   ", false},
        {FamigliaCAD::BricsCAD, "Bricscad V11 - [Disegno1.dwg]", true},
        {FamigliaCAD::BricsCAD, "Progetto in Bricscad", false},
        {FamigliaCAD::BricsCAD, "Bricscad Testo", false},
        {FamigliaCAD::KykloDraw, "KykloDraw - [Contesto.dwg]", true},
        {FamigliaCAD::KykloDraw, "Contesto.dwg", false},
    };
    for (const auto& c : casi) {
        // The rule is chosen by this shared variable and not by an argument, so it is set for each
        // row before the call.
        FamigliaProgramma = c.f;
        EXPECT_EQ(TitoloFinestraCADValido(QString::fromUtf8(c.titolo)), c.valido) << c.titolo;
    }
    // Set back to AutoCAD, because the variable outlives this test.
    FamigliaProgramma = FamigliaCAD::AutoCAD;
}

TEST(CommandLine, QuotesAndBlanksAroundAProjectPathGo) {
    EXPECT_EQ(PercorsoSenzaVirgolette("\"/home/u/progetti/rotatoria a.kyk\""), "/home/u/progetti/rotatoria a.kyk");
    EXPECT_EQ(PercorsoSenzaVirgolette("  /home/u/a b.kyk "), "/home/u/a b.kyk");
    // Blanks inside the quotes go as well, so "/Prc" can be compared as it stands. Blanks within a
    // path, as in the rows above, are kept.
    EXPECT_EQ(PercorsoSenzaVirgolette("\" /Prc \""), "/Prc");
    // A single quote mark is not a pair and is left as it is.
    EXPECT_EQ(PercorsoSenzaVirgolette("\""), "\"");
}

TEST(SharedState, AliasesShareOneStorage) {
    // Each group writes through one name and reads through another. Separate variables would still
    // hold the reset value and fail.
    AzzeraStato();
    ModoModifica = -1;
    EXPECT_EQ(ModalitaModifica, -1);
    EXPECT_EQ(ModificaInCorso, -1);
    ErroreDisegno = -1;
    EXPECT_EQ(DisegnoFallito, -1);
    EXPECT_EQ(ErroreParametri, -1);
    RispostaSegnaletica = 3;
    EXPECT_EQ(RispostaSegnale, 3);
    CodiceTastoDecimale = 46;
    EXPECT_EQ(SeparatoreTasto, 46);
    LayerIniziale = "0";
    EXPECT_EQ(LayerAttivoIniziale, "0");
    AzzeraStato();
    EXPECT_EQ(ModalitaModifica, 0);
    // The reset is not all zeros: ProgettoNuovo goes back to -1, so a program just started is on a
    // new project.
    EXPECT_EQ(ProgettoNuovo, -1);
}

TEST(SharedState, LegAccessorIsOneBasedAndChecked) {
    AzzeraStato();
    // leg(n) is element n - 1: leg(1) is [0], leg(7) is [6], and AsseX1Rami[2] is read back as
    // leg(3). The names ending in Rami reach the same storage.
    LargIngresso.leg(1) = 4.5;
    EXPECT_EQ(LargIngresso[0], 4.5);
    EXPECT_EQ(LargIngressoRami.leg(1), 4.5);
    CorsieUscitaRami.leg(7) = 2;
    EXPECT_EQ(CorsieUscita[6], 2);
    AsseX1Rami[2] = 10.0;
    EXPECT_EQ(AsseX1.leg(3), 10.0);
    // The valid legs are 1 to 7, so 0 and 8 are the nearest values that must throw instead of
    // touching memory outside the array.
    EXPECT_THROW(LargIngresso.leg(0), vb::Error);
    EXPECT_THROW(LargIngresso.leg(8), vb::Error);
    try {
        UscitaBeta.leg(0);
    } catch (const vb::Error& e) {
        // 9 is Visual Basic's number for a subscript out of range.
        EXPECT_EQ(e.Number(), 9);
    }
    AzzeraStato();
}
