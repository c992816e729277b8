#pragma once
// Step 1 of the roundabout wizard (general data) and its twin of the modify
// wizard: leg count, place, commune, project name and the legs' street
// names; Next stores them and hands over to the ring step.

#include "platform/forms/buttons.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <array>

namespace kyklocad {

class ufKykGen : public forms::Form {
public:
    ufKykGen();

    // Number of legs (3..7; "3" when the form opens), place, commune,
    // project name without extension, and the seven leg descriptions.
    forms::TextBox *tbNumRami, *tbLocalità, *tbComune, *tbNomeProg;
    forms::TextBox *tbDescrRamo1, *tbDescrRamo2, *tbDescrRamo3, *tbDescrRamo4, *tbDescrRamo5, *tbDescrRamo6,
        *tbDescrRamo7;
    // tbDescrRamo1..tbDescrRamo7 by leg number; null outside 1..7.
    forms::TextBox* tbDescrRamo(int n) const;

    forms::Frame *FrameDati, *FrameToponomastica;
    forms::Label *Label1, *Label2, *Label3, *label4;
    std::array<forms::Label*, 7> lbRamo{};
    forms::SpinButton* SelRami;
    forms::Image* ImageKyk;
    forms::CommandButton *cbCaricaDati, *cbHelp, *cbAnnulla, *cbAvanti;
    forms::CommonDialog* CommonDialog1;

    bool Modifica() const { return modifica_; }
    // The leg-name rows and the sketch for the leg count of tbNumRami.
    void AbilitaRami();
    // The step's data into the shared data and the roundabout's record.
    void SalvaDatiGenerali();
    void cbAvanti_Click();
    void cbAnnulla_Click();
    void cbCaricaDati_Click();
    void cbHelp_Click();

protected:
    explicit ufKykGen(const QString& name);
    void OnInitialize() override;
    void OnActivate() override;
    void OnQueryClose(int& Cancel, int UnloadMode) override;

private:
    void tbNumRami_Change();
    void AggiornaTitolo();
    // Step 1's checks of the project name before anything is stored.
    bool NomeAccettato();
    bool modifica_ = false;
};

class ufKykGen_MODIFICA : public ufKykGen {
public:
    ufKykGen_MODIFICA();
};

extern forms::FormRef<ufKykGen> FormufKykGen;
extern forms::FormRef<ufKykGen_MODIFICA> FormufKykGen_MODIFICA;

// The step-1 form of the insert (false) or modify (true) wizard.
ufKykGen& FormGenerale(bool modifica);

// Characters that a project name cannot hold: it becomes the name of the
// drawing's application data, a text of it and a file name.
inline constexpr int kMaxNomeProgetto = 200;
bool NomeProgettoValido(const QString& nome);
// True when the drawing holds a roundabout of that project name that this
// run has not drawn (its reference circle with the whole record).
bool RotatoriaGiaDisegnata(const QString& nomeProgetto);

} // namespace kyklocad
