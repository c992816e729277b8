#pragma once
// The panel's first screen: a new project or an existing one, the user
// guide, the maker's local page, the end.

#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace wizard {

class frmKYKLO_AVVIO : public forms::Form {
    Q_OBJECT
public:
    frmKYKLO_AVVIO();

    forms::Image *Image10, *Image1, *Image8, *Image2, *Image5, *Image3, *Image4, *Image6, *Image9;
    forms::Label *LabelGrande, *Label3, *Label2;
    forms::Line* Line1;

    void Image2_Click(); // new project
    void Image3_Click(); // an existing project
    void Image4_Click(); // the user guide
    void Image6_Click(); // end
    void Image9_Click(); // the maker's local page

protected:
    void OnLoad() override;
    void OnQueryClose(int& Cancel, int UnloadMode) override;
};

extern forms::FormRef<frmKYKLO_AVVIO> FrmKykloAvvio;

// What both screens share of their look.
void PreparaSchermata(forms::Form& f, int larghezza, int altezza);
forms::Image* Immagine(QWidget* c, const char* nome, int l, int t, int w, int h, const QPixmap& p,
                       const QString& suggerimento = QString());
forms::Label* Testo(QWidget* c, const char* nome, const QString& testo, int l, int t, int w, int h, double punti);

} // namespace wizard
