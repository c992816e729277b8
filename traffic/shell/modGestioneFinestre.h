#pragma once
// The pages of the traffic program: one program-wide reference per window
// role, the page switch, where a page stands and the program's look.
//
// Each window role is registered by name with the code that makes it. A
// reference loads its window on first use and, after an unload, loads a
// new one; a role nobody has registered yet is "not available" and every
// road to it says so.

#include <QString>
#include <QStringList>

#include <functional>

namespace forms {
class Form;
class HeaderPanel;
} // namespace forms
class QMdiArea;

using CreaFinestra = std::function<forms::Form*()>;
// `figlia`: an MDI child of the main window, placed beside the tree.
void RegistraFinestra(const QString& nome, CreaFinestra crea, bool figlia = true);
bool FinestraDisponibile(const QString& nome);
// The window of the role, loaded when it is not; nullptr when not available.
forms::Form* Finestra(const QString& nome);
// The window when it is loaded, else nullptr (never loads).
forms::Form* FinestraCaricata(const QString& nome);
bool ScaricaFinestra(const QString& nome);
// The MDI area the children go into.
void ImpostaAreaMdi(QMdiArea* area);
QMdiArea* AreaMdi();
// Forgets every registration (tests).
void AzzeraRegistroFinestre();

// Unloads every window still loaded but the main window (the program ends).
void ScaricaTutteLeFinestre();

// The roles that closing a project unloads, in order.
const QStringList& FinestreDaScaricare();

// Shows the page the tree or a menu asks for by role name; a role that is
// not available yet gets a message and false.
bool MostraPagina(const QString& nome);
// The page switch: validate the current page (refusal: false, it stays),
// store it (SaveData), hide it, warn once after an option change, show the
// new one and make it current.
bool ShowForm(forms::Form* form);
inline bool MostraFinestra(forms::Form* form) { return ShowForm(form); }
// The switch for a page that the stored current page may decide (an option
// just changed on it chooses the traffic page): store the current page
// first, then show the page `scegli` names ("" shows nothing).
bool MostraPaginaScelta(const std::function<QString()>& scegli);

// The page's checks run now and store it (ValidateAndSave): what refuses is
// what they find at this moment. A refusal raised earlier and since mended
// by the user (a field refused while the focus moved inside the page) no
// longer takes the switch, the save or the copy the user asks for.
bool ControllaESalvaPagina(forms::Form& pagina);

// A page whose switch (or save) was refused keeps what the user typed: its
// next activations leave the controls alone until it is shown again for a
// node. Set while the page is checked and stored; nullptr clears it.
void TrattieniModifiche(forms::Form* pagina);
bool ModificheTrattenute(const forms::Form& pagina);

// Places a page beside the tree (tree's top and height, the rest of the
// width) and applies the look.
void PosizionaFinestra(forms::Form& form);
// A page beside the tree: no frame of its own, then PosizionaFinestra.
void PosizionaPagina(forms::Form& pagina);
// A page's title band in the tree's colours (the program's blue with no tree).
void ColoraBandaTitolo(forms::HeaderPanel& banda);
// The leg (1 … massimo) that the selected tree node ends with; `ramo` when
// the node names no leg.
int RamoDelNodoSelezionato(int ramo, int massimo = 7);
void ImpostaAspettoFinestra(forms::Form& form);
void SempreInPrimoPiano(forms::Form& form);

// The colour of the title bands of the pages.
long ColorePannello(int schema);
