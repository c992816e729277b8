/*
 * Tells whether the project has unsaved work by comparing its XML text with a copy taken when it
 * was last marked as saved. Both that question and the recovery file first take in the current
 * page's values. The copy is only as good as its calls: SegnaProgettoSalvato has to follow each
 * load, save or new project, and SegnaProgettoChiuso each close.
 */
#include "traffic/shell/modRecupero.h"

#include "platform/forms/form.h"
#include "platform/system/shutdown.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QByteArray>
#include <QStringList>

namespace {

// Path and saved text describe the same moment and are set and cleared together.
QString gPercorso;
QByteArray gSalvato;

const QString& NomeProgramma() {
    static const QString nome = QStringLiteral("Kyklo 2014");
    return nome;
}

// The current page's typed values into the project, without a word: its
// checks may refuse them, and then the project keeps what it had.
void PrendiPaginaCorrente() {
    forms::Form* pagina = pubFormCorrente.data();
    if (!pagina || !PaginaConDati(*pagina)) return;
    // A refusal may come as an exception; it stops here so that the question or the recovery file
    // goes on.
    try {
        ControllaESalvaPagina(*pagina);
    } catch (...) {
    }
}

} // namespace

bool PaginaConDati(const forms::Form& pagina) {
    // Pages are told apart by window name, and one not listed counts as having data, so a new
    // results page belongs in this list.
    static const QStringList senzaDati{
        "frmEmptyForm",    "frmCapacitaCodeRitardiRamo", "frmCapacitaCodeRitardi",       "frmDX",    "frmConfronti",
        "frmANALIZZATORE", "frmCapacitaUltima",          "frmRisultatiAnalisiMarginale", "frmGoogle"};
    return !senzaDati.contains(pagina.Name());
}

QString PercorsoProgetto() { return gPercorso; }

void SegnaProgettoSalvato(const QString& percorso) {
    gPercorso = percorso;
    gSalvato = ObjRotonda().TestoXml();
}

void SegnaProgettoChiuso() {
    gPercorso.clear();
    gSalvato.clear();
}

bool ProgettoDaSalvare() {
    if (!pubProgettoAperto) return false;
    PrendiPaginaCorrente();
    // The whole text is compared, so a value changed and then put back counts as saved.
    return ObjRotonda().TestoXml() != gSalvato;
}

bool ScriviRecupero(const QString& percorso) {
    PrendiPaginaCorrente();
    QString messaggio;
    return ObjRotonda().Salva(percorso, messaggio);
}

bool FileDiRecupero(const QString& percorso) {
    return percorso.endsWith(QStringLiteral(".recupero.kyk"), Qt::CaseInsensitive);
}

void InstallaFineSuSegnale() {
    TerminateHandling h;
    // The hooks read the project's state when they are called, not when they are installed, so one
    // installation serves every project opened later.
    h.hasUnsavedWork = [] { return ProgettoDaSalvare(); };
    h.documentPath = [] { return gPercorso; };
    h.documentName = [] { return pubProgettoAperto ? ObjRotonda().NomeProgetto() : QString(); };
    h.writeRecovery = [](const QString& percorso) { return ScriviRecupero(percorso); };
    h.beforeEnd = [] {
        RestoreInternationalSettings();
        RilasciaIstanza();
    };
    EndOnTerminate(NomeProgramma(), QStringLiteral("kyk"), h);
}

void OffriRecupero() {
    // One project at a time: the other files wait for a later start.
    const QStringList riaprire =
        OfferRecoveryFiles(NomeProgramma(), TitoloProgramma() + QStringLiteral(" - Richiesta"), 1);
    if (riaprire.isEmpty()) return;
    // The main window does the loading, so it has to exist before the offer is made.
    if (MDI_Form* mdi = pubMDI()) {
        QString percorso = riaprire.front();
        mdi->LoadRotonda(percorso);
    }
}
