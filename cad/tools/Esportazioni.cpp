/*
 * Works out the folder, name and people that exports carry. A project file on disk settles
 * everything by itself; otherwise the active drawing gives folder and name, with fallbacks tried
 * in turn until both are filled. FileEsportazione then joins them into the path to write.
 */
#include "cad/tools/Esportazioni.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/office/desktopopen.h"

#include "common/paths.h"
#include "common/project/clsRotonda.h"

#include <QDir>
#include <QFileInfo>

namespace kyklocad {

namespace {

// The active drawing's full name ("" for one never saved, or without a CAD).
QString DisegnoAttivo() {
    if (!DocCAD) return QString();
    try {
        const cad::AcadDocument d = DocCAD->Automazione();
        // Asks the application for its active document, which may no longer be the one bound as
        // DocCAD.
        if (!d.IsNothing()) return d.Application().ActiveDocument().FullName();
        return DocCAD->Name();
    } catch (const vb::Error&) {
        return QString();
    }
}

QString CartellaProgettiSuite() {
    if (PercorsoProgramma.isEmpty()) return QString();
    const QString progetti = JoinProgramPath(ParentFolder(PercorsoProgramma) + u'/', QStringLiteral("progetti"));
    // An empty result, also when the folder cannot be created, sends the caller on to the home
    // folder.
    return QDir().mkpath(progetti) ? progetti : QString();
}

} // namespace

ProgettoEsportazioni ProgettoDelleEsportazioni() {
    ProgettoEsportazioni p;
    if (!FileProgetto.isEmpty() && EsisteFile(FileProgetto)) {
        const QFileInfo file(FileProgetto);
        p.cartella = file.absolutePath();
        // The file as saved says what the project is; the session's own
        // object may hold another one meanwhile.
        clsRotonda r;
        // If loading fails the export still goes ahead: the name falls back to the file's own, and
        // commune and designer stay empty.
        if (r.Carica(FileProgetto)) {
            p.nome = r.NomeProgetto().trimmed();
            p.comune = r.Comune().trimmed();
            p.progettista = r.Professionista().trimmed();
        }
        if (p.nome.isEmpty()) p.nome = file.completeBaseName();
        return p;
    }
    const QString disegno = DisegnoAttivo();
    const QFileInfo file(disegno);
    // A drawing known by a bare name such as "Disegno1.dwg" has no folder here, yet still gives
    // its name below.
    if (file.isAbsolute() && file.dir().exists()) p.cartella = file.absolutePath();
    p.nome = WithoutExtension(FileNameOf(disegno)).trimmed();
    if (p.nome.isEmpty()) p.nome = QStringLiteral("Disegno");
    if (p.cartella.isEmpty()) p.cartella = CartellaProgettiSuite();
    if (p.cartella.isEmpty()) p.cartella = QDir::homePath();
    return p;
}

QString FileEsportazione(const ProgettoEsportazioni& p, const QString& suffisso) {
    // The name may come from free text in the project, so it is made fit for a file name before
    // the suffix is added.
    return office::ChooseExportPath(p.cartella, SafeFileName(p.nome) + suffisso, kApplicazione);
}

} // namespace kyklocad
