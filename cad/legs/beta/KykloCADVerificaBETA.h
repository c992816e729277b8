#pragma once
// The deflection table: one row per manoeuvre with its entry and exit leg,
// its beta angle and the verdict; beside it the suggestions for a failed
// check, the legend of the legs and the roundabout's scheme; from it the
// details of a manoeuvre, the decree's table, the guide, the project's save
// and the Word export.

#include "platform/forms/buttons.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <array>
#include <cstdint>

namespace kyklocad {

class KykloCADVerificaBETA : public forms::Form {
public:
    KykloCADVerificaBETA();
    // Caption for the condition (1 single check, else total check); for 1
    // and 2 also the grid's rows, columns, colours and header row.
    void SetUpGrid(int16_t& condizione);
    forms::MSFlexGrid* GRID;
    forms::Frame *FrameValori, *FrameSuggerimenti, *FrameLegenda, *FrameSchema, *FrameSapevi;
    std::array<forms::Label*, 8> Label1{}; // 0..6 the legend, 7 the suggestions' header
    std::array<forms::Label*, 6> Suggerimenti{};
    forms::Image* ImageSchema;
    forms::CommandButton *cmdDM, *cmdHELP, *cmdSALVA, *cmdEXPORT, *cmdCHIUDI;
    forms::Label* Label2;
    forms::TextBox* txtSapevi;
    forms::CommonDialog* CommonDialog1;

    // The text of the details message of grid row `riga`.
    QString DettaglioManovra(int riga) const;
    // The project of the wizard that showed the table, to a file the user
    // chooses; nothing of that wizard changes.
    void SalvaValori();
    // Shown by the modify wizard's leg form (else by the insert wizard's).
    bool ApertaDallaModifica = false;

protected:
    void OnLoad() override;
    void OnTopChanged(bool on) override;
};

extern forms::FormRef<KykloCADVerificaBETA> FormKykloCADVerificaBETA;

// The design suggestions for a beta below 45 degrees, top to bottom (the
// guidance form shows the same).
const std::array<QString, 6>& SuggerimentiBeta();
QString IntestazioneSuggerimentiBeta();

} // namespace kyklocad
