/*
 * Builds the controls that the engine's result pages have in common and passes their events on
 * under a guard. A page makes its toolbar through CreaToolbar, and ctlToolbar stays null until
 * then. Activation places the page and then runs its Attiva, while a click ends in its
 * ctlToolbar_ButtonClick. The outcome of an engine run goes through Esito, whose result tells the
 * page whether there are figures to show.
 */
#include "traffic/analysis/PaginaRisultati.h"

#include "common/msgbox.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/toolbar.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>

long VerdeScuro() { return forms::RGB(0, 98, 0); }
long VerdeGiallo() { return forms::RGB(164, 196, 0); }
long Grigio() { return forms::RGB(220, 220, 220); }
QString TitoloAvviso() { return TitoloProgramma() + QStringLiteral(" - Attenzione"); }

void ColoraCella(forms::MSFlexGrid& g, int r, int c, long back, long fore) {
    // A cell outside the grid is skipped without error, so a caller may colour a computed row
    // without checking the row count first.
    if (r < 0 || c < 0 || r >= g.Rows() || c >= g.Cols()) return;
    // The colour setters act on the grid's current cell, so row and column must be set first. The
    // current cell is left at (r, c) afterwards and is not put back.
    g.SetRow(r);
    g.SetCol(c);
    // Any negative value leaves the colour as it is. Black is 0 and can still be set.
    if (back >= 0) g.SetCellBackColor(back);
    if (fore >= 0) g.SetCellForeColor(fore);
}

PaginaRisultati::PaginaRisultati(const QString& nome, const QString& titolo, int larghezza, int altezza)
    : PaginaKyklo(nome, titolo, larghezza, altezza) {
    StileBanda();
}

void PaginaRisultati::CreaToolbar(std::initializer_list<Pulsante> pulsanti, int left, int top, int width, int height) {
    // The four keys added here are the names a Pulsante gives in immagine to choose its picture,
    // so renaming one means changing the pages' button lists too.
    immagini_ = new forms::ImageList(QStringLiteral("imgEnabled2014"), this);
    QStyle* st = QApplication::style();
    immagini_->Add(QStringLiteral("Calcola"), st->standardIcon(QStyle::SP_MediaPlay).pixmap(24, 24));
    immagini_->Add(QStringLiteral("Anteprima"), st->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
    immagini_->Add(QStringLiteral("Relazione"), st->standardIcon(QStyle::SP_FileIcon).pixmap(24, 24));
    immagini_->Add(QStringLiteral("Excel"), st->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    ctlToolbar = new forms::Toolbar(this, QStringLiteral("ctlToolbar"));
    ctlToolbar->Move(left, top, width, height);
    ctlToolbar->SetImageList(immagini_);
    ctlToolbar->SetButtonSize(24, 24);
    for (const Pulsante& p : pulsanti) {
        // The caption is empty, so the button shows its picture and the tip alone explains it.
        // Texts are read as Latin-1: an accented letter stored as UTF-8 in a page's list would
        // show as two characters.
        forms::ToolButton* b =
            ctlToolbar->Add(QString::fromLatin1(p.key), QString(), forms::tbrDefault, QString::fromLatin1(p.immagine));
        b->SetToolTipText(QString::fromLatin1(p.tip));
    }
    connect(ctlToolbar, &forms::Toolbar::ButtonClick, this, [this](forms::ToolButton* b) {
        // Nothing a button raises gets past the toolbar.
        forms::RunGuarded(Name() + QStringLiteral(":ctlToolbar_ButtonClick"), [&] { ctlToolbar_ButtonClick(b); });
    });
}

forms::MSFlexGrid* PaginaRisultati::CreaGriglia(QWidget* contenitore, const QString& nome, int left, int top, int width,
                                                int height, bool aCapo) {
    auto* g = new forms::MSFlexGrid(contenitore, nome);
    g->Move(left, top, width, height);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->SetFontSize(8);
    g->SetFontBold(false);
    if (aCapo) g->SetWordWrap(true);
    return g;
}

void PaginaRisultati::CreaAvvisoGuida(forms::Image*& icona, forms::Label*& testo, int xIcona, int yIcona, int xTesto,
                                      int yTesto) {
    // Both controls go back through the reference parameters and the class keeps no pointer of its
    // own to them.
    icona = new forms::Image(this, QStringLiteral("Image1"));
    icona->Move(xIcona, yIcona, 345, 345);
    icona->SetStretch(true);
    icona->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    testo = new forms::Label(this, QStringLiteral("lblAttenzione1"),
                             QStringLiteral("ATTENZIONE: Per una corretta interpretazione dei risultati "
                                            "consultare la guida utente."));
    testo->Move(xTesto, yTesto, 7095, 300);
    testo->SetFontItalic(true);
}

void PaginaRisultati::OnActivate() {
    Colloca();
    // The fill from activation is trapped and logged, never lets the page fall.
    forms::RunGuarded(Name() + QStringLiteral(":RiempiGriglia"), [this] { Attiva(); });
}

bool PaginaRisultati::Esito(const modCalcolo::EsitoCalcolo& esito) {
    if (!esito.Riuscito()) {
        modCalcolo::SegnalaErrore(esito, true);
        return false;
    }
    // Warnings do not make the run a failure: they are shown and the result is still true, so the
    // page goes on to display its figures.
    if (esito.HaAvvisi()) Avvisa(esito.DescrizioneAvvisi());
    return true;
}

void PaginaRisultati::Avvisa(const QString& testo) { MsgBox(testo, vbExclamation | vbOKOnly, TitoloAvviso()); }
