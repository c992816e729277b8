/*
 * Scores a yes/no questionnaire on the design of a roundabout. One constant table gives each
 * question its grid row and two weights, the other gives each section its span of question rows,
 * and the two must agree on the rows. Clic stores an answer under its grid row and Peso turns it
 * into a weight; status lines, indices and completeness are worked out from Peso afresh on each
 * call, so no running total has to be kept in step. An index then goes through Banda and Livello
 * to a letter, which picks the note. The navigation functions look only at the grid's top row, not
 * at the answers.
 */
#include "traffic/analysis/CheckList.h"

namespace checklist {

namespace {

// Each entry is row, section, text, row height, weight for YES, weight for NO. A row must be
// unique and below kRighe, because Clic uses it as an index into the answers once it is found
// here. No weight is 0, and the YES weights add up to 101 and the NO weights to -71, so a complete
// list scores between those two. Changing a weight shifts that span against the fixed limits in
// Banda.
const std::array<Domanda, kDomande> kDomandeTab{{
    {3, 1,
     "- La posizione della rotatoria garantisce una buona individuazione dell'incrocio sia di giorno che di notte?",
     800, 6, -8},
    {4, 1,
     "- E' garantita la visibilità sul alto sinistro per gli utenti in avvicinamento all'isola "
     "centrale(principiio di visibilità del 1/4 dell'anello)?",
     800, 3, -2},
    {5, 1,
     "- L'organizzazione dell'isola centrale, in particolare riferimento alle sistemazioni a verde, permette di "
     "disporre di una corretta visuale costantemente libera per i veicoli in circolo sulla corona giratoria?",
     800, 1, -1},
    {6, 1,
     "- E' sempre garantito e rispettato per ogni ingresso lo spazio libero da qualunque impedimento visivo tra il "
     "veicolo in avvicinamento e la line del 'dare precedenza' (distanza di visibilità per l'arresto)?",
     800, 5, -3},
    {7, 1,
     "- E' stata garantita la visibilità delle fasce di rispetto e del triangolo di visibilità come previsto dal "
     "Codice della Strada(Principio di visibilità elle fasce di rispetto)?",
     800, 3, -2},
    {8, 1,
     "- E' stata eseguita una verifica illumminotecnica per assicurare un buon livello di illuminamento "
     "dell'intersezione?",
     800, 2, -1},
    {12, 2, "- L'isola centrale risulta ben centrata rispetto agli assi degli accessi entranti in rotatoria?", 800, 7,
     -8},
    {13, 2, "- Gli accessi e le uscite sono dotati di isole spartitraffico ?", 600, 5, -6},
    {14, 2,
     "- La geometria del ramo di ingresso in approccio alla rotatoria, permette un'adeguato controllo della "
     "velocita'?",
     800, 5, -2},
    {15, 2,
     "- Sono stati inseriti elementi di disturbo sugli accessi e sulle uscite della rotatoria ( fermate BUS, "
     "ingressi/uscite parcheggi,…)?",
     800, 3, -1},
    {16, 2,
     "- I rami confluenti nel nodo sono stati dotati di sistemi di moderazione del traffico e della "
     "velocità(dossi artificiali, bande rumorose, aree rialzate,…)?",
     800, 3, -6},
    {17, 2,
     "- La conformazione dell'isola centrale consente la manovra dei mezzi pesanti senza ostacoli ( fascie "
     "parzialmente o totalmente valicabili)?",
     800, 4, -1},
    {18, 2,
     "- Il numero di corsie presenti a monte della rotatoria viene correttamente inserito e/o riportato in anello "
     "senza riduzioni e/o restringimenti improvvisi?",
     800, 1, -2},
    {19, 2,
     "- E' stata considerata l'incidenza delle svolte a destra sulla matrice di Origine-Destinazione e quinidi la "
     "reativa organizzazione della geometria generale della rotatoria ( corsie svolte preferenziali, allargamento "
     "ingresso,…)?",
     1000, 1, -1},
    {20, 2,
     "- E' stato redatto uno studio dedicato sulla sistemazione dell'isola centrale e degli spazi limitrofi alla "
     "rotatoria ( essenze sistemazione a verde, arredo urbano, …)?",
     800, 1, -1},
    {21, 2,
     "- Sono stati definiti nel dettaglio tutti i particolari costruttivi degli elementi costitnuenti la "
     "rotatoria(isole spartitraffico, pozzetti, caditoie, segnaletica, sesti di impianto,…)?",
     800, 1, -1},
    {25, 3,
     "- La rotatoria è dotata di tutta la segnaletica verticale ed orizzontale richiesta dal Codice della Strada?", 800,
     6, -8},
    {26, 3, "- La segnaletica presente garantisce la leggibilità e la percezione dell'intersezione a rotatoria?", 800,
     4, -4},
    {27, 3,
     "- E' stata prevista una segnaletica specifica per regolamentare la velocità in aproccio e in uscita dalla "
     "rotatoria(banchine colorate, segnaletica luminosa,…)?",
     800, 2, -1},
    {28, 3,
     "- La segnaletica direzionale e di preavviso permette una facile ed inequivocabile interpretazione delle "
     "svolte da parte dell'utente stradale?",
     800, 3, -1},
    {32, 4,
     "- La rotatoria è dotata di un impianto correttamente dimensionato per lo smatimento delle acque meteoriche?", 800,
     6, -3},
    {33, 4,
     "- La rotatoria è dotata di un impianto per l'irrigazione degli spazi verdi (isola centrale, spartitraffici, "
     "area adiacenti,...)?",
     800, 3, -1},
    {34, 4, "- La rotatoria è dotata di un impianto per la video sorveglianza e controllo del traffico?", 800, 2, -1},
    {35, 4,
     "- L'impianto di illuminazione della rotatoria garantisce una corretta leggibilità degli ostacoli quali isole "
     "divisionali e traiettorie di attraversamento del nodo?",
     800, 4, -1},
    {39, 5,
     "- Gli attraversamenti sono stati correttamente dimensionati e risultano chiaramente percepiti dall'utenza "
     "debole  (pedoni, ciclisti,…)?",
     800, 7, -1},
    {40, 5,
     "- E' stata considerata la differenza di velocità tra i flussi di traffico circolanti e l'utenza debole "
     "presente nell'intersezione(ambito urbano, extraurbano,…)?",
     800, 3, -1},
    {41, 5,
     "- La pavimentazione stradale  e i materiali utilizzati ( bitume, autobloccanti, pietra, cls,…)  offrono un "
     "buon livello di sicurezza per la rotatoria (aderenza, regolarità,….)?",
     800, 4, -1},
    {42, 5,
     "- E' stata eseguita una verifica grafica per assicurare la svolta e le manovre sull'area di intersezione dei "
     "mezzi pesanti?",
     800, 5, -1},
    {43, 5,
     "- Si è verificato che l'isola centrale non contenga ostacoli che possano aggravare le conseguenze  di una "
     "eventuale fuoriuscita di un mezzo dalla carreggiata?",
     800, 1, -1},
}};

// Each entry is heading row, title, introduction, first and last question row. The first question
// is always three rows below the heading (0 and 3, 9 and 12, 22 and 25), and both ends of the span
// are included. Every row of a span has to exist in kDomandeTab: a row without a question has no
// weight, so PrimaSenzaRisposta would report it forever and the list could never be complete.
const std::array<Sezione, kSezioni> kSezioniTab{{
    {0, "VISIBILITA' E LEGGIBILITA'",
     "Il set di domande permette di analizzare un'aspetto fondamentale della progettazione stradale: la visibilità "
     "degli utenti e la leggibilità del tracciato. La rotatoria dovrà rispettare le condizioni di visibilità "
     "previste dalle normative e garantire una buona leggibilità di tutti i suoi componenti.",
     3, 8},
    {9, "PROGETTAZIONE E GEOMETRIA",
     "Nel delineare il progetto geometrico dell'intersezione, non ci si dovrebbe limitare al razionale "
     "'assemblaggio' delle isole di canalizzazione e dei vari componenti costituenti, ma bisognerebbe seguire "
     "criteri oggettivi e comportamentali che completano e verificano il progetto complessivo dell'incrocio sotto "
     "molteplici aspetti.",
     12, 21},
    {22, "SEGNALETICA",
     "L'importanza di una corretta progettazione e realizzazione della segnaletica stradale risulta essere "
     "fondamentale per garantire un buon livello di sicurezza all'utente. La segnaletica stradale rappresenta il "
     "dispositivo principale di informazione che l'automobilista possieda sulla strada.",
     25, 28},
    {29, "IMPIANTI ACCESSORI",
     "Il corretto inserimento e dimensionamento dei vari impianti accessori alla rotatoria, consente di migliorare "
     "le prestazioni globali dell'intersezione.",
     32, 35},
    {36, "INTERFERENZA UTENZA DEBOLE E SICUREZZA GENERALE",
     "L'applicazione della soluzione a rotatoria, soprattutto in un contesto urbano, deve tenere conto anche dei "
     "flussi ciclo-pedonali ovvero dell'utenza della strada definita 'debole' che, a causa dell'elevata esposizione "
     "di rischio, rappresenta una problematica fondamentale.",
     39, 43},
}};

// Joins the frame's caption and a section name, as in "Analisi Check List Progetto - Segnaletica".
// The name is decoded as UTF-8 because some of the names contain accented letters.
QString Didascalia(const char* sezione) {
    return DidascaliaFrame() + QStringLiteral(" - ") + QString::fromUtf8(sezione);
}

// Names used in the navigation captions. They are kept apart from the titles in kSezioniTab and
// the first differs in wording, so a section that is renamed has to be changed in both places.
const char* const kSez1 = "Visibilità e Accessibilità";
const char* const kSez2 = "Progettazione e Geometria";
const char* const kSez3 = "Segnaletica";
const char* const kSez4 = "Impianti accessori";
const char* const kSez5 = "Interferenza utenza debole e sicurezza generale";

} // namespace

// Both functions hand out references to constant tables that live as long as the program, so
// callers may keep pointers to the entries.
const std::array<Domanda, kDomande>& Domande() { return kDomandeTab; }
const std::array<Sezione, kSezioni>& Sezioni() { return kSezioniTab; }

// Linear search over the questions. Any row is accepted, also a negative one or one past the grid,
// and gives nullptr just as a heading row does; Clic and Peso rely on this as their check of the
// row.
const Domanda* DomandaDellaRiga(int riga) {
    for (const Domanda& d : kDomandeTab)
        if (d.riga == riga) return &d;
    return nullptr;
}

QString NessunaRisposta() { return QStringLiteral("[Nessuna risposta assegnata]"); }

// A second click on a question overwrites the first answer, and a click on the box already chosen
// returns true again. No click takes an answer back; that is left to Azzera, which clears them
// all.
bool Risposte::Clic(int riga, int colonna) {
    if (!DomandaDellaRiga(riga) || (colonna != 1 && colonna != 2)) return false;
    // The index is in range here, since the row was found in the table and the table's rows run
    // from 3 to 43.
    r_[size_t(riga)] = colonna == 1 ? Si : No;
    return true;
}

// Rows outside the grid count as unanswered, so callers need not check the range first.
Risposte::Valore Risposte::Risposta(int riga) const { return riga >= 0 && riga < kRighe ? r_[size_t(riga)] : Nessuna; }

// The empty text is what marks an unanswered row for all the counting below, and it also comes
// back for rows that hold no question. Row 3 gives "6" after YES and "-8" after NO.
QString Risposte::Peso(int riga) const {
    const Domanda* d = DomandaDellaRiga(riga);
    if (!d || Risposta(riga) == Nessuna) return QString();
    return QString::number(Risposta(riga) == Si ? d->si : d->no);
}

// The section number runs from 1 to kSezioni and indexes the table directly, so the caller must
// keep to that range; the same holds for IndiceSezione and PrimaSenzaRisposta. With YES on row 3
// (+6) and NO on row 4 (-2), section 1 reports 2 answers of 6 and an index of 4.
std::optional<QString> Risposte::StatoSezione(int sezione) const {
    const Sezione& s = kSezioniTab[size_t(sezione - 1)];
    int contate = 0;
    for (int r = s.prima; r <= s.ultima; ++r)
        if (!Peso(r).isEmpty()) ++contate;
    // The test is on the count and not on the index, because answers can cancel out: NO on row 4
    // (-2) and YES on row 8 (+2) give index 0 with two answers present.
    if (contate == 0) return std::nullopt;
    return QStringLiteral("Risposte inserite: %1 di %2   -   Indice: %3")
        .arg(contate)
        .arg(s.ultima - s.prima + 1)
        .arg(IndiceSezione(sezione));
}

// Sums the weights of the answered questions only, so a section that is partly filled in already
// has an index. The result can be negative: section 1 with NO throughout gives -17.
int Risposte::IndiceSezione(int sezione) const {
    const Sezione& s = kSezioniTab[size_t(sezione - 1)];
    int indice = 0;
    for (int r = s.prima; r <= s.ultima; ++r)
        if (!Peso(r).isEmpty()) indice += Peso(r).toInt();
    return indice;
}

// Runs over every row of the grid instead of section by section. Heading, introduction and title
// rows have an empty weight and drop out, so the result equals the sum of the five section
// indices.
int Risposte::Indice() const {
    int indice = 0;
    for (int r = 0; r < kRighe; ++r)
        if (!Peso(r).isEmpty()) indice += Peso(r).toInt();
    return indice;
}

// 0 can stand for "none missing" because row 0 is a heading and never a question row.
int Risposte::PrimaSenzaRisposta(int sezione) const {
    const Sezione& s = kSezioniTab[size_t(sezione - 1)];
    for (int r = s.prima; r <= s.ultima; ++r)
        if (Peso(r).isEmpty()) return r;
    return 0;
}

// Goes through the sections in order and stops at the first one with a gap. It says nothing about
// the index, which can be read at any time, also from an incomplete list.
bool Risposte::Completa() const {
    for (int s = 1; s <= kSezioni; ++s)
        if (PrimaSenzaRisposta(s) != 0) return false;
    return true;
}

// Each limit belongs to the lower band and each test relies on the ones before it, so they must
// stay in ascending order: 50 is band 1, 51 is band 2, 95 is band 6 and 96 is band 7. Negative
// indices fall into band 1.
int Banda(int indice) {
    if (indice <= 50) return 1;
    if (indice <= 60) return 2;
    if (indice <= 70) return 3;
    if (indice <= 80) return 4;
    if (indice <= 90) return 5;
    if (indice <= 95) return 6;
    return 7;
}

// Counts back from the letters: band 1 is 'A' + 6 = 'G' and band 7 is 'A' + 0. It expects a band
// from 1 to 7, as Banda returns; other values give characters outside A to G.
QChar Livello(int banda) { return QChar(char16_t(u'A' + 7 - banda)); }

// An index of 72 is band 4 and gives " LIVELLO D: 72"; the leading blank is part of the text.
QString DidascaliaLivello(int indice) {
    return QStringLiteral(" LIVELLO ") + Livello(Banda(indice)) + QStringLiteral(": ") + QString::number(indice);
}

// Expects the capital letter that Livello returns.
QString NoteLivello(QChar livello) {
    switch (livello.unicode()) {
    case u'A':
        return QStringLiteral(
            "Progetto ottimo: visibilità, geometria, segnaletica, impianti e sicurezza dell'utenza "
            "debole rispondono a tutti i criteri della lista. Mantenere queste scelte nelle fasi "
            "successive della progettazione.");
    case u'B':
        return QStringLiteral(
            "Progetto molto buono: pochi aspetti secondari restano da curare. Rivedere le risposte "
            "negative e valutarne l'effetto sulla sicurezza complessiva.");
    case u'C':
        return QStringLiteral(
            "Progetto buono: alcuni aspetti meritano un approfondimento. Verificare in particolare "
            "le sezioni con indice più basso.");
    case u'D':
        return QStringLiteral(
            "Progetto sufficiente: diversi aspetti della lista non sono soddisfatti. Si consiglia "
            "di rivedere geometria, segnaletica e impianti prima di procedere.");
    case u'E':
        return QStringLiteral(
            "Progetto mediocre: le carenze riguardano aspetti importanti della sicurezza. "
            "Rivedere il progetto sezione per sezione.");
    case u'F':
        return QStringLiteral(
            "Progetto insufficiente: molte risposte negative su aspetti fondamentali. Il progetto "
            "va ripensato nei suoi elementi principali.");
    // G has no case of its own and ends up here, together with any other character.
    default:
        return QStringLiteral(
            "Progetto critico: visibilità, geometria e sicurezza non sono garantite. Il progetto "
            "va riconsiderato nel suo insieme prima di ogni ulteriore sviluppo.");
    }
}

QString DidascaliaFrame() { return QStringLiteral("Analisi Check List Progetto"); }

// Sections 2 to 5 are asked for by the row just above their heading (8, 21, 28, 35) and section 1
// by row 0. The sequence wraps from the last section to the first. The default has two uses: it is
// the normal step from row 0 to section 2, and it also sends a grid scrolled to any unlisted row
// there.
Navigazione SezioneSuccessiva(int topRow) {
    switch (topRow) {
    case 8: return {21, Didascalia(kSez3)};
    case 21: return {28, Didascalia(kSez4)};
    case 28: return {35, Didascalia(kSez5)};
    case 34: return {0, Didascalia(kSez1)};
    default: return {8, Didascalia(kSez2)};
    }
}

// The same stops in reverse, wrapping from row 0 to the last section. Row 21 has no case because
// its predecessor is section 2, which is what the default returns for it and for unlisted rows. If
// the table's rows move, the numbers in both functions have to follow by hand.
Navigazione SezionePrecedente(int topRow) {
    switch (topRow) {
    case 0: return {35, Didascalia(kSez5)};
    case 8: return {0, Didascalia(kSez1)};
    case 28: return {21, Didascalia(kSez3)};
    case 34: return {28, Didascalia(kSez4)};
    default: return {8, Didascalia(kSez2)};
    }
}

} // namespace checklist
