#pragma once
// The legs drawn on a drawing host in this process: the ring of the
// program, the wizard's project name and record, a leg form with the four
// controls the drawing reaches, and the axes picked from prepared answers.

#include "ringtest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/FormRami.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include "common/msgbox.h"

class FormRamiProva : public forms::Form, public kyklocad::FormRami {
public:
    FormRamiProva();
};

// One leg's data, as the leg form gives them.
struct DatiRamo {
    double e = 4, v = 3, l = 20, r = 15, eu = 4, w = 3, ru = 15, o = 1, smusso = 1, isola = 10;
};

class RamiTest : public RingTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The ring of diameter d at (cx, cy), drawn, and the record for `rami` legs.
    void Anello(double d, int rami, double cx = 0, double cy = 0, double w = 8, double b = 1.5);
    // The leg's data into the per-leg arrays and the form's radius fields.
    void Dati(int n, const DatiRamo& dati);
    // The axis of leg n picked from two points (answered from the queue).
    bool Asse(int n, const cad::Point3& p1, const cad::Point3& p2);
    // The axis of leg n along the direction `gradi` from the ring's centre,
    // from 5 beyond the outer circle to 40 beyond.
    bool AsseRadiale(int n, double gradi);
    // Leg n drawn as the leg drawing does, up to its exit and no further, for
    // the tests of the sections that follow: they call those themselves.
    bool FinoAllUscita(int n, kyklocad::DisegnoRamo& r);
    // Draws leg n as the leg form's buttons do; the context of the call.
    void Disegna(int n, kyklocad::DisegnoRamo& r);
    // A whole roundabout on a clean drawing: the ring and one leg of the
    // default data along each of `angoli` (degrees), each drawn to the end.
    void RotatoriaIntera(const std::vector<double>& angoli);
    // Picks answered from now on, one line each ("point x,y", "cancel").
    void Risposte(const QString& script);
    // Entities whose tag is "Ramo" + n, and those with no record of ours.
    std::vector<cad::AcadEntity> DiRamo(int n) const;
    // Leg n's entities on a layer (any case), of one type when it is given.
    std::vector<cad::AcadEntity> Su(int n, const QString& layer, const QString& tipo = {}) const;
    std::vector<cad::AcadEntity> SenzaEtichetta() const;
    QString Tag(const cad::AcadEntity& e) const { return TagDi(e, kProgetto); }
    // The drawing saved and audited by the other reader: its report.
    QString Audit(const QString& nome);

    static inline const QString kProgetto = QStringLiteral("Prova");
    cad::Point3 centro;
    double raggio = 0;
    std::unique_ptr<FormRamiProva> form;
    std::unique_ptr<ScopedMsgBoxAnswerer> risposte;
};
