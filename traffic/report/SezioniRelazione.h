#pragma once
// The sections of the calculation report: each one fills its placeholders or
// walks its table from a bookmark of the document made from a master
// template, or removes its "Paragrafo..." block. They read the project and
// what the program holds beside it (the passenger-car equivalents, the
// bypass-lane comparison) and write nothing back.
//
// Every section traps its own errors: it logs them under
// "modStampaRelazione:<its name>" with the message shown, keeps what it
// wrote and returns, so one failing section leaves the others intact.

#include "common/project/matrice.h"

#include <QString>

#include <array>
#include <vector>

class clsRotonda;
namespace office {
class WordApplication;
class Selection;
} // namespace office

namespace relazione {

// The bypass-lane comparison as the report takes it.
struct DatiCorsiaDX {
    std::vector<std::vector<QString>> griglia; // 18 x 5, row 0 the headings
    std::array<bool, 4> posizioni{}; // position 1..4 chosen
    std::array<QString, 4> voci; // the list's texts, "Posizione 1: (...)"
    std::array<QString, 4> didascalie; // the labels' captions
    bool esporta = false; // "Esporta i risultati nella relazione di calcolo finale"
};

// "Ingresso " + letter of leg i (1-based).
QString EtichettaIngresso(int i);
// "A".."G".
QString LetteraRamo(int i);
// "sì" / "no".
QString TestoFlag(bool v);
// "HH:NN - HH:NN" of segment k (0-based) from `inizio`, segments `durata` minutes long.
QString EtichettaSegmento(int inizio, int durata, int k);
// A turning-matrix total: the sum of the exact elements as a whole number
// (halves away from zero), without thousands separator.
QString TotaleVeicoli(double somma);
// The description cell of a leg's external conditions: "-" for none, so the
// column never stands empty.
QString DescrizioneCondizioni(const QString& descrizione);
// The placeholder text of a bypass position: " -" + item + " ==> " + caption
// when chosen, a blank otherwise.
QString TestoIpotesi(const DatiCorsiaDX& dx, int posizione);

class StampaRelazione {
public:
    StampaRelazione(office::WordApplication& AppWord, const clsRotonda& rotonda,
                    const std::array<float, 7>& veicoliEquivalenti, DatiCorsiaDX corsiaDX = {});

    // Placeholder replacement through the whole document.
    void InserisciVariabileWord(const QString& segnaposto, const QString& valore);

    // ---- project
    void riempiAnagraficaRotonda();
    void riempiTempoModellazione();
    void riempiVeicoliEquivalenti();
    void riempiCondizioniEsterne();
    void riempiToponomasticaIngressi();
    void riempiGeometriaIngressi();
    // ---- traffic
    void riempiDatiTraffico();
    void riempiDatiTrafficoST();
    void riempiComposizioneTraffico();
    void riempiComposizioneTrafficoST();
    void riempiMatriceSvoltePerc();
    void riempiMatriceSvolte();
    void riempiTotaliMatriceSvolte();
    // The vehicle matrix for the totals, when its own section is not written.
    void LeggiMatriceSvolteVeicoli();
    // ---- results
    void riempiCapacitaUltima();
    void riempiCapacitaCodeRitardi();
    // ---- bypass lanes
    void riempiCorsiaDX();
    // ---- blocks that do not apply
    void nascondiDatiTraffico();
    void nascondiDatiTrafficoST();
    void nascondiComposizioneTraffico();
    void nascondiComposizioneTrafficoST();
    void nascondiMatriceSvolte();
    void nascondiCorsiaDX();

    const MatriceSingle& MatriceSvolteRelazione() const { return matriceSvolteRelazione_; }

private:
    office::Selection& Sel();
    void Segnalibro(const QString& nome);
    void Cella(); // next cell
    void Scrivi(const QString& testo);
    void CellaScrivi(const QString& testo) {
        Cella();
        Scrivi(testo);
    }
    void Nascondi(const char* procedura, const char* blocco);
    void IntestazioniColonne();
    int Rami() const;
    int SegmentiRamo1() const;

    office::WordApplication& word_;
    const clsRotonda& r_;
    std::array<float, 7> ve_;
    DatiCorsiaDX dx_;
    // Fetched in this report only: a failed fetch leaves them empty, never
    // another report's matrix.
    MatriceSingle matriceSvolteRelazione_;
    MatriceSingle matriceSvoltePercRelazione_;
};

} // namespace relazione
