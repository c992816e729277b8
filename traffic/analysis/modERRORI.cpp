/*
 * Checks a roundabout project's data and collects the findings as coloured messages in a main
 * tree. EseguiAnalisiProgetto runs the checks in a fixed order; INPUT_AnagraficaIntersezione has
 * to come first, because it clears the main tree and adds the root node that AGG_errore requires.
 * Each check runs its body inside Controllo, which turns an exception into a log entry and a red
 * message, so the following checks still run. DistribuisciMessaggiAnalisi sorts the main tree's
 * messages into the green, yellow and red trees by the first letter of their key. The reference
 * date is shared static state that lasts until AzzeraDataRiferimento.
 */
#include "traffic/analysis/modERRORI.h"

#include "common/logger.h"
#include "common/project/clsIniFile.h"
#include "common/project/clsRotonda.h"
#include "common/vbnum.h"

#include <exception>
#include <functional>
#include <optional>

namespace checkup {

namespace {

const QString kRoot = QStringLiteral("ROOT");
const QString kChiaveRadice = QStringLiteral("keyMyProject");
const QString kImmagineRadice = QStringLiteral("Progetto");
const QString kRosso = QStringLiteral("Red");
const QString kGiallo = QStringLiteral("Yellow");
const QString kVerde = QStringLiteral("Green");

// An empty optional means that the date has not been taken yet; DataRiferimento fills it on first
// use.
std::optional<QDate>& Riferimento() {
    static std::optional<QDate> d;
    return d;
}

QString OraCorrente() { return vb::FormatTime(vb::Now().time()); }

// The time is read anew at each call, while the date is the kept reference date, so two captions
// of one run can differ in time but not in day.
QString CodaRadice(Analisi& a) {
    return a.fonti.TitoloPrincipale() + QStringLiteral(" - ") + OraCorrente() + QStringLiteral(" - ") +
           vb::FormatDate(DataRiferimento());
}

QString TestoRadicePrincipale(Analisi& a) { return QStringLiteral("Report Analisi Progetto: ") + CodaRadice(a); }

// A check's failure: logged with the error box, then told in its own section.
void Fallito(Analisi& a, int numero, const QString& etichetta, const QString& titolo, const QString& descrizione) {
    // The log comes first and does not depend on the tree: if the main tree has no root,
    // AGG_errore cannot store the message, but the failure is already recorded.
    ScriviLogErrore(numero, etichetta, QStringLiteral("0 : ") + descrizione, true);
    AGG_errore(a, kRoot, titolo + QStringLiteral("controllo non completato: ") + descrizione, kRosso);
}

// Messages that the body added before it threw stay in the tree; only the rest of that check is
// lost. vb::Error is caught first to keep its own number, and other standard exceptions are logged
// as number 5.
void Controllo(Analisi& a, const QString& etichetta, const QString& titolo, const std::function<void()>& corpo) {
    try {
        corpo();
    } catch (const vb::Error& e) {
        Fallito(a, e.Number(), etichetta, titolo, e.Description());
    } catch (const std::exception& e) {
        Fallito(a, 5, etichetta, titolo, QString::fromUtf8(e.what()));
    }
}

// Legs count from 1, so 1 gives "A" and 4 gives "D".
QString Lettera(int i) { return QString(QChar(char16_t(u'A' + i - 1))); }

// VB's bounds of an array that was never dimensioned.
void RichiediDimensioni(int righe, int colonne) {
    // Throwing here makes Controllo report the check as not completed, instead of letting an array
    // without cells pass through the loops as if it held only zeros.
    if (righe <= 0 || colonne <= 0) throw vb::Error(9, QStringLiteral("Indice non compreso nell'intervallo"));
}

// Either kind of heavy vehicle is enough, and any value other than zero counts, however small.
bool MezziPesanti(const clsRamo& ramo) {
    const clsComposizioneTraffico& c = ramo.ComposizioneTraffico();
    return c.Autoarticolati() != 0 || c.Autotreni() != 0;
}

// Callers rely on this never returning: NumeroDaModulo goes on to convert the text straight after
// the test.
[[noreturn]] void TipoNonCorrispondente() {
    throw vb::Error(vb::kErrTypeMismatch, QStringLiteral("Tipo non corrispondente"));
}

// A number typed in a form, in the program's format.
float NumeroDaModulo(const QString& testo) {
    double v = 0;
    // Blank text is refused as a type mismatch rather than read as 0, and the conversion below
    // only runs on text that has already parsed.
    if (testo.trimmed().isEmpty() || !vb::TryParse(testo.trimmed(), v)) TipoNonCorrispondente();
    return vb::CSng(testo.trimmed());
}

// The settings' number text, as the start-up reads it.
float FattoreDaIni(const QString& testo) { return clsIniFile::SingleDaTesto(testo); }

// The flow checks of both traffic input modes.
void DatiTraffico(Analisi& a, const QString& etichetta) {
    // Both input modes share this body; the label passed in changes only the name under which a
    // failure is logged.
    const QString titolo = QStringLiteral("Dati di traffico:");
    Controllo(a, etichetta, titolo, [&] {
        const clsRotonda& r = a.fonti.Rotonda();
        for (int i = 1; i <= r.NumeroRami(); ++i) {
            const clsRamo& ramo = r.Ramo(i);
            const QString N = ramo.NomeRamo();
            const float T = ramo.theDatiTraffico().FlussoTotale();
            const float q = ramo.theDatiTraffico().FlussoOrario();
            const float v = ramo.MisuraRamo02();
            const QString testa = titolo + QStringLiteral("Flusso totale entrante ingresso ") + N;
            // The total flow T decides first: below 1 the leg gets the "no valid curve" message
            // and its hourly flow is not looked at. From there on the bands test the hourly flow
            // q, and a leg with q under 1900 gets no message.
            if (T < 1.0f) {
                AGG_errore(a, kRoot,
                           titolo +
                               QStringLiteral("Non è stata defininita una curva tempo flusso valida per l'ingresso ") +
                               N + QStringLiteral(", valori nulli"),
                           kRosso);
            } else if (q >= 1900.0f && q <= 3800.0f) {
                // Both ends belong to this band, so 3800 is still handled here. With q = 2000, a
                // width v of 3.50 gives the single-lane message and 3.75 the one about excessive
                // load.
                if (v <= 3.50f)
                    AGG_errore(a, kRoot,
                               testa + QStringLiteral(" > di 1900 veic/h. verificare. Una sola corsia di ingresso (") +
                                   vb::CStr(v) + QStringLiteral("m)"),
                               kRosso);
                else
                    AGG_errore(a, kRoot,
                               testa + QStringLiteral(
                                           " > di 1900 veic/h. verificare. Attenzione carico di traffico eccessivo"),
                               kRosso);
            } else if (q > 3800.0f) {
                // The width limit is higher in this band and the branches are the other way round:
                // with q = 4000, v = 7.00 gives the load message and v = 6.00 the single-lane one.
                if (v >= 7.00f)
                    AGG_errore(a, kRoot,
                               testa + QStringLiteral(
                                           " > di 3800 veic/h. verificare. Attenzione carico di traffico eccessivo"),
                               kRosso);
                else
                    AGG_errore(a, kRoot,
                               testa + QStringLiteral(" > di 3800 veic/h. verificare. Una sola corsia di ingresso (") +
                                   vb::CStr(v) + QStringLiteral("m)"),
                               kRosso);
            }
        }
    });
}

// Reloads the seven factors all or none; then flags those that differ
// from their defaults.
void FattoriEquivalenzaPersonalizzati(Analisi& a, const QString& titolo) {
    // These are the keys in the settings. They run parallel to kEtichette and FattoriPredefiniti,
    // so an entry added or moved in one table must be added or moved in all three.
    static const char* const kChiavi[7] = {"Autoarticolati", "Autotreni", "Pullman",    "Camper",
                                           "Roulotte",       "Motocicli", "Autovetture"};
    // The names shown to the user differ from the keys in places: the key "Pullman" is shown as
    // "Autobus" and "Roulotte" as "Veicoli ricreativi".
    static const char* const kEtichette[7] = {"Autoarticolati",     "Autotreni",           "Autobus",    "Camper",
                                              "Veicoli ricreativi", "Veicoli a due ruote", "Autovetture"};
    // The values go into a local array first. If reading or converting one of them throws, the
    // factors in use keep their previous values.
    std::array<float, 7> letti{};
    for (int k = 0; k < 7; ++k)
        letti[size_t(k)] =
            FattoreDaIni(a.fonti.LeggiIni(QStringLiteral("VEICOLI EQUIVALENTI"), QString::fromLatin1(kChiavi[k])));
    // This is a reference to the factors held by the sources, so the assignment below changes them
    // beyond this check: running the composition check also refreshes the factors from the
    // settings.
    std::array<float, 7>& fattori = a.fonti.FattoriEquivalenza();
    fattori = letti;
    // The comparison is exact and made in single precision, so the slightest departure from a
    // default gives a yellow message, one for each factor that differs.
    for (int k = 0; k < 7; ++k)
        if (fattori[size_t(k)] != FattoriPredefiniti()[size_t(k)])
            AGG_errore(a, kRoot,
                       titolo + QStringLiteral("Attenzione.Valore di rapporto equivalenza veicolo personalizzato (") +
                           QString::fromUtf8(kEtichette[k]) + QStringLiteral(" =") + vb::CStr(fattori[size_t(k)]) +
                           QStringLiteral("veic.eq.) .Verificare"),
                       kGiallo);
}

} // namespace

// ------------------------------------------------------------------ trees

const NodoMessaggio& AlberoMessaggi::Nodo(int indice) const {
    // Indices start at 1 as in a VB collection, and node i sits at position i - 1 of the vector.
    // Index 0 and anything above Count() raise error 35600.
    if (indice < 1 || indice > Count()) throw vb::Error(35600, QStringLiteral("Indice non compreso nei limiti"));
    return nodi_[size_t(indice - 1)];
}

NodoMessaggio& AlberoMessaggi::Nodo(int indice) {
    // Reuses the range check of the const overload. Casting the const away is sound because this
    // overload is only called on a tree that is not const.
    return const_cast<NodoMessaggio&>(static_cast<const AlberoMessaggi&>(*this).Nodo(indice));
}

// All refusals come before the first change, so a node that is turned down leaves both the key set
// and the node list as they were.
void AlberoMessaggi::Add(const QString& chiave, const QString& testo, const QString& immagine) {
    // 32767 is the largest 16-bit signed integer, so node indices stay within a VB Integer.
    if (Count() >= 32767) throw vb::Error(vb::kErrOverflow, QStringLiteral("Overflow"));
    bool nota = false;
    for (const char* k : ChiaviImmagini())
        if (immagine == QLatin1String(k)) nota = true;
    // The image must be one of ChiaviImmagini, matched exactly and with case. AGG_errore passes
    // its colour as the image, so a new message colour has to be added to that list as well.
    if (!nota) throw vb::Error(35601, QStringLiteral("Elemento non trovato: ") + immagine);
    // Keys are unique within one tree only; the root key, for example, is used in all four.
    if (chiavi_.contains(chiave)) throw vb::Error(35602, QStringLiteral("La chiave non è univoca: ") + chiave);
    chiavi_.insert(chiave);
    nodi_.push_back(NodoMessaggio{chiave, testo, immagine, true});
}

const std::array<const char*, 6>& ChiaviImmagini() {
    static const std::array<const char*, 6> k{"Progetto", "Green", "Yellow", "Red", "check", "lt"};
    return k;
}

// The order is report, information, verification, error. DistribuisciMessaggiAnalisi fills the
// captions in the same order, with the counts put in front.
std::array<QString, 4> ArchivioMessaggi::SchedeIniziali() {
    return {QStringLiteral("Report"), QStringLiteral("Messaggi di informazione"),
            QStringLiteral("Messaggi di verifica"), QStringLiteral("Messaggi di errore")};
}

// This leaves the trees without a root, so a message sent before INPUT_AnagraficaIntersezione has
// added one again is logged as an error and not stored.
void ArchivioMessaggi::Azzera() {
    principale.Clear();
    verde.Clear();
    giallo.Clear();
    rosso.Clear();
    schede = SchedeIniziali();
}

QDate DataRiferimento() {
    // The date is taken once and then kept, so an analysis that runs past midnight still compares
    // and prints one single day.
    if (!Riferimento()) Riferimento() = vb::Now().date();
    return *Riferimento();
}

void AzzeraDataRiferimento() { Riferimento().reset(); }

// Only the first letter counts, so the long keys of the main tree and the short ones of the
// coloured trees rank alike: "Red12" and "R3" both give 1. The root key "keyMyProject" matches
// none and gives 0.
int PrioritaChiave(const QString& chiave) {
    if (chiave.startsWith(QLatin1Char('R'))) return 1;
    if (chiave.startsWith(QLatin1Char('Y'))) return 2;
    if (chiave.startsWith(QLatin1Char('G'))) return 3;
    return 0;
}

// The order is that of kChiavi: 2.5 belongs to "Autoarticolati", 1.8 to "Pullman" and 1.0 to
// "Autovetture".
const std::array<float, 7>& FattoriPredefiniti() {
    static const std::array<float, 7> f{2.5f, 2.0f, 1.8f, 1.4f, 1.2f, 0.8f, 1.0f};
    return f;
}

// ------------------------------------------------------------------ store

void AGG_errore(Analisi& a, const QString& padre, const QString& testo, const QString& colore) {
    // Errors are trapped here and only logged, so a message that cannot be stored does not stop
    // the check that sent it.
    try {
        AlberoMessaggi& t = a.archivio.principale;
        const int n = t.Count();
        // Node 1 must already be the root, since its text is rewritten below.
        if (n == 0) throw vb::Error(35600, QStringLiteral("Indice non compreso nei limiti"));
        // The parent serves only for this test: each message refreshes the time in the root's
        // caption, and the new node is appended to a flat list whatever the parent is.
        if (padre == kRoot) t.Nodo(1).testo = TestoRadicePrincipale(a);
        // The number is the node's own index, which keeps keys unique across colours: with only
        // the root present, a first green message becomes "Green2" and a red one after it "Red3".
        t.Add(colore + QString::number(n + 1), testo, colore);
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("AGG_errore"), QStringLiteral("0 : ") + e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("AGG_errore"), QStringLiteral("0 : ") + QString::fromUtf8(e.what()), true);
    }
}

void EseguiAnalisiProgetto(Analisi& a) {
    // This call starts the main tree afresh, so moving another check before it would lose that
    // check's messages.
    INPUT_AnagraficaIntersezione(a);
    INPUT_AnagraficaProgettista(a);
    INPUT_TempoModellazione(a);
    INPUT_Toponomastica(a);
    INPUT_Geometria(a);
    // Each kind is read just before its own choice; a project that cannot
    // be read runs the first variant, whose own trap tells the failure.
    auto tipo = [&](auto leggi) {
        try {
            return int(leggi(a.fonti.Rotonda()));
        } catch (const std::exception&) {
            // With -1 the tests below pick INPUT_Dati_TrafficoST, ControllaMatriceSvoltePerc and
            // INPUT_Dati_ComposizioneTrafficoST. Each of them reads the project again inside
            // Controllo, where a repeated failure is logged and shown.
            return -1;
        }
    };
    // Only the value 1 selects INPUT_Dati_Traffico, while the two choices below take any value
    // other than zero as a yes.
    if (tipo([](const clsRotonda& r) { return r.TipoInputTraffico(); }) == 1)
        INPUT_Dati_Traffico(a);
    else
        INPUT_Dati_TrafficoST(a);
    if (tipo([](const clsRotonda& r) { return r.MatriceInPercentuale(); }) != 0)
        ControllaMatriceSvoltePerc(a);
    else
        INPUT_Dati_MatriceOD(a);
    if (tipo([](const clsRotonda& r) { return r.ComposizionePerSegmenti(); }) != 0)
        INPUT_Dati_ComposizioneTrafficoST(a);
    else
        INPUT_Dati_ComposizioneTraffico(a);
}

void DistribuisciMessaggiAnalisi(Analisi& a) {
    // The members are references to the archive's trees and to the colour constants, so adding
    // through x.albero changes the archive itself.
    struct Priorita {
        AlberoMessaggi& albero;
        const char* titolo;
        QChar lettera;
        const QString& colore;
    };
    ArchivioMessaggi& s = a.archivio;
    const std::array<Priorita, 3> p{Priorita{s.verde, "Messaggi di INFORMAZIONE Progetto: ", u'G', kVerde},
                                    Priorita{s.giallo, "Messaggi di VERIFICA Progetto: ", u'Y', kGiallo},
                                    Priorita{s.rosso, "Messaggi di ERRORE Progetto: ", u'R', kRosso}};
    for (const Priorita& x : p) {
        // Each coloured tree is emptied and given its own root again, so calling this twice does
        // not double the messages.
        x.albero.Clear();
        x.albero.Add(kChiaveRadice, QString::fromLatin1(x.titolo) + CodaRadice(a), kImmagineRadice);
    }
    const int m = s.principale.Count();
    // The main tree's root is visited too, but its key starts with a small "k" and matches none of
    // the three letters, so it is not copied.
    for (int i = 1; i <= m; ++i) {
        const NodoMessaggio& n = s.principale.Nodo(i);
        for (const Priorita& x : p)
            if (n.chiave.startsWith(x.lettera)) {
                // Messages are numbered anew within their tree, and the root counts as 1: the
                // first green message gets "G2" whatever its number in the main tree, and the
                // order of arrival is kept.
                x.albero.Add(QString(x.lettera) + QString::number(x.albero.Count() + 1), n.testo, x.colore);
                break;
            }
    }
    // One is taken off for each root. With 3 green, 1 yellow and no red messages the report
    // caption reads "[4] Report" and the error one "[0] Messaggi di errore".
    const int g = s.verde.Count() - 1, y = s.giallo.Count() - 1, r = s.rosso.Count() - 1;
    s.schede = {QStringLiteral("[%1] Report").arg(g + y + r), QStringLiteral("[%1] Messaggi di informazione").arg(g),
                QStringLiteral("[%1] Messaggi di verifica").arg(y), QStringLiteral("[%1] Messaggi di errore").arg(r)};
}

// ------------------------------------------------------------------ project data

void INPUT_AnagraficaIntersezione(Analisi& a) {
    const QString titolo = QStringLiteral("Anagrafica rotatoria:");
    Controllo(a, QStringLiteral("INPUT_AnagraficaIntersezione"), titolo, [&] {
        AlberoMessaggi& t = a.archivio.principale;
        // The root goes in before the project details are read. If that reading throws, Controllo
        // still has a tree in which to put the failure message.
        t.Clear();
        t.Add(kChiaveRadice, TestoRadicePrincipale(a), kImmagineRadice);
        const DatiAnagrafica d = a.fonti.Anagrafica();
        // The colour travels as its name because AGG_errore uses it both as key prefix and as
        // image; a misspelt one would be refused by Add and the message lost.
        auto se = [&](bool condizione, const char* colore, const char* testo) {
            if (condizione) AGG_errore(a, kRoot, titolo + QString::fromUtf8(testo), QString::fromLatin1(colore));
        };
        // Dates as dates: the picker's value may carry a time of day.
        se(d.data < DataRiferimento(), "Yellow", "campo 'Data' di progetto prededente data attuale.");
        se(d.nomeFile == QLatin1String("Rotatoria_001"), "Yellow",
           "Nome file progetto di Default: si consiglia di rinominarlo.");
        se(d.statoAvanzamento.isEmpty(), "Green", "campo 'Stato avanzamento' progetto non selezionato.");
        se(d.localita.isEmpty(), "Green", "campo 'Località/Frazione/Borgata' non inserito.");
        se(d.comune.isEmpty(), "Green", "campo 'Comune' non inserito.");
        se(d.provincia.isEmpty(), "Green", "campo 'Provincia' non inserito.");
        se(d.note.isEmpty(), "Green", "campo 'Note' non utilizzato.");
        se(d.titolo.isEmpty(), "Green", "campo 'Titolo' non utilizzato.");
    });
}

void INPUT_AnagraficaProgettista(Analisi& a) {
    const QString titolo = QStringLiteral("Anagrafica Professionista:");
    Controllo(a, QStringLiteral("INPUT_AnagraficaProgettista"), titolo, [&] {
        const DatiProfessionista d = a.fonti.Professionista();
        // The table points into the local copy d, which must therefore outlive the loop. The
        // messages appear in the order of the table.
        const std::pair<const QString*, const char*> campi[] = {
            {&d.professionista, "campo 'Professionista' non utilizzato."},
            {&d.indirizzo, "campo 'Indirizzo' non utilizzato."},
            {&d.cap, "campo 'C.A.P.' non inserito."},
            {&d.citta, "campo 'Città' non inserito."},
            {&d.provincia, "campo 'Provincia' non inserito."},
            {&d.telefono, "campo 'Telefono' non inserito."},
            {&d.email, "campo 'Email' non inserito."}};
        for (const auto& [campo, testo] : campi)
            if (campo->isEmpty()) AGG_errore(a, kRoot, titolo + QString::fromUtf8(testo), kVerde);
    });
}

void INPUT_TempoModellazione(Analisi& a) {
    const QString titolo = QStringLiteral("Tempo di Modellazione:");
    Controllo(a, QStringLiteral("INPUT_TempoModellazione"), titolo, [&] {
        const DatiTempoModellazione d = a.fonti.TempoModellazione();
        double W = 0;
        // The segment length is held as a function and worked out only for a short window.
        // Unreadable segment text therefore raises no error when the window lasts an hour and a
        // half or more.
        std::function<float()> S;
        // The project's values are used only when both form texts are empty. With just one filled
        // in, the form branch runs, and an empty segment in a short window then ends as a type
        // mismatch.
        if (d.fine.isEmpty() && d.segmento.isEmpty()) {
            const clsRotonda& r = a.fonti.Rotonda();
            // The end as its "hh:nn" text: the time of day to the minute.
            W = double(r.MinutiFine() % 1440 - r.MinutiInizio()) / 60.0;
            const int segmento = r.MinutiCampoSegmento();
            S = [segmento] { return float(segmento); };
        } else {
            int fine = 0;
            if (!vb::ParseTimeOfDay(d.fine, fine)) TipoNonCorrispondente();
            // Both times are in minutes and W is in hours: from 450 to 510 gives 1.0.
            W = double(fine - d.inizio) / 60.0;
            const QString segmento = d.segmento;
            S = [segmento] { return NumeroDaModulo(segmento); };
        }
        // The limit itself passes: a window of 1.5 hours gives no message whatever the segment. In
        // a window of 1 hour, segments of 20 or 30 give the red message and one of 15 does not.
        if (W < 1.5) {
            const float s = S();
            if (s == 30.0f || s == 20.0f)
                AGG_errore(a, kRoot,
                           titolo + QStringLiteral("Il segmento di tempo utilizzato è troppo ampio rispetto alla "
                                                   "finestra di analisi impostata, analisi poco attendibile"),
                           kRosso);
        }
    });
}

void INPUT_Toponomastica(Analisi& a) {
    const QString titolo = QStringLiteral("Toponomastica Intersezione:");
    Controllo(a, QStringLiteral("INPUT_Toponomastica"), titolo, [&] {
        const clsRotonda& r = a.fonti.Rotonda();
        // A name counts as default only when it equals "Ramo " plus the letter of its own
        // position: "Ramo B" on leg 2 is flagged, on leg 3 it is not.
        for (int i = 1; i <= r.NumeroRami(); ++i)
            if (r.Ramo(i).NomeRamo() == QStringLiteral("Ramo ") + Lettera(i))
                AGG_errore(a, kRoot,
                           titolo + QStringLiteral("Nome Ramo ") + Lettera(i) +
                               QStringLiteral(" di default, si consiglia di rinominarlo per una più facile "
                                              "riconoscimento dell'accesso"),
                           kGiallo);
    });
}

// ------------------------------------------------------------------ geometry

void INPUT_Geometria(Analisi& a) {
    const QString titolo = QStringLiteral("Geometria Ingresso:");
    const QString titoloPesanti = QStringLiteral("Geometria ingresso:");
    Controllo(a, QStringLiteral("INPUT_Geometria"), titolo, [&] {
        const clsRotonda& r = a.fonti.Rotonda();
        const int n = r.NumeroRami();
        // Without legs there is no last diameter to compare with, and the call for leg n below
        // would ask for leg 0.
        if (n < 1) return;
        // One inscribed diameter for the ring: every leg's against the last one's.
        const float ultimo = r.Ramo(n).MisuraRamo06();
        bool differenti = false;
        // Comparing with a single leg is enough: if any two diameters differ, at least one of them
        // differs from the last. The flag keeps it to one message for the whole ring.
        for (int i = 1; i <= n; ++i)
            if (r.Ramo(i).MisuraRamo06() != ultimo) differenti = true;
        if (differenti)
            AGG_errore(a, kRoot,
                       titolo + QStringLiteral("Diametri differenti per ingresso = rotatoria non circolare.Verificare "
                                               "inserimento dati input"),
                       kGiallo);
        for (int i = 1; i <= n; ++i) {
            const clsRamo& ramo = r.Ramo(i);
            // The quote before the name is left open here and in Q, so each text joined to them
            // has to begin with the closing quote.
            const QString P = QStringLiteral("Ramo '") + ramo.NomeRamo();
            const QString Q = QStringLiteral("Sono presenti dei mezzi pesanti sul Ramo '") + ramo.NomeRamo();
            const float e = ramo.MisuraRamo01(), v = ramo.MisuraRamo02(), l = ramo.MisuraRamo03(),
                        D = ramo.MisuraRamo06();
            // Adds its advice only on legs with heavy vehicles, so a diameter in one of the middle
            // bands passes silently when there are none.
            auto pesanti = [&](const char* testo) {
                if (MezziPesanti(ramo)) AGG_errore(a, kRoot, titoloPesanti + Q + QString::fromUtf8(testo), kGiallo);
            };
            // The bands include their upper end and the first match wins, so the order matters: 14
            // falls here, 18 in the next band and 25 in the one after. From above 40 up to 50
            // there is no message.
            if (D <= 14.0f) {
                AGG_errore(a, kRoot,
                           titolo + P +
                               QStringLiteral("', Diametro rotatoria non compatibile con D.M. 19.04.06 [14m<D<50m]- "
                                              "inferiore limite minimo."),
                           kGiallo);
                pesanti("',diametro insufficiente.");
            } else if (D <= 18.0f) {
                pesanti("',predisporre isola centrale completamente valicabile come previsto dal D.M. 19.04.06");
            } else if (D <= 25.0f) {
                pesanti("',predisporre fascia valicabile sull'isola centrale come previsto dal D.M. 19.04.06");
            } else if (D <= 40.0f) {
                pesanti(
                    "',predisporre fascia valicabile sull'isola centrale ai soli fini di leggibilità della "
                    "traettoria di attraversamento (non richiesto dal D.M. 19.04.06)");
            } else if (D > 50.0f) {
                AGG_errore(a, kRoot,
                           titolo + P +
                               QStringLiteral("', Diametro rotatoria non compatibile con D.M. 19.04.06 [14m<D<50m]- "
                                              "superiore limite massimo."),
                           kGiallo);
            }
            // The width, flare and approach tests stand apart from the diameter bands and from
            // each other, so one leg can collect several messages. The limits themselves pass:
            // 3.50, 10.0, 30.0 and 10.50 give none.
            if (e < 3.50f)
                AGG_errore(a, kRoot,
                           titolo + P +
                               QStringLiteral("', Larghezza ingresso non compatibile con D.M. 19.04.06 [Li<3.50m]- "
                                              "inferiore limite minimo."),
                           kGiallo);
            if (e > 10.0f)
                AGG_errore(a, kRoot,
                           titolo + P +
                               QStringLiteral("', Larghezza ingresso eccessiva. Scarsa leggibilità dell'accesso. "
                                              "Verificare dati di input."),
                           kRosso);
            if (l > 30.0f)
                AGG_errore(a, kRoot,
                           titolo + P +
                               QStringLiteral("', Lunghezza svasatura superiore a 30m. Scarso aumento di capacità. "
                                              "Verificare dati di input"),
                           kRosso);
            if (v > 10.50f)
                AGG_errore(a, kRoot,
                           titolo + P +
                               QStringLiteral("', SemiLarghezza accesso > 10.50m. Se sono presenti più di 2 corsie in "
                                              "ingresso, condizione critica e non compatibile con D.M. 19.04.06."),
                           kRosso);
        }
    });
}

// ------------------------------------------------------------------ traffic

void INPUT_Dati_Traffico(Analisi& a) { DatiTraffico(a, QStringLiteral("INPUT_Dati_Traffico")); }
void INPUT_Dati_TrafficoST(Analisi& a) { DatiTraffico(a, QStringLiteral("INPUT_Dati_TrafficoST")); }

// ------------------------------------------------------------------ turning matrix

void INPUT_Dati_MatriceOD(Analisi& a) {
    const QString titolo = QStringLiteral("Matrice delle svolte:");
    Controllo(a, QStringLiteral("INPUT_Dati_MatriceOD"), titolo, [&] {
        const clsRotonda& r = a.fonti.Rotonda();
        const MatriceSingle M = r.MatriceSvolte();
        RichiediDimensioni(M.Righe(), M.Colonne());
        // The upper bounds serve as exclusive limits: the loops read indices from 0 up to one less
        // than the bound, and row o belongs to leg o + 1.
        const int righe = M.UBound1(), colonne = M.UBound2();
        float G = 0;
        for (int o = 0; o < righe; ++o) {
            float S = 0;
            for (int d = 0; d < colonne; ++d) {
                S = S + M(o, d);
                G = G + M(o, d);
            }
            // A right turn leads to the next leg, which is the cell just after the diagonal. The
            // last row has no next column and wraps to the first: with four legs, row 1 takes
            // column 2 and row 3 takes column 0.
            const float R = o < righe - 1 ? M(o, o + 1) : M(o, 0);
            const clsRamo& ramo = r.Ramo(o + 1);
            const QString N = ramo.NomeRamo();
            // A row without vehicles has no share to work out, and the test keeps the division
            // below from dividing by zero.
            if (S != 0) {
                // With 300 right-turning vehicles out of 600 the share is 0.5 and the "40" message
                // is given; with 450 out of 600 it is 0.75 and gives the "70" one.
                const float s = R / S;
                // The leading percent sign completes the "40" or "70" put before it. It is
                // followed by a space, not a digit, so arg leaves it alone and replaces only %1.
                const QString svolta = QStringLiteral(
                    "% dei veicoli entranti da %1 eseguono la manovra di svolta a destra .Verificare possibilità di "
                    "inserimento corsia preferenziale di svolta.");
                // The two bands meet at 0.7: exactly 0.7 is still more than 40 %.
                if (s > 0.4f && s <= 0.7f)
                    AGG_errore(a, kRoot, titolo + QStringLiteral("Attenzione. Più del 40") + svolta.arg(N), kGiallo);
                else if (s > 0.7f)
                    AGG_errore(a, kRoot, titolo + QStringLiteral("Attenzione. Più del 70") + svolta.arg(N), kGiallo);
            }
            // Compared as both are written, as the matrix page shows its totals:
            // the row sum of single-precision cells need not hit the total exactly.
            const float F = ramo.theDatiTraffico().FlussoTotale();
            if (vb::CStr(S) != vb::CStr(F))
                AGG_errore(a, kRoot,
                           titolo + QStringLiteral("Attenzione. Veicoli in ingresso da ramo ") + N +
                               QStringLiteral(" non coerente con 'Flusso totale ingresso' (") + vb::CStr(S) +
                               QStringLiteral(" veic. <>") + vb::CStr(F) + QStringLiteral("veic.). Verificare."),
                           kGiallo);
        }
        // This comes after the rows, so with a matrix of zeros each leg whose total flow is not 0
        // has already had its own mismatch message.
        if (G == 0)
            AGG_errore(
                a, kRoot,
                titolo + QStringLiteral("Non è stata defininita nessuna Matrice di Origine-Destinazione, valori nulli"),
                kRosso);
    });
}

void ControllaMatriceSvoltePerc(Analisi& a) {
    const QString titolo = QStringLiteral("Matrice delle svolte:");
    // A failure here is logged under the same label as in the check for absolute values, so the
    // label alone does not tell which of the two ran.
    Controllo(a, QStringLiteral("INPUT_Dati_MatriceOD"), titolo, [&] {
        const MatriceSingle M = a.fonti.Rotonda().MatriceSvolte();
        RichiediDimensioni(M.Righe(), M.Colonne());
        const int righe = M.UBound1(), colonne = M.UBound2();
        float G = 0;
        for (int o = 0; o < righe; ++o)
            for (int d = 0; d < colonne; ++d) G = G + M(o, d);
        if (G == 0) {
            AGG_errore(
                a, kRoot,
                titolo + QStringLiteral("Non è stata defininita nessuna Matrice di Origine-Destinazione, valori nulli"),
                kRosso);
            // Stops here because in a matrix of zeros no row reads 100, and the message about
            // wrong sums would only repeat the problem.
            return;
        }
        // One flag for all rows gives a single message, however many rows are wrong, and it does
        // not name them.
        bool errata = false;
        for (int o = 0; o < righe; ++o) {
            float S = 0;
            for (int d = 0; d < colonne; ++d) S = S + M(o, d);
            // A row is right when its total reads 100 as the matrix page shows it.
            if (vb::CStr(S) != QLatin1String("100")) errata = true;
        }
        if (errata)
            AGG_errore(a, kRoot, titolo + QStringLiteral("Attenzione valori espressi in %, somme non corrette"),
                       kRosso);
    });
}

// ------------------------------------------------------------------ composition

void INPUT_Dati_ComposizioneTraffico(Analisi& a) {
    const QString titolo = QStringLiteral("Composizione traffico:");
    Controllo(a, QStringLiteral("INPUT_Dati_ComposizioneTraffico"), titolo, [&] {
        // Runs inside the same Controllo as the legs, so if the factors cannot be read the check
        // ends here and the legs are not examined.
        FattoriEquivalenzaPersonalizzati(a, titolo);
        const clsRotonda& r = a.fonti.Rotonda();
        for (int i = 1; i <= r.NumeroRami(); ++i) {
            const clsRamo& ramo = r.Ramo(i);
            const QString N = ramo.NomeRamo();
            // Exactly 60 passes. This test and the next are independent, so a leg with few cars
            // and some heavy vehicles gets both messages.
            if (ramo.ComposizioneTraffico().Autovetture() < 60.0f)
                AGG_errore(a, kRoot,
                           titolo + QStringLiteral("La percenetuale di autovetture sul Ramo '") + N +
                               QStringLiteral("' < 60%, si consiglia di controllare i dati inseriti"),
                           kRosso);
            if (MezziPesanti(ramo))
                AGG_errore(a, kRoot,
                           titolo + QStringLiteral("Sono presenti dei mezzi pesanti sul Ramo '") + N +
                               QStringLiteral("', verificare la geometria in relazione alle svolte ed alle aree "
                                              "spazzate. "),
                           kGiallo);
        }
    });
}

void INPUT_Dati_ComposizioneTrafficoST(Analisi& a) {
    const QString titolo = QStringLiteral("Composizione traffico:");
    Controllo(a, QStringLiteral("INPUT_Dati_ComposizioneTrafficoST"), titolo, [&] {
        FattoriEquivalenzaPersonalizzati(a, titolo);
        const clsRotonda& r = a.fonti.Rotonda();
        for (int i = 1; i <= r.NumeroRami(); ++i) {
            const clsRamo& ramo = r.Ramo(i);
            const MatriceSingle t = ramo.ComposizioneTraffico().ComposizioneSegmenti();
            // A leg without a table raises the error and ends the whole check, so the legs after
            // it are not examined.
            RichiediDimensioni(t.Righe(), t.Colonne());
            double somma = 0;
            // Each cell is rounded before it is added, so the test for zero looks at the rounded
            // values, not at the exact total.
            for (int k = 0; k < t.UBound2(); ++k)
                for (int s = 0; s < t.UBound1(); ++s) somma += vb::Round(t(s, k));
            if (somma == 0)
                AGG_errore(a, kRoot,
                           titolo +
                               QStringLiteral(
                                   "Non è stato defininito alcun valore di composizione del traffico per l'ingresso ") +
                               ramo.NomeRamo(),
                           kRosso);
        }
    });
}

} // namespace checkup
