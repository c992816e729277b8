/*
 * Gives each test the same process-wide start: empty registry hives, no session state, no binder
 * and a program folder of its own. TearDown takes the end handler and the binder out again, so
 * neither outlives its test.
 */
#include "sessiontest.h"

#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QFile>

using namespace winreg;

void SessionTest::SetUp() {
    RegDeleteTree(HKEY_CURRENT_USER, QString());
    RegDeleteTree(HKEY_LOCAL_MACHINE, QString());
    kyklocad::AzzeraStato();
    kyklocad::AzzeraComandiCAD();
    kyklocad::SetCadBinder(nullptr);
    kyklocad::SetPrimaDellaFine(nullptr);
    kyklocad::SetTentativiCollegamentoForTests(3);
    kyklocad::FamigliaProgramma = kyklocad::FamigliaCAD::AutoCAD;
    // Ending the program becomes an exception that carries the exit code, which a test can catch.
    kyklocad::SetGestoreFine([](int c) { throw FineTest{c}; });
    // Other programs on this machine (a drawing host under test elsewhere)
    // are none of these tests' business.
    kyklocad::SetFiltroProcessiForTests([](const QString&) { return false; });
    kyklocad::PercorsoProgramma = dir.Mkdir(QStringLiteral("KYKLOCAD 2014")) + u'/';
}

void SessionTest::TearDown() {
    kyklocad::SetGestoreFine(nullptr);
    kyklocad::SetPrimaDellaFine(nullptr);
    kyklocad::SetCadBinder(nullptr);
    kyklocad::AzzeraStato();
}

void SessionTest::Importa(const QString& regText) {
    // The header is added here, so fixtures hold just keys and values.
    const QString f = dir.Write(QStringLiteral("fixture.reg"), ("REGEDIT4\r\n\r\n" + regText).toUtf8());
    QString err;
    ASSERT_TRUE(ImportRegFile(f, &err)) << err.toStdString();
}
