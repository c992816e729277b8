/*
 * Runs the roundabout check-up window, which has two faces: a report of analysis messages in four
 * trees and a yes/no check list that yields a design level from A to G. On the report side, an
 * analysis reads the project and its input pages through FontiProgramma and fills archivio_. The
 * trees, tab captions and exported text files are then built from that store, so an export shows
 * the last analysis and not later edits. On the check list side, clicks go to risposte_ and the
 * grid mirrors it; the level appears once no question lacks an answer.
 */
#include "traffic/analysis/frmANALIZZATORE.h"

#include "common/logger.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/version.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/treeview.h"
#include "traffic/analysis/ReportAnalisi.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/input/frmAnagraficaRotonda.h"
#include "traffic/input/frmCommittenteProfessionista.h"
#include "traffic/input/frmTempoModellazione.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmCheckUpMessaggio.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// These colours belong to the check list: dark green for section headings, yellow-green for
// question rows, blue for the frame captions and the level text.
const long kVerdeScuro = forms::RGB(0, 98, 0);
const long kVerdeGiallo = forms::RGB(164, 196, 0);
const long kBlu = forms::RGB(0, 0, 192);
// "WINGDINGS 2": an empty box and a ticked one.
const QString kCasellaVuota = QString(QChar(163));
// The letter shows as a ticked box only in the symbol font that ScriviRigaCheckList sets on
// columns 1 and 2. ctlGrid_Click later swaps just the text, so it relies on that cell font staying
// in place.
const QString kCasellaSpuntata = QStringLiteral("R");

// The scale of the design levels: seven arrows from A (top, green) to G (red).
QPixmap Scala() {
    // The canvas holds the whole scale with a margin: the last arrow (i = 6) starts at 8 + 6 * 61
    // = 374, ends at 424 of 441, and its tip is at 120 + 6 * 24 = 264 of 304. A change of step or
    // height must keep to these limits.
    QPixmap p(304, 441);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor colori[7] = {{0, 153, 0},   {153, 204, 0}, {204, 255, 51}, {255, 255, 0},
                              {255, 204, 0}, {255, 102, 0}, {255, 0, 0}};
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(30);
    g.setFont(f);
    for (int i = 0; i < 7; ++i) {
        // Each arrow is 24 pixels longer than the one above it, and its head takes the last 28:
        // the first has its shoulder at 92 and its tip at 120.
        const double top = 8 + i * 61.0, h = 50, w = 120 + i * 24.0;
        QPainterPath a;
        a.moveTo(4, top);
        a.lineTo(w - 28, top);
        a.lineTo(w, top + h / 2);
        a.lineTo(w - 28, top + h);
        a.lineTo(4, top + h);
        a.closeSubpath();
        g.fillPath(a, colori[i]);
        g.setPen(Qt::white);
        // Adding i to the letter gives an int, so it is cast back to a character: i = 2 draws "C".
        g.drawText(QRectF(12, top, 40, h), Qt::AlignVCenter | Qt::AlignLeft, QString(QChar(char16_t(u'A' + i))));
    }
    return p;
}

// A blue ring with an arrow, left or right.
QPixmap Freccia(bool avanti) {
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 70, 200), 4));
    g.setBrush(QColor(230, 240, 255));
    g.drawEllipse(QRectF(3, 3, 42, 42));
    QPainterPath a;
    // The two triangles mirror each other about the centre line x = 24, so both pictures look
    // equally centred in the ring.
    if (avanti) {
        a.moveTo(16, 13);
        a.lineTo(34, 24);
        a.lineTo(16, 35);
    } else {
        a.moveTo(32, 13);
        a.lineTo(14, 24);
        a.lineTo(32, 35);
    }
    a.closeSubpath();
    g.fillPath(a, QColor(0, 70, 200));
    return p;
}

// Places a tree in its frame and gives it the image list shared by the four trees, so that an
// image key in the message store means the same picture in each of them.
forms::TreeView* Albero(QWidget* frame, const char* nome, int left, int top, int width, int height,
                        forms::ImageList* immagini) {
    auto* t = new forms::TreeView(frame, QString::fromLatin1(nome));
    t->Move(left, top, width, height);
    t->SetImageList(immagini);
    // A long message scrolls sideways instead of being cut.
    t->Tree()->header()->setStretchLastSection(false);
    t->Tree()->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return t;
}

// The trees of the window show the store's trees.
void Riempi(forms::TreeView& t, const checkup::AlberoMessaggi& m) {
    // Rebuilds the control from nothing, so nodes held from before the call must not be used
    // afterwards. A store with no messages leaves the tree empty.
    t.Clear();
    for (int i = 1; i <= m.Count(); ++i) {
        const checkup::NodoMessaggio& n = m.Nodo(i);
        // Node 1 becomes the root and the later ones are hung from its key, so the control is two
        // levels deep. The root must come first in the store, or the children would have no parent
        // to be added to.
        forms::Node* nodo = i == 1 ? t.Add(QString(), forms::tvwLast, n.chiave, n.testo, n.immagine)
                                   : t.Add(m.Nodo(1).chiave, forms::tvwChild, n.chiave, n.testo, n.immagine);
        nodo->SetExpanded(n.espanso);
    }
}

// Failures of both exports are logged under this one label, whichever button started them.
const QString kEtichettaEsporta = QStringLiteral("frmANALIZZATORE:Anteprima");

// Finds an input page by name and returns it as its own type, creating it if needed. It does not
// return null: a page that cannot be had, or is of another type, raises error 91, which ends the
// analysis that asked for it.
template <class F>
F* Pagina(const char* nome) {
    const QString n = QString::fromLatin1(nome);
    // A page already loaded is returned without ReadData, so the analysis sees its fields as they
    // stand now, including what the user has typed there.
    if (auto* f = qobject_cast<F*>(FinestraCaricata(n))) return f;
    auto* f = qobject_cast<F*>(Finestra(n));
    if (!f) throw vb::Error(91, QStringLiteral("La finestra %1 non è disponibile").arg(n));
    // A page never shown yet holds the project's values, as it would show them.
    f->ReadData();
    return f;
}

} // namespace

// ------------------------------------------------------------------ sources

const clsRotonda& FontiProgramma::Rotonda() { return ObjRotonda(); }

// The values are matched to the structure by position, not by name. Most are texts, so two of them
// swapped here would still compile and would put the wrong data in the analysis.
checkup::DatiAnagrafica FontiProgramma::Anagrafica() {
    auto* f = Pagina<frmAnagraficaRotonda>("frmAnagraficaRotonda");
    return {f->txtData->DateValue(), f->txtNomeFile->Text(), f->cmbStatoAvanzamento->Text(),
            f->txtLocalita->Text(),  f->txtComune->Text(),   f->txtProvincia->Text(),
            f->txtNote->Text(),      f->txtTitolo->Text()};
}

// Filled by position as in Anagrafica; here the listed values are alike in kind, so the compiler
// cannot catch a wrong order.
checkup::DatiProfessionista FontiProgramma::Professionista() {
    auto* f = Pagina<frmCommittenteProfessionista>("frmCommittenteProfessionista");
    return {f->txtProfessionista->Text(),      f->txtIndirizzoProfessionista->Text(), f->txtCAPProfessionista->Text(),
            f->txtCittaProfessionista->Text(), f->txtProvinciaProfessionista->Text(), f->txtTelProfessionista->Text(),
            f->txtEMailProfessionista->Text()};
}

// The start time is handed over in minutes, while the segment length and the end time go as the
// texts in their boxes, so the analysis receives those two unconverted.
checkup::DatiTempoModellazione FontiProgramma::TempoModellazione() {
    auto* f = Pagina<frmTempoModellazione>("frmTempoModellazione");
    return {f->txtTempoIniziale->Minutes(), f->txtSegmentoTempo->Text(), f->txtTempoFinale->Text()};
}

// Without a main window the program's own title stands in, so the caller needs no null check.
QString FontiProgramma::TitoloPrincipale() {
    MDI_Form* mdi = pubMDI();
    return mdi ? mdi->Caption() : TitoloProgramma();
}

QString FontiProgramma::LeggiIni(const QString& sezione, const QString& chiave) {
    return pubObjIniFile.LeggiValore(sezione, chiave, PercorsoKykloIni());
}

// Returns the program's own array and not a copy: a write through this reference changes the
// equivalence factors for the rest of the program too.
std::array<float, 7>& FontiProgramma::FattoriEquivalenza() { return pubVeicoliEquivalenti; }

// ------------------------------------------------------------------ window

frmANALIZZATORE::frmANALIZZATORE()
    : PaginaKyklo(QStringLiteral("frmANALIZZATORE"), QStringLiteral("Check Up Rotatoria"), 11775, 10155) {
    SetCaption(QStringLiteral("KYKLO -  CheckUp  Rotatoria"));

    ImageListAnalizzatore = new forms::ImageList(QStringLiteral("ImageListAnalizzatore"), this);
    // Colours and letters pair by index with the keys of ChiaviImmagini, so the three lists must
    // keep the same order. MostraMessaggio finds the green, yellow and red pictures by key but
    // takes picture 1 by position, so the first entry must stay first.
    const QColor colori[6] = {{0, 70, 160}, {0, 150, 0}, {230, 180, 0}, {210, 0, 0}, {0, 130, 90}, {90, 90, 90}};
    const char* lettere[6] = {"P", "i", "?", "!", "\u2713", "\u2022"};
    for (int i = 0; i < 6; ++i)
        ImageListAnalizzatore->Add(QString::fromLatin1(checkup::ChiaviImmagini()[size_t(i)]),
                                   forms::SamplePicture(colori[i], QString::fromUtf8(lettere[i])));

    ctlPanel->Move(0, 0, 8775, 375);
    ctlPanel->SetFontName(QStringLiteral("Arial"));
    ctlPanel->SetFontSize(15.75);
    ctlPanel->SetFontBold(true);
    ctlPanel->SetForeColor(forms::vbWhite);
    ctlPanel->SetTitleHeight(25);

    TabStrip2 = new forms::TabStrip(this, QStringLiteral("TabStrip2"));
    TabStrip2->SetPlacement(forms::tabPlacementLeft);
    TabStrip2->Move(120, 4440, 375, 4935);
    for (const char* c : {"Analisi Report Progetto", "Analisi Check List Progetto"}) {
        // Add returns a tab number counted from 1, while the Qt tab bar beneath counts from 0,
        // hence the i - 1 for the tool tip.
        const int i = TabStrip2->Add(QString(), QString::fromLatin1(c));
        TabStrip2->Bar()->setTabToolTip(i - 1, QString::fromLatin1(c));
    }

    // ---- report face
    frSimulazione = new forms::Frame(this, QStringLiteral("frSimulazione"), QStringLiteral("Analisi Report Progetto"));
    frSimulazione->Move(600, 480, 10080, 8895);
    TabStrip1 = new forms::TabStrip(frSimulazione, QStringLiteral("TabStrip1"));
    TabStrip1->Move(120, 240, 9855, 495);
    // These captions serve until the first analysis; MostraAlberi then replaces them with those of
    // the store. The tab order is main, green, yellow, red, and TabStrip1_Click depends on it.
    const std::array<QString, 4> schede = checkup::ArchivioMessaggi::SchedeIniziali();
    for (int i = 0; i < 4; ++i) {
        const int t = TabStrip1->Add(QString(), schede[size_t(i)]);
        TabStrip1->Bar()->setTabToolTip(t - 1, i == 0 ? QStringLiteral("Report Analisi Progetto") : schede[size_t(i)]);
    }
    // The sizes given to the four trees here are only starting values: MostraSoloAlbero moves the
    // tree it shows to one common rectangle that fills the frame under the tabs.
    ctlTreeAnalizzatore = Albero(frSimulazione, "ctlTreeAnalizzatore", 120, 840, 2055, 6855, ImageListAnalizzatore);
    ctlTreeGREEN = Albero(frSimulazione, "ctlTreeGREEN", 2640, 960, 2055, 1695, ImageListAnalizzatore);
    ctlTreeYELLOW = Albero(frSimulazione, "ctlTreeYELLOW", 5040, 960, 2055, 1695, ImageListAnalizzatore);
    ctlTreeRED = Albero(frSimulazione, "ctlTreeRED", 7440, 960, 2055, 1695, ImageListAnalizzatore);

    auto* pulsanti = new forms::ImageList(QStringLiteral("ImageListToolbar"), this);
    QStyle* st = QApplication::style();
    pulsanti->Add(QStringLiteral("Anteprima"), st->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
    pulsanti->Add(QStringLiteral("Analizza"), st->standardIcon(QStyle::SP_MediaPlay).pixmap(24, 24));
    ctlToolbar = new forms::Toolbar(frSimulazione, QStringLiteral("ctlToolbar"));
    ctlToolbar->Move(8760, 8160, 1185, 570);
    ctlToolbar->SetImageList(pulsanti);
    ctlToolbar->SetButtonSize(24, 24);
    ctlToolbar->Add(QStringLiteral("keyAnteprima"), QString(), forms::tbrDefault, QStringLiteral("Anteprima"))
        ->SetToolTipText(QStringLiteral("Esporta check up rotatoria"));
    ctlToolbar->Add(QStringLiteral("keyAnalizza"), QString(), forms::tbrDefault, QStringLiteral("Analizza"))
        ->SetToolTipText(QStringLiteral("Analizza progetto corrente"));
    // The preview stays off until an analysis has run, since before that the store holds nothing
    // to export. ctlToolbar_ButtonClick turns it on.
    ctlToolbar->Buttons(1)->SetEnabled(false);

    Command1 = new forms::CommandButton(frSimulazione, QStringLiteral("Command1"));
    Command1->Move(120, 8160, 495, 495);
    // This button and txtExport are hidden, yet they are wired to the same analysis and exports as
    // the toolbar. Their enabled state is kept apart from that of the toolbar buttons.
    Command1->SetVisible(false);
    txtExport = new forms::CommandButton(frSimulazione, QStringLiteral("txtExport"));
    txtExport->Move(720, 8160, 495, 495);
    txtExport->SetVisible(false);
    txtExport->SetEnabled(false);

    // ---- check list face
    frameCheckList = new forms::Frame(this, QStringLiteral("frameCheckList"), checklist::DidascaliaFrame());
    frameCheckList->Move(1320, 480, 10080, 8895);
    frameCheckList->SetFontName(QStringLiteral("Arial"));
    frameCheckList->SetFontSize(9.75);
    frameCheckList->SetFontBold(true);
    frameCheckList->SetForeColor(kBlu);
    // Both faces share the same area of the window, so one is hidden whenever the other is shown;
    // the report is the one shown first.
    frameCheckList->SetVisible(false);

    ctlGrid = new forms::MSFlexGrid(frameCheckList, QStringLiteral("ctlGrid"));
    ctlGrid->Move(120, 360, 7455, 7695);
    ctlGrid->SetRows(checklist::kRighe);
    ctlGrid->SetCols(checklist::kColonne);
    // With no fixed rows or columns the section headings scroll with their questions, and the row
    // numbers of the check list tables are grid rows as they are, with no offset.
    ctlGrid->SetFixedRows(0);
    ctlGrid->SetFixedCols(0);
    ctlGrid->SetFontName(QStringLiteral("Arial"));
    ctlGrid->SetFontSize(8.25);
    ctlGrid->SetWordWrap(true);

    ImageINDIETRO = new forms::Image(frameCheckList, QStringLiteral("ImageINDIETRO"));
    ImageINDIETRO->Move(6120, 8040, 720, 720);
    ImageINDIETRO->SetStretch(true);
    ImageINDIETRO->SetPicture(Freccia(false));
    ImageINDIETRO->SetToolTipText(QStringLiteral("sezione precedente"));
    ImageAVANTI = new forms::Image(frameCheckList, QStringLiteral("ImageAVANTI"));
    ImageAVANTI->Move(6840, 8040, 720, 720);
    ImageAVANTI->SetStretch(true);
    ImageAVANTI->SetPicture(Freccia(true));
    ImageAVANTI->SetToolTipText(QStringLiteral("sezione successiva"));
    cmdINDIETROsezione = new forms::CommandButton(frameCheckList, QStringLiteral("cmdINDIETROsezione"),
                                                  QStringLiteral("< sezione precedente"));
    cmdINDIETROsezione->Move(600, 8280, 2055, 375);
    cmdINDIETROsezione->SetVisible(false);
    cmdAVANTIsezione = new forms::CommandButton(frameCheckList, QStringLiteral("cmdAVANTIsezione"),
                                                QStringLiteral("sezione successiva >"));
    cmdAVANTIsezione->Move(7800, 8400, 2055, 375);
    cmdAVANTIsezione->SetVisible(false);

    frameIndice =
        new forms::Frame(frameCheckList, QStringLiteral("frameIndice"), QStringLiteral("Indice di progettazione"));
    frameIndice->Move(7680, 360, 2295, 7935);
    frameIndice->SetFontName(QStringLiteral("Arial"));
    frameIndice->SetFontSize(8.25);
    frameIndice->SetFontBold(true);
    frameIndice->SetForeColor(kBlu);
    Image1 = new forms::Image(frameIndice, QStringLiteral("Image1"));
    Image1->Move(0, 360, 1920, 2895);
    Image1->SetStretch(true);
    Image1->SetPicture(Scala());
    // One label stands beside each arrow of the scale, index 0 at the top for A. MostraLivello
    // puts its pointer in one of them, so the order here must follow the letters.
    const int tops[7] = {480, 840, 1200, 1680, 2040, 2520, 2880};
    for (int i = 0; i < 7; ++i) {
        auto* l = new forms::Label(frameIndice, QString(QChar(char16_t(u'A' + i))));
        l->Move(1920, tops[i], 255, 255);
        l->SetFontName(QStringLiteral("MS Sans Serif"));
        l->SetFontSize(9.75);
        l->SetFontBold(true);
        l->SetForeColor(forms::RGB(0, 0, 255));
        Livelli[size_t(i)] = l;
    }
    IndiceProg = new forms::Label(frameIndice, QStringLiteral("IndiceProg"), QStringLiteral(" "));
    IndiceProg->Move(120, 3240, 2055, 375);
    IndiceProg->SetBackStyle(0);
    IndiceProg->SetForeColor(kBlu);
    IndiceProg->SetFontBold(true);
    labelNOTE = new forms::TextBox(frameIndice, QStringLiteral("labelNOTE"), true);
    labelNOTE->Move(120, 3720, 2055, 3615);
    labelNOTE->SetLocked(true);
    labelNOTE->SetAppearance(0);
    labelNOTE->SetBackColor(forms::RGB(240, 240, 240));
    labelNOTA = new forms::Label(frameIndice, QStringLiteral("labelNOTA"),
                                 QStringLiteral("Attenzione.    Completare le risposte."));
    labelNOTA->Move(120, 7440, 2055, 615);
    labelNOTA->SetBackStyle(0);
    labelNOTA->SetWordWrap(true);
    labelNOTA->SetFontName(QStringLiteral("MS Sans Serif"));
    labelNOTA->SetFontSize(8.25);
    labelNOTA->SetFontBold(true);
    labelNOTA->SetForeColor(forms::RGB(255, 0, 0));
    // Its lines whole, inside the frame, with the fonts at hand.
    forms::GrowToShowText(*labelNOTA, *frameIndice);

    // ---- events: nothing a handler raises gets past the window
    auto guardato = [this](const char* nome, auto f) {
        return [this, nome, f] { forms::RunGuarded(Name() + QStringLiteral(":") + QString::fromLatin1(nome), f); };
    };
    // Connected by hand because this signal carries the clicked button, and the closures made by
    // guardato take no argument.
    connect(ctlToolbar, &forms::Toolbar::ButtonClick, this, [this](forms::ToolButton* b) {
        forms::RunGuarded(Name() + QStringLiteral(":ctlToolbar_ButtonClick"), [&] { ctlToolbar_ButtonClick(b); });
    });
    connect(TabStrip1, &forms::Control::Click, this, guardato("TabStrip1_Click", [this] { TabStrip1_Click(); }));
    connect(TabStrip2, &forms::Control::Click, this, guardato("TabStrip2_Click", [this] { TabStrip2_Click(); }));
    connect(Command1, &forms::Control::Click, this, guardato("Command1_Click", [this] {
                Analizza();
                txtExport->SetEnabled(true);
            }));
    connect(txtExport, &forms::Control::Click, this, guardato("txtExport_Click", [this] {
                if (TabStrip1->SelectedItem() == 1)
                    EsportaReportAnalisi();
                else
                    EsportaReportMessaggi();
            }));
    // The four trees share one handler, which learns from `t` which was double-clicked. `t` is
    // captured by value, since the loop variable is gone by the time the signal arrives.
    for (forms::TreeView* t : {ctlTreeAnalizzatore, ctlTreeGREEN, ctlTreeYELLOW, ctlTreeRED})
        connect(t, &forms::Control::DblClick, this, guardato("DblClick", [this, t] { MostraMessaggio(t); }));
    connect(ctlGrid, &forms::Control::Click, this, guardato("ctlGrid_Click", [this] { ctlGrid_Click(); }));
    connect(cmdAVANTIsezione, &forms::Control::Click, this,
            guardato("cmdAVANTIsezione_Click", [this] { cmdAVANTIsezione_Click(); }));
    connect(cmdINDIETROsezione, &forms::Control::Click, this,
            guardato("cmdINDIETROsezione_Click", [this] { cmdINDIETROsezione_Click(); }));
    connect(ImageAVANTI, &forms::Control::Click, this,
            guardato("ImageAVANTI_Click", [this] { cmdAVANTIsezione_Click(); }));
    connect(ImageINDIETRO, &forms::Control::Click, this,
            guardato("ImageINDIETRO_Click", [this] { cmdINDIETROsezione_Click(); }));

    // The check list is filled here and not in OnActivate, so the answers given so far survive
    // leaving the window and coming back to it.
    MostraSoloAlbero(ctlTreeAnalizzatore);
    CaricaCheckList();
}

void frmANALIZZATORE::OnActivate() {
    Colloca();
    Aspetto();
    // Back to the window: the report tree, whatever tab is marked.
    for (forms::TreeView* t : {ctlTreeGREEN, ctlTreeYELLOW, ctlTreeRED}) t->SetVisible(false);
    ctlTreeAnalizzatore->SetVisible(true);
    ctlTreeAnalizzatore->Move(120, 840, 9855, 6855);
    txtExport->SetEnabled(false);
    // The choice between report and check list is kept from the last visit; only the tree within
    // the report face goes back to the main one.
    const bool report = TabStrip2->SelectedItem() == 1;
    frSimulazione->SetVisible(report);
    frameCheckList->SetVisible(!report);
}

// The window's own fonts and colours over the program's common look.
void frmANALIZZATORE::Aspetto() {
    // The list's type is spelled out because the controls are of different classes, and a plain
    // braced list would give the compiler no common type to deduce.
    for (forms::Control* c : std::initializer_list<forms::Control*>{ctlTreeAnalizzatore, ctlTreeGREEN, ctlTreeYELLOW,
                                                                    ctlTreeRED, TabStrip1, ctlGrid, labelNOTE})
        c->SetFontBold(false);
    for (forms::Label* l : Livelli) {
        l->SetFontName(QStringLiteral("MS Sans Serif"));
        l->SetFontBold(true);
        l->SetForeColor(forms::RGB(0, 0, 255));
        l->SetBackStyle(0);
    }
    IndiceProg->SetBackStyle(0);
    IndiceProg->SetForeColor(kBlu);
    IndiceProg->SetFontBold(true);
    labelNOTA->SetFontName(QStringLiteral("MS Sans Serif"));
    labelNOTA->SetFontBold(true);
    labelNOTA->SetBackStyle(0);
    labelNOTA->SetForeColor(forms::RGB(255, 0, 0));
}

void frmANALIZZATORE::TabStrip2_Click() {
    const bool report = TabStrip2->SelectedItem() == 1;
    frSimulazione->SetVisible(report);
    frameCheckList->SetVisible(!report);
    // The frame is built at 1320, 480 and brought here to 640, 490, almost the place of the report
    // frame (600, 480). Its own width and height are passed back so that only the position
    // changes.
    frameCheckList->Move(640, 490, frameCheckList->Width(), frameCheckList->Height());
    ctlPanel->SetCaption(report ? QStringLiteral("Check Up Rotatoria: Analisi Report Progetto")
                                : QStringLiteral("Check Up Rotatoria: Analisi Check List Progetto"));
}

// Shows one tree and hides the others by comparing pointers. The argument must be one of the four
// listed: any other would be moved, but all four would be hidden.
void frmANALIZZATORE::MostraSoloAlbero(forms::TreeView* albero) {
    albero->Move(120, 840, 9855, 6855);
    for (forms::TreeView* t : {ctlTreeAnalizzatore, ctlTreeGREEN, ctlTreeYELLOW, ctlTreeRED})
        t->SetVisible(t == albero);
}

void frmANALIZZATORE::TabStrip1_Click() {
    // The array follows the tab order, so tab 1 is entry 0, the main tree. A selection outside 1
    // to 4 is ignored and the tree in view stays.
    const std::array<forms::TreeView*, 4> alberi{ctlTreeAnalizzatore, ctlTreeGREEN, ctlTreeYELLOW, ctlTreeRED};
    const int i = TabStrip1->SelectedItem();
    if (i >= 1 && i <= 4) MostraSoloAlbero(alberi[size_t(i - 1)]);
}

// Buttons are told apart by key, so their order in the bar does not matter here. It does matter
// for Buttons(1), which must remain the preview.
void frmANALIZZATORE::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    if (Button->Key() == QLatin1String("keyAnalizza")) {
        Analizza();
        // Reached only when Analizza returns normally; if it raises an error the preview keeps the
        // state it had.
        ctlToolbar->Buttons(1)->SetEnabled(true);
    } else if (Button->Key() == QLatin1String("keyAnteprima")) {
        // The marked tab decides what is exported: tab 1 gives the whole report, the others the
        // messages of their own colour.
        if (TabStrip1->SelectedItem() == 1)
            EsportaReportAnalisi();
        else
            EsportaReportMessaggi();
    }
}

// The order is fixed: the analysis fills the store, the distribution sorts its messages into the
// colour trees, and only then are the controls rebuilt. An error in the first two steps skips the
// last, so the trees go on showing what they showed before. The hourglass lasts until the method
// is left, also through an error.
void frmANALIZZATORE::Analizza() {
    forms::ScopedHourglass clessidra;
    FontiProgramma fonti;
    checkup::Analisi a{archivio_, fonti};
    checkup::EseguiAnalisiProgetto(a);
    checkup::DistribuisciMessaggiAnalisi(a);
    MostraAlberi();
}

void frmANALIZZATORE::MostraAlberi() {
    Riempi(*ctlTreeAnalizzatore, archivio_.principale);
    Riempi(*ctlTreeGREEN, archivio_.verde);
    Riempi(*ctlTreeYELLOW, archivio_.giallo);
    Riempi(*ctlTreeRED, archivio_.rosso);
    // Tabs count from 1 and the store's captions from 0, so tab 2 takes schede[1].
    for (int i = 0; i < 4; ++i) TabStrip1->SetCaption(i + 1, archivio_.schede[size_t(i)]);
    for (forms::TreeView* t : {ctlTreeAnalizzatore, ctlTreeGREEN, ctlTreeYELLOW, ctlTreeRED}) t->SetEnabled(true);
}

// Writes the text to the results folder and opens it. An empty path is the sign that writing
// failed: the reason is logged as 75 and there is nothing to open. Failing to open is logged as
// 53, and the written file stays where it is.
void frmANALIZZATORE::Esporta(const QString& testo) {
    QString errore;
    const QString percorso = checkup::ScriviReport(pubObjIniFile.CartellaRisultati(), testo, &errore);
    if (percorso.isEmpty()) {
        ScriviLogErrore(75, kEtichettaEsporta, errore, true);
        return;
    }
    if (!ApriFileTesto(percorso))
        ScriviLogErrore(53, kEtichettaEsporta,
                        QStringLiteral("Impossibile aprire il file %1 con l'editor di testo.").arg(percorso), true);
}

// An error raised while the text is being built is caught here, so that it is logged with its own
// number under the export label and not under that of the button. Exceptions of other types go on
// to the guard around the handler.
void frmANALIZZATORE::EsportaReportAnalisi() {
    try {
        Esporta(checkup::TestoReportAnalisi(archivio_.principale, ObjRotonda().NomeFile(), vb::Now().date()));
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), kEtichettaEsporta, e.Description(), true);
    }
}

// Hands over the tab number to choose the messages. The handlers send tab 1 to
// EsportaReportAnalisi, so 2 to 4 are expected here.
void frmANALIZZATORE::EsportaReportMessaggi() {
    try {
        Esporta(checkup::TestoReportMessaggi(archivio_, TabStrip1->SelectedItem(), ObjRotonda().NomeFile(),
                                             vb::Now().date()));
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), kEtichettaEsporta, e.Description(), true);
    }
}

void frmANALIZZATORE::MostraMessaggio(forms::TreeView* albero) {
    forms::Node* n = albero->SelectedItem();
    if (!n) return;
    const std::vector<forms::Node*> nodi = albero->Nodes();
    // The position is counted from 1, and the caption shows one less, since the root is not a
    // message: the third node of the tree has indice 3 and is titled "2".
    const int indice = int(std::find(nodi.begin(), nodi.end(), n) - nodi.begin()) + 1;
    auto* m = qobject_cast<frmCheckUpMessaggio*>(Finestra(QStringLiteral("frmCheckUpMessaggio")));
    if (!m) return;
    const bool principale = albero == ctlTreeAnalizzatore;
    // The three count lines are blanked only for the main tree, so that counts written for its
    // root do not remain beside an ordinary message. From a colour tree they are left as the
    // dialog has them.
    if (principale)
        for (forms::TextBox* t : {m->Text1, m->Text2, m->Text3}) t->SetText(QStringLiteral(" "));
    // The first letter of the node's key tells its kind: G, Y and R choose a picture. An empty key
    // gives a null character that matches no case, so the dialog's picture is left alone.
    const QChar c = n->Key().isEmpty() ? QChar() : n->Key().at(0);
    const char* immagine = c == u'G' ? "Green" : c == u'Y' ? "Yellow" : c == u'R' ? "Red" : nullptr;
    if (immagine) {
        m->imgMSG->SetPicture(
            ImageListAnalizzatore->Item(ImageListAnalizzatore->IndexOf(QString::fromLatin1(immagine))).Picture);
    } else if (c == u'k' && principale) {
        m->imgMSG->SetPicture(ImageListAnalizzatore->Item(1).Picture);
        // One is taken off each count because the root node of a tree is not a message: a red tree
        // of 5 nodes reads 4 errors.
        m->Text1->SetText(QStringLiteral("Messaggi di Errore : %1").arg(ctlTreeRED->Count() - 1));
        m->Text2->SetText(QStringLiteral("Messaggi di Verifica : %1").arg(ctlTreeYELLOW->Count() - 1));
        m->Text3->SetText(QStringLiteral("Messaggi di Informazione : %1").arg(ctlTreeGREEN->Count() - 1));
    }
    m->txtMSG->SetText(n->Text());
    m->SetCaption(
        QStringLiteral("Kyklo %1 - CheckUp Rotatoria messaggio - %2").arg(KYKLO_VERSION_MAJOR).arg(indice - 1));
    // Shown last because a modal dialog holds the method here until it is closed; texts and
    // picture must be in place before.
    m->Show(forms::vbModal, this);
}

// ------------------------------------------------------------------ check list

void frmANALIZZATORE::CaricaCheckList() {
    // Answers and grid are emptied together. Clearing only one would leave ticks with no answer
    // behind them, or answers with no tick.
    risposte_.Azzera();
    forms::MSFlexGrid& g = *ctlGrid;
    // Drawing is held back while the many cells are styled one by one, and must be turned on again
    // at the end or the grid would stay as it was.
    g.SetRedraw(false);
    g.Clear();
    g.SetMouseIcon(QCursor(Qt::PointingHandCursor));
    // Column 0 holds the text, 1 and 2 the yes and no boxes, and 3 the weight of the answer given,
    // which VerificaRisposte reads to see what is still open.
    const int larghezze[4] = {6200, 500, 500, 500};
    for (int c = 0; c < 4; ++c) g.SetColWidth(c, larghezze[c]);
    // A section takes three heading rows from `intestazione`, then its questions. The status line
    // is first written at intestazione + 2 and later updated at prima - 1, so the section table
    // must keep prima = intestazione + 3: a heading at row 10 needs its first question at row 13.
    for (const checklist::Sezione& s : checklist::Sezioni()) {
        ScriviRigaCheckList(s.intestazione, true, QString::fromUtf8(s.titolo), 300, QStringLiteral("GRIGIO"),
                            QString::fromUtf8(s.introduzione));
        for (const checklist::Domanda& d : checklist::Domande())
            if (d.riga >= s.prima && d.riga <= s.ultima)
                ScriviRigaCheckList(d.riga, false, QString::fromUtf8(d.testo), d.altezza, QStringLiteral("BIANCO"),
                                    QString());
    }
    g.SetRow(0);
    g.SetCol(0);
    g.SetTopRow(0);
    g.SetRedraw(true);
}

// Writes either one question row or the three rows of a heading: title, introduction, and status
// with the [SI] and [NO] captions. The SetCell calls act on the current cell, so `cella` or
// `stile` must come before them; SetTextMatrix names its cell and does not move the current one.
void frmANALIZZATORE::ScriviRigaCheckList(int riga, bool intestazione, const QString& testo, int altezza,
                                          const QString& colore, const QString& introduzione) {
    forms::MSFlexGrid& g = *ctlGrid;
    auto cella = [&](int r, int c) {
        g.SetRow(r);
        g.SetCol(c);
    };
    auto stile = [&](int r, int c, long back, long fore) {
        cella(r, c);
        g.SetCellBackColor(back);
        g.SetCellForeColor(fore);
    };
    auto carattere = [&](const char* nome, double dimensione, bool grassetto) {
        g.SetCellFontName(QString::fromLatin1(nome));
        g.SetCellFontSize(dimensione);
        g.SetCellFontBold(grassetto);
    };
    cella(riga, 0);
    g.SetRowHeight(riga, altezza);
    g.SetWordWrap(true);
    g.SetCellAlignment(forms::flexAlignLeftCenter);
    carattere("Arial", 10, false);
    // The colour words do not name what is drawn: GRIGIO paints dark green with white text, BIANCO
    // yellow-green.
    if (colore == QLatin1String("GRIGIO")) {
        g.SetCellBackColor(kVerdeScuro);
        g.SetCellForeColor(forms::vbWhite);
    } else if (colore == QLatin1String("BIANCO")) {
        g.SetCellBackColor(kVerdeGiallo);
    }
    if (intestazione) {
        // The title's font must be set before the loop below, which leaves the current cell at
        // riga + 2, column 2.
        carattere("Arial", 10, true);
        for (int r = riga; r <= riga + 2; ++r)
            for (int c = 1; c <= 2; ++c) stile(r, c, kVerdeScuro, forms::vbWhite);
        g.SetTextMatrix(riga, 0, testo);
        // Besides colouring, this makes the introduction cell current, and the alignment and font
        // calls after it depend on that.
        stile(riga + 1, 0, kVerdeScuro, forms::vbWhite);
        g.SetRowHeight(riga + 1, 1200);
        g.SetCellAlignment(forms::flexAlignLeftCenter);
        carattere("Arial", 8, false);
        g.SetTextMatrix(riga + 1, 0, introduzione);
        cella(riga + 2, 0);
        g.SetCellBackColor(kVerdeScuro);
        g.SetRowHeight(riga + 2, 250);
        g.SetCellAlignment(forms::flexAlignLeftCenter);
        carattere("Arial", 7, false);
        g.SetTextMatrix(riga + 2, 2, QStringLiteral("[NO]"));
        g.SetTextMatrix(riga + 2, 1, QStringLiteral("[SI]"));
        // Still colours column 0, the status text: the two captions just above were written by
        // coordinates and did not move the current cell.
        g.SetCellForeColor(forms::RGB(255, 255, 0));
        g.SetTextMatrix(riga + 2, 0, checklist::NessunaRisposta());
    } else {
        g.SetCellAlignment(forms::flexAlignLeftCenter);
        carattere("Arial", 8, false);
        g.SetCellForeColor(forms::vbBlack);
        g.SetTextMatrix(riga, 0, testo);
        // `stile` goes first in each turn because it selects the box cell that the alignment and
        // font are then applied to.
        for (int c = 1; c <= 2; ++c) {
            stile(riga, c, kVerdeGiallo, forms::vbBlack);
            g.SetCellAlignment(forms::flexAlignCenterCenter);
            carattere("WINGDINGS 2", 12, true);
            g.SetTextMatrix(riga, c, kCasellaVuota);
        }
    }
}

// Refreshes the status line of the section with exactly these bounds; if none has them, nothing
// changes. It also leaves the current cell on the section's last row, column 3, so a caller that
// needs the clicked cell must read it beforehand.
void frmANALIZZATORE::ContaRisposte(int prima, int ultima) {
    for (int s = 1; s <= checklist::kSezioni; ++s) {
        const checklist::Sezione& sez = checklist::Sezioni()[size_t(s - 1)];
        if (sez.prima != prima || sez.ultima != ultima) continue;
        for (int r = prima; r <= ultima; ++r) ctlGrid->SetRow(r);
        ctlGrid->SetCol(3);
        // The count comes from risposte_, not from the grid. When there is no status to give, the
        // line keeps its former text.
        if (const std::optional<QString> stato = risposte_.StatoSezione(s))
            ctlGrid->SetTextMatrix(prima - 1, 0, *stato);
    }
}

// Tells whether the rows of a section are all answered, taking an empty column 3 as unanswered.
// This holds only while an answer's weight is a non-empty text. It stops at the first open row and
// leaves that row current.
bool frmANALIZZATORE::VerificaRisposte(int prima, int ultima) {
    for (int r = prima; r <= ultima; ++r) {
        ctlGrid->SetRow(r);
        ctlGrid->SetCol(3);
        if (ctlGrid->TextMatrix(r, 3).isEmpty()) return false;
    }
    return true;
}

void frmANALIZZATORE::ctlGrid_Click() {
    // Row and column are read at once, because the counting and checking below move the current
    // cell.
    const int r = ctlGrid->Row(), c = ctlGrid->Col();
    if (risposte_.Clic(r, c)) {
        // The two boxes are written as a pair, so one is ticked and the other empty: changing a
        // yes to a no clears the first box in the same click.
        const bool si = risposte_.Risposta(r) == checklist::Risposte::Si;
        ctlGrid->SetTextMatrix(r, 1, si ? kCasellaSpuntata : kCasellaVuota);
        ctlGrid->SetTextMatrix(r, 2, si ? kCasellaVuota : kCasellaSpuntata);
        ctlGrid->SetTextMatrix(r, 3, risposte_.Peso(r));
    }
    for (const checklist::Sezione& s : checklist::Sezioni()) ContaRisposte(s.prima, s.ultima);
    bool completa = true;
    for (const checklist::Sezione& s : checklist::Sezioni())
        if (!VerificaRisposte(s.prima, s.ultima)) completa = false;
    // The level is worked out only when no section has an open question, and again at each later
    // click, so a changed answer updates it. Until then the red reminder stays visible.
    if (completa) {
        labelNOTA->SetVisible(false);
        MostraLivello(risposte_.Indice());
    } else {
        labelNOTA->SetVisible(true);
    }
}

// The index is turned into a band and the band into a letter. The letter is also the position in
// Livelli, C giving 2, so it must lie between A and G. The labels are emptied first so that a
// single pointer remains.
void frmANALIZZATORE::MostraLivello(int indice) {
    const QChar livello = checklist::Livello(checklist::Banda(indice));
    for (forms::Label* l : Livelli) l->SetCaption(QString());
    Livelli[size_t(livello.unicode() - u'A')]->SetCaption(QStringLiteral("\u25C4"));
    IndiceProg->SetCaption(checklist::DidascaliaLivello(indice));
    labelNOTE->SetText(checklist::NoteLivello(livello));
}

void frmANALIZZATORE::cmdAVANTIsezione_Click() {
    // The starting point is the row at the top of the view, not the selected cell, so scrolling by
    // hand changes which section comes next. The row and the frame caption come from one result
    // and stay in step.
    const checklist::Navigazione n = checklist::SezioneSuccessiva(ctlGrid->TopRow());
    ctlGrid->SetTopRow(n.topRow);
    frameCheckList->SetCaption(n.didascalia);
}

void frmANALIZZATORE::cmdINDIETROsezione_Click() {
    // Works from the top row as cmdAVANTIsezione_Click does, towards the earlier sections.
    const checklist::Navigazione n = checklist::SezionePrecedente(ctlGrid->TopRow());
    ctlGrid->SetTopRow(n.topRow);
    frameCheckList->SetCaption(n.didascalia);
}
