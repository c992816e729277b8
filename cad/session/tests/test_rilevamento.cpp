// Detection of the CAD products against registry fixtures of several
// installs, and the KykloDraw registration read back by its detector.

#include "sessiontest.h"

#include "cad/session/KykloCAD_Rilevamento.h"

#include "cad/session/ProdottoCAD.h"
#include "cadhost/gui/profiles.h"

#include "common/msgbox.h"
#include "platform/registry/registry.h"
#include "platform/registry/vbsettings.h"

using namespace kyklocad;
using namespace winreg;

namespace {

// The product name ends with " " + language: the year stays.
const char* kAutoCAD2010It = R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R18.0]
"CurVer"="ACAD-8001:410"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R18.0\ACAD-8001:410\Profiles]
@="Disegno"
[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R18.0\ACAD-8001:410]
"AcadLocation"="C:\\Program Files\\AutoCAD 2010\\"
"Language"="Italiano"
"Productname"="AutoCAD 2010 Italiano"
)";

// 64-bit AutoCAD 2014 in English, found only through its graphics
// configuration (no Location, no AcadLocation).
const char* kAutoCAD2014x64 = R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R19.1]
"CurVer"="ACAD-D001:409"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R19.1\ACAD-D001:409\Profiles]
@="<<Unnamed Profile>>"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R19.1\ACAD-D001:409\3DGS Configuration]
"CustomHeidiDriverPath"="C:\\Program Files\\Autodesk\\AutoCAD 2014\\Drv\\hdi.hdi"
)";

// With no HKEY_LOCAL_MACHINE entry, the language can come only from the end of CurVer: 410 has to
// give Italiano, as 409 gives English for the 2014 fixture. The driver path lies one key deeper,
// under GSHEIDI10, and spells "drv" in lower case, so a lookup fixed to the 2014 layout would miss
// this install.
const char* kAutoCAD2013ItHeidi = R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R19.0]
"CurVer"="ACAD-B001:410"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R19.0\ACAD-B001:410\Profiles]
@="Base"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R19.0\ACAD-B001:410\3DGS Configuration\GSHEIDI10]
"CustomHeidiDriverPath"="D:\\CAD\\AutoCAD 2013\\drv\\x.hdi"
)";

// Half-installed: no current profile value at all.
const char* kAutoCAD2011SenzaProfilo = R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R18.1]
"CurVer"="ACAD-9001:409"
[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R18.1\ACAD-9001:409]
"Location"="C:\\AutoCAD 2011"
"Language"="English"
"Productname"="AutoCAD 2011"
)";

// Not an AutoCAD by its product name; and one without a language.
const char* kAltriAutodesk = R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.1]
"CurVer"="ACAD-6004:409"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.1\ACAD-6004:409\Profiles]
@="Profile"
[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R17.1\ACAD-6004:409]
"Location"="C:\\ADT 2008"
"Language"="English"
"Productname"="Architectural Desktop 2008"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R16.2]
"CurVer"="ACAD-4001:409"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R16.2\ACAD-4001:409\Profiles]
@="Profile"
[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R16.2\ACAD-4001:409]
"Location"="C:\\AutoCAD 2006"
"Productname"="AutoCAD 2006"
)";

// The same release installed twice, under V14 and under V14x64. Only the second InstallDir ends
// with a backslash.
const char* kBricscadV14Due = R"(
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V14]
"CurVer"="en_US"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V14\en_US\Profiles]
@="Default"
[HKEY_LOCAL_MACHINE\Software\Bricsys\Bricscad\V14\en_US]
"InstallDir"="C:\\Program Files (x86)\\Bricsys\\Bricscad V14"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V14x64]
"CurVer"="en_US"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V14x64\en_US\Profiles]
@="Default"
[HKEY_LOCAL_MACHINE\Software\Bricsys\Bricscad\V14x64\en_US]
"InstallDir"="C:\\Program Files\\Bricsys\\Bricscad V14\\"
)";

// de_DE stands for a locale that is neither English nor Italian; its product name must then end in
// "Altra lingua".
const char* kBricscadV11De = R"(
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V11]
"CurVer"="de_DE"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V11\de_DE\Profiles]
@="Default"
[HKEY_LOCAL_MACHINE\Software\Bricsys\Bricscad\V11\de_DE]
"InstallDir"="C:\\Bricscad V11"
)";

// Gives the names in the order they were detected, so one comparison checks content, order and the
// absence of extra products.
QStringList Nomi(const ElencoProdotti& e) { return e.NomeProdotto; }

} // namespace

// Adds nothing to SessionTest; it only groups these tests under their own name.
class Rilevamento : public SessionTest {};

// Six fixtures are loaded but four products are expected. The 2011 install drops out for lack of a
// current profile, Architectural Desktop 2008 because its product name is not an AutoCAD one, and
// AutoCAD 2006 because it has no Language value.
TEST_F(Rilevamento, AutoCADInstallsInSeveralLanguagesAndShapes) {
    Importa(kFixtureAutoCAD2009);
    Importa(kAutoCAD2010It);
    Importa(kAutoCAD2014x64);
    Importa(kAutoCAD2013ItHeidi);
    Importa(kAutoCAD2011SenzaProfilo);
    Importa(kAltriAutodesk);
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    // Detection order: 2014 down to 2004.
    EXPECT_EQ(Nomi(e), QStringList({"AutoCAD 2014 English", "AutoCAD 2013 Italiano", "AutoCAD 2010 Italiano",
                                    "AutoCAD 2009 Italiano"}));
    // The count is kept in a global beside the list, so it has to agree with the four names above.
    EXPECT_EQ(NumeroProdotti, 4);
    // Derived from the driver path: "Drv\hdi.hdi" is cut off and the closing backslash stays. The
    // 2013 folder comes about the same way, from a path on another drive.
    EXPECT_EQ(e.CartellaCAD[0], "C:\\Program Files\\Autodesk\\AutoCAD 2014\\");
    EXPECT_EQ(e.CartellaCAD[1], "D:\\CAD\\AutoCAD 2013\\");
    EXPECT_EQ(e.CartellaCAD[2], "C:\\Program Files\\AutoCAD 2010\\");
    // The lists of ElencoProdotti run in parallel, so one index found by name reads the same
    // product in all of them.
    const int i = e.IndiceDi("AutoCAD 2009 Italiano");
    EXPECT_EQ(e.ExeCAD[i], "Acad.Exe");
    EXPECT_EQ(e.ChiaveProdotto[i], "Software\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001:410");
    EXPECT_EQ(e.LinguaProdotto[i], "Italiano");
    EXPECT_EQ(e.ChiaveProfili[i], e.ChiaveProdotto[i] + "\\Profiles\\");
    EXPECT_EQ(e.ChiaveFixedProfile[i], e.ChiaveProdotto[i] + "\\FixedProfile\\");
    // The program's own profile is a key below Profiles. This is the path that a reset request
    // deletes.
    EXPECT_EQ(e.ChiaveProfiloProgramma[i], e.ChiaveProdotto[i] + "\\Profiles\\KykloCAD2014");
    EXPECT_EQ(e.ProfiloCorrente[i], "<<Profilo senza nome>>");
    EXPECT_EQ(e.NomeProfiloProgramma[i], "KykloCAD2014");
    // Every name picks its build and its class.
    EXPECT_EQ(EseguibileBuild(e.NomeProdotto[2]), "Kc_2010.Exe");
    // The class carries only the major release: AutoCAD 2010 is R18.0 in the registry and becomes
    // 18 here.
    EXPECT_EQ(ClasseCAD(e.NomeProdotto[2]), "AutoCAD.application.18");
}

// The user's keys are complete, but the machine data sits under Wow6432Node only. Detection must
// not follow it there, and with no driver path to fall back on the product stays out of the list.
TEST_F(Rilevamento, ThirtyTwoBitKeysOfASixtyFourBitWindowsAreNotTheProduct) {
    Importa(R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2]
"CurVer"="ACAD-7001:409"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2\ACAD-7001:409\Profiles]
@="P"
[HKEY_LOCAL_MACHINE\Software\Wow6432Node\Autodesk\AutoCAD\R17.2\ACAD-7001:409]
"Location"="C:\\AutoCAD 2009"
"Language"="English"
"Productname"="AutoCAD 2009"
)");
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    EXPECT_EQ(e.Count(), 0);
}

TEST_F(Rilevamento, DisplayNames) {
    // Whatever form the registry uses, the result ends with one space and the language: the " - "
    // separator is reduced, a language already present is not doubled, and a missing one is
    // appended.
    EXPECT_EQ(NomeVisualizzato("AutoCAD 2010 - Italiano", "Italiano"), "AutoCAD 2010 Italiano");
    EXPECT_EQ(NomeVisualizzato("AutoCAD 2010 Italiano", "Italiano"), "AutoCAD 2010 Italiano");
    EXPECT_EQ(NomeVisualizzato("AutoCAD 2010", "Italiano"), "AutoCAD 2010 Italiano");
    EXPECT_EQ(NomeVisualizzato("AutoCAD 2012 - English", "English"), "AutoCAD 2012 English");
}

TEST_F(Rilevamento, BricscadBothBitnessesAndOtherLocales) {
    Importa(kBricscadV14Due);
    Importa(kBricscadV11De);
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    // Bricscad releases are listed from the oldest up, unlike the AutoCAD ones. The indexes used
    // below rest on this order.
    EXPECT_EQ(Nomi(e),
              QStringList({"Bricscad V11 - Altra lingua", "Bricscad V14 - English", "Bricscad V14x64 - English"}));
    EXPECT_EQ(e.ExeCAD[1], "Bricscad.Exe");
    EXPECT_EQ(e.CartellaCAD[2], "C:\\Program Files\\Bricsys\\Bricscad V14\\");
    // The x64 suffix does not change the choice: the 64-bit V14 gets the V14 build and the 14.0
    // class.
    EXPECT_EQ(EseguibileBuild(e.NomeProdotto[2]), "KC_BRV14.exe");
    EXPECT_EQ(ClasseCAD(e.NomeProdotto[2]), "BricscadApp.AcadApplication.14.0");
}

TEST_F(Rilevamento, BricscadBuildReadsCurProfileAndFallsBackOnTheTexturePath) {
    Importa(R"(
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V12]
"CurVer"="it_IT"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V12\it_IT\Profiles]
@="Ignorato"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V12\it_IT\Profiles\Default\config]
"TextureMapPath"="C:\\Bricsys\\Bricscad V12\\Textures\\1\\"
)");
    ElencoProdotti e;
    // With true, the current profile is read from CurProfile and not from the default value of
    // Profiles, so "Ignorato" must not turn up in the result.
    RilevamentoCAD(e).RilevaProdotti(true);
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.NomeProdotto[0], "Bricscad V12 - Italiano");
    // No CurProfile yet: "Default" is written and read back.
    EXPECT_EQ(e.ProfiloCorrente[0], "Default");
    // No InstallDir is present, so the folder is the texture path without its last two parts,
    // "Textures\1\".
    EXPECT_EQ(e.CartellaCAD[0], "C:\\Bricsys\\Bricscad V12\\");
}

TEST_F(Rilevamento, RegistryExportRunsOnlyWhenNothingWasFoundDirectly) {
    // A BricsCAD V12 the export route finds; its profile is kept as the
    // original one.
    const char* v12 = R"(
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V12]
"CURVER"="it_IT"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V12\it_IT\Profiles]
@="Mio profilo"
[HKEY_LOCAL_MACHINE\Software\Bricsys\Bricscad\V12\it_IT]
"InstallDir"="C:\\Bricscad V12\\"
)";
    Importa(v12);
    ElencoProdotti e;
    RilevamentoCAD r(e);
    // Called directly, because RilevaProdotti would find this V12 by itself and never reach the
    // export. The fixture's "CURVER" also checks that value names match in any case.
    r.RilevaBRICSCADReg("V12");
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.NomeProdotto[0], "Bricscad V12 - Italiano");
    // The lower-case spelling marks the export route; direct detection fills in "Bricscad.Exe".
    EXPECT_EQ(e.ExeCAD[0], "bricscad.exe");
    // On this route the fixed profile key is the Profiles key itself, with no closing backslash.
    EXPECT_EQ(e.ChiaveFixedProfile[0], "Software\\Bricsys\\Bricscad\\V12\\it_IT\\Profiles");
    EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "Profilo Originale"), "Mio profilo");

    // When direct detection finds products (this V12 among them), the
    // export routines do not run: no original profile is kept.
    DeleteSetting("KykloCAD 2014");
    Importa(kFixtureAutoCAD2009);
    ElencoProdotti e2;
    RilevamentoCAD(e2).RilevaProdotti();
    EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "Profilo Originale"), "");
    EXPECT_TRUE(e2.NomeProdotto.contains("Bricscad V12 - Italiano")); // found directly too
}

TEST_F(Rilevamento, AutoCADThroughTheExport) {
    Importa(kFixtureAutoCAD2009);
    ElencoProdotti e;
    // The export route must arrive at the same name and folder for this install as direct
    // detection does.
    RilevamentoCAD(e).RilevaAutoCADReg("AutoCAD", "R17.2");
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.NomeProdotto[0], "AutoCAD 2009 Italiano");
    EXPECT_EQ(e.CartellaCAD[0], "C:\\Program Files\\AutoCAD 2009\\");
}

TEST_F(Rilevamento, ExportReaderMatchesTheWholeNameInTheKeysOwnSection) {
    Importa(R"(
[HKEY_LOCAL_MACHINE\Software\Prova]
"LocationOld"="sbagliato"
"Location"="C:\\Giusto \"quotato\"\\"
[HKEY_LOCAL_MACHINE\Software\Prova\Sotto]
"Language"="del sottoalbero"
)");
    // "LocationOld" comes first in the section and starts with the same letters, so matching on a
    // prefix would return "sbagliato". The escaped quotes and backslashes must come back as plain
    // characters.
    EXPECT_EQ(LeggiRegistro(HKEY_LOCAL_MACHINE, "Software\\Prova", "Location"), "C:\\Giusto \"quotato\"\\");
    EXPECT_EQ(LeggiRegistro(HKEY_LOCAL_MACHINE, "Software\\Prova", "location"), "C:\\Giusto \"quotato\"\\");
    // The value exists only in the subkey Sotto. The search has to end with the key's own section,
    // or a child's value would pass for the parent's.
    EXPECT_EQ(LeggiRegistro(HKEY_LOCAL_MACHINE, "Software\\Prova", "Language"), "");
    EXPECT_EQ(LeggiRegistro(HKEY_LOCAL_MACHINE, "Software\\Prova\\Sotto", "Language"), "del sottoalbero");
    EXPECT_EQ(LeggiRegistro(HKEY_LOCAL_MACHINE, "Software\\Manca", "Location"), "");
    // The export file does not stay behind.
    EXPECT_FALSE(QFile::exists(PercorsoProgramma + "Tmp/Tmp.Txt"));
}

TEST_F(Rilevamento, AKeyWithADoubleQuoteReadsAsMissing) {
    Importa(R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2]
"CurVer"="ACAD-7001\"x:409"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2\ACAD-7001"x:409\Profiles]
@="P"
[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R17.2\ACAD-7001"x:409]
"Location"="C:\\AutoCAD 2009"
"Language"="English"
"Productname"="AutoCAD 2009"
)");
    // A quote inside value data is read back intact; it is a quote in the key path that makes the
    // read below return an empty string, although Location is there.
    EXPECT_EQ(LeggiRegistro(HKEY_CURRENT_USER, "Software\\Autodesk\\AutoCAD\\R17.2", "CurVer"), "ACAD-7001\"x:409");
    EXPECT_EQ(LeggiRegistro(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001\"x:409", "Location"),
              "");
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaAutoCADReg("AutoCAD", "R17.2");
    EXPECT_EQ(e.Count(), 0);
}

TEST_F(Rilevamento, ResetRequestDeletesTheProgramProfileWithItsSubkeys) {
    Importa(kFixtureAutoCAD2009);
    Importa(R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2\ACAD-7001:410\Profiles\KykloCAD2014\General]
"Support"="vecchio"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2\ACAD-7001:410\Profiles\Altro]
"x"="y"
)");
    // The request is a stored setting, which the next RilevaProdotti acts on.
    SaveSetting("KykloCAD 2014", "StartUp", "Azzera Profilo", "1");
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    // The profile holds a General subkey, and Windows does not delete a key with children in one
    // plain call, so the removal has to go through the subtree. The sibling profile Altro must
    // survive.
    EXPECT_FALSE(
        KeyExists(HKEY_CURRENT_USER, "Software\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001:410\\Profiles\\KykloCAD2014"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001:410\\Profiles\\Altro"));
}

TEST_F(Rilevamento, KykloDrawRegistrationIsFoundBesideTheOthers) {
    Importa(kFixtureAutoCAD2009);
    ASSERT_TRUE(kyklodraw::RegisterProduct({dir.path() + "/KykloDraw"}));
    // Registering again keeps the user's current profile.
    WriteStringValue(HKEY_CURRENT_USER, kChiaveKykloDraw + "\\KD1:410\\Profiles", "", "Lavoro");
    // The second registration runs over a profile the user has changed; "Lavoro" must still be
    // current when detection reads it.
    ASSERT_TRUE(kyklodraw::RegisterProduct({dir.path() + "/KykloDraw"}));
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    ASSERT_EQ(e.Count(), 2);
    const int k = e.IndiceDi("KykloDraw 1 - Italiano");
    // Stops the test when the name is not found, before k is used as an index.
    ASSERT_GE(k, 0);
    EXPECT_EQ(e.ExeCAD[k], "KykloDraw");
    EXPECT_EQ(e.ProfiloCorrente[k], "Lavoro");
    // The folder was registered without a closing slash; detection adds it.
    EXPECT_EQ(e.CartellaCAD[k], dir.path() + "/KykloDraw/");
    EXPECT_EQ(EseguibileBuild(e.NomeProdotto[k]), "KC_KD1");
    EXPECT_EQ(ClasseCAD(e.NomeProdotto[k]), "KykloDraw.Application.1");
    EXPECT_EQ(FamigliaDiProdotto(e.NomeProdotto[k]), FamigliaCAD::KykloDraw);
    // Its name leaves the other builds' keys alone.
    for (const char* key : {"2004", "2009", "2014", "V10", "V14"})
        EXPECT_FALSE(ChiaveConta(e.NomeProdotto[k], key)) << key;
}

TEST_F(Rilevamento, NothingInstalled) {
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    EXPECT_EQ(e.Count(), 0);
    // The global count must be 0 too, since it lives outside the list and could keep an earlier
    // value.
    EXPECT_EQ(NumeroProdotti, 0);
}
