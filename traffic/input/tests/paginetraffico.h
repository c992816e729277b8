/*
 * Gives the page tests a temporary copy of the program folder and a fresh project, so that they
 * can change files and settings freely. PaginaTest copies the files, points the program at them,
 * resets the shared state and then hands the project to the shell. Much of that state is global to
 * the process, so a fixture built on this one calls the base SetUp first and the base TearDown
 * last. The free functions stand in for the user and the event loop: they show a window, send keys
 * and let pending events run.
 */
#pragma once
// A program folder with its settings and help pages, a project of four legs
// (window 07:00-08:00 in 5-minute segments) and the shell's state set back
// between tests.
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "platform/forms/form.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/utente.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

namespace traffictest {

inline void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        // Deferred deletions are sent explicitly, because processEvents alone can leave them
        // waiting when no event loop is running. Several rounds are made, since one event may post
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// One key, as a keyboard sends it, to the focused widget.
inline void Tasto(int qt, const QString& testo) {
    QWidget* w = QApplication::focusWidget();
    // Without a focused widget the key is dropped silently, so the window has to be active first,
    // as MostraAttiva makes it.
    if (!w) return;
    QKeyEvent k(QEvent::KeyPress, qt, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &k);
    // The release goes to the widget that got the press, even if the press has moved the focus.
    QKeyEvent r(QEvent::KeyRelease, qt, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &r);
}

using utente::Clicca;
using utente::Scrivi;

inline void MostraAttiva(forms::Form& f) {
    f.Show();
    QApplication::setActiveWindow(f.window());
    Pump();
}

inline QByteArray KykloIniInstallato() {
    QFile f(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Minutes of a time of day.
constexpr int HM(int h, int m) { return h * 60 + m; }

class PaginaTest : public ::testing::Test {
protected:
    void SetUp() override {
        programma = dir.Mkdir(QStringLiteral("suite/KYKLO 2014"));
        dir.Mkdir(QStringLiteral("suite/progetti"));
        dir.Write(QStringLiteral("suite/KYKLO 2014/Kyklo.ini"), KykloIniInstallato());
        QDir().mkpath(programma + QStringLiteral("/Support"));
        for (const QString& f : QDir(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Support")).entryList(QDir::Files))
            QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Support/") + f,
                        programma + QStringLiteral("/Support/") + f);
        // The folder is complete before the program is pointed at it.
        SetProgramFolderForTests(programma);
        // Comma for decimals and point for thousands, whatever the machine uses. Texts such as
        // "7,50" in the tests depend on it.
        SetProgramSeparators(NumberSeparators{',', '.'});
        AzzeraRegistroFinestre();
        pubErroreValidazione(false);
        pubOpzioniModificate = false;
        pubFormDatiTraffico = QStringLiteral("frmDatiTraffico");
        pubFormComposizione = QStringLiteral("frmComposizioneTraffico");
        auto r = std::make_unique<clsRotonda>();
        r->NumeroRami(4);
        r->MinutiInizio(HM(7, 0));
        r->MinutiFine(HM(8, 0));
        r->MinutiSegmento(5);
        // The count is set to match the window: 60 minutes in segments of 5 make 12, on each of
        // the four legs.
        for (int i = 1; i <= 4; ++i) r->Ramo(i).DatiTraffico().NumeroSegmenti(12);
        SostituisciRotonda(std::move(r));
    }
    void TearDown() override {
        // The current leg refers to an object inside the project, so it is let go before the
        // project is.
        RilasciaObjRamo();
        RilasciaRotonda();
        pubErroreValidazione(false);
        Pump();
    }
    clsRotonda& Rot() { return ObjRotonda(); }
    QStringList Testi() const {
        QStringList r;
        for (const MsgBoxRequest& m : box.Shown()) r << m.prompt;
        return r;
    }
    // A project file with `n` legs written by the project component.
    QString ScriviProgetto(const QString& nome, const std::function<void(clsRotonda&)>& prepara, int n = 4) {
        // A project of its own, apart from the live one. The callback runs after the defaults and
        // can override them. Its segments are 15 minutes long, not 5.
        clsRotonda r;
        r.NumeroRami(static_cast<int16_t>(n));
        r.MinutiInizio(HM(7, 0));
        r.MinutiFine(HM(8, 0));
        r.MinutiSegmento(15);
        prepara(r);
        const QString p = dir.path() + QStringLiteral("/suite/progetti/") + nome;
        EXPECT_TRUE(r.Salva(p));
        return p;
    }

    testsupport::TempDir dir;
    QString programma;
    ScopedMsgBoxAnswerer box;
};

} // namespace traffictest
