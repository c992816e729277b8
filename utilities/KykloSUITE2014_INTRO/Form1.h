#pragma once
// The introduction screen: the suite's introduction page in a borderless
// window with three picture buttons (home page, hint, close).

#include "platform/forms/browserpane.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

#include <functional>

namespace intro {

// The maker's web site: the setting "Indirizzo sito" (section
// "Impostazioni") when it holds an http or https address, else the local
// copy in the program's "sito" folder.
QString IndirizzoSito();
QString PaginaIntroduzione(); // the site followed by "/download/KYKLO2/intro2014_SMALL/INTRO_KYKLO_2014.html"
QString PaginaHome(); // the site followed by "/Home.html"

// Opens an address with the desktop's browser; tests record instead.
using Apertura = std::function<void(const QString& indirizzo)>;
Apertura SetAperturaForTests(Apertura a);
void ApriNelBrowser(const QString& indirizzo);

class Form1 : public forms::Form {
    Q_OBJECT
public:
    Form1();

    forms::WebBrowser* WebBrowser1;
    forms::Label *Picture1, *Picture2, *Picture3, *Picture4, *Label1, *Label2;
    forms::Image *Image1, *Image2, *Image3;

    void Image1_Click(); // close
    void Image2_Click(); // the hint
    void Image3_Click(); // the home page

protected:
    void OnLoad() override;
};

extern forms::FormRef<Form1> FrmIntro;

} // namespace intro
