#include "cad/session/KykloCAD_Avvio.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Menu.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/registry/registry.h"
#include "platform/system/clipboard.h"
#include "platform/system/environment.h"
#include "platform/system/processes.h"
#include "platform/system/waits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

using namespace winreg;

namespace kyklocad {

namespace {

ServiziAvvio gServizi;

QString Leggi(const QString& chiave, const QString& nome) {
    QString v;
    return ReadStringValue(HKEY_CURRENT_USER, chiave, nome, &v) ? v : QString();
}

void Scrivi(const QString& chiave, const QString& nome, const QString& valore) {
    WriteStringValue(HKEY_CURRENT_USER, chiave, nome, valore);
}

QString Imp(const QString& k, const QString& d = QString()) { return LeggiImpostazione(k, d); }
void SalvaImp(const QString& k, const QString& v) { SalvaImpostazione(k, v); }

// A folder of the program as the CAD reads it.
QString CartellaProgramma(const QString& relativa) { return JoinProgramPath(PercorsoProgramma, relativa); }

QString FileModello() { return CartellaProgramma(QStringLiteral("Dwt\\KykloCAD 2014.Dwt")); }

// The executable named `nome` in `cartella`, found without regard to case
// and with the Windows extension optional.
QString TrovaEseguibile(const QString& cartella, const QString& nome) {
    const QString esatto = JoinProgramPath(cartella, nome);
    if (QFileInfo(esatto).isFile()) return esatto;
    const QDir dir(ResolvePath(cartella));
    for (const QString& f : dir.entryList(QDir::Files | QDir::Executable)) {
        if (SameImageName(f, nome)) return dir.filePath(f);
    }
    return QString();
}

} // namespace

void SetServiziAvvio(ServiziAvvio s) { gServizi = std::move(s); }
ServiziAvvio& Servizi() { return gServizi; }

RigaComandoCAD ComponiRigaComando(const ElencoProdotti& e, int i) {
    RigaComandoCAD r;
    const QString exe = e.CartellaCAD[i] + e.ExeCAD[i];
    r.programma = TrovaEseguibile(e.CartellaCAD[i], e.ExeCAD[i]);
    if (r.programma.isEmpty()) r.programma = JoinProgramPath(e.CartellaCAD[i], e.ExeCAD[i]);
    const QString modello = FileModello();
    r.argomenti = {ProdottoProgramma().opzioneAvvio, QStringLiteral("/t"), modello, QStringLiteral("/p"),
                   e.NomeProfiloProgramma[i]};
    r.testo = u'"' + exe + QStringLiteral("\" ") + ProdottoProgramma().opzioneAvvio + QStringLiteral(" /t \"") +
              modello + QStringLiteral("\" /p ") + e.NomeProfiloProgramma[i];
    return r;
}

QString PercorsoSupporto(const ElencoProdotti& e, int i, const QString& u, bool conCAD) {
    QString s = CartellaProgramma(QStringLiteral("Support")) + u';';
    for (int k = 1; k <= 4; ++k) {
        const QString p = Imp(QStringLiteral("UserPath%1").arg(k));
        if (!p.isEmpty()) s += p + u';';
    }
    if (!conCAD) return s;
    s += u + u';';
    const QString c = e.CartellaCAD[i];
    for (const char* sub : {"Support;", "Fonts;", "Help;", "Express;", "Support\\Color;"})
        s += c + QString::fromLatin1(sub);
    return s;
}

bool PreparaProfiloCAD(const ElencoProdotti& e, int i) {
    const ProdottoCAD& prod = ProdottoProgramma();
    const QString scelto = Imp(QStringLiteral("AutoCAD Scelto"));
    SalvaImp(QStringLiteral("Profilo Originale"), e.ProfiloCorrente[i]);

    // Profile storage P.
    QString p;
    if (prod.profiloBricscad) {
        p = Leggi(e.ChiaveFixedProfile[i], QString());
        if (p.isEmpty())
            p = Leggi(e.ChiaveProdotto[i] + QStringLiteral("\\Profiles\\") + e.ProfiloCorrente[i], QString());
    } else {
        p = Leggi(e.ChiaveFixedProfile[i] + QStringLiteral("General"), QStringLiteral("ProfileStorage"));
        if (p.isEmpty())
            p = Leggi(e.ChiaveProdotto[i] + QStringLiteral("\\Profiles\\") + e.ProfiloCorrente[i] +
                          QStringLiteral("\\General"),
                      QStringLiteral("ProfileStorage"));
    }
    // The storage is an expandable value: whichever source gave it, the
    // user's folder stands in it.
    p.replace(QStringLiteral("%USERPROFILE%"), Environ(QStringLiteral("USERPROFILE")), Qt::CaseInsensitive);
    if (prod.regolaAnnoProfilo) {
        for (int anno = 2010; anno <= 2014 && p.isEmpty(); ++anno) {
            if (!scelto.contains(QString::number(anno))) continue;
            QString grezzo;
            if (ReadStringValue(HKEY_CURRENT_USER, e.ChiaveProdotto[i] + QStringLiteral("\\FixedProfile\\General"),
                                QStringLiteral("ProfileStorage"), &grezzo) &&
                !grezzo.isEmpty()) {
                p = grezzo;
                p.replace(QStringLiteral("%USERPROFILE%"), Environ(QStringLiteral("USERPROFILE")), Qt::CaseInsensitive);
            } else {
                const QString a = QString::number(anno);
                MsgBox(QStringLiteral("Errore 27. Non è stato possibile rilevare AutoCAD ") + a +
                           QStringLiteral("\r\r") + QStringLiteral("Avviare AutoCAD ") + a +
                           QStringLiteral(", chiuderlo e riprovare ad avviare nuovamente KykloCAD") +
                           QStringLiteral("\r\r") + kAssistenza,
                       vbCritical | vbSystemModal, kTitoloInformazione);
                return false;
            }
        }
    }
    SalvaImp(QStringLiteral("SupportPathBricscad"), QString());
    SalvaImp(QStringLiteral("Locale"), e.LinguaProdotto[i]);

    const QString generale = e.ChiaveProfiloProgramma[i] + QStringLiteral("\\General");
    if (prod.profiloBricscad) {
        const QString predef =
            Leggi(e.ChiaveProdotto[i] + QStringLiteral("\\Profiles\\Default\\config"), QStringLiteral("SRCHPATH"));
        SalvaImp(QStringLiteral("SupportPathBricscad"), predef);
        const QString config = e.ChiaveProfiloProgramma[i] + QStringLiteral("\\config");
        const QString nostro = Leggi(config, QStringLiteral("SRCHPATH"));
        if (!nostro.isEmpty() && nostro.size() < predef.size()) {
            MsgBox(QStringLiteral("Attenzione! La precedente sessione di Bricscad non si è chiusa correttamente! E' "
                                  "necessario riavviare l'applicazione."),
                   vbCritical | vbSystemModal);
            Scrivi(config, QStringLiteral("SRCHPATH"), predef);
            return false;
        }
        Scrivi(config, QStringLiteral("SRCHPATH"), PercorsoSupporto(e, i, QString(), false) + predef + u';');
        Scrivi(generale, QStringLiteral("TemplatePath"), CartellaProgramma(QStringLiteral("Dwt")));
    } else {
        QString u;
        if (!p.isEmpty()) {
            const int pos = p.indexOf(QStringLiteral("\\Support"), 0, Qt::CaseInsensitive);
            if (pos >= 0) u = p.left(pos + 1) + QStringLiteral("Support");
            const QString roam = Leggi(e.ChiaveProdotto[i], QStringLiteral("RoamableRootFolder"));
            const QString local = Leggi(e.ChiaveProdotto[i], QStringLiteral("LocalRootFolder"));
            SalvaImp(QStringLiteral("RoamableRootFolder"), roam);
            SalvaImp(QStringLiteral("LocalRootFolder"), local);
            SalvaImp(QStringLiteral("TemplatePath"), local + QStringLiteral("Template"));
        }
        const QString s = PercorsoSupporto(e, i, u);
        Scrivi(generale, QStringLiteral("Support"), s);
        Scrivi(generale, QStringLiteral("Acad"), s);
        Scrivi(generale, QStringLiteral("TemplatePath"), CartellaProgramma(QStringLiteral("Dwt")));
    }
    SalvaImp(QStringLiteral("PathAutoCAD"), e.CartellaCAD[i] + e.ExeCAD[i]);
    SalvaImp(QStringLiteral("KeyRegistry"), e.ChiaveProdotto[i]);
    SalvaImp(QStringLiteral("Registry"), e.ChiaveProfiloProgramma[i]);
    SalvaImp(QStringLiteral("RegistryGeneral"), e.ChiaveFixedProfile[i]);
    SalvaImp(QStringLiteral("ProfileStorage"), p);

    // Temporary files of the last session; what cannot go stays.
    const QDir tmp(CartellaProgramma(QStringLiteral("Tmp")));
    for (const QString& f : tmp.entryList(QDir::Files | QDir::Hidden)) QFile::remove(tmp.filePath(f));

    Scrivi(e.ChiaveFixedProfile[i] + QStringLiteral("General"), QStringLiteral("StartUp"), QStringLiteral("0"));
    Scrivi(e.ChiaveFixedProfile[i] + QStringLiteral("General"), QStringLiteral("StartAr"), QStringLiteral("0"));
    if (prod.profiloBricscad) {
        const int pos = scelto.indexOf(QStringLiteral("ricscad"), 0, Qt::CaseInsensitive);
        if (pos > 0)
            Scrivi(e.ChiaveProfili[i], QStringLiteral("CurProfile"), e.NomeProfiloProgramma[i]);
        else if (pos == 0)
            Scrivi(e.ChiaveProfili[i], QString(), e.NomeProfiloProgramma[i]);
    } else {
        Scrivi(e.ChiaveProfili[i], QString(), e.NomeProfiloProgramma[i]);
    }
    SalvaImp(QStringLiteral("Lingua AutoCAD"), scelto.contains(QStringLiteral("Italiano"), Qt::CaseInsensitive)
                                                   ? QStringLiteral("Italiano")
                                                   : QStringLiteral("Inglese"));
    return true;
}

void AvviaBuild(const QString& nomeProdotto, const QString& rigaComando) {
    PercorsoEseguibili = Imp(QStringLiteral("Exe_Path"));
    const QString exe = EseguibileBuild(nomeProdotto);
    QString percorso = PercorsoEseguibili + exe;
    bool avviato = false;
    if (!exe.isEmpty() && !PercorsoEseguibili.isEmpty()) {
        const QString trovato = TrovaEseguibile(PercorsoEseguibili, exe);
        if (!trovato.isEmpty()) {
            percorso = trovato;
            QStringList argomenti;
            if (!rigaComando.isEmpty()) argomenti << rigaComando;
            avviato = StartProgram(trovato, argomenti, ShowStyle::Normal).started;
        }
    }
    if (!avviato) {
        MsgBox(QStringLiteral("Il file di risorsa ") + percorso + QStringLiteral(" non è stato trovato.") +
                   QStringLiteral("\r\r") + kAssistenza,
               vbCritical | vbSystemModal, kTitoloAttenzione);
    }
    FineProgramma();
}

void BtnAvvia(const ElencoProdotti& e, const QString& testoCmbAcad, bool chkDiretto, const QString& rigaComando) {
    SalvaImp(QStringLiteral("Avvio Diretto"), chkDiretto ? QStringLiteral("1") : QStringLiteral("0"));
    SalvaImp(QStringLiteral("AutoCAD Scelto"), testoCmbAcad);
    SalvaImp(QStringLiteral("Prodotto"), testoCmbAcad);
    if (gServizi.mostraPubblicita) gServizi.mostraPubblicita();
    if (NomeEseguibile() == kNomeLauncher) {
        if (rigaComando == kOperatore) return;
        AvviaBuild(testoCmbAcad, rigaComando);
    }
    AvvioCAD(e, testoCmbAcad);
}

void AvvioCAD(const ElencoProdotti& e, const QString& testoCmbAcad) {
    for (const auto& [k, d] : {std::pair{"LoadMode", "0"}, {"Intro", "1"}, {"Clipboard", "0"}, {"Modale", "0"}})
        SalvaImp(QString::fromLatin1(k), Imp(QString::fromLatin1(k), QString::fromLatin1(d)));
    if (gServizi.nascondiFormAvvio) gServizi.nascondiFormAvvio();
    DoEvents();
    const bool intro = Imp(QStringLiteral("Intro"), QStringLiteral("1")) == u"1";
    if (intro && gServizi.mostraSplash) {
        gServizi.mostraSplash();
        DoEvents();
    }
    const int i = e.IndiceDi(testoCmbAcad);
    if (i < 0) {
        MsgBox(QStringLiteral("Attenzione, KykloCAD non è riuscito ad avviare l'AutoCAD selezionato."), vbCritical,
               kTitoloInformazione);
        FineProgramma();
    }
    if (!PreparaProfiloCAD(e, i)) FineProgramma();
    // From here the CAD has the program's profile: however the program
    // ends, the previous one goes back.
    SetPrimaDellaFine([] { SequenzaUscita(); });

    const RigaComandoCAD riga = ComponiRigaComando(e, i);
    // A KykloDraw of this session that runs already (its KykloCAD gone) is
    // joined: the program's profile is given to it through its automation.
    const bool giaAttivo =
        ProdottoProgramma().famiglia == FamigliaCAD::KykloDraw && ProcessoAttivo(ProdottoProgramma().processo);
    if (!giaAttivo && !StartProgram(riga.programma, riga.argomenti, ShowStyle::Normal).started) {
        MsgBox(QStringLiteral("Attenzione, KykloCAD non è riuscito ad avviare l'AutoCAD selezionato."), vbCritical,
               kTitoloInformazione);
        FineProgramma();
    }
    if (Imp(QStringLiteral("Clipboard"), QStringLiteral("0")) == u"1") {
        Clipboard::Clear();
        Clipboard::SetText(riga.testo);
    }
    const int t = LeggiInteroRiscritto(QStringLiteral("Tempo Attesa"), QStringLiteral("30"));
    QElapsedTimer inizio;
    inizio.start();
    const QString processo = ProdottoProgramma().processo;
    for (;;) {
        DoEvents();
        if (ProcessoAttivo(processo)) break;
        if (inizio.elapsed() > qint64(ScaledWaitMs(t * 1000))) {
            const int r =
                MsgBox(QStringLiteral("Errore n° 341") + QStringLiteral("\r\r") +
                           QStringLiteral("Il tempo di attesa di rilevamento del processo AutoCAD (configurato in ") +
                           QString::number(t) + QStringLiteral(" secondi) è stato superato!") + QStringLiteral("\r\r") +
                           kAssistenza + QStringLiteral("\r\r") +
                           QStringLiteral("Desiderate riprovare a stabilire un collegamento con AutoCAD ?"),
                       vbQuestion | vbYesNo | vbSystemModal, kTitoloAttenzione);
            if (r != vbYes) FineProgramma();
            inizio.restart();
            continue;
        }
        WaitMs(2000);
    }
    hWndCAD = 0;
    AttendiFinestraCAD();
    SalvaImp(QStringLiteral("hWndAcad"), QString::number(hWndCAD));
    AttivaCAD();
    CollegaCAD();
    if (giaAttivo && DocCAD) {
        try {
            DocCAD->Automazione().Application().Preferences().Profiles().SetActiveProfile(e.NomeProfiloProgramma[i]);
        } catch (const vb::Error& err) {
            traceLog(QStringLiteral("AvvioCAD profilo: ") + err.Description());
        }
    }
    CaricaMenuKykloCAD();
    if (intro && gServizi.nascondiSplash) gServizi.nascondiSplash();
    DoEvents();
    AttivaCAD();
    if (DocCAD) {
        try {
            DocCAD->Prompt(QStringLiteral("KykloCAD caricato correttamente.") + u'\n' + QStringLiteral("Comando:"));
        } catch (const vb::Error&) {
        }
    }
    const QString progetto = PercorsoSenzaVirgolette(FileProgettoAvvio);
    if (!progetto.isEmpty() && progetto != u"/Prc") {
        SinkEventi()->EseguiComando(4);
        ProgettoNuovo = 0;
        if (EsisteFile(progetto)) {
            FileProgetto = progetto;
            if (gServizi.caricaProgetto) gServizi.caricaProgetto(progetto);
        } else {
            MsgBox(QStringLiteral("Il file da aprire: ") + progetto + QStringLiteral(" non è stato trovato!") +
                       QStringLiteral("\r\r") + kAssistenza,
                   vbInformation | vbSystemModal, kTitoloInformazione);
        }
    }
    if (gServizi.offriRecupero) gServizi.offriRecupero();
}

} // namespace kyklocad
