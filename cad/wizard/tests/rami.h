#pragma once
// The leg step of the insert and modify wizards over a drawing host in
// this process: the tests' fixtures, and the screenshot program's.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"
#include "cadhost/automation/server.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/registry/vbsettings.h"
#include "platform/testsupport/formtestutil.h"
#include "wizardtest.h"

namespace wizardrami {

using namespace kyklocad;

class Rami : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        SaveSetting("KykloCAD 2014", "StartUp", "AutoCAD Scelto", "KykloDraw 1 - Italiano");
    }
    void TearDown() override {
        // Each test starts from unloaded forms, as each wizard run does.
        if (FormufKykRami_MODIFICA.IsLoaded()) FormufKykRami_MODIFICA.Unload();
        if (FormufKykRami.IsLoaded()) FormufKykRami.Unload();
        if (FormufKykGen_MODIFICA.IsLoaded()) FormufKykGen_MODIFICA.Unload();
        if (FormufKykGEN1_MODIFICA.IsLoaded()) FormufKykGEN1_MODIFICA.Unload();
        if (FormufKykGen.IsLoaded()) FormufKykGen.Unload();
        if (FormufKykGEN1.IsLoaded()) FormufKykGEN1.Unload();
        CollegamentoFaseRami(false) = {};
        CollegamentoFaseRami(true) = {};
        WizardTest::TearDown();
    }
    void Risposte(const QString& s) { doc.Utility().QueueAnswers(s); }
    // Steps 1 and 2 (centre at 100,50, D 100): the leg step shown.
    ufKykRami& AlPasso3(const QString& rami) {
        ufKykGen& g = FormufKykGen.Get();
        g.Show();
        g.tbNomeProg->SetText(QStringLiteral("Piazza Prova"));
        g.tbNumRami->SetText(rami);
        g.cbAvanti->Press();
        formtest::Pump();
        ufKykGEN1& r = FormufKykGEN1.Get();
        Risposte(QStringLiteral("point 100,50\n"));
        r.cbPuntoCentrale->Press();
        formtest::Pump();
        r.cbAvanti->Press();
        formtest::Pump();
        return FormufKykRami.Get();
    }
    // The axis of the current leg picked from outside towards the centre at `gradi`.
    void PrendiAsse(ufKykRami& f, double gradi) {
        const double a = gradi * M_PI / 180;
        Risposte(QStringLiteral("point %1,%2\npoint %3,%4\n")
                     .arg(100 + 90 * std::cos(a))
                     .arg(50 + 90 * std::sin(a))
                     .arg(100 + 60 * std::cos(a))
                     .arg(50 + 60 * std::sin(a)));
        f.cbAsseRamo->Press();
        formtest::Pump();
    }
    ScopedMsgBoxAnswerer box;
};

// The modify form's buttons over a roundabout drawn by the insert wizard:
// the same name, every leg's axis kept as it was drawn.
class RamiModifica : public Rami {
protected:
    ufKykRami& Modifica(int rami) {
        ufKykRami& f = AlPasso3(QString::number(rami));
        for (int i = 1; i <= rami; ++i) {
            PrendiAsse(f, 20 + 360.0 * (i - 1) / rami);
            if (i < rami) f.cbSucc->Press();
        }
        Risposte(QStringLiteral("point 0,0\n"));
        f.cbAntTOT->Press();
        formtest::Pump();
        f.Hide();
        FormufKykGen_MODIFICA.Get().tbNomeProg->SetText(QStringLiteral("Piazza Prova"));
        for (int i = 1; i <= kMaxRami; ++i) RamiModificati.leg(i) = 0;
        // As the modify command's pick leaves it: the roundabout picked on
        // the drawing, its backup made (whatever an earlier test's recovery
        // left).
        ModificaDaBackup = 0;
        ufKykRami& m = FormufKykRami_MODIFICA.Get();
        m.MostraDaAnello();
        formtest::Pump();
        box.Clear();
        return m;
    }
    int SuLayer(const char* layer, const char* tipo = nullptr) {
        int k = 0;
        for (const cad::AcadEntity& e : Entita())
            if (e.Layer() == QString::fromLatin1(layer) && (!tipo || e.ObjectName() == QString::fromLatin1(tipo))) ++k;
        return k;
    }
    int ArchiDelRamo(int n) {
        int k = 0;
        for (const cad::AcadEntity& e : Entita())
            if (TagDi(e, "Piazza Prova") == QStringLiteral("Ramo%1").arg(n) && e.ObjectName() == u"AcDbArc") ++k;
        return k;
    }
};

} // namespace wizardrami
