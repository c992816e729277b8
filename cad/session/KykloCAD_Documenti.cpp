/*
 * Builds the paths of the three fixed documents from PercorsoProgramma and sends them through
 * ApriDocumento, which checks that the file exists, hands it to the desktop and reports either
 * kind of failure. Paths are worked out at each call, so PercorsoProgramma must be set before any
 * of them is opened.
 */
#include "cad/session/KykloCAD_Documenti.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/forms/form.h"
#include "platform/system/shell.h"
#include "platform/system/waits.h"

namespace kyklocad {

QString PercorsoGuidaPDF() { return JoinProgramPath(PercorsoProgramma, QStringLiteral("Help\\UserGuide.Pdf")); }

QString PercorsoDecretoPDF() { return JoinProgramPath(PercorsoProgramma, QStringLiteral("Help\\DM19-04-06.pdf")); }

QString PercorsoDepliantPDF() {
    return JoinProgramPath(ParentFolder(PercorsoProgramma), QStringLiteral("Support\\SW_Kyklo_2010.pdf"));
}

void ApriGuidaPDF(forms::Form* chiamante) { ApriDocumento(PercorsoGuidaPDF(), chiamante); }
void ApriDecretoPDF(forms::Form* chiamante) { ApriDocumento(PercorsoDecretoPDF(), chiamante); }
void ApriDepliantPDF(forms::Form* chiamante) { ApriDocumento(PercorsoDepliantPDF(), chiamante); }

void ApriDocumento(const QString& file, forms::Form* chiamante) {
    // Only the lookup and the opening use the trimmed path; the messages show the text as it was
    // passed in.
    const QString percorso = file.trimmed();
    if (!EsisteFile(percorso)) {
        MsgBox(QStringLiteral("Il file da aprire: ") + file + QStringLiteral(" non è stato trovato!") +
                   QStringLiteral("\r\r") + kAssistenza,
               vbSystemModal | vbInformation, kTitoloInformazione);
        return;
    }
    // A topmost form would cover the document's window, so it gives way before the opening.
    if (chiamante) chiamante->SetOnTop(false);
    const int esito = ShellOpenDocument(percorso);
    // As with ShellExecute, only codes above 32 mean success: 33 returns here and leaves the form
    // not topmost, while 31 goes on to the error message.
    if (esito > 32) return;
    if (chiamante) chiamante->SetOnTop(true);
    MsgBox(QStringLiteral("Errore n° ") + QString::number(esito) + QStringLiteral("\r\r") +
               QStringLiteral("Il file '") + file +
               QStringLiteral("' non è stato trovato o non è associato ad alcun programma di riferimento per il suo "
                              "avviamento."),
           vbInformation, kTitoloInformazione);
}

void AttendiSecondi(double secondi) { WaitSeconds(secondi, WaitInput::Allow); }

} // namespace kyklocad
