/*
 * Edits the entry geometry of one leg: six measures, the leg's name and the pedestrian crossing.
 * ReadData finds the leg from the tree's node key and holds it in ramo_ with its key in chiave_;
 * SaveData writes to that held leg, not to whatever node is selected by then. The table of
 * ParametriIngresso builds the boxes and feeds VerificaGeometria, and its row order is also the
 * index order of each array of six values here. Focus on a box changes the drawing, and an archive
 * import fills the boxes without storing anything.
 */
#include "traffic/input/frmParametriRamo.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "platform/forms/treeview.h"
#include "traffic/input/DisegniTraffico.h"
#include "traffic/input/frmPreviewRami.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QUrl>

// A row gives the box, its label, the field's name for messages, the unit, the minimum, maximum
// and default, then the tag and the drawing. A negative maximum means there is no upper limit, as
// for the flare length and the entry radius. SaveData and Archivo use fixed indices into this
// order, so moving a row means changing them too.
const std::array<ParametroIngresso, 6>& ParametriIngresso() {
    static const std::array<ParametroIngresso, 6> t{{
        {"txtLarghezzaIngresso", "1 - Larghezza ingresso", "Larghezza ingresso", "[m]", 3.6, 16.3, 5, "Input1.htm",
         "LARGHEZZA_INGRESSO"},
        {"txtSemiLarghezza", "2 - Semi larghezza accesso", "Semilarghezza accesso", "[m]", 1.9, 12.5, 3.75,
         "Input2.htm", "LARGHEZZA_APPROCCIO"},
        {"txtLungSvasatura", "3 - Lunghezza di svasatura", "Lunghezza di svasatura", "[m]", 1, -1, 20, "Input3.htm",
         "LUNGHEZZA_SVASATURA"},
        {"txtAngoloConflitto", "4 - Angolo di conflitto", "Angolo di conflitto", "[\u00B0]", 0, 77, 5, "Input4.htm",
         "ANGOLO_CONFLITTO"},
        {"txtRaggioCurvatura", "5 - Raggio di curvatura ingresso", "Raggio di curvatura ingresso", "[m]", 3.4, -1, 25,
         "Input5.htm", "RAGGIO_INGRESSO"},
        {"txtDiametroInscritto", "6 - Diametro inscritto", "Diametro inscritto", "[m]", 13.5, 176, 65, "Input6.htm",
         "DIAMETRO_INSCRITTO"},
    }};
    return t;
}

// One rule worded from either side: 0 speaks for the entry width, any other value for the half
// width, so the message names the field the user is leaving.
QString MessaggioLarghezze(int box) {
    return box == 0 ? QStringLiteral(
                          "Il valore del campo 'Larghezza ingresso' deve essere sempre maggiore del campo "
                          "'Semilarghezza accesso'")
                    : QStringLiteral(
                          "Il valore del campo 'Semilarghezza accesso' deve essere sempre minore del campo "
                          "'Larghezza ingresso'");
}

// Returns the message for the first value that breaks a rule, or no text when all hold. Ranges are
// checked row by row and the widths are compared last: an entry width and a half width of 5 are
// both within range, yet they are refused because the half width must be strictly smaller.
QString VerificaGeometria(const std::array<float, 6>& v) {
    const auto& t = ParametriIngresso();
    for (size_t i = 0; i < t.size(); ++i) {
        // Written as a negated comparison so that a NaN, which fails every comparison, counts as
        // too low instead of slipping through.
        const bool sotto = !(v[i] >= t[i].minimo);
        const bool sopra = t[i].massimo >= 0 && v[i] > t[i].massimo;
        if (sotto || sopra) {
            // The wording depends on whether there is a maximum: an inscribed diameter of 200 is
            // told to stay between 13.5 and 176, a flare length of 0.5 only to be no less than 1.
            const QString limiti =
                t[i].massimo >= 0
                    ? QStringLiteral("compreso tra %1 e %2").arg(vb::CStr(t[i].minimo), vb::CStr(t[i].massimo))
                    : QStringLiteral("non inferiore a %1").arg(vb::CStr(t[i].minimo));
            return QStringLiteral("Il valore del campo '%1' (%2) deve essere %3.")
                .arg(QString::fromUtf8(t[i].nome), TestoNumero(v[i]), limiti);
        }
    }
    if (v[1] >= v[0]) return MessaggioLarghezze(0);
    return {};
}

void ImpostaTestoNodo(const QString& key, const QString& testo) {
    // qobject_cast gives null both for a null pointer and for a window of another class, so one
    // test covers them. A missing tree or node leaves the call without effect.
    auto* albero = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
    if (!albero || !albero->ctlTree()) return;
    if (forms::Node* n = albero->ctlTree()->Find(key)) n->SetText(testo);
}

frmParametriRamo::frmParametriRamo()
    : PaginaTraffico(QStringLiteral("frmParametriRamo"), QStringLiteral("Geometria ingresso"), 10440, 9900,
                     {{QStringLiteral("DM"), QStringLiteral("Consulta D.M. 19.04.2006")},
                      {QStringLiteral("Archivio"), QStringLiteral("Apri archivio")},
                      {QStringLiteral("AggiornaDati"), QStringLiteral("Aggiorna Dati")},
                      {QStringLiteral("Refresh"), QStringLiteral("Reset dei dati")}}) {
    txtDescrizioneRamo = CampoNomeRamo(this, kTopContenuto + 120);

    auto* frame = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Parametri geometrici ingresso"));
    frame->Move(240, kTopContenuto + 600, 4800, 3360);
    QWidget* b = frame->Box();
    const auto& t = ParametriIngresso();
    std::array<forms::SmartTextBox*, 6> boxes{};
    for (size_t i = 0; i < t.size(); ++i) {
        // Rows are 480 apart: the sixth starts at 360 + 5 * 480 = 2760 and its box ends at 3090,
        // inside the frame's 3360.
        const int y = 360 + int(i) * 480;
        auto* l = new forms::Label(b, QStringLiteral("lblParametro%1").arg(i + 1), QString::fromUtf8(t[i].etichetta));
        l->Move(180, y + 60, 2700, 255);
        auto* s = new forms::SmartTextBox(b, QString::fromLatin1(t[i].box));
        s->Move(2880, y, 1080, 330);
        s->SetMin(t[i].minimo);
        // The -1 of an open range must not reach SetMax, where it would be taken as a limit.
        if (t[i].massimo >= 0) s->SetMax(t[i].massimo);
        s->SetDefault(t[i].predefinito);
        s->SetDecimals(2);
        s->SetAlignment(forms::vbRightJustify);
        s->SetText(s->FormatValue(t[i].predefinito));
        s->SetTag(QString::fromLatin1(t[i].tag));
        s->SetFieldName(QString::fromUtf8(t[i].nome));
        auto* u = new forms::Label(b, QStringLiteral("lblUnita%1").arg(i + 1), QString::fromUtf8(t[i].unita));
        u->Move(4020, y + 60, 600, 255);
        boxes[i] = s;
    }
    // Ties the named members to the table rows. Boxes returns them in this same order, which
    // SaveData relies on to match a value with its field name.
    txtLarghezzaIngresso = boxes[0];
    txtSemiLarghezza = boxes[1];
    txtLungSvasatura = boxes[2];
    txtAngoloConflitto = boxes[3];
    txtRaggioCurvatura = boxes[4];
    txtDiametroInscritto = boxes[5];

    auto* frameP = new forms::Frame(this, QStringLiteral("Frame2"), QStringLiteral("Flussi interferenti"));
    frameP->Move(240, kTopContenuto + 4080, 4800, 840);
    chkAttraversamentoPedonale = new forms::CheckBox(frameP->Box(), QStringLiteral("chkAttraversamentoPedonale"),
                                                     QStringLiteral("Attraversamento pedonale"));
    chkAttraversamentoPedonale->Move(180, 360, 3600, 300);

    MyImage = new forms::Image(this, QStringLiteral("MyImage"));
    MyImage->Move(5280, kTopContenuto + 120, 4800, 4500);
    MyImage->SetBorderStyle(1);
    MyImage->SetStretch(true);
    // A child laid over the whole of MyImage. Changing the drawing underneath leaves it in place,
    // so the crossing stays visible whichever parameter is shown.
    AttraversamentoPedonale = new forms::Image(MyImage, QStringLiteral("AttraversamentoPedonale"));
    AttraversamentoPedonale->Move(0, 0, 4800, 4500);
    AttraversamentoPedonale->SetStretch(true);
    AttraversamentoPedonale->SetPicture(DisegniTraffico::Attraversamento());
    AttraversamentoPedonale->SetVisible(false);
    MostraDisegno(QStringLiteral("VUOTA"));

    auto* frameH = new forms::Frame(this, QStringLiteral("Frame3"), QStringLiteral("Descrizione parametro geometrico"));
    frameH->Move(240, kTopContenuto + 5040, 9840, 3600);
    ctlHelp = new forms::WebBrowser(frameH->Box(), QStringLiteral("ctlHelp"));
    ctlHelp->Move(120, 300, 9600, 3180);

    for (size_t i = 0; i < boxes.size(); ++i) {
        forms::SmartTextBox* s = boxes[i];
        // Copied into a QString that the lambda captures by value, since the handler runs long
        // after the loop has ended.
        const QString disegno = QString::fromLatin1(t[i].disegno);
        connect(s, &forms::Control::GotFocus, this, [this, disegno] { MostraDisegno(disegno); });
    }
    // The two widths share one check, run on leaving either box; the number only picks the
    // wording.
    connect(txtLarghezzaIngresso, &forms::Control::Validate, this, [this](bool& c) { ValidaLarghezze(0, c); });
    connect(txtSemiLarghezza, &forms::Control::Validate, this, [this](bool& c) { ValidaLarghezze(1, c); });
    connect(chkAttraversamentoPedonale, &forms::Control::Click, this,
            [this] { AttraversamentoPedonale->SetVisible(chkAttraversamentoPedonale->Value() == 1); });
}

std::array<forms::SmartTextBox*, 6> frmParametriRamo::Boxes() const {
    return {txtLarghezzaIngresso, txtSemiLarghezza,   txtLungSvasatura,
            txtAngoloConflitto,   txtRaggioCurvatura, txtDiametroInscritto};
}

void frmParametriRamo::MostraDisegno(const QString& nome) {
    disegno_ = nome;
    MyImage->SetPicture(DisegniTraffico::Risorsa(nome));
}

void frmParametriRamo::Attiva() {
    ReadData();
    ctlHelp->Navigate(QStringLiteral("about:blank"));
}

// Without a key, or with a number outside 1 to NumeroRami, it returns before touching anything, so
// the page keeps the leg and the texts it had. The key and the leg are replaced together, after
// the checks, because SaveData uses both.
void frmParametriRamo::ReadData() {
    const QString key = ChiaveNodo();
    if (key.isEmpty()) return;
    clsRotonda& r = ObjRotonda();
    const int n = clsRotonda::NumeroDaChiave(key);
    if (n < 1 || n > r.NumeroRami()) return;
    chiave_ = key;
    ramo_ = r.RamoCondiviso(n);
    ImpostaObjRamo(ramo_);
    const clsRamo& ramo = *ramo_;
    txtDescrizioneRamo->SetText(ramo.NomeRamo());
    txtLarghezzaIngresso->SetText(txtLarghezzaIngresso->FormatValue(ramo.LarghezzaIngresso()));
    txtSemiLarghezza->SetText(txtSemiLarghezza->FormatValue(ramo.SemiLarghezzaAccesso()));
    txtLungSvasatura->SetText(txtLungSvasatura->FormatValue(ramo.LunghezzaSvasatura()));
    txtAngoloConflitto->SetText(txtAngoloConflitto->FormatValue(ramo.AngoloConflitto()));
    txtRaggioCurvatura->SetText(txtRaggioCurvatura->FormatValue(ramo.RaggioIngresso()));
    txtDiametroInscritto->SetText(txtDiametroInscritto->FormatValue(ramo.DiametroInscritto()));
    chkAttraversamentoPedonale->SetValue(ramo.AttraversamentoPedonale() ? 1 : 0);
    // Set directly as well, so that the overlay matches the leg even if setting the box raised no
    // click.
    AttraversamentoPedonale->SetVisible(ramo.AttraversamentoPedonale());
}

void frmParametriRamo::ValidaLarghezze(int box, bool& Cancel) {
    // Either box empty or not a number: nothing to compare yet.
    float e = 0, v = 0;
    if (!LeggiNumero(txtLarghezzaIngresso->Text(), e) || !LeggiNumero(txtSemiLarghezza->Text(), v)) return;
    // Equal widths are refused too: 5 and 5 fail, while the defaults 5 and 3.75 pass.
    if (v >= e) {
        Cancel = true;
        forms::SetValidationError(true);
        MsgBox(MessaggioLarghezze(box), vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
    }
}

// Does nothing until ReadData has found a leg. The first box without a number is named in the
// message and ends the save.
void frmParametriRamo::SaveData() {
    if (!ramo_) return;
    // Every box is read before anything is stored: a box that holds no number
    // leaves the leg as it was.
    const auto boxes = Boxes();
    std::array<float, 6> v{};
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!LeggiNumero(boxes[i]->Text(), v[i])) {
            MsgBox(QStringLiteral(
                       "Il campo '%1' non contiene un valore numerico: i dati del ramo non sono stati aggiornati.")
                       .arg(QString::fromUtf8(ParametriIngresso()[i].nome)),
                   vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
            return;
        }
    // 1 is both the starting value and the fallback when the setting cannot be read; in that case
    // the tree node takes the leg's new name.
    int perNome = 1;
    try {
        perNome = LeggiRamiExplorer();
    } catch (const vb::Error&) {
        perNome = 1;
    }
    clsRamo& ramo = *ramo_;
    ramo.NomeRamo(txtDescrizioneRamo->Text());
    // Uses the key kept by ReadData, so the node renamed is the one of the leg being saved even if
    // the selection has moved.
    if (perNome == 1) ImpostaTestoNodo(chiave_, txtDescrizioneRamo->Text());
    // The setters do not run in table order, so the index is what matters: 3 is the conflict
    // angle, 5 the inscribed diameter, 4 the entry radius.
    ramo.AngoloConflitto(v[3]);
    ramo.DiametroInscritto(v[5]);
    ramo.LarghezzaIngresso(v[0]);
    ramo.LunghezzaSvasatura(v[2]);
    ramo.SemiLarghezzaAccesso(v[1]);
    ramo.RaggioIngresso(v[4]);
    ramo.AttraversamentoPedonale(chkAttraversamentoPedonale->Value() == 1);
}

QString frmParametriRamo::PercorsoDecreto() {
    return JoinProgramPath(ProgramFolder(), QStringLiteral("UserGuide\\DM19-04-06.pdf"));
}

void frmParametriRamo::ApriDecreto() {
    const QString p = PercorsoDecreto();
    // Tested first so that a missing document gives a message with the full path looked for.
    if (!EsisteFile(p)) {
        MsgBox(QStringLiteral("Il documento del D.M. 19.04.2006 non \u00E8 stato trovato:\n") + p,
               vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
        return;
    }
    // fromLocalFile builds a proper file URL from the path, which a plain string with a drive
    // letter or spaces would not be.
    QDesktopServices::openUrl(QUrl::fromLocalFile(p));
}

void frmParametriRamo::ctlToolbar_ButtonClick(const QString& key) {
    const auto passo = [this](const char* nome, const std::function<void()>& f) {
        forms::RunGuarded(Name() + QLatin1Char(':') + QLatin1String(nome), f);
    };
    if (key == QLatin1String("AggiornaDati")) {
        // Drawing and help are blanked before the save, so they are cleared even when SaveData
        // refuses a box.
        passo("MyImage", [this] { MostraDisegno(QStringLiteral("VUOTA")); });
        passo("ctlHelp", [this] { ctlHelp->Navigate(QStringLiteral("about:blank")); });
        passo("SaveData", [this] { SaveData(); });
    } else if (key == QLatin1String("Refresh")) {
        passo("MyImage", [this] { MostraDisegno(QStringLiteral("VUOTA")); });
        passo("ctlHelp", [this] { ctlHelp->Navigate(QStringLiteral("about:blank")); });
        passo("ReadData", [this] { ReadData(); });
    } else if (key == QLatin1String("DM")) {
        passo("DM", [this] { ApriDecreto(); });
    } else if (key == QLatin1String("Archivio")) {
        passo("Archivio", [this] { Archivo(); });
    }
}

// If the import returns false the boxes stay as they are. Otherwise v arrives in table order and
// only the texts change; the leg itself is updated by a later "AggiornaDati".
void frmParametriRamo::Archivo() {
    std::array<float, 6> v{};
    if (!ImportaGeometriaRamo(this, v)) return;
    // The boxes take the values as text, in the form they show; no validation runs.
    txtAngoloConflitto->SetText(txtAngoloConflitto->FormatValue(v[3]));
    txtDiametroInscritto->SetText(txtDiametroInscritto->FormatValue(v[5]));
    txtLarghezzaIngresso->SetText(txtLarghezzaIngresso->FormatValue(v[0]));
    txtLungSvasatura->SetText(txtLungSvasatura->FormatValue(v[2]));
    txtRaggioCurvatura->SetText(txtRaggioCurvatura->FormatValue(v[4]));
    txtSemiLarghezza->SetText(txtSemiLarghezza->FormatValue(v[1]));
}
