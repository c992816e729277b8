#include "cad/session/Classe_Eventi.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Menu.h"
#include "cad/session/KykloCAD_Rilevamento.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/registry/registry.h"
#include "platform/system/shutdown.h"
#include "platform/system/waits.h"

#include <map>

namespace kyklocad {

namespace {

std::map<int, ComandoCAD>& Comandi() {
    static std::map<int, ComandoCAD> c;
    return c;
}

bool gUscitaFatta = false;

bool Esegui(int valore) {
    auto it = Comandi().find(valore);
    if (it == Comandi().end() || !it->second) {
        MsgBox(kComandoNonDisponibile, vbInformation, kTitoloInformazione);
        return true;
    }
    return it->second();
}

// The document's USERI1 back to 0, so that the next command raises the
// event again.
void AzzeraUSERI1() {
    DoEvents();
    if (!DocCAD) return;
    try {
        DocCAD->SetVariable(QStringLiteral("Useri1"), QVariant::fromValue<int16_t>(0));
    } catch (const vb::Error&) {
    }
}

} // namespace

bool EseguiComandoRegistrato(int valore) { return Esegui(valore); }

void RegistraComandoCAD(int valore, ComandoCAD comando) { Comandi()[valore] = std::move(comando); }
void AzzeraComandiCAD() {
    Comandi().clear();
    AzzeraPosizioneBarra();
    gUscitaFatta = false;
}

Classe_Eventi* SinkEventi() {
    static Classe_Eventi sink;
    return &sink;
}

void Classe_Eventi::BeginOpen(const QString&) { AttivaCAD(); }
void Classe_Eventi::NewDrawing() { AttivaCAD(); }

void SequenzaUscita() {
    if (gUscitaFatta) return;
    gUscitaFatta = true;
    SetPrimaDellaFine(nullptr);
    // The profile and the start-up markers first: on a signal the process
    // has little time, and the toolbar needs answers from the CAD, which may
    // be slow or gone.
    QString originale = LeggiImpostazione(QStringLiteral("Profilo Originale"));
    if (originale == kNomeProfiloProgramma) originale = QStringLiteral("<<Profilo senza nome>>");
    const QString scelto = LeggiImpostazione(QStringLiteral("AutoCAD Scelto"));
    const QString profili = LeggiImpostazione(QStringLiteral("KeyRegistry")) + QStringLiteral("\\Profiles");
    switch (Prodotto(FamigliaDiProdotto(scelto)).ripristino) {
    case RipristinoProfilo::CurProfile:
        winreg::WriteStringValue(winreg::HKEY_CURRENT_USER, profili, QStringLiteral("CurProfile"), originale);
        break;
    case RipristinoProfilo::ValorePredefinito:
        winreg::WriteStringValue(winreg::HKEY_CURRENT_USER, profili, QString(), originale);
        break;
    case RipristinoProfilo::Nessuno: break;
    }
    SalvaImpostazione(QStringLiteral("Primo"), QStringLiteral("0"));
    SalvaImpostazione(QStringLiteral("Secondo"), QStringLiteral("0"));
    AggiornaPosizioneBarra();
    if (const PosizioneBarra& p = UltimaPosizioneBarra(); p.valida) {
        SalvaImpostazione(QStringLiteral("Left"), QString::number(p.left), QStringLiteral("Toolbar"));
        SalvaImpostazione(QStringLiteral("Top"), QString::number(p.top), QStringLiteral("Toolbar"));
        SalvaImpostazione(QStringLiteral("DockStatus"), QString::number(p.dock), QStringLiteral("Toolbar"));
    }
}

namespace {
// The CAD is gone or going, and the program with it: an open wizard's
// roundabout is kept first, as a signal keeps it, before the steps that
// still ask the CAD.
[[noreturn]] void FineConIlCAD() {
    // The CAD's own end gives us the time a signal gives.
    const AtomicWritesWithoutDiskWait presto;
    const int codice = KeepUnsavedWork();
    SequenzaUscita();
    FineProgramma(codice);
}
} // namespace

void Classe_Eventi::BeginQuit(bool&) { FineConIlCAD(); }

void SessioneCADPersa() { FineConIlCAD(); }

void Classe_Eventi::HostLost() { SessioneCADPersa(); }

void Classe_Eventi::SysVarChanged(const QString& name, const QVariant& value) {
    if (name.toLower() != u"useri1") return;
    bool ok = false;
    const int valore = value.toInt(&ok);
    if (!ok || valore < 1 || valore > 10) return;
    // The dispatch lets events run: a second click while a command starts
    // must not start it twice.
    if (occupato_) return;
    EseguiComando(valore);
}

void Classe_Eventi::EseguiComando(int valore) {
    occupato_ = true;
    struct Fine {
        bool& f;
        ~Fine() { f = false; }
    } fine{occupato_};
    const bool collegaPrima = valore == 4 || valore == 5 || valore == 6 || valore == 7 || valore == 9 || valore == 10;
    if (collegaPrima) CollegaCAD();
    if (valore == 3) {
        AbilitaFinestraCAD(false);
        Esegui(3);
        AbilitaFinestraCAD(true);
        AzzeraUSERI1();
        AttivaCAD();
        return;
    }
    const bool senzaForm = Esegui(valore);
    // Every command, insert included, puts USERI1 back: the reset is what
    // lets the next pick of the same command raise the event.
    AzzeraUSERI1();
    if (valore == 10 || senzaForm)
        AbilitaFinestraCAD(true);
    else
        AbilitaFinestraCAD(false);
}

} // namespace kyklocad
