#pragma once
// The wizard's forms as the CAD program shows them: a drawing of the
// program's template bound through the drawing host, layer "0" as the first
// layer and the wizard's pictures in the program's folder.

#include "ringtest.h"

#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Stato.h"

#include <QDir>
#include <QFile>

class WizardTest : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        kyklocad::AppCAD = kyklocad::ApplicazioneDaAutomazione(app);
        kyklocad::LayerIniziale = QStringLiteral("0");
        const QString immagini = dir.Mkdir(QStringLiteral("KYKLOCAD 2014/Image"));
        for (const QString& f : QDir(QStringLiteral(KYKLO_WIZARD_IMAGES)).entryList(QDir::Files))
            QFile::copy(QStringLiteral(KYKLO_WIZARD_IMAGES "/") + f, immagini + u'/' + f);
    }
};
