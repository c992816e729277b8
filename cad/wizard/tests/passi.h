/*
 * Drives the insert wizard's first two steps through their real forms and counts what they draw.
 * Answers to the drawing's prompts are queued with Risposte before the button that asks for them
 * is pressed. The forms, the links to the leg step and the number separators outlive a single
 * test, so TearDown resets the links and the separators.
 */
#pragma once
// Steps 1 and 2 of the insert wizard over a drawing host in this process:
// the tests' fixture, and the screenshot program's.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include "cad/ring/KykloCAD_Anello.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/modCONTROLLO.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cadhost/automation/server.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/testsupport/formtestutil.h"
#include "wizardtest.h"

namespace wizardpassi {

using namespace kyklocad;

const NumberSeparators kVirgola{QChar(u','), QChar(u'.')};
const NumberSeparators kPunto{QChar(u'.'), QChar(u',')};

class Wizard : public WizardTest {
protected:
    void SetUp() override { WizardTest::SetUp(); }
    void TearDown() override {
        // Both wizards' links, insert (false) and modify (true), are emptied, or the next test
        // would reach the leg step this one had set.
        CollegamentoFaseRami(false) = {};
        CollegamentoFaseRami(true) = {};
        // Undoes a test's switch to kPunto; texts such as 1,5 are read with the comma as decimal
        // sign.
        SetProgramSeparators(kVirgola);
        WizardTest::TearDown();
    }
    void Risposte(const QString& s) { doc.Utility().QueueAnswers(s); }
    int Risposterimaste() { return doc.Utility().AnswerCount(); }
    // Step 1 shown, named, Next pressed: step 2 shown.
    ufKykGEN1& AlPasso2(const QString& nome = QStringLiteral("Piazza Prova"), const QString& rami = "4") {
        ufKykGen& g = FormufKykGen.Get();
        g.Show();
        g.tbNomeProg->SetText(nome);
        g.tbNumRami->SetText(rami);
        g.cbAvanti->Press();
        formtest::Pump();
        return FormufKykGEN1.Get();
    }
    // Counts only circles whose tag under this project name equals etichetta, so another
    // roundabout in the drawing does not add to it.
    int Cerchi(const QString& etichetta, const QString& nome = QStringLiteral("Piazza Prova")) {
        int n = 0;
        for (const cad::AcadEntity& e : Entita())
            if (e.ObjectName() == u"AcDbCircle" && TagDi(e, nome) == etichetta) ++n;
        return n;
    }
    bool FinestraCADAbilitata() { return server->Host().MainWindowEnabled(); }
    ScopedMsgBoxAnswerer box;
};

} // namespace wizardpassi
