/*
 * Builds the page from which the user starts the four calculation reports or the charts of the
 * legs. The constructor creates the controls, connects their clicks and ends with setUpForm, which
 * styles them and runs again at each activation. The report buttons and the chart button all go
 * through Esegui, which refuses a second report while one is running and keeps the buttons off
 * until it ends. Since the form can be closed in the meantime, code that runs after a report must
 * not assume it still exists.
 */
#include "traffic/report/frmOPZrelazione.h"

#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "traffic/report/modStampaRelazione.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace {

const QString kCarattere = QStringLiteral("Segoe UI Semilight");
// White as one number: 255 + 255 * 256 + 255 * 65536.
constexpr long kBianco = 16777215;
const long kBlu = forms::RGB(0, 114, 198);

// A sheet with the report's mark on it, or a small chart.
QPixmap Immagine(const QString& sigla, bool grafico = false) {
    QPixmap p(48, 48);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 114, 198), 2));
    g.setBrush(QColor(235, 243, 251));
    g.drawRect(9, 3, 30, 42);
    if (grafico) {
        g.setBrush(QColor(0, 114, 198));
        const int h[4] = {10, 18, 14, 26};
        // The bars share a base line at y = 40, so each starts at 40 minus its height. They are 4
        // wide at a pitch of 6, from x = 13 to 35, inside the sheet that spans 9 to 39.
        for (int k = 0; k < 4; ++k) g.drawRect(13 + 6 * k, 40 - h[k], 4, h[k]);
    } else {
        g.setPen(QPen(QColor(150, 170, 190), 1));
        for (int y = 10; y <= 22; y += 4) g.drawLine(14, y, 34, y);
        QFont f = g.font();
        f.setBold(true);
        // A long mark such as "IN+OUT" needs the smaller type to fit the 30 pixels of the sheet;
        // "TOT", with three letters, still gets the larger one.
        f.setPixelSize(sigla.size() > 3 ? 7 : 11);
        g.setFont(f);
        g.setPen(QColor(0, 114, 198));
        g.drawText(QRect(9, 26, 30, 16), Qt::AlignCenter, sigla);
    }
    return p;
}

} // namespace

frmOPZrelazione::frmOPZrelazione() : forms::Form(QStringLiteral("frmOPZrelazione")) {
    SetCaption(QStringLiteral("Gestione stampe"));
    SetClientSize(9735, 7575);
    ctlPanel = new forms::HeaderPanel(this, QStringLiteral("ctlPanel"), QStringLiteral("Gestione stampe"));
    Picture1 = new forms::CommandButton(this, QStringLiteral("Picture1"));
    Picture1->Move(120, 630, 495, 495);
    Picture1->SetPicture(QApplication::style()->standardIcon(QStyle::SP_ArrowBack).pixmap(24, 24));
    Picture1->SetToolTipText(QStringLiteral("Torna ai risultati"));

    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Opzioni relazione di calcolo"));
    Frame1->Move(120, 1260, 5535, 5535);
    struct Voce {
        // Addresses of the member pointers, so that the loop below can both create each control
        // and store it in its member.
        forms::CommandButton** pulsante;
        const char* nome;
        forms::Label** etichetta;
        const char* nomeEtichetta;
        const char* testo;
        const char* sigla;
    };
    const Voce voci[] = {
        {&cmd1, "cmd1", &Label1, "Label1", "Ipotesi progettuali (solo dati di input)", "IN"},
        {&cmd2, "cmd2", &Label2, "Label2", "Verifiche prestazionali (solo risultati)", "OUT"},
        {&cmd3, "cmd3", &Label3, "Label3", "Ipotesi progettuali + Verifiche prestazionali (dati di input +risultati)",
         "IN+OUT"},
        {&cmd4, "cmd4", &Label5, "Label5", "Relazione di calcolo COMPLETA", "TOT"},
    };
    // A step of 1260 puts the buttons at 420, 1680, 2940 and 4200; the last ends at 5055, inside
    // the frame's height of 5535. A fifth entry would not fit without a taller frame.
    int top = 420;
    for (const Voce& v : voci) {
        *v.pulsante = new forms::CommandButton(Frame1, QLatin1String(v.nome));
        (*v.pulsante)->Move(240, top, 855, 855);
        (*v.pulsante)->SetPicture(Immagine(QLatin1String(v.sigla)));
        *v.etichetta = new forms::Label(Frame1, QLatin1String(v.nomeEtichetta), QString::fromUtf8(v.testo));
        (*v.etichetta)->Move(1260, top + 120, 4095, 615);
        (*v.etichetta)->SetWordWrap(true);
        top += 1260;
    }

    // Beside the four reports, the charts of every leg.
    Frame2 = new forms::Frame(this, QStringLiteral("Frame2"), QStringLiteral("Grafici"));
    Frame2->Move(5820, 1260, 3795, 1695);
    cmdGrafici = new forms::CommandButton(Frame2, QStringLiteral("cmdGrafici"));
    // Same offsets as in the first frame: the label starts 120 below its button, which centres a
    // height of 615 on one of 855.
    cmdGrafici->Move(240, 420, 855, 855);
    cmdGrafici->SetPicture(Immagine(QString(), true));
    Label6 = new forms::Label(Frame2, QStringLiteral("Label6"), QStringLiteral("Grafici grandezze prestazionali"));
    Label6->Move(1260, 540, 2415, 615);
    Label6->SetWordWrap(true);

    // Labels get their font here because setUpForm handles frames, buttons and the header but not
    // labels.
    for (forms::Label* l : {Label1, Label2, Label3, Label5, Label6}) {
        l->SetFontName(kCarattere);
        l->SetFontSize(9);
        l->SetBackStyle(0);
    }
    connect(cmd1, &forms::Control::Click, this, [this] { cmd1_Click(); });
    connect(cmd2, &forms::Control::Click, this, [this] { cmd2_Click(); });
    connect(cmd3, &forms::Control::Click, this, [this] { cmd3_Click(); });
    connect(cmd4, &forms::Control::Click, this, [this] { cmd4_Click(); });
    connect(cmdGrafici, &forms::Control::Click, this, [this] { cmdGrafici_Click(); });
    connect(Picture1, &forms::Control::Click, this, [this] { Picture1_Click(); });
    // Comes last because it walks the controls that exist at that moment; one created after this
    // call would stay unstyled until the next activation.
    setUpForm(*this);
}

// Only sets properties to fixed values or to the form's current width, so running it again adds
// nothing and simply restores the look.
void frmOPZrelazione::setUpForm(forms::Form& frm) {
    frm.setAutoFillBackground(true);
    QPalette pal = frm.palette();
    pal.setColor(QPalette::Window, Qt::white);
    frm.setPalette(pal);
    for (forms::Control* c : frm.Controls()) {
        if (auto* f = qobject_cast<forms::Frame*>(c)) {
            f->SetAppearance(1);
            f->SetFontBold(true);
            f->SetBackColor(kBianco);
            f->SetFontName(kCarattere);
            f->SetForeColor(kBlu);
            f->SetFontItalic(false);
            // White inside as the form, the labels on it included.
            f->Box()->setStyleSheet(QStringLiteral(
                "QGroupBox { background-color: white; border: 1px solid #B4B4B4; border-radius: 3px;"
                " margin-top: 1.4ex; padding-top: 1ex; }"
                "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: rgb(0, 114, 198);"
                " font-weight: bold; }"));
        } else if (auto* b = qobject_cast<forms::CommandButton*>(c)) {
            b->SetAppearance(0);
            b->SetFontBold(false);
            b->SetBackColor(kBianco);
            b->SetFontName(kCarattere);
            b->SetFontSize(10);
        } else if (auto* p = qobject_cast<forms::HeaderPanel*>(c)) {
            // The header takes the form's width as it is now, so it has to be styled again when
            // the form is resized.
            p->Move(0, 0, frm.Width(), 510);
            p->SetFontName(kCarattere);
            p->SetFontSize(18);
            p->SetFontBold(false);
            p->SetFontItalic(false);
            // Equal ends make the gradient a flat colour.
            p->SetGradientColors(kBlu, kBlu);
            p->SetForeColor(kBianco);
        }
    }
}

void frmOPZrelazione::OnActivate() {
    // A page beside the tree, as the other pages: no frame, no control box.
    PosizionaPagina(*this);
    // Runs after the page has been placed, so that the header takes the width the form has then.
    setUpForm(*this);
}

void frmOPZrelazione::Abilita(bool on) {
    for (forms::CommandButton* b : Pulsanti()) b->SetEnabled(on);
}

namespace {
// Runs one report with the buttons off; the form may be gone when it ends.
template <class F>
void Esegui(frmOPZrelazione* f, void (frmOPZrelazione::*abilita)(bool), F&& relazione) {
    // A click can still arrive while a report is under way, also from another instance of the
    // form, so the test asks the report code and not the state of these buttons.
    if (relazione::RelazioneInCorso()) return;
    // QPointer becomes null when the form is destroyed, which the plain pointer f would not show.
    // After the report only io may be used.
    QPointer<frmOPZrelazione> io(f);
    (f->*abilita)(false);
    relazione();
    if (io) (io->*abilita)(true);
}
} // namespace

void frmOPZrelazione::cmd1_Click() {
    Esegui(this, &frmOPZrelazione::Abilita, [] {
        QString modello = QStringLiteral("RelazioneMasterIN");
        compilaRelazioneWord(modello);
    });
}

void frmOPZrelazione::cmd2_Click() {
    Esegui(this, &frmOPZrelazione::Abilita, [] {
        QString modello = QStringLiteral("RelazioneMasterOUT");
        // The results-only report goes through its own procedure; the other three share
        // compilaRelazioneWord and differ in the template name.
        CompilaRelazioneAllegati(modello);
    });
}

void frmOPZrelazione::cmd3_Click() {
    Esegui(this, &frmOPZrelazione::Abilita, [] {
        QString modello = QStringLiteral("RelazioneMasterIN-OUT.dot");
        compilaRelazioneWord(modello);
    });
}

void frmOPZrelazione::cmd4_Click() {
    Esegui(this, &frmOPZrelazione::Abilita, [] {
        QString modello = QStringLiteral("RelazioneMasterTOT.dot");
        compilaRelazioneWord(modello);
    });
}

void frmOPZrelazione::cmdGrafici_Click() {
    Esegui(this, &frmOPZrelazione::Abilita, [] { frmCapacitaCodeRitardiRamo::StampaGrafico2_old(); });
    // The chart report walks the legs' pages: come back here afterwards.
    if (FinestraCaricata(QStringLiteral("frmOPZrelazione")) == this && pubFormCorrente != this)
        MostraPagina(QStringLiteral("frmOPZrelazione"));
}

void frmOPZrelazione::Picture1_Click() {
    if (forms::Form* risultati = Finestra(QStringLiteral("frmCapacitaCodeRitardi"))) {
        // If the results page cannot be shown, this one stays open, so the user is not left
        // without a page. When there is no results form at all, the page just closes.
        if (!MostraFinestra(risultati)) return;
    }
    // Kept as the last statement, since the form may no longer exist after it.
    Unload();
}
