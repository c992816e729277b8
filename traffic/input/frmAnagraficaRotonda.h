#pragma once
// The registry data of the roundabout: project name, date, progress state,
// locality, town, province, title and notes. The main window's title follows
// the name as it is typed.

#include "traffic/input/PaginaDati.h"

namespace forms {
class ComboBox;
class DTPicker;
class TextBox;
} // namespace forms

class frmAnagraficaRotonda : public PaginaDati {
    Q_OBJECT
public:
    frmAnagraficaRotonda();

    void ReadData() override;
    // Refuses (message, validation flag, nothing stored) a name that could
    // not become a file name.
    void SaveData() override;

    // Title bar after a key or a mouse button released in the name.
    void AggiornaTitolo();
    void txtNomeFile_Validate(bool& Cancel);

    forms::TextBox* txtNomeFile = nullptr;
    forms::DTPicker* txtData = nullptr;
    forms::ComboBox* cmbStatoAvanzamento = nullptr;
    forms::TextBox* txtLocalita = nullptr;
    forms::TextBox* txtComune = nullptr;
    forms::TextBox* txtProvincia = nullptr;
    forms::TextBox* txtTitolo = nullptr;
    forms::TextBox* txtNote = nullptr;
};

// "KYKLO 2014 - [" + name + ".kyk]" on the main window, when there is one.
void ImpostaTitoloProgetto(const QString& nome);
