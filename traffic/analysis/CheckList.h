#pragma once
// The design check list: 29 yes/no questions in five sections, each answer
// weighted (positive for YES, negative for NO); the weights add up to each
// section's index and to the design index, which places a complete list on
// a scale of seven levels, A (best) to G.
//
// The list has 44 rows: per section a heading row, an introduction row, a
// column-title row (the section's status line, "[SI]", "[NO]") and its
// question rows. Column 1 is the YES box, column 2 the NO box, column 3 the
// weight of the given answer.

#include <QString>

#include <array>
#include <optional>

namespace checklist {

constexpr int kRighe = 44;
constexpr int kColonne = 4;
constexpr int kDomande = 29;
constexpr int kSezioni = 5;

struct Domanda {
    int riga;
    int sezione; // 1..5
    const char* testo;
    int altezza; // twips
    int si;
    int no;
};

struct Sezione {
    int intestazione; // heading row; introduction and column titles follow
    const char* titolo;
    const char* introduzione;
    int prima, ultima; // question rows
};

const std::array<Domanda, kDomande>& Domande();
const std::array<Sezione, kSezioni>& Sezioni();
// The question of a row, nullptr for any other row.
const Domanda* DomandaDellaRiga(int riga);

// Status line of a section with no answer yet.
QString NessunaRisposta(); // "[Nessuna risposta assegnata]"

// The answers, one per question row.
class Risposte {
public:
    enum Valore { Nessuna = 0, Si = 1, No = 2 };
    // A click on (row, column): column 1 of a question records YES, column 2
    // NO; anything else records nothing. True when something was recorded.
    bool Clic(int riga, int colonna);
    Valore Risposta(int riga) const;
    // Column 3 of a row: the weight of its answer, "" when none.
    QString Peso(int riga) const;
    // The section's status line once it has an answer; nullopt before.
    std::optional<QString> StatoSezione(int sezione) const;
    int IndiceSezione(int sezione) const;
    int Indice() const;
    bool Completa() const;
    // The first question row of a section without an answer, 0 when none.
    int PrimaSenzaRisposta(int sezione) const;
    void Azzera() { r_.fill(Nessuna); }

private:
    std::array<Valore, kRighe> r_{};
};

// The band (1..7) of a design index: up to 50, 51-60, 61-70, 71-80, 81-90,
// 91-95, 96 and above.
int Banda(int indice);
// The level of a band: band 1 = "G" … band 7 = "A".
QChar Livello(int banda);
// " LIVELLO " + the letter + ": " + the index.
QString DidascaliaLivello(int indice);
// The indications and comments on a level.
QString NoteLivello(QChar livello);

// Section navigation: from the grid's top row, the top row to ask for and
// the caption of the frame.
struct Navigazione {
    int topRow;
    QString didascalia;
};
Navigazione SezioneSuccessiva(int topRow);
Navigazione SezionePrecedente(int topRow);
QString DidascaliaFrame(); // "Analisi Check List Progetto"

} // namespace checklist
