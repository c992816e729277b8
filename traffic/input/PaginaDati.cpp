/*
 * Gives the data pages their toolbar, their activation and their way of refusing a save. Clicks on
 * save and refresh run the page's own SaveData or ReadData inside a guarded call. A save refuses
 * through Accetta, which shows the messages, raises the shared validation flag and notes in
 * rifiutato_ that this page did so. The toolbar handler and hideEvent read that note to lower the
 * flag again, so that it does not block a later switch.
 */
#include "traffic/input/PaginaDati.h"

#include "common/msgbox.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/toolbar.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>

QString TitoloAttenzione() { return TitoloProgramma() + QStringLiteral(" - Attenzione"); }
QString TitoloErrore() { return TitoloProgramma() + QStringLiteral(" - Errore"); }

PaginaDati::PaginaDati(const QString& nome, const QString& titolo, int larghezza, int altezza)
    : PaginaKyklo(nome, titolo, larghezza, altezza) {
    StileBanda();

    immagini_ = new forms::ImageList(QStringLiteral("ImageList1"), this);
    QStyle* st = QApplication::style();
    // Images are stored under the same strings that the buttons below use as keys, so a key
    // changed here must change there too.
    immagini_->Add(QStringLiteral("Archivio"), st->standardIcon(QStyle::SP_DirOpenIcon).pixmap(24, 24));
    immagini_->Add(QStringLiteral("AggiornaDati"), st->standardIcon(QStyle::SP_DialogSaveButton).pixmap(24, 24));
    immagini_->Add(QStringLiteral("Refresh"), st->standardIcon(QStyle::SP_BrowserReload).pixmap(24, 24));
    ctlToolbar = new forms::Toolbar(this, QStringLiteral("ctlToolbar"));
    // The bar spans twips 510 to 990 (510 + 480), which leaves 30 free above kTopContenuto at
    // 1020.
    ctlToolbar->Move(0, 510, larghezza, 480);
    ctlToolbar->SetImageList(immagini_);
    ctlToolbar->SetButtonSize(24, 24);
    struct B {
        const char* key;
        const char* tip;
    };
    for (B b : {B{"Archivio", "Apri archivio"}, B{"AggiornaDati", "Aggiorna dati"}, B{"Refresh", "Reset dei dati"}}) {
        forms::ToolButton* t =
            ctlToolbar->Add(QString::fromLatin1(b.key), QString(), forms::tbrDefault, QString::fromLatin1(b.key));
        t->SetToolTipText(QString::fromLatin1(b.tip));
    }
    // The archive has nothing to open on these pages.
    ctlToolbar->Buttons(QStringLiteral("Archivio"))->SetEnabled(false);
    connect(ctlToolbar, &forms::Toolbar::ButtonClick, this,
            [this](forms::ToolButton* b) { ctlToolbar_ButtonClick(b); });
}

void PaginaDati::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    // The toolbar goes on whatever the call raised.
    if (key == QLatin1String("AggiornaDati")) {
        // Forgets a refusal left from an earlier save, so that the test after the call sees just
        // this one.
        rifiutato_ = false;
        forms::RunGuarded(Name() + QStringLiteral(":SaveData"), [this] { SaveData(); });
        // The page stays either way; a refusal has said why.
        if (rifiutato_) forms::SetValidationError(false);
        rifiutato_ = false;
    } else if (key == QLatin1String("Refresh"))
        forms::RunGuarded(Name() + QStringLiteral(":ReadData"), [this] { ReadData(); });
}

void PaginaDati::OnActivate() {
    Colloca();
    // After a refused switch the user goes on with what was typed.
    if (ModificheTrattenute(*this)) return;
    // Not reached while changes are held back: Attiva by default calls ReadData, which reads the
    // project again over what was typed.
    PrendiRamo();
    forms::RunGuarded(Name() + QStringLiteral(":Form_Activate"), [this] { Attiva(); });
}

bool PaginaDati::Accetta(const QStringList& messaggi, int icona, const QString& titolo) {
    if (messaggi.isEmpty()) return true;
    for (const QString& m : messaggi) MsgBox(m, icona | vbOKOnly, titolo);
    forms::SetValidationError(true);
    rifiutato_ = true;
    return false;
}

void PaginaDati::hideEvent(QHideEvent* e) {
    // Lowers the flag just when this page raised it; one raised elsewhere stays up.
    if (rifiutato_) forms::SetValidationError(false);
    rifiutato_ = false;
    forms::Form::hideEvent(e);
}
