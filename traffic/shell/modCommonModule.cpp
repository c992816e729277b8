/*
 * Brings the traffic program up in a fixed order and keeps its options in step with the settings
 * file. Main runs the number format check, InitEnvironment, InitGraphics, the main window, the
 * optional start-up hook, the introduction, a project from the command line and the recovery
 * offer; a failure in the earlier steps stops the later ones. Settings are read through Leggi and
 * written through Scrivi, and the option savers read the stored value back into the shared pub
 * globals. The lock, the hook and the quit action live in function-local statics, so they can be
 * set or asked for before Main runs.
 */
#include "traffic/shell/modCommonModule.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/vbnum.h"
#include "platform/system/processes.h"
#include "platform/system/singleinstance.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/shell/modRecupero.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kSezioneVE = QStringLiteral("VEICOLI EQUIVALENTI");

// Null until InitEnvironment creates the lock, which is why its readers test it first. Releasing
// keeps the object, so a later InitEnvironment acquires through the same one.
std::unique_ptr<SingleInstanceLock>& Istanza() {
    static std::unique_ptr<SingleInstanceLock> l;
    return l;
}

std::function<bool(MDI_Form&)>& FinestreAvvio() {
    static std::function<bool(MDI_Form&)> f;
    return f;
}

// The default action posts the quit to the application's event queue instead of calling it
// directly. The caller can therefore finish its own work first, and a request made before the
// event loop starts is still delivered once it runs.
std::function<void()>& Termina() {
    static std::function<void()> t = [] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    };
    return t;
}

QString Leggi(const QString& sezione, const QString& chiave) {
    return pubObjIniFile.LeggiValore(sezione, chiave, PercorsoKykloIni());
}

// A failed write is reported to the user and not raised, so callers carry on and cannot tell from
// here that the value was not stored.
void Scrivi(const QString& sezione, const QString& chiave, const QString& valore) {
    if (!pubObjIniFile.ScriviValore(PercorsoKykloIni(), sezione, chiave, valore))
        MsgBox(
            QStringLiteral("Impostazione [%1] %2 non salvata.\n%3").arg(sezione, chiave, pubObjIniFile.UltimoErrore()),
            vbExclamation, TitoloProgramma() + QStringLiteral(" - Attenzione"));
}

// A settings value that must be there; the error names the key.
[[noreturn]] void Manca(const QString& sezione, const QString& chiave, const QString& testo) {
    // Raises the same type mismatch the parser gave, now with the section, the key and the
    // offending text. Being noreturn, it lets the catch branches of the two readers below end
    // without a return value.
    throw vb::Error(vb::kErrTypeMismatch,
                    QStringLiteral("Tipo non corrispondente: [%1] %2 = \"%3\"").arg(sezione, chiave, testo));
}

int16_t IntRichiesto(const QString& sezione, const QString& chiave) {
    // Read outside the try block because the handler needs the text for its message.
    const QString t = Leggi(sezione, chiave);
    try {
        return IntDaIni(t);
    } catch (const vb::Error&) {
        Manca(sezione, chiave, t);
    }
}

float SingleRichiesto(const QString& sezione, const QString& chiave) {
    const QString t = Leggi(sezione, chiave);
    try {
        return SingleDaIni(t);
    } catch (const vb::Error&) {
        Manca(sezione, chiave, t);
    }
}

// Adds the owner's write permission and keeps the other permission bits; a missing file is left
// alone.
void RendiScrivibile(const QString& path) {
    QFileInfo fi(path);
    if (fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner))
        QFile::setPermissions(path, fi.permissions() | QFileDevice::WriteOwner);
}

void CancellaLog(const QString& path) {
    RendiScrivibile(path);
    QFile::remove(path);
    // A log that went to the state folder last time is this run's log too.
    const QString fallback = XdgStateFolder() + QStringLiteral("/kyklo/") + QFileInfo(path).fileName();
    // The comparison avoids a second removal when the log is already configured to lie in the
    // state folder.
    if (fallback != path) QFile::remove(fallback);
}

// Tries the name with the extension first, then the one without, and starts whichever is a regular
// file.
void AvviaIntroduzione() {
    // The installed name carries no extension.
    QString path = JoinProgramPath(ProgramFolder(), QStringLiteral("UserGuide\\KykloSUITE2014_INTRO.exe"));
    if (!QFileInfo(path).isFile())
        path = JoinProgramPath(ProgramFolder(), QStringLiteral("UserGuide\\KykloSUITE2014_INTRO"));
    if (!QFileInfo(path).isFile()) return; // a missing introduction fails silently
    StartProgram(path, {}, ShowStyle::Normal);
}

} // namespace

// The order is a contract: index k here is index k in pubVeicoliEquivalenti and in the argument
// list of SalvaVeicoliEquivalenti. Moving one entry alone would attach factors to the wrong
// vehicles.
const QStringList& ChiaviVeicoliEquivalenti() {
    static const QStringList k{QStringLiteral("Autoarticolati"), QStringLiteral("Autotreni"),
                               QStringLiteral("Pullman"),        QStringLiteral("Camper"),
                               QStringLiteral("Roulotte"),       QStringLiteral("Motocicli"),
                               QStringLiteral("Autovetture")};
    return k;
}

// Blank text is refused before parsing, so an absent key raises an error instead of counting as 0.
// Surrounding blanks are ignored and either decimal sign is accepted.
int16_t IntDaIni(const QString& testo) {
    double v = 0;
    if (testo.trimmed().isEmpty() || !vb::TryParse(testo.trimmed(), v, vb::ParseMode::DotOrComma))
        throw vb::Error(vb::kErrTypeMismatch, QStringLiteral("Tipo non corrispondente"));
    return vb::CInt(v);
}

float SingleDaIni(const QString& testo) { return clsIniFile::SingleDaTesto(testo); }

// Refreshes pubRamiExplorer as well as returning it. Blank is settled before IntDaIni is called,
// because IntDaIni would raise on it.
int LeggiRamiExplorer() {
    const QString t = Leggi(QStringLiteral("OPZ_EXPLORER"), QStringLiteral("Rami"));
    pubRamiExplorer = t.trimmed().isEmpty() ? 1 : IntDaIni(t);
    return pubRamiExplorer;
}

// Mixes two sources: the currency symbols come from the system locale, cut to 99 characters, while
// the separators are the program's own. Grouping and currency digits are constants, whatever the
// system says.
InternationalSettings ReadInternationalSettings() {
    const QLocale loc = QLocale::system();
    const NumberSeparators s = ProgramSeparators();
    InternationalSettings r;
    r.CurrencySymbol = loc.currencySymbol(QLocale::CurrencySymbol).left(99);
    r.IntlCurrencySymbol = loc.currencySymbol(QLocale::CurrencyIsoCode).left(99);
    r.DecimalSeparator = QString(s.decimal);
    r.ThousandSeparator = QString(s.thousands);
    r.MonetaryGrouping = QStringLiteral("3;0");
    r.CurrencyDigits = QStringLiteral("2");
    return r;
}

bool VerificaImpostazioniInternazionali() {
    // Taken before anything is changed, so pubImpostazioniOriginali still holds the old separators
    // after the user answers Yes.
    pubImpostazioniOriginali = ReadInternationalSettings();
    if (pubImpostazioniOriginali.DecimalSeparator == QLatin1String(",") &&
        pubImpostazioniOriginali.ThousandSeparator == QLatin1String("."))
        return true;
    const int r =
        MsgBox(QStringLiteral("Attenzione! Le opzioni internazionali e della lingua non sono valide. Per il "
                              "corretto funzionamento dell'applicazione è necessario  impostare la modalità "
                              "su [Italiano (Italia)]. Aggiornare subito le opzioni internazionali e della lingua?"),
               vbYesNo | vbExclamation, TitoloProgramma() + QStringLiteral(" - Impostazioni internazionali"));
    // Main stops on this answer before the lock is taken or the settings file is opened, so there
    // is nothing to undo.
    if (r != vbYes) return false;
    pubImpostazioniModificate = true;
    SetProgramSeparators(NumberSeparators{',', '.'});
    return true;
}

void RestoreInternationalSettings() {}

bool TerminaProcessoPerNome(const QString&) { return false; }

bool InitEnvironment() {
    // The step reached so far, put in front of a logged error. A missing settings file, for
    // instance, is logged as "5 : Impossibile trovare il file: ..." followed by its path.
    int passo = 0;
    try {
        passo = 1;
        // The mutex: one running instance per user. Taken first, before the
        // log of a running instance could be touched.
        if (!Istanza()) Istanza() = std::make_unique<SingleInstanceLock>(QStringLiteral("Kyklo"));
        // The answer is only kept here. It decides at step 8 whether the log may be deleted and at
        // step 9 whether start-up goes on.
        const bool unico = Istanza()->Acquire();
        passo = 2;
        pubObjIniFile = clsIniFile();
        passo = 3;
        pubProgettoAperto = false;
        // The project starts out with today's date and four legs.
        ObjRotonda().DataProgetto(QDate::currentDate());
        ObjRotonda().NumeroRami(4);
        passo = 4;
        pubOpzioniModificate = false;
        pubErroreValidazione(false);
        // Main hands this state to GestioneToolbar at the end of start-up, unless something has
        // changed it by then.
        pubStatoToolbar = 2;
        passo = 5;
        const QString ini = PercorsoKykloIni();
        if (!QFileInfo(ini).isFile())
            throw vb::Error(53, QStringLiteral("Impossibile trovare il file: ") + QDir::toNativeSeparators(ini));
        // Done before the first reading, so that the option savers can write to the file later
        // even if it was installed read-only.
        RendiScrivibile(ini);
        passo = 6;
        pubFileLog = Leggi(QStringLiteral("FILE_LOG"), QStringLiteral("PathError"));
        // Without a log path start-up ends here, before the remaining settings are read, and the
        // lock is given back first.
        if (pubFileLog.isEmpty()) {
            MsgBox(
                QStringLiteral("Manca il path del file di log dell'errore!\nIl processo non verrà portato a termine!"),
                vbCritical, TitoloProgramma() + QStringLiteral(" - Errore Irreversibile!"));
            RilasciaIstanza();
            return false;
        }
        pubCustomPanel = IntRichiesto(QStringLiteral("LAY_OUT"), QStringLiteral("CustomPanel"));
        // Only the exact text TRUE in capitals turns tracing on; "True", "1" or an absent key
        // leave it off.
        pubTraceEnabled =
            Leggi(QStringLiteral("TRACE_ENABLED"), QStringLiteral("TraceEnabled")) == QLatin1String("TRUE");
        pubAvvia = IntRichiesto(QStringLiteral("10_MOTIVI"), QStringLiteral("Avvia"));
        // A single missing or malformed factor ends start-up, since SingleRichiesto raises and the
        // handlers below return false.
        for (int k = 0; k < 7; ++k)
            pubVeicoliEquivalenti[k] = SingleRichiesto(kSezioneVE, ChiaviVeicoliEquivalenti()[k]);
        passo = 7;
        pubLimitiGeometria = {
            {{3.1f, 16.2f}, {1.0f, 12.0f}, {1.0f, 1e8f}, {0.0f, 77.0f}, {3.0f, 1e8f}, {13.0f, 176.0f}}};
        passo = 8;
        const QString log = JoinProgramPath(ProgramFolder(), pubFileLog);
        // A second instance must not delete the log that the first one is writing. It still points
        // its logger at the same path and then stops just below.
        if (unico) CancellaLog(log);
        // Starts from the current configuration, so logger settings not assigned here keep their
        // values.
        LoggerConfig cfg = GetLoggerConfig();
        cfg.logFile = log;
        cfg.traceEnabled = pubTraceEnabled;
        cfg.titlePrefix = TitoloProgramma();
        SetLoggerConfig(cfg);
        passo = 9;
        if (!unico) {
            MsgBox(QStringLiteral("Attenzione, c'è già un'istanza di Kyklo attualmente in esecuzione."), vbCritical,
                   TitoloProgramma() + QStringLiteral(" - Attenzione"));
            RilasciaIstanza();
            return false;
        }
        return true;
    } catch (const vb::Error& e) {
        ScriviLogErroreModulo(QStringLiteral("modCommonModule"), e.Number(), QStringLiteral("InitEnvironment"),
                              QString::number(passo) + QStringLiteral(" : ") + e.Description(), true);
    } catch (const std::exception& e) {
        // Standard exceptions carry no error number, so they are logged under 5.
        ScriviLogErroreModulo(QStringLiteral("modCommonModule"), 5, QStringLiteral("InitEnvironment"),
                              QString::number(passo) + QStringLiteral(" : ") + QString::fromUtf8(e.what()), true);
    }
    // Both handlers fall through to here, so a failed start does not keep the lock from the next
    // one.
    RilasciaIstanza();
    return false;
}

// Loads the standing windows through the window table. Errors are logged and not passed on, and a
// null window is ignored; Main notices a missing main window by asking for it afterwards.
void InitGraphics() {
    int passo = 0;
    try {
        passo = 1;
        pubFormDatiTraffico = QStringLiteral("frmDatiTraffico");
        pubFormComposizione = QStringLiteral("frmComposizioneTraffico");
        passo = 2;
        // Although the tree is named first, Finestra loads MDI_Form before it when the tree is
        // registered as a child window and no MDI area exists yet.
        for (const char* nome : {"frmTreeView", "MDI_Form", "frmTempoModellazione", "frmEmptyForm"})
            Finestra(QString::fromLatin1(nome));
    } catch (const vb::Error& e) {
        ScriviLogErroreModulo(QStringLiteral("modCommonModule"), e.Number(), QStringLiteral("InitGraphics()"),
                              QString::number(passo) + QStringLiteral(" : ") + e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErroreModulo(QStringLiteral("modCommonModule"), 5, QStringLiteral("InitGraphics()"),
                              QString::number(passo) + QStringLiteral(" : ") + QString::fromUtf8(e.what()), true);
    }
}

// Joining the arguments puts back together a path that was split at single blanks: "C:\Dati" and
// "Nord\a.txt" become "C:\Dati Nord\a.txt" when the blank was the split point.
QString RigaDiComando(const QStringList& arguments) {
    QString r = arguments.join(QLatin1Char(' '));
    r.remove(QLatin1Char('"'));
    return r;
}

void ImpostaFinestreAvvio(std::function<bool(MDI_Form&)> finestre) { FinestreAvvio() = std::move(finestre); }

bool IstanzaAcquisita() { return Istanza() && Istanza()->Held(); }
void RilasciaIstanza() {
    if (Istanza()) Istanza()->Release();
}

void ImpostaTerminaProgramma(std::function<void()> termina) { Termina() = std::move(termina); }
// An empty function set through ImpostaTerminaProgramma turns this into a no-op.
void TerminaProgramma() {
    if (Termina()) Termina()();
}

bool Main(const QStringList& arguments) {
    try {
        if (!VerificaImpostazioniInternazionali()) return false;
        if (!InitEnvironment()) return false;
        InitGraphics();
        MDI_Form* mdi = pubMDI();
        if (!mdi) throw vb::Error(91, QStringLiteral("La finestra principale non è disponibile"));
        mdi->MostraFinestraPrincipale();
        // With no hook set, start-up simply goes on. A hook that answers false closes the main
        // window without questions and logs nothing, because this is a choice and not an error.
        if (FinestreAvvio() && !FinestreAvvio()(*mdi)) {
            mdi->TerminaSenzaDomande();
            return false;
        }
        // Read from the file again instead of from pubAvvia, so a change saved by a start-up
        // window already counts. The value 0 starts the introduction; text that is no number
        // leaves it out.
        const QString avvia = Leggi(QStringLiteral("10_MOTIVI"), QStringLiteral("Avvia"));
        double v = 1;
        if (vb::TryParse(avvia.trimmed(), v, vb::ParseMode::DotOrComma) && vb::CInt(v) == 0) AvviaIntroduzione();
        const QString riga = RigaDiComando(arguments);
        // The single word OPERATORE is an argument that is not taken for a project path.
        if (!riga.isEmpty() && riga != QLatin1String("OPERATORE")) {
            QString percorso = riga;
            mdi->LoadRotonda(percorso);
        }
        // What a session ended by a signal kept in a recovery file.
        OffriRecupero();
        // The buttons and menus follow whether a project came up.
        if (MDI_Form* m = pubMDI()) m->GestioneToolbar(pubStatoToolbar);
        return true;
    } catch (const vb::Error& e) {
        ScriviLogErrore(QString::number(e.Number()), QStringLiteral("modCommonModule:Main()"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(QStringLiteral("5"), QStringLiteral("modCommonModule:Main()"), QString::fromUtf8(e.what()),
                        true);
    }
    // Reached only from the two handlers. The window may not exist yet if the error came early,
    // and the lock is released after it has been told to close.
    if (MDI_Form* mdi = pubMDI()) mdi->TerminaSenzaDomande();
    RilasciaIstanza();
    return false;
}

// Stores the scheme, then reads it back, so the global follows what the file holds and not what
// was asked for. After a failed write the program therefore keeps to the file's value; blank or
// non-numeric text raises.
void SalvaOpzioneCustomPanel(int16_t schema) {
    Scrivi(QStringLiteral("LAY_OUT"), QStringLiteral("CustomPanel"), QString::number(schema));
    pubCustomPanel = IntDaIni(Leggi(QStringLiteral("LAY_OUT"), QStringLiteral("CustomPanel")));
}

// The stored sense is inverted: true is written as "0", the value for which Main starts the
// introduction.
void SalvaOpzioneAvvia(bool avvia) {
    Scrivi(QStringLiteral("10_MOTIVI"), QStringLiteral("Avvia"), avvia ? QStringLiteral("0") : QStringLiteral("1"));
    pubAvvia = IntDaIni(Leggi(QStringLiteral("10_MOTIVI"), QStringLiteral("Avvia")));
}

// Inverted in the same way: grouping by leg is stored as "0", and the reading back is left to
// LeggiRamiExplorer, which also supplies the default.
void SalvaOpzioneRamiExplorer(bool perRami) {
    Scrivi(QStringLiteral("OPZ_EXPLORER"), QStringLiteral("Rami"), perRami ? QStringLiteral("0") : QStringLiteral("1"));
    LeggiRamiExplorer();
}

void SalvaOpzioneMenu(bool mostra) {
    Scrivi(QStringLiteral("OPZ_MENU"), QStringLiteral("Attivo"), mostra ? QStringLiteral("0") : QStringLiteral("1"));
    const QString t = Leggi(QStringLiteral("OPZ_MENU"), QStringLiteral("Attivo"));
    // Blank counts as 0, the same value that is stored for a menu that is shown.
    pubMenuAttivo = t.trimmed().isEmpty() ? 0 : IntDaIni(t);
}

void SalvaVeicoliEquivalenti(float autoarticolati, float autotreni, float pullman, float camper, float roulotte,
                             float motocicli, float autovetture) {
    // Listed in the order of ChiaviVeicoliEquivalenti, which the two loops rely on.
    const float v[7] = {autoarticolati, autotreni, pullman, camper, roulotte, motocicli, autovetture};
    for (int k = 0; k < 7; ++k) Scrivi(kSezioneVE, ChiaviVeicoliEquivalenti()[k], vb::CStr(v[k]));
    // A second loop, so the globals are touched only after all seven writes have been tried. Each
    // failed write shows its own message.
    for (int k = 0; k < 7; ++k) pubVeicoliEquivalenti[k] = SingleRichiesto(kSezioneVE, ChiaviVeicoliEquivalenti()[k]);
}
