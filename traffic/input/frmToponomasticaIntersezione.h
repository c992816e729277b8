#pragma once
// The legs' street names, with the sketch of the roundabout that shows which
// entry is A, B, C... Saving stores every name and renames the leg's tree
// nodes and menu entries.

#include "traffic/input/PaginaDati.h"

#include <array>

namespace forms {
class Image;
class Label;
class TextBox;
} // namespace forms

class frmToponomasticaIntersezione : public PaginaDati {
    Q_OBJECT
public:
    frmToponomasticaIntersezione();

    void ReadData() override;
    // Every name is checked first: one refused name stores none.
    void SaveData() override;
    void txtIngresso_Validate(int ramo, bool& Cancel);

    std::array<forms::TextBox*, 7> txtIngresso{};
    std::array<forms::Label*, 7> lblIngresso{};
    forms::Image* ctlPicture = nullptr;
};

// Gives the leg's name to its menu entries and tree nodes; keys that are not
// there are passed over.
void RinominaRamo(int ramo, const QString& nome);
