#include "cad/wizard/CollegamentoKyklo.h"

#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGen.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/forms/commondialog.h"
#include "platform/system/processes.h"
#include "platform/system/shell.h"

#include <QFileInfo>

namespace kyklocad {

namespace {

const QString kTitoloLink = QStringLiteral("AutoCAD --> Kyklo");
const QString kNomeKyklo = QStringLiteral("Kyklo 2014");

bool AvvioPredefinito(const QString& programma, const QStringList& argomenti) {
    const QFileInfo exe(programma);
    if (exe.isFile() && exe.isExecutable()) return StartProgram(programma, argomenti, ShowStyle::Maximized).started;
    // Not installed beside us: the program the desktop has for project files.
    return !argomenti.isEmpty() && ShellOpenDocument(argomenti.first()) > 32;
}

QString& ImmagineKyklo() {
    static QString n = kNomeKyklo;
    return n;
}

AvvioProgramma& Avvio() {
    static AvvioProgramma a = AvvioPredefinito;
    return a;
}

// The save dialog of both commands; false when the user cancels or it fails.
bool ScegliFile(const FormRamiCollegamento& f) {
    if (!f.dialogo) return false;
    const ufKykGen& g = FormGenerale(f.modifica);
    try {
        PreparaDialogoProgetti(*f.dialogo, f.owner, g.tbNomeProg->Text().trimmed() + QStringLiteral(".kyk"),
                               forms::cdlOFNOverwritePrompt | forms::cdlOFNNoChangeDir);
        return f.dialogo->ShowSave();
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("Save dialog: ") + e.Description());
        return false;
    }
}

// A traffic program already running is closed only when the user wants it:
// first asked to close (it may ask to save its own project), ended hard
// only on a second confirmation. False stops the link.
bool ChiudiKykloInEsecuzione() {
    if (FindProcessesByImageName(ImmagineKyklo()).empty()) return true;
    if (MsgBox(QStringLiteral("Il programma Kyklo 2014 è già in esecuzione. Chiuderlo per aprire il progetto "
                              "salvato?"),
               vbQuestion | vbYesNo | vbSystemModal, kTitoloLink) != vbYes)
        return false;
    if (EndProcessByImageName(ImmagineKyklo())) return true;
    if (FindProcessesByImageName(ImmagineKyklo()).empty()) return true;
    if (MsgBox(QStringLiteral("Il programma Kyklo 2014 non si è chiuso (potrebbe attendere una risposta).") +
                   QStringLiteral("\r\r") + QStringLiteral("Terminarlo? I dati che non ha salvato andranno persi."),
               vbQuestion | vbYesNo | vbDefaultButton2 | vbSystemModal, kTitoloLink) != vbYes)
        // The user may have answered its own question and closed it meanwhile.
        return FindProcessesByImageName(ImmagineKyklo()).empty();
    EndOptions forza;
    forza.forceAfterGrace = true;
    forza.graceMs = 0;
    EndProcessByImageName(ImmagineKyklo(), forza);
    return FindProcessesByImageName(ImmagineKyklo()).empty();
}

} // namespace

AvvioProgramma ImpostaAvvioKyklo(AvvioProgramma avvio) {
    AvvioProgramma prima = Avvio();
    Avvio() = avvio ? std::move(avvio) : AvvioProgramma(AvvioPredefinito);
    return prima;
}

QString ImpostaImmagineKyklo(const QString& nome) {
    QString prima = ImmagineKyklo();
    ImmagineKyklo() = nome;
    return prima;
}

QString EseguibileKyklo() {
    if (PercorsoProgramma.isEmpty()) return kNomeKyklo;
    return JoinProgramPath(ParentFolder(PercorsoProgramma) + u'/', QStringLiteral("KYKLO 2014\\") + kNomeKyklo);
}

QString TitoloFase3(bool modifica, const QString& nomeProgetto) {
    const QString programma = QStringLiteral("KykloCAD") + u' ' + QStringLiteral("2014");
    return programma +
           (modifica ? QStringLiteral(" - Modifica rotatoria  FASE 3 di 3  [")
                     : QStringLiteral(" - Disegno assistito rotatorie   FASE 3 di 3  [")) +
           nomeProgetto + QStringLiteral(".kyk]");
}

bool SalvaDatiRami(const FormRamiCollegamento& f) {
    if (f.memorizzaEControlla && !f.memorizzaEControlla()) return false;
    if (!ScegliFile(f)) return false;
    // The project keeps its name and title whatever the file is called.
    return SalvaProgettoWizard(f.modifica, f.dialogo->FileName());
}

bool CollegaKyklo(const FormRamiCollegamento& f) {
    if (MsgBox(QStringLiteral("Attenzione! Per continuare è necessario salvare il progetto. Salvare adesso?"),
               vbQuestion | vbYesNo | vbSystemModal, kTitoloLink) != vbYes)
        return false;
    if (f.memorizzaEControlla && !f.memorizzaEControlla()) return false;
    if (!ScegliFile(f)) return false;

    const QString percorso = f.dialogo->FileName();
    const QString titoloFile = f.dialogo->FileTitle();
    const QString nuovo = titoloFile.left(std::max<qsizetype>(0, titoloFile.size() - 4));
    if (nuovo.trimmed().isEmpty() || !NomeProgettoValido(nuovo)) {
        MsgBox(QStringLiteral("Attenzione! Il nome del file scelto (") + titoloFile +
                   QStringLiteral(") non può essere il nome del progetto: scegliere un altro nome."),
               vbExclamation | vbSystemModal, kTitoloAttenzione);
        return false;
    }
    ufKykGen& g = FormGenerale(f.modifica);
    // The drawn entities carry the name they were drawn under.
    const QString nomeDisegnato = g.tbNomeProg->Text();
    g.tbNomeProg->SetText(nuovo);
    if (f.titolo) f.titolo(nuovo);
    if (!SalvaProgettoWizard(f.modifica, percorso)) {
        // Nothing was written: the project goes back to its name, the
        // drawing and the wizard stay as they were.
        g.tbNomeProg->SetText(nomeDisegnato);
        if (f.titolo) f.titolo(nomeDisegnato);
        return false;
    }
    FileProgetto = percorso;

    if (!ChiudiKykloInEsecuzione()) return false;

    if (MsgBox(QStringLiteral("Cancellare la rotonda disegnata e passare a KYKLO? "),
               vbQuestion | vbYesNo | vbSystemModal, kTitoloLink) == vbYes) {
        CancellaRotatoria(nomeDisegnato, 9, 0);
    } else if (DocCAD) {
        try {
            DocCAD->Regen(0);
        } catch (const vb::Error& e) {
            traceLog(QStringLiteral("Regen: ") + e.Description());
        }
    }

    const bool avviato = Avvio()(EseguibileKyklo(), QStringList{FileProgetto});
    if (!avviato)
        MsgBox(QStringLiteral("Impossibile avviare il programma Kyklo 2014 sul progetto:") + QStringLiteral("\r\r") +
                   FileProgetto,
               vbCritical | vbSystemModal, kTitoloInformazione);
    // The roundabout is saved and handed on: closing the wizard is its end,
    // not a cancel after an erase.
    if (f.modifica) ConcludiModifica();
    if (f.chiudi) f.chiudi();
    return avviato;
}

} // namespace kyklocad
