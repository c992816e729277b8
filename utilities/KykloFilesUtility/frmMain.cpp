/*
 * Builds a fixed-size window that leads the user through two steps: choosing a project file, then
 * having its converted copy written. The chosen file is parsed and its text put into Text1;
 * LeggiDatiFile reads it back from there, fills the labels and saves a re-indented copy at
 * temporaneo_. The conversion works from that temporary copy and not from the text box, so
 * Command1 stays disabled until an opening has succeeded. Errors raised while opening reach
 * cmdAPRI_Click as vb::Error, which shows the message and closes the view of the document.
 */
#include "utilities/KykloFilesUtility/frmMain.h"

#include "utilities/KykloFilesUtility/modIndentXML.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

namespace kfu {

namespace {

// A file that is not a project file (the opening shows the wrong-file message).
constexpr int kErrNonProgetto = 1009;

// The shapes keep inside the 16 by 16 pixmap so that their smoothed edges are not cut: the circle,
// for one, runs from 0.5 to 15.5. The background is transparent because the mark is laid over the
// form.
QPixmap Segno(bool fatto) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (fatto) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 40));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 5)}));
    } else {
        QPainterPath t;
        t.moveTo(8, 0.8);
        t.lineTo(15.4, 14.8);
        t.lineTo(0.6, 14.8);
        t.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 0.8));
        p.setBrush(QColor(250, 200, 20));
        p.drawPath(t);
        p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5), QPointF(8, 10));
        // With the round cap set above, a single point comes out as a dot as wide as the pen, 1.8,
        // under the stem that ends at 10.
        p.drawPoint(QPointF(8, 12.8));
    }
    return pm;
}

forms::Label* Etichetta(QWidget* c, const char* nome, const QString& testo, int l, int t, int w, int h) {
    auto* e = new forms::Label(c, QString::fromLatin1(nome), testo);
    e->Move(l, t, w, h);
    return e;
}

void Informa(const QString& testo) { MsgBox(testo, vbCritical, kTitolo); }

} // namespace

frmMain::frmMain() : Form(QStringLiteral("frmMain")) {
    // CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
    // button remain: the size is the program's to set, through ImpostaAltezza.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Text1 is placed at 4200, below this client height of 3990, so it stays out of sight until
    // the detail view makes the window taller.
    SetClientSize(6855, 3990);

    Shape2 = Etichetta(this, "Shape2", QString(), 0, 0, 9135, 855);
    Shape2->SetBackStyle(1);
    Shape2->SetBackColor(forms::vbWhite);
    Picture1 = new forms::Image(this, QStringLiteral("Picture1"));
    Picture1->Move(240, 120, 480, 480);
    Picture1->SetPicture(utilita::DisegnaEmblema(32));
    Label6 = Etichetta(this, "Label6", QStringLiteral("KYKLO FILES UTILITY"), 960, 120, 6975, 495);
    Label6->SetFontName(QStringLiteral("Arial Black"));
    Label6->SetFontSize(18);
    Label6->SetFontBold(true);
    Label6->SetForeColor(forms::RGB(128, 128, 128));
    Label5 = Etichetta(this, "Label5", QStringLiteral("Strumento di conversione file per verisoni Kyklo 2010.3"), 960,
                       600, 6975, 495);
    Label5->SetFontName(QStringLiteral("Arial"));
    Label5->SetFontSize(8.25);
    Label5->SetFontBold(true);
    Label5->SetForeColor(forms::RGB(170, 170, 170));
    Line1 = new forms::Line(this, QStringLiteral("Line1"));
    Line1->SetEnds(0, 840, 9120, 840);

    Label8 = Etichetta(this, "Label8", QStringLiteral("1"), 240, 960, 375, 495);
    Label7 = Etichetta(this, "Label7", QStringLiteral("Apri il file di progetto da convertire"), 720, 1200, 4100, 255);
    Image1 = new forms::Image(this, QStringLiteral("Image1"));
    Image3 = new forms::Image(this, QStringLiteral("Image3"));
    cmdAPRI = new forms::CommandButton(this, QStringLiteral("cmdAPRI"), QStringLiteral("Apri >"));
    cmdAPRI->Move(5400, 1080, 1335, 375);

    NOME_FILE = new forms::Frame(this, QStringLiteral("NOME_FILE"), QStringLiteral("File progetto da convertire : "));
    NOME_FILE->Move(600, 1560, 6015, 1575);
    // Each row holds the addresses of two label members, so the loop below can create the labels
    // and store them in the form. The rows start at 360, 600, 840 and 1080 inside the frame.
    struct Riga {
        forms::Label **didascalia, **valore;
        const char *nomeD, *nomeV, *testo;
    } righe[] = {
        {&Label1, &labelVersioneFIle, "Label1", "labelVersioneFIle", "Versione File"},
        {&Label2, &labelTitolo, "Label2", "labelTitolo", "Titolo progetto"},
        {&Label3, &labelNumRami, "Label3", "labelNumRami", "Numero Rami"},
        {&Label4, &labelData, "Label4", "labelData", "Data"},
    };
    int y = 360;
    for (const Riga& r : righe) {
        *r.didascalia = Etichetta(NOME_FILE, r.nomeD, QString::fromUtf8(r.testo), 240, y, 1300, 255);
        (*r.didascalia)->SetForeColor(forms::vbHighlight);
        *r.valore = Etichetta(NOME_FILE, r.nomeV, QStringLiteral("-"), 1560, y, 4300, 255);
        y += 240;
    }
    NOME_FILE->SetVisible(false);
    cmdDettaglio = new forms::CommandButton(this, QStringLiteral("cmdDettaglio"), QStringLiteral("Dettaglio file >"));
    // The button lies over the frame but belongs to the form, so hiding NOME_FILE does not hide
    // it: code that closes the frame has to deal with the button too. It is created after the
    // frame so that it is stacked above it.
    cmdDettaglio->Move(5040, 2640, 1455, 375);
    cmdDettaglio->SetVisible(false);

    Label9 = Etichetta(this, "Label9", QStringLiteral("2"), 240, 3120, 615, 495);
    Label10 = Etichetta(this, "Label10", QStringLiteral("Aggiorna il progetto alla versione 2010.2 e 2010.3"), 720,
                        3360, 4150, 375);
    Image2 = new forms::Image(this, QStringLiteral("Image2"));
    Image4 = new forms::Image(this, QStringLiteral("Image4"));
    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("Converti >"));
    Command1->Move(5400, 3360, 1335, 375);
    // Enabled by cmdAPRI_Click only once LeggiDatiFile has written the temporary file that the
    // conversion reads.
    Command1->SetEnabled(false);

    for (auto* n : {Label8, Label9}) {
        n->SetFontName(QStringLiteral("Arial Black"));
        n->SetFontBold(true);
    }
    Label8->SetFontSize(20.25);
    Label9->SetFontSize(21.75);
    for (auto* l : {Label7, Label10}) {
        l->SetFontName(QStringLiteral("Arial"));
        l->SetForeColor(forms::RGB(128, 0, 0));
    }
    Label7->SetFontSize(9);
    // Step marks: to do (a warning triangle) and done (a green mark) in one place.
    for (auto [img, nome, fatto, top] :
         {std::tuple{Image1, "Image1", false, 1080}, std::tuple{Image3, "Image3", true, 1080},
          std::tuple{Image2, "Image2", false, 3360}, std::tuple{Image4, "Image4", true, 3360}}) {
        img->Move(4920, top, 375, 375);
        img->SetStretch(true);
        img->SetPicture(Segno(fatto));
        // Image1 and Image3 share one place, as do Image2 and Image4. The handlers must switch
        // both marks of a pair, or the two would overlap or both vanish.
        img->SetVisible(!fatto);
    }

    Text1 = new forms::TextBox(this, QStringLiteral("Text1"), true);
    Text1->Move(480, 4200, 6135, 2600);
    Text1->SetLocked(true);
    if (auto* edit = Text1->findChild<QPlainTextEdit*>()) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The document is indented with tabs: four blanks' width each.
        edit->setTabStopDistance(4 * edit->fontMetrics().horizontalAdvance(u' '));
    }
    // Beyond the window's right edge: only the keyboard reaches it.
    cmdUnindent = new forms::CommandButton(this, QStringLiteral("cmdUnindent"), QStringLiteral("Unindent"));
    cmdUnindent->Move(9240, 2400, 1335, 495);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    CommonDialog1->SetOwner(this);

    SetCaption(QStringLiteral("Kyklo"));
    // Pins the window at its present size; ImpostaAltezza has to lift this before it can change
    // the height.
    setFixedSize(size());

    connect(cmdAPRI, &forms::Control::Click, this, [this] { cmdAPRI_Click(); });
    connect(Command1, &forms::Control::Click, this, [this] { Command1_Click(); });
    connect(cmdDettaglio, &forms::Control::Click, this, [this] { cmdDettaglio_Click(); });
    connect(cmdUnindent, &forms::Control::Click, this, [this] { cmdUnindent_Click(); });

    // Each run keeps its own temporary file, in the user's temporary folder.
    cartellaTemporanea_.setAutoRemove(true);
    // The path is set once and serves every file opened in this run. LeggiDatiFile writes there,
    // each opening replacing the one before, and ConvertiFile deletes the file after a successful
    // conversion.
    temporaneo_ = (cartellaTemporanea_.isValid()
                       ? cartellaTemporanea_.path()
                       : QDir::tempPath() + QStringLiteral("/kyklo-%1").arg(QCoreApplication::applicationPid())) +
                  QStringLiteral("/___temp.kyk");
}

// The program's own "Progetti" folder wins over the "progetti" folder beside the program's folder.
// With the program in /apps/utility the order is /apps/utility/Progetti, then /apps/progetti. When
// neither exists the first path is returned all the same, so the answer may name a folder that is
// not there.
QString frmMain::CartellaProgetti() const {
    const QString propria = JoinProgramPath(ProgramFolder(), QStringLiteral("Progetti"));
    if (QFileInfo(propria).isDir()) return propria;
    // Installed in its own folder of the suite: the suite's projects.
    const QString suite = JoinProgramPath(ParentFolder(ProgramFolder()), QStringLiteral("progetti"));
    return QFileInfo(suite).isDir() ? suite : propria;
}

// A fixed size is a minimum equal to the maximum, and a resize is held within those limits. Both
// are therefore opened first, and the new size is pinned again at the end.
void frmMain::ImpostaAltezza(int twips) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetHeight(twips);
    setFixedSize(size());
}

// Serves the two refusals that are not raised as errors: a path that does not exist and a file
// already in the current format. The detail button is disabled here, where FileErrato hides it.
void frmMain::Rifiutato() {
    Image1->SetVisible(true);
    Image3->SetVisible(false);
    Command1->SetEnabled(false);
    cmdDettaglio->SetEnabled(false);
    NOME_FILE->SetVisible(false);
}

void frmMain::FileErrato() {
    // No document is open now: the detail view shows none.
    Text1->SetText(QString());
    Command1->SetEnabled(false);
    NOME_FILE->SetVisible(false);
    cmdDettaglio->SetVisible(false);
}

void frmMain::cmdAPRI_Click() {
    // Makes a cancelled dialog raise vb::Error, which is how the handler below tells a cancel from
    // a choice.
    CommonDialog1->SetCancelError(true);
    CommonDialog1->SetDefaultExt(QStringLiteral("kyk"));
    CommonDialog1->SetFilter(QStringLiteral("File definizione rotonda (*.kyk)|*.kyk|Tutti i files(*.*)|*.*"));
    CommonDialog1->SetFlags(2054);
    CommonDialog1->SetInitDir(CartellaProgetti());
    try {
        CommonDialog1->ShowOpen();
    } catch (const vb::Error&) {
        return; // cancelled: nothing changes
    }
    const QString scelto = CommonDialog1->FileName();
    // Checked before anything is loaded, so a mistyped name gets its own message instead of a
    // parser's error.
    if (!EsisteFile(scelto)) {
        Informa(
            QStringLiteral("Attenzione! Il file selezionato non esite. Verificare il nome e il percorso selezionato"));
        Rifiutato();
        return;
    }
    try {
        xml::DOMDocument doc;
        doc.setAsync(false);
        if (!doc.load(scelto)) {
            // Too large or unreadable is a failure to open; anything else is not XML.
            const bool lettura = doc.parseError().errorCode < 0;
            // The number picks the message in the handler below: 75 is shown with its description,
            // while 1009 gives the fixed wrong-file text. A file over the size limit thus reads
            // "75 Apri file: ...".
            throw vb::Error(lettura ? kErrAccessoFile : kErrNonProgetto, doc.parseError().reason);
        }
        // Must come before LeggiDatiFile, which takes the document from Text1 and not from this
        // variable.
        Text1->SetText(doc.xml());
        // False means that LeggiDatiFile has already shown its message and reset the controls. The
        // lines after it run only for a file that can be converted and whose temporary copy is on
        // disk.
        if (!LeggiDatiFile()) return;
        Image1->SetVisible(false);
        Image3->SetVisible(true);
        NOME_FILE->SetVisible(true);
        Command1->SetEnabled(true);
        cmdDettaglio->SetVisible(true);
        cmdDettaglio->SetEnabled(true);
    } catch (const vb::Error& e) {
        if (e.Number() == kErrNonProgetto)
            Informa(
                QStringLiteral("Attenzione! File non corretto.\r\nSelezionare un file di definizione rotatoria .kyk"));
        else
            Informa(QString::number(e.Number()) + QStringLiteral(" Apri file: ") + e.Description());
        FileErrato();
    }
}

// Works on a fresh parse of Text1 and leaves the re-indented text there. Of the three outcomes,
// one throws, one refuses and returns false, and only Convertibile goes on to the labels and the
// temporary file.
bool frmMain::LeggiDatiFile() {
    xml::DOMDocument doc;
    doc.setAsync(false);
    doc.loadXML(Text1->Text());
    DatiProgetto dati;
    switch (LeggiDati(doc, dati)) {
    case EsitoLettura::NonProgetto: throw vb::Error(kErrNonProgetto, QStringLiteral("File non corretto."));
    case EsitoLettura::FormatoCorrente:
        Informa(QStringLiteral("Attenzione!\rIl file selezionato è già in formato 2010.2"));
        Rifiutato();
        Image1->SetVisible(true);
        Image3->SetVisible(false);
        return false;
    case EsitoLettura::Convertibile: break;
    }
    labelVersioneFIle->SetCaption(dati.versione);
    labelNumRami->SetCaption(dati.numeroRami);
    // An empty TITOLO element is accepted, so the label says that no value was given instead of
    // staying blank.
    labelTitolo->SetCaption(dati.titolo.isEmpty() ? QStringLiteral("* valore non inserito") : dati.titolo);
    labelData->SetCaption(dati.data);
    NOME_FILE->SetCaption(QStringLiteral("File progetto da convertire : ") + CommonDialog1->FileTitle());
    // The text box and the temporary file both take this indented form, so the detail view shows
    // what the conversion will start from.
    modIndentXML::IndentaXML(doc, false);
    Text1->SetText(doc.xml());
    QString errore;
    // A failed save throws although the labels are already filled; cmdAPRI_Click catches it and
    // FileErrato hides them again.
    if (!doc.save(temporaneo_, &errore)) throw vb::Error(kErrAccessoFile, errore);
    return true;
}

// A false answer from ConvertiFile changes nothing here: it has already told the user why, or the
// user declined to replace a copy. Command1 stays enabled, so the same file can be tried again.
void frmMain::Command1_Click() {
    try {
        if (!modIndentXML::ConvertiFile(temporaneo_, CommonDialog1->FileName())) return;
        Image2->SetVisible(false);
        Image4->SetVisible(true);
        // The temporary file is gone: a second conversion has nothing to convert.
        Command1->SetEnabled(false);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("%1 Converti file: %2").arg(kErrDocumento).arg(QString::fromLocal8Bit(e.what())),
               vbCritical);
    }
}

// The caption is the only record of whether the detail view is open, so the texts compared and set
// here must match the one given in the constructor. A height of 7500 brings Text1 into view, which
// ends at 6800; 4500 closes the view.
void frmMain::cmdDettaglio_Click() {
    if (cmdDettaglio->Caption() == u"Dettaglio file >") {
        ImpostaAltezza(7500);
        cmdDettaglio->SetCaption(QStringLiteral("Dettaglio file <"));
    } else {
        ImpostaAltezza(4500);
        cmdDettaglio->SetCaption(QStringLiteral("Dettaglio file >"));
    }
}

// Only the text on display changes. The temporary file keeps its indented layout, so a conversion
// afterwards gives the same result as without this step.
void frmMain::cmdUnindent_Click() {
    try {
        xml::DOMDocument doc;
        doc.setAsync(false);
        // Nothing well-formed to unindent (at start the box is empty): nothing to do.
        if (!doc.loadXML(Text1->Text())) return;
        modIndentXML::IndentaXML(doc, true);
        Text1->SetText(doc.xml());
    } catch (const vb::Error& e) {
        Informa(QString::number(e.Number()) + QStringLiteral(" ") + e.Description());
    }
}

} // namespace kfu
