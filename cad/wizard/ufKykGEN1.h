#pragma once
// Step 2 of the roundabout wizard (the ring) and its modify twin: inscribed
// diameter, carriageway, overrunnable band, shoulder, ring lanes and the
// ring centre picked in the drawing; the ring previewed; Next checks and
// stores the ring and hands over to the leg step.

#include "platform/forms/buttons.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <QStringList>

namespace kyklocad {

class ufKykGEN1 : public forms::Form {
public:
    ufKykGEN1();

    // Inscribed diameter D, ring carriageway width, overrunnable band,
    // shoulder, number of ring lanes (texts as the user typed them).
    forms::TextBox *tbDi, *tbLargCorsiaAnello, *tbLargFasciaVal, *tbLargBanchina, *tbNumeroCorsie;

    forms::Frame* FrameGeometria;
    forms::Label *lbDi, *lbLargCorsiaAnello, *lbLargFasciaVal, *lbLargBanchina, *lbNumeroCorsie;
    forms::Label *lbPuntoCentrale, *lbSelCentro, *lbNOTA;
    forms::CommandButton *cbDiametroInscritto, *cbLargCorsiaAnello, *cbLargFasciaVal, *cbLargBanchina;
    forms::CommandButton* cbPuntoCentrale;
    forms::SpinButton* SelCorsie;
    forms::Image* ImageRami3;
    forms::CommandButton *cbAnteprima, *cbAvanti, *cbIndietro, *btSalva, *cbDM, *cbHelp, *cbAnnulla;
    forms::CommonDialog* CommonDialog1;

    bool Modifica() const { return modifica_; }
    void MemorizzaDatiAnello();
    bool ControllaDatiAnello();
    void cbAvanti_Click();
    void cbIndietro_Click();
    void cbAnnulla_Click();
    void cbPuntoCentrale_Click();
    void cbAnteprima_Click();
    void SelCorsie_SpinUp();
    void SelCorsie_SpinDown();
    void cbDM_Click();
    void btSalva_Click();

protected:
    explicit ufKykGEN1(const QString& name);
    void OnInitialize() override;
    void OnActivate() override;
    void OnQueryClose(int& Cancel, int UnloadMode) override;

private:
    void Correggi();
    void MostraSchema();
    bool modifica_ = false;
};

class ufKykGEN1_MODIFICA : public ufKykGEN1 {
public:
    ufKykGEN1_MODIFICA();
};

extern forms::FormRef<ufKykGEN1> FormufKykGEN1;
extern forms::FormRef<ufKykGEN1_MODIFICA> FormufKykGEN1_MODIFICA;

// The ring form of the insert (false) or modify (true) wizard.
ufKykGEN1& FormAnello(bool modifica);

// The messages of the ring's rules that the values break, in the rules'
// order (none: the ring can be drawn). A value that is no number (NaN)
// breaks the rules it takes part in.
QStringList ErroriAnello(double diametro, double carreggiata, double fascia, double banchina);

} // namespace kyklocad
