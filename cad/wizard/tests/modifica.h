/*
 * Prepares the two things a modify run starts from: a project file at the working copy's path, and
 * a drawing in which a circle carries a roundabout's record as extended data. ModificaCaricata
 * opens the drawing and sets AppCAD, but the file exists only once a test calls ScriviCopia.
 * SceltaRotatoria builds on it with the two tagged circles. Scegli queues a pick and so has to
 * come before the command that asks for one; Testi then reads back what the message boxes said.
 */
#pragma once
// The modify wizard opened on a drawn roundabout: the tests' fixtures, and
// the screenshot program's.

#include <QFile>
#include <QRegularExpression>
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "common/msgbox.h"
#include "platform/testsupport/formtestutil.h"
#include "ringtest.h"

namespace wizardmodifica {

using namespace kyklocad;

class ModificaCaricata : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        AppCAD = ApplicazioneDaAutomazione(app);
        dir.Mkdir(QStringLiteral("KYKLOCAD 2014/tmp"));
    }
    // A 4-leg roundabout as the modify command writes its working copy.
    void ScriviCopia() {
        // The default file supplies the four legs that the loop overwrites. A failed ASSERT
        // returns from this method alone, so a caller that depends on the file has to check for
        // fatal failures itself.
        clsRotonda p;
        ASSERT_TRUE(p.Carica(PercorsoProgramma + QStringLiteral("support/default4.kyk")));
        p.NomeProgetto(QStringLiteral("Piazza Nord"));
        p.Localita(QStringLiteral("Borgo"));
        p.Comune(QStringLiteral("Cremona"));
        p.ParametroAnello1(QStringLiteral("6,5"));
        p.ParametroAnello2(QStringLiteral("1,5"));
        p.ParametroAnello3(QStringLiteral("0,5"));
        p.ParametroAnello4(QStringLiteral("2"));
        for (int n = 1; n <= 4; ++n) {
            clsRamo& r = p.Ramo(n);
            r.Descrizione(QStringLiteral("Via %1").arg(n));
            r.MisuraRamo01(3.456f);
            r.MisuraRamo02(12.0f);
            // Differs by leg, 21 on leg 1 up to 24 on leg 4, so that a value taken from the wrong
            // leg shows.
            r.MisuraRamo03(float(20 + n));
            r.MisuraRamo04(30.125f); // 30.125 exactly: to the even hundredth
            r.MisuraRamo05(15.0f);
            r.MisuraRamo06(n == 1 ? 48.5f : 60.0f);
            r.MisuraRamo07(4.0f);
            r.MisuraRamo08(3.5f);
            r.MisuraRamo09(18.0f);
            r.MisuraRamo10(0.5f);
            r.MisuraRamo11(1.0f);
            r.MisuraRamo12(3.0f);
            r.MisuraRamo13(2.0f);
            r.CorsieIngresso(2);
            // Leg 2 gets 102.25, 202.5, 302.75 and 402.125: distinct by leg and by position, and
            // exact in binary.
            r.CoordinataAsse1(100.25 + n);
            r.CoordinataAsse2(200.5 + n);
            r.CoordinataAsse3(300.75 + n);
            r.CoordinataAsse4(400.125 + n);
        }
        ASSERT_TRUE(p.Salva(PercorsoCopiaLavoro()));
    }
    cad::AcadLayer Layer(const char* nome) { return doc.Layers().Add(QString::fromLatin1(nome)); }
    ScopedMsgBoxAnswerer box;
};

// A drawn 4-leg roundabout: its record on the outer circle, a leg's tag on a
// line through the same point.
class SceltaRotatoria : public ModificaCaricata {
protected:
    void SetUp() override {
        ModificaCaricata::SetUp();
        // The two vectors run in parallel, a group code and its value at the same index, so each
        // push goes to both. 1001 is the application name, 1000 a text, 1040 a real. The finished
        // record has 7 + 5 + 7 + 4 * 17 = 87 items.
        std::vector<int16_t> tipi{1001, 1000, 1000, 1000, 1000, 1000, 1000};
        std::vector<QVariant> valori{QStringLiteral("KykloCAD - Piazza Nord"),
                                     QStringLiteral("R"),
                                     QStringLiteral("x"),
                                     QStringLiteral("4"),
                                     QStringLiteral("Borgo"),
                                     QStringLiteral("Cremona"),
                                     QStringLiteral("Piazza Nord")};
        // Pushed as texts with a decimal comma although their code is the one for reals.
        for (const char* t : {"6,5", "1,5", "0,5", "2", "48,5"}) {
            tipi.push_back(1040);
            valori.push_back(QString::fromLatin1(t));
        }
        // Seven names are written even for four legs, which keeps the legs' numbers starting at
        // index 19.
        for (int n = 1; n <= 7; ++n) {
            tipi.push_back(1000);
            valori.push_back(QStringLiteral("Via %1").arg(n));
        }
        for (int n = 1; n <= 4; ++n)
            for (int k = 0; k < 17; ++k) {
                tipi.push_back(1040);
                // For leg 2, k = 1 gives 11 and k = 13 to 16 give 213 to 216; only those last four
                // depend on the leg.
                valori.push_back(k == 0 ? 3.456 : k == 5 ? 48.5 : k == 12 ? 2.0 : k >= 13 ? 100.0 * n + k : 10.0 + k);
            }
        tipiRecord = tipi;
        valoriRecord = valori;
        // Centre 30,40 and radius 25 put 55,40 on the circle, the point that Scegli answers with.
        cerchio = doc.ModelSpace().AddCircle({30, 40, 0}, 25);
        cerchio.SetLayer(QStringLiteral("KYKLO_CAD_DISEGNO"));
        ScriviXData(cerchio, tipi, valori);
        gamba = doc.ModelSpace().AddCircle({55, 40, 0}, 0.5);
        gamba.SetLayer(QStringLiteral("KYKLO_CAD_DISEGNO"));
        ScriviXData(gamba, {1001, 1000}, {QStringLiteral("KykloCAD - Piazza Nord"), QStringLiteral("Ramo1")});
    }
    void TearDown() override {
        // The proxies go before the drawing host does.
        cerchio = {};
        gamba = {};
        ModificaCaricata::TearDown();
    }
    void Scegli(const cad::AcadEntity& e) {
        doc.Utility().QueueAnswers(QStringLiteral("entity ") + e.Handle() + QStringLiteral(" 55,40\n"));
    }
    QStringList Testi() const {
        QStringList t;
        for (const MsgBoxRequest& r : box.Shown()) t << r.prompt;
        return t;
    }
    std::vector<int16_t> tipiRecord;
    std::vector<QVariant> valoriRecord;
    cad::AcadCircle cerchio, gamba;
};

} // namespace wizardmodifica
