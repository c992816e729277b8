#pragma once
// Each test starts from a fresh process state: empty hives, no settings,
// no binding, a program folder of its own; the program's end throws.

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>

// An AutoCAD 2009 in Italian, as its setup leaves the registry.
inline const char* kFixtureAutoCAD2009 = R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2]
"CurVer"="ACAD-7001:410"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R17.2\ACAD-7001:410\Profiles]
@="<<Profilo senza nome>>"
[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R17.2\ACAD-7001:410]
"Location"="C:\\Program Files\\AutoCAD 2009"
"Language"="Italiano"
"ProductName"="AutoCAD 2009 - Italiano"
)";

struct FineTest {
    int codice;
};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Merges export-format text into the store.
    void Importa(const QString& regText);
    testsupport::TempDir dir;
};
