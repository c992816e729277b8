#pragma once
// A staged program folder with its Kyklo.ini, and the shell's state set back
// between tests.

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "platform/forms/form.h"
#include "platform/forms/menucontrol.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace shelltest {

inline void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The enabled state of the main window's menu item of `key`.
inline bool Abilitata(const QString& key) {
    forms::MenuControl& m = pubMDI()->Menu();
    return m.Enabled(m.IndexOf(key));
}

inline QByteArray KykloIniInstallato() {
    QFile f(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Replaces one "key=value" line of an ini text.
inline QByteArray ConChiave(QByteArray ini, const QByteArray& chiave, const QByteArray& valore) {
    const int i = ini.indexOf("\n" + chiave + "=");
    if (i < 0) return ini;
    const int fine = ini.indexOf('\r', i + 1);
    ini.replace(i + 1, fine - i - 1, chiave + "=" + valore);
    return ini;
}

// Shuts whatever a test left open, without questions.
inline void ChiudiTutto() {
    if (MDI_Form* mdi = pubMDI()) mdi->TerminaSenzaDomande();
    Pump();
    RilasciaIstanza();
    AzzeraGlobali();
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChiudiTutto();
        programma = dir.Mkdir(QStringLiteral("KYKLO 2014"));
        dir.Mkdir(QStringLiteral("Progetti"));
        ScriviIni(KykloIniInstallato());
        SetProgramFolderForTests(programma);
        SetProgramSeparators(NumberSeparators{',', '.'});
        AzzeraRegistroFinestre();
        RegistraFinestreShell();
        ImpostaTerminaProgramma([this] { ++terminazioni; });
        ImpostaFinestreAvvio({});
    }
    void TearDown() override {
        ChiudiTutto();
        ImpostaTerminaProgramma({});
        SetLoggerConfig(LoggerConfig{});
    }
    void ScriviIni(const QByteArray& testo) { dir.Write(QStringLiteral("KYKLO 2014/Kyklo.ini"), testo); }
    QString Log() const {
        QFile f(EffectiveLogFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The prompts of the boxes shown so far.
    QStringList Testi() const {
        QStringList r;
        for (const MsgBoxRequest& m : box.Shown()) r << m.prompt;
        return r;
    }
    // Starts the program as far as its event loop.
    bool Avvia(const QStringList& args = {}) {
        const bool ok = Main(args);
        Pump();
        return ok;
    }

    testsupport::TempDir dir;
    QString programma;
    ScopedMsgBoxAnswerer box;
    int terminazioni = 0;
};

} // namespace shelltest
