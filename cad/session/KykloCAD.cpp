#include "cad/session/KykloCAD.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/version.h"
#include "platform/system/processes.h"
#include "platform/system/shell.h"
#include "platform/system/waits.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace kyklocad {

forms::FormRef<KykloCAD> FormKykloCAD;

namespace {

QString gRigaComando;

// Pictures of the form, drawn rather than shipped.
QPixmap Prodotto() {
    QPixmap pm(180, 180);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(90, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 110));
    // Four legs of road, then the ring, the band and the island.
    p.setBrush(QColor(90, 90, 95));
    p.drawRect(QRectF(70, 0, 40, 180));
    p.drawRect(QRectF(0, 70, 180, 40));
    p.drawEllipse(c, 72, 72);
    p.setBrush(QColor(200, 170, 120));
    p.drawEllipse(c, 36, 36);
    p.setBrush(QColor(110, 160, 90));
    p.drawEllipse(c, 28, 28);
    p.setPen(QPen(Qt::white, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 54, 54);
    return pm;
}

QPixmap Pulsante(const QString& testo, const QColor& colore, bool avvia) {
    QPixmap pm(220, 56);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colore.darker(130), 1));
    p.setBrush(colore);
    p.drawRoundedRect(QRectF(1, 1, 218, 54), 8, 8);
    p.setPen(QPen(Qt::white, 4));
    if (avvia) {
        QPainterPath freccia;
        freccia.moveTo(20, 14);
        freccia.lineTo(40, 28);
        freccia.lineTo(20, 42);
        p.setBrush(Qt::white);
        p.drawPath(freccia);
    } else {
        p.drawLine(20, 16, 40, 40);
        p.drawLine(40, 16, 20, 40);
    }
    QFont f = p.font();
    f.setPointSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(52, 0, 166, 56), Qt::AlignVCenter | Qt::AlignLeft, testo);
    return pm;
}

QPixmap Simbolo(const QString& lettera, const QColor& colore) {
    QPixmap pm(32, 32);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont f = p.font();
    f.setPointSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, lettera);
    return pm;
}

void Rifiuta(const QString& nome) {
    Beep();
    MsgBox(QStringLiteral("Nel sistema è già in esecuzione una sessione di ") + nome + QStringLiteral("!") +
               QStringLiteral("\r\r") + QStringLiteral("Chiudere ") + nome + QStringLiteral(" e riavviare KykloCAD."),
           vbCritical | vbSystemModal, kTitoloInformazione);
    FineProgramma();
}

} // namespace

void KykloCAD::SetRigaComando(const QString& riga) { gRigaComando = riga; }
QString KykloCAD::RigaComando() { return gRigaComando; }

KykloCAD::KykloCAD() : Form(QStringLiteral("KykloCAD")) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    SetClientSize(10050, 7425);

    LblInfo1 = new forms::Label(this, QStringLiteral("LblInfo1"), QStringLiteral("KykloCAD 2014"));
    LblInfo1->Move(300, 200, 6900, 600);
    LblInfo1->SetFontSize(24);
    LblInfo1->SetFontBold(true);
    LblInfo2 = new forms::Label(this, QStringLiteral("LblInfo2"),
                                QStringLiteral("Progettazione assistita rotatorie stradali in ambiente CAD"));
    LblInfo2->Move(300, 840, 6900, 300);
    Image1 = new forms::Image(this, QStringLiteral("Image1"));
    Image1->Move(300, 1350, 2700, 2700);
    Image1->SetPicture(Prodotto());

    FrameCAD = new forms::Frame(this, QStringLiteral("FrameCAD"), QStringLiteral("Strumenti CAD disponibili "));
    FrameCAD->Move(3225, 1300, 3975, 900);
    CmbAcad = new forms::ComboBox(FrameCAD, QStringLiteral("CmbAcad"), forms::vbComboDropdownList);
    CmbAcad->Move(150, 360, 3675, 360);
    ChkDiretto = new forms::CheckBox(this, QStringLiteral("ChkDiretto"),
                                     QStringLiteral(" Avvia direttamente il CAD nelle prossime sessioni"));
    ChkDiretto->Move(300, 4250, 6900, 300);
    FrameSapevi = new forms::Frame(this, QStringLiteral("FrameSapevi"), QStringLiteral("      Sapevi che..."));
    FrameSapevi->Move(3225, 2330, 3975, 1800);
    Text1 = new forms::TextBox(FrameSapevi, QStringLiteral("Text1"), true);
    Text1->Move(150, 330, 3675, 1350);
    Text1->SetLocked(true);
    Text1->SetText(
        QStringLiteral("KykloCAD disegna nel CAD la rotatoria completa, sui layer del programma. Le verifiche di "
                       "deflessione del D.M. 19.04.06 si eseguono sul disegno e il progetto passa a Kyklo 2014 per il "
                       "calcolo della capacità."));

    Image2 = new forms::Image(this, QStringLiteral("Image2"));
    Image2->Move(300, 4900, 3300, 840);
    Image2->SetPicture(Pulsante(QStringLiteral("Avvia KykloCAD"), QColor(40, 130, 60), true));
    Image2->SetToolTipText(QStringLiteral("Inizia un nuovo progetto con KykloCAD"));
    Image3 = new forms::Image(this, QStringLiteral("Image3"));
    Image3->Move(3900, 4900, 3300, 840);
    Image3->SetPicture(Pulsante(QStringLiteral("Chiudi"), QColor(170, 40, 40), false));
    Image3->SetToolTipText(QStringLiteral("Chiude l'applicazione"));
    img_apri = new forms::Image(this, QStringLiteral("img_apri"));
    img_apri->Move(6720, 6600, 480, 480);
    img_apri->SetPicture(Simbolo(QStringLiteral(">>"), QColor(90, 90, 90)));
    img_apri->SetToolTipText(QStringLiteral(" Visualizza le opzioni software disponibili "));
    img_chiudi = new forms::Image(this, QStringLiteral("img_chiudi"));
    img_chiudi->Move(6720, 6600, 480, 480);
    img_chiudi->SetPicture(Simbolo(QStringLiteral("<<"), QColor(90, 90, 90)));
    img_chiudi->SetToolTipText(QStringLiteral(" Nasconde le opzioni software disponibili "));
    img_chiudi->SetVisible(false);

    FrameOpzioni = new forms::Frame(this, QStringLiteral("FrameOpzioni"), QStringLiteral("Opzioni "));
    FrameOpzioni->Move(7500, 1300, 1600, 4950);
    struct Voce {
        forms::Image** img;
        const char* nome;
        const char* lettera;
        QColor colore;
        const char* tip;
    } voci[] = {
        {&Image9, "Image9", "i", QColor(30, 80, 170), "Informazioni"},
        {&Image8, "Image8", "R", QColor(170, 90, 30), "Ripristina default"},
        {&Image7, "Image7", "P", QColor(60, 60, 60), "Preferenze"},
        {&Image6, "Image6", "W", QColor(30, 130, 130), "Zentrik in rete"},
        {&Image5, "Image5", "M", QColor(170, 30, 30), "Manuale"},
    };
    int y = 400;
    for (const Voce& v : voci) {
        *v.img = new forms::Image(FrameOpzioni, QString::fromLatin1(v.nome));
        (*v.img)->Move(560, y, 480, 480);
        (*v.img)->SetPicture(Simbolo(QString::fromLatin1(v.lettera), v.colore));
        (*v.img)->SetToolTipText(QString::fromUtf8(v.tip));
        y += 900;
    }

    BtnAvvia = new forms::CommandButton(this, QStringLiteral("BtnAvvia"), QStringLiteral("&Avvia KykloCAD"));
    BtnChiudi = new forms::CommandButton(this, QStringLiteral("BtnChiudi"), QStringLiteral("&Chiudi"));
    BtnOpzioni = new forms::CommandButton(this, QStringLiteral("BtnOpzioni"), QStringLiteral("&Opzioni >>"));
    BtnInfo = new forms::CommandButton(this, QStringLiteral("BtnInfo"), QStringLiteral("&Informazioni"));
    CmdGuida = new forms::CommandButton(this, QStringLiteral("CmdGuida"), QStringLiteral("&Manuale"));
    CmdPref = new forms::CommandButton(this, QStringLiteral("CmdPref"), QStringLiteral("&Preferenze"));
    CmdReset = new forms::CommandButton(this, QStringLiteral("CmdReset"), QStringLiteral(" Ripristina default "));
    BtnAvvia->SetDefault(true);
    BtnChiudi->SetCancel(true);
    for (auto* b : {BtnAvvia, BtnChiudi, BtnOpzioni, BtnInfo, CmdGuida, CmdPref, CmdReset}) b->SetVisible(false);

    auto su = [](forms::Control* c, auto f) { QObject::connect(c, &forms::Control::Click, c, f); };
    su(BtnAvvia, [this] { BtnAvvia_Click(); });
    su(Image2, [this] { BtnAvvia_Click(); });
    su(BtnChiudi, [this] { BtnChiudi_Click(); });
    su(Image3, [this] { BtnChiudi_Click(); });
    su(img_apri, [this] { img_apri_Click(); });
    su(img_chiudi, [this] { img_chiudi_Click(); });
    su(BtnOpzioni, [this] { BtnOpzioni_Click(); });
    su(ChkDiretto, [this] { ChkDiretto_Click(); });
    su(CmdReset, [this] { CmdReset_Click(); });
    su(Image8, [this] { CmdReset_Click(); });
    su(Image6, [this] { Image6_Click(); });
    su(BtnInfo, [] { EseguiComandoRegistrato(1); });
    su(Image9, [] { EseguiComandoRegistrato(1); });
    su(CmdPref, [] { EseguiComandoRegistrato(2); });
    su(Image7, [] { EseguiComandoRegistrato(2); });
    su(CmdGuida, [] { EseguiComandoRegistrato(3); });
    su(Image5, [] { EseguiComandoRegistrato(3); });
}

void KykloCAD::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

void KykloCAD::OnLoad() {
    caricando_ = true;
    SetCaption(QStringLiteral("KykloCAD 2014.") + QString::number(KYKLO_VERSION_MINOR));
    const QChar dec = ProgramSeparators().decimal;
    SeparatoreDecimale = dec == u'.' ? QStringLiteral(".") : QStringLiteral(",");
    SeparatoreErrato = dec == u'.' ? QStringLiteral(",") : QStringLiteral(".");

    // A CAD that runs already would not get the program's profile.
    if (ProcessoAttivo(QStringLiteral("bricscad"))) Rifiuta(QStringLiteral("BRICSCAD"));
    if (ProcessoAttivo(QStringLiteral("Acad"))) Rifiuta(QStringLiteral("AutoCAD"));
    // KykloDraw takes the profile from its client, so a running one is
    // joined (its KykloCAD gone), unless a KykloCAD still works with it.
    if (ProcessoAttivo(QStringLiteral("KykloDraw")) && AltraBuildAttiva()) {
        Beep();
        MsgBox(QStringLiteral("L'applicazione KykloCAD è già in esecuzione!"), vbCritical | vbSystemModal,
               kTitoloInformazione);
        FineProgramma();
    }

    const QString nome = NomeEseguibile();
    const QString riga = RigaComando();
    FamigliaProgramma = FamigliaDiBuild(nome);
    if (Ruolo(nome, riga) != RuoloProgramma::Build) {
        if (IstanzaPrecedente(nome)) {
            Beep();
            MsgBox(QStringLiteral("L'applicazione KykloCAD è già in esecuzione!"), vbCritical | vbSystemModal,
                   kTitoloInformazione);
            FineProgramma();
        }
        PercorsoProgramma = ProgramFolder();
        if (!PercorsoProgramma.endsWith(u'/')) PercorsoProgramma += u'/';
        SalvaImpostazione(QStringLiteral("KykloCAD_Path"), PercorsoProgramma);
        PercorsoEseguibili = PercorsoProgramma + QStringLiteral("Exe/");
        SalvaImpostazione(QStringLiteral("Exe_Path"), PercorsoEseguibili);
        SalvaImpostazione(QStringLiteral("Primo"), QStringLiteral("1"));
    } else {
        SalvaImpostazione(QStringLiteral("Secondo"), QStringLiteral("1"));
        const int primo = LeggiImpostazione(QStringLiteral("Primo"), QStringLiteral("0")).trimmed().toInt();
        const int secondo = LeggiImpostazione(QStringLiteral("Secondo"), QStringLiteral("0")).trimmed().toInt();
        if (primo + secondo == 1) {
            MsgBox(QStringLiteral("Errore n° 001") + QStringLiteral("\r\r") +
                       QStringLiteral("Il file eseguibile di KykloCAD (KykloCAD 2014.Exe) non è stato rilevato!!"),
                   vbCritical | vbSystemModal, kTitoloErroreFatale);
            FineProgramma();
        }
        PercorsoProgramma = LeggiImpostazione(QStringLiteral("KykloCAD_Path"));
        FileProgettoAvvio = riga;
    }
    const QString launcher = JoinProgramPath(PercorsoProgramma, kNomeLauncher);
    if (PercorsoProgramma.isEmpty() || (!EsisteFile(launcher) && !EsisteFile(launcher + QStringLiteral(".Exe")))) {
        SalvaImpostazione(QStringLiteral("KykloCAD_Path"), QString());
        MsgBox(QStringLiteral("Errore n° 002") + QStringLiteral("\r\r") +
                   QStringLiteral("Il file eseguibile di KykloCAD (KykloCAD 2014.Exe) non è stato rilevato!"),
               vbCritical | vbSystemModal, kTitoloErroreFatale);
        FineProgramma();
    }

    FrameOpzioni->SetVisible(false);
    ProgettoNuovo = -1;
    AnteprimaInCorso = 0;
    RaccordoFallito = 0;
    SeparatoreTasto = dec == u'.' ? 46 : 44;
    AssiRami.Fill(CadRef());
    TipiXDataRamo.assign(2, 0);
    ValoriXDataRamo.assign(2, QVariant());
    TipiXDataRamo[0] = 1001;
    ValoriXDataRamo[0] = QStringLiteral("KykloCAD");
    NumeroProdotti = 0;

    RilevamentoCAD(Prodotti).RilevaProdotti(FamigliaProgramma == FamigliaCAD::BricsCAD);
    if (NumeroProdotti == 0) {
        const bool generico = FamigliaProgramma != FamigliaCAD::AutoCAD;
        const QString cad = generico ? QStringLiteral("CAD") : QStringLiteral("AutoCAD");
        MsgBox(QStringLiteral("Non è stato possibile rilevare alcun ") + cad +
                   QStringLiteral(" (2004-2014) presente ed installato nel sistema.") + QStringLiteral("\r\r") +
                   QStringLiteral("Accertarsi di aver avviato il proprio ") + cad +
                   QStringLiteral(" almeno una volta dopo la sua installazione.") + QStringLiteral("\r\r") +
                   QStringLiteral("Si precisa che KykloCAD non è compatibile con AutoCAD Lt.") +
                   QStringLiteral("\r\r") + kAssistenza,
               vbCritical | vbSystemModal, QStringLiteral(" KykloCAD - AutoCAD non rilevato nel sistema."));
        FineProgramma();
    }
    CmbAcad->Clear();
    const QString scelto = LeggiImpostazione(QStringLiteral("AutoCAD Scelto"));
    for (int i = 0; i < Prodotti.Count(); ++i) {
        CmbAcad->AddItem(Prodotti.NomeProdotto[i]);
        if (Prodotti.NomeProdotto[i] == scelto) CmbAcad->SetListIndex(i);
    }
    if (CmbAcad->ListIndex() < 0) CmbAcad->SetListIndex(0);
    if (LeggiImpostazione(QStringLiteral("Azzera Profilo")) == u"1")
        SalvaImpostazione(QStringLiteral("Azzera Profilo"), QString());

    SetWidth(7500);
    // Centred on the screen; opening the options widens it to the right.
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    const QString diretto = LeggiImpostazione(QStringLiteral("Avvio Diretto"), QStringLiteral("0"));
    ChkDiretto->SetValue(diretto.trimmed().toInt() != 0 ? 1 : 0);
    DoEvents();
    caricando_ = false;

    if (riga == kOperatore) {
        MsgBox(QStringLiteral("Attenzione Modalità OPERATORE"), vbCritical | vbSystemModal);
        Show();
    } else if (diretto == u"1" || nome != kNomeLauncher) {
        BtnAvvia_Click();
    } else {
        Show();
        DoEvents();
    }
}

void KykloCAD::BtnAvvia_Click() {
    Servizi().nascondiFormAvvio = [this] { Hide(); };
    kyklocad::BtnAvvia(Prodotti, CmbAcad->Text(), ChkDiretto->Value() == 1, RigaComando());
}

void KykloCAD::BtnChiudi_Click() { Unload(); }

void KykloCAD::OnUnload(int&) {
    SalvaImpostazione(QStringLiteral("Primo"), QStringLiteral("0"));
    SalvaImpostazione(QStringLiteral("Secondo"), QStringLiteral("0"));
    FineProgramma();
}

void KykloCAD::img_apri_Click() {
    img_apri->SetVisible(false);
    img_chiudi->SetVisible(true);
    FrameOpzioni->SetVisible(true);
    SetWidth(9300);
}

void KykloCAD::img_chiudi_Click() {
    img_chiudi->SetVisible(false);
    img_apri->SetVisible(true);
    FrameOpzioni->SetVisible(false);
    SetWidth(7500);
}

void KykloCAD::BtnOpzioni_Click() {
    if (BtnOpzioni->Caption().trimmed() == u"&Opzioni >>") {
        FrameOpzioni->SetVisible(true);
        SetWidth(9300);
        BtnOpzioni->SetCaption(QStringLiteral("<< &Opzioni"));
        BtnOpzioni->SetToolTipText(QStringLiteral(" Nasconde le opzioni software disponibili "));
    } else {
        FrameOpzioni->SetVisible(false);
        BtnOpzioni->SetCaption(QStringLiteral("&Opzioni >>"));
        SetWidth(7500);
        BtnOpzioni->SetToolTipText(QStringLiteral(" Visualizza le opzioni software disponibili "));
    }
}

void KykloCAD::ChkDiretto_Click() {
    if (caricando_ || !isVisible()) return;
    SalvaImpostazione(QStringLiteral("Avvio Diretto"), QStringLiteral("0"));
    if (ChkDiretto->Value() != 1) return;
    const int r = MsgBox(
        QStringLiteral("Attivando questa opzione KykloCAD ed AutoCAD saranno avviati direttamente evitando il dialog "
                       "di avvio iniziale.") +
            QStringLiteral("\r\r") +
            QStringLiteral("Per attivare nuovamente il dialog di avvio iniziale bisognerà disabilitare l'opzione nelle "
                           "\"Preferenze\" di  KykloCAD.") +
            QStringLiteral("\r\r") + QStringLiteral("Si desidera continuare?"),
        vbQuestion | vbYesNo | vbDefaultButton2, kTitoloInformazione);
    if (r == vbYes)
        SalvaImpostazione(QStringLiteral("Avvio Diretto"), QStringLiteral("1"));
    else
        ChkDiretto->SetValue(0);
}

void KykloCAD::CmdReset_Click() {
    const int r = MsgBox(QStringLiteral("Confermate il ripristino di tutti i parametri software ai valori originali ?"),
                         vbQuestion | vbYesNo | vbDefaultButton2 | vbSystemModal, kTitoloRichiesta);
    if (r == vbYes) FineProgramma();
}

void KykloCAD::Image6_Click() {
    const QString pagina = JoinProgramPath(ProgramFolder(), QStringLiteral("Support\\Zentrik in rete.htm"));
    if (EsisteFile(pagina)) {
        ShellOpenDocument(pagina);
        return;
    }
    MsgBox(QStringLiteral("Attenzione!\r\nFile non trovato.\r\nUna nuova installazione dovrebbe risolvere il problema, "
                          "altrimenti contattare il rivenditore."),
           vbCritical | vbSystemModal, QStringLiteral("Informazione"));
}

} // namespace kyklocad
