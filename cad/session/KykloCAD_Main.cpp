/*
 * Finds the running CAD, binds to it and ends the program, and holds the settings access and
 * process checks this needs. Before the binding, the CAD is known by its window title, kept with
 * its handle in hWndCAD and TitoloFinestraCAD. CollegaCAD then sets AppCAD and DocCAD, and from
 * there the window functions ask the CAD's automation instead of the desktop. Failures of the
 * automation arrive as vb::Error and are mostly turned into a false result, a new try or no
 * action.
 */
#include "cad/session/KykloCAD_Main.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/registry/vbsettings.h"
#include "platform/system/processes.h"
#include "platform/system/waits.h"
#include "platform/system/windows.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace kyklocad {

namespace {
GestoreFine gGestoreFine;
std::function<void()> gPrimaDellaFine;
int gTentativiCollegamento = 20;
CadBinder gBinder;
} // namespace

// Must be set before the first binding; until then GetRunningCad fails with error 429.
void SetCadBinder(CadBinder binder) { gBinder = std::move(binder); }

// Turns both a missing binder and a null result into error 429, so callers have one failure to
// catch and never receive a null pointer.
std::shared_ptr<CadApplication> GetRunningCad(const QString& className) {
    if (!gBinder) throw vb::Error(429, QStringLiteral("Il componente ActiveX non può creare l'oggetto"));
    auto app = gBinder(className);
    if (!app) throw vb::Error(429, QStringLiteral("Il componente ActiveX non può creare l'oggetto"));
    return app;
}

QString LeggiImpostazione(const QString& chiave, const QString& predefinito, const QString& sezione) {
    return GetSetting(kApplicazione, sezione, chiave, predefinito);
}

void SalvaImpostazione(const QString& chiave, const QString& valore, const QString& sezione) {
    SaveSetting(kApplicazione, sezione, chiave, valore);
}

// Normalises the stored text as well as reading it: "abc" gives 0 and "0" is saved, so the next
// read finds 0 and no longer the default. A missing key is stored with its default in the same
// way.
int LeggiInteroRiscritto(const QString& chiave, const QString& predefinito) {
    double d = 0;
    const QString testo = LeggiImpostazione(chiave, predefinito).trimmed();
    if (!vb::TryParse(testo, d, vb::ParseMode::DotOrComma)) d = 0;
    int n = 0;
    // A number that does not fit makes the conversion throw; it then counts as 0, like unreadable
    // text.
    try {
        n = vb::CInt(d);
    } catch (const vb::Error&) {
        n = 0;
    }
    SalvaImpostazione(chiave, QString::number(n));
    return n;
}

// Returns the handler that was in place, so a caller can put it back later.
GestoreFine SetGestoreFine(GestoreFine g) {
    std::swap(g, gGestoreFine);
    return g;
}

void SetPrimaDellaFine(std::function<void()> f) { gPrimaDellaFine = std::move(f); }

void EseguiPrimaDellaFine() {
    if (auto prima = std::move(gPrimaDellaFine)) {
        // The hook is cleared before it runs, so it runs once even if it calls FineProgramma
        // itself. The explicit null is needed because a moved-from std::function has no specified
        // content.
        gPrimaDellaFine = nullptr;
        prima();
    }
}

void FineProgramma(int codice) {
    EseguiPrimaDellaFine();
    // The handler may leave by throwing; if it returns, the process still exits with the same
    // code.
    if (gGestoreFine) gGestoreFine(codice);
    std::exit(codice);
}

namespace {
QString gNomeTest;
}

void SetNomeEseguibileForTests(const QString& nome) { gNomeTest = nome; }

QString NomeEseguibile() {
    if (!gNomeTest.isEmpty()) return gNomeTest;
    const QString path = QCoreApplication::applicationFilePath();
    const QString base = FileNameOf(path.isEmpty() ? QCoreApplication::arguments().value(0) : path);
    // Only a final ".exe" is cut, in any case: "Nome.1.EXE" becomes "Nome.1".
    return base.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? base.chopped(4) : base;
}

namespace {
std::function<bool(const QString&)> gFiltroProcessi;
}

void SetFiltroProcessiForTests(std::function<bool(const QString&)> filtro) { gFiltroProcessi = std::move(filtro); }

bool IstanzaPrecedente(const QString& nome) {
    for (const auto& p : FindProcessesByImageName(nome))
        if (!gFiltroProcessi || gFiltroProcessi(p.exePath)) return true;
    return false;
}

// Looks for `nome` anywhere in the image name, ignoring case. A hit also refreshes the shared
// window handle and title, but the answer is true even when no window is found yet. A failed
// snapshot counts as not running.
bool ProcessoAttivo(const QString& nome) {
    bool ok = false;
    const auto processi = ProcessSnapshot(&ok);
    if (!ok) return false;
    const QString cercato = nome.toLower();
    for (const auto& p : processi) {
        // The program's own name may contain the searched text, as "KykloCAD" contains "cad".
        if (p.pid == QCoreApplication::applicationPid()) continue;
        if (gFiltroProcessi && !gFiltroProcessi(p.exePath)) continue;
        // A CAD on another display is none the user works with here.
        if (p.imageName.toLower().contains(cercato) && InThisSession(p)) {
            CercaFinestraCAD();
            return true;
        }
    }
    return false;
}

bool AltraBuildAttiva() {
    bool ok = false;
    const auto processi = ProcessSnapshot(&ok);
    const qint64 io = QCoreApplication::applicationPid();
    qint64 genitore = 0;
    // The parent is looked up first because a build started by the launcher must not take that
    // launcher for another running build.
    for (const auto& p : processi)
        if (p.pid == io) genitore = p.parentPid;
    const QStringList nomi = NomiBuild();
    for (const auto& p : processi) {
        if (p.pid == io || p.pid == genitore) continue;
        if (gFiltroProcessi && !gFiltroProcessi(p.exePath)) continue;
        if (!std::any_of(nomi.begin(), nomi.end(), [&](const QString& n) { return SameImageName(p.imageName, n); }))
            continue;
        if (InThisSession(p)) return true;
    }
    return false;
}

bool TitoloFinestraCADValido(const QString& titolo) {
    const QString t = titolo.trimmed();
    if (t.isEmpty()) return false;
    const ProdottoCAD& p = ProdottoProgramma();
    // Some products must have their name at the start of the title, others anywhere in it; a
    // single excluded phrase then rejects the title.
    const bool nome = p.titoloAllInizio ? t.left(p.titolo.size()).compare(p.titolo, Qt::CaseInsensitive) == 0
                                        : t.contains(p.titolo, Qt::CaseInsensitive);
    if (!nome) return false;
    for (const QString& escluso : p.titoloEscluso)
        if (t.contains(escluso, Qt::CaseInsensitive)) return false;
    return true;
}

namespace {

// The window as the bound CAD's automation tells it; false when the host
// does not answer.
bool FinestraDaAutomazione(CadApplication& app) {
    try {
        // Both values are fetched before either is stored, so a CAD that fails halfway leaves the
        // previous handle and title together.
        const qint64 h = app.HWND();
        const QString titolo = app.Caption();
        if (h == 0) return false;
        hWndCAD = h;
        TitoloFinestraCAD = titolo.left(255);
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

} // namespace

bool CercaFinestraCAD() {
    // Once bound there is no fall back to titles: a CAD that does not answer gives false.
    if (AppCAD) return FinestraDaAutomazione(*AppCAD);
    bool trovata = false;
    EnumWindows([&](WindowHandle h) {
        const QString titolo = GetWindowText(h, 255).trimmed();
        if (!TitoloFinestraCADValido(titolo)) return true;
        hWndCAD = h;
        TitoloFinestraCAD = titolo;
        trovata = true;
        // Returning false stops the enumeration, so the first window with a valid title wins.
        return false;
    });
    if (trovata) return true;
    // Another program's window cannot be listed by the desktop: before the
    // binding, KykloDraw's running-object entry tells it.
    if (FamigliaProgramma == FamigliaCAD::KykloDraw) {
        try {
            auto app = GetRunningCad(QStringLiteral("KykloDraw.Application.1"));
            return FinestraDaAutomazione(*app);
        } catch (const vb::Error&) {
        }
    }
    return false;
}

// Returns only with a window found; otherwise the program ends. The setting counts passes, each
// with two waits of one second: with 20, the message comes after 21 searches and about 41 seconds.
void AttendiFinestraCAD() {
    const int s = LeggiInteroRiscritto(QStringLiteral("Secondi di attesa eseguibile"), QStringLiteral("20"));
    // A handle from an earlier search would end the loop at once, so it is dropped first.
    hWndCAD = 0;
    int k = 0;
    while (hWndCAD == 0) {
        if (CercaFinestraCAD()) break;
        WaitMs(1000);
        if (hWndCAD != 0) break;
        ++k;
        if (k > s) {
            MsgBox(QStringLiteral("ATTENZIONE - Rilevamento di AutoCAD non avvenuto nei tempi previsti, KykloCAD "
                                  "sarà terminato prematuramente."),
                   vbCritical, kTitoloInformazione);
            FineProgramma();
        }
        WaitMs(1000);
    }
}

void AttivaCAD() {
    if (AppCAD) {
        // Bound: the automation knows the window whatever the drawing is called.
        if (!FinestraDaAutomazione(*AppCAD)) {
            // A bound CAD that no longer answers is treated as a lost session, not searched for
            // again.
            SessioneCADPersa();
            return;
        }
        try {
            AppCAD->Activate();
        } catch (const vb::Error&) {
        }
        return;
    }
    // Unbound, this can block until the window appears, and it fills the title that AppActivate
    // needs.
    AttendiFinestraCAD();
    AppActivate(TitoloFinestraCAD);
}

void AbilitaFinestraCAD(bool abilita) {
    if (AppCAD) {
        try {
            AppCAD->SetMainWindowEnabled(abilita);
        } catch (const vb::Error&) {
        }
        return;
    }
    if (hWndCAD != 0) EnableWindow(hWndCAD, abilita);
}

void SetTentativiCollegamentoForTests(int tentativi) { gTentativiCollegamento = tentativi; }

// Binds to the chosen CAD and its active document, asking the user after each failed round;
// refusing ends the program. With no CAD chosen it returns with AppCAD and DocCAD unchanged.
void CollegaCAD() {
    const QString scelto = LeggiImpostazione(QStringLiteral("AutoCAD Scelto"));
    if (scelto.isEmpty()) return;
    AbilitaFinestraCAD(true);
    const QString classe = ClasseCAD(scelto);
    std::shared_ptr<CadApplication> app;
    std::shared_ptr<CadDocument> doc;
    for (;;) {
        int tentativo = 0;
        // A round is 20 tries half a second apart, so the question comes after about 10 seconds
        // plus the time of the calls.
        for (; tentativo < gTentativiCollegamento; ++tentativo) {
            DoEvents();
            try {
                // Without a class name there is nothing to look up, so an application bound
                // earlier is used; if there is none, the error below leads to the next try.
                app = classe.isEmpty() ? AppCAD : GetRunningCad(classe);
                if (!app) throw vb::Error(91, QStringLiteral("Variabile oggetto non impostata"));
                doc = app->ActiveDocument();
                // The CAD can answer before it has a drawing open, so a null document counts as a
                // failed try.
                if (doc) break;
            } catch (const vb::Error&) {
            }
            WaitMs(500);
        }
        if (doc) break;
        const QString nome = ProdottoProgramma().nome;
        const int r = MsgBox(QStringLiteral("Il collegamento con ") + nome + QStringLiteral(" non è riuscito.") +
                                 QStringLiteral("\r\r") + kAssistenza + QStringLiteral("\r\r") +
                                 QStringLiteral("Desiderate riprovare a stabilire un collegamento con ") + nome +
                                 QStringLiteral(" ?"),
                             vbYesNo | vbQuestion | vbSystemModal, kTitoloAttenzione);
        if (r != vbYes) FineProgramma();
    }
    // The shared pointers are set only when both exist, because the other functions take a set
    // AppCAD as proof of a binding.
    AppCAD = app;
    DocCAD = doc;
    try {
        // A refused event sink does not undo the binding; the session goes on without events.
        AppCAD->SetEventSink(SinkEventi());
    } catch (const vb::Error&) {
    }
}

// Gives false both for a missing file, after two messages, and for a missing document, without
// one. Ending the program is left to the caller, and errors of the CAD pass through.
bool CaricaBlocchiSistema(const QString& file, double scala) {
    const QString percorso = JoinProgramPath(PercorsoProgramma, QStringLiteral("support\\") + file);
    if (!EsisteFile(percorso)) {
        MsgBox(QStringLiteral("Il file di sistema non è stato trovato!") + QStringLiteral("\r\r") + kAssistenza,
               vbCritical | vbSystemModal, kTitoloInformazione);
        MsgBox(QStringLiteral("KykloCAD non può proseguire senza il file di sistema e sarà terminato."),
               vbCritical | vbSystemModal, kTitoloInformazione);
        return false;
    }
    if (!DocCAD) return false;
    CadRef rif = DocCAD->InsertBlock(percorso, scala, 0.0);
    DocCAD->Regen(1);
    // The reference is only a means to load the file: it is removed, while the block definition
    // stays in the drawing.
    DocCAD->Delete(rif);
    return true;
}

QString PercorsoSenzaVirgolette(const QString& testo) {
    QString t = testo.trimmed();
    // The length check keeps a lone quote, which both starts and ends the text, from being cut.
    // One pair is removed, then the spaces inside it: `" a.dwg "` becomes `a.dwg`.
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) t = t.mid(1, t.size() - 2).trimmed();
    return t;
}

} // namespace kyklocad
