#pragma once
// Each test starts from a fresh process state: empty hives, no settings,
// no binding, a program folder of its own; the program's end throws.

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>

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
