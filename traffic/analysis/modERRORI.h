#pragma once
// The check-up of a project: the four message trees (the report and one per
// priority), the run of the section checks and the sorting of their messages.
// Plain logic: the check-up window shows the trees, the text report reads
// them, and what the checks read (the data pages, the project, Kyklo.ini)
// comes through FontiAnalisi.
//
// Colour keys: "Red" error (priority 1), "Yellow" point to verify (2),
// "Green" information (3). A message's key is its colour key followed by its
// number in the report tree; the priority trees number theirs from 2 behind
// "R", "Y" or "G". The root of every tree is "keyMyProject".

#include "common/vbdate.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

class clsRotonda;

namespace checkup {

struct NodoMessaggio {
    QString chiave;
    QString testo;
    QString immagine;
    bool espanso = false;
    bool operator==(const NodoMessaggio&) const = default;
};

// An ordered tree of one root and its children. Counts are 16-bit as in the
// window's tree: a 32768th node overflows.
class AlberoMessaggi {
public:
    int Count() const { return int(nodi_.size()); }
    bool Vuoto() const { return nodi_.empty(); }
    // 1-based, as the tree's Nodes; raises 35600 outside.
    const NodoMessaggio& Nodo(int indice) const;
    NodoMessaggio& Nodo(int indice);
    const std::vector<NodoMessaggio>& Nodi() const { return nodi_; }
    void Clear() {
        nodi_.clear();
        chiavi_.clear();
    }
    // Raises 35602 for a key already there, 35601 for an image key the
    // window's image list lacks, 6 past 32767 nodes.
    void Add(const QString& chiave, const QString& testo, const QString& immagine);
    bool operator==(const AlberoMessaggi&) const = default;

private:
    std::vector<NodoMessaggio> nodi_;
    QSet<QString> chiavi_;
};

// The image keys of the window's image list, in its order.
const std::array<const char*, 6>& ChiaviImmagini();

// The four trees and the captions of the window's report tabs.
struct ArchivioMessaggi {
    AlberoMessaggi principale; // ctlTreeAnalizzatore
    AlberoMessaggi verde; // ctlTreeGREEN
    AlberoMessaggi giallo; // ctlTreeYELLOW
    AlberoMessaggi rosso; // ctlTreeRED
    std::array<QString, 4> schede = SchedeIniziali();

    // Empty trees, the window's own captions.
    void Azzera();
    static std::array<QString, 4> SchedeIniziali();
};

// The contents of the data pages' controls at the moment a check reads them.
struct DatiAnagrafica {
    QDate data; // txtData
    QString nomeFile, statoAvanzamento, localita, comune, provincia, note, titolo;
};
struct DatiProfessionista {
    QString professionista, indirizzo, cap, citta, provincia, telefono, email;
};
struct DatiTempoModellazione {
    int inizio = 0; // txtTempoIniziale, minutes of the day
    QString segmento; // txtSegmentoTempo
    QString fine; // txtTempoFinale, "hh:nn"
};

// What the checks read. A reader may raise vb::Error; the check that asked
// then ends as on any error of its own.
class FontiAnalisi {
public:
    virtual ~FontiAnalisi() = default;
    virtual const clsRotonda& Rotonda() = 0;
    virtual DatiAnagrafica Anagrafica() = 0;
    virtual DatiProfessionista Professionista() = 0;
    virtual DatiTempoModellazione TempoModellazione() = 0;
    // The main window's caption, read anew for every root text.
    virtual QString TitoloPrincipale() = 0;
    // A value of Kyklo.ini, section and key.
    virtual QString LeggiIni(const QString& sezione, const QString& chiave) = 0;
    // The program's seven equivalence factors, in the category order.
    virtual std::array<float, 7>& FattoriEquivalenza() = 0;
};

// One run's store and sources.
struct Analisi {
    ArchivioMessaggi& archivio;
    FontiAnalisi& fonti;
};

// The reference date of the check-up: today, as the first use found it,
// kept to the end of the program.
QDate DataRiferimento();
// Tests: the next use takes the date again.
void AzzeraDataRiferimento();

// Adds a message under the report tree's root; "ROOT" also dates the root
// again. Its own errors are logged ("AGG_errore") and the message is lost.
void AGG_errore(Analisi& a, const QString& padre, const QString& testo, const QString& colore);
// Every section check in order, each variant by the project's data kinds.
void EseguiAnalisiProgetto(Analisi& a);
// The three priority trees anew from the report tree, and the tab captions.
void DistribuisciMessaggiAnalisi(Analisi& a);

// The section checks. Each traps and logs its own failure and then adds a
// red "<title>controllo non completato: <reason>" line, so a check that
// stopped never reads as clean.
void INPUT_AnagraficaIntersezione(Analisi& a); // also opens the report tree
void INPUT_AnagraficaProgettista(Analisi& a);
void INPUT_TempoModellazione(Analisi& a);
void INPUT_Toponomastica(Analisi& a);
void INPUT_Geometria(Analisi& a);
void INPUT_Dati_Traffico(Analisi& a);
void INPUT_Dati_TrafficoST(Analisi& a);
void INPUT_Dati_MatriceOD(Analisi& a);
void ControllaMatriceSvoltePerc(Analisi& a);
void INPUT_Dati_ComposizioneTraffico(Analisi& a);
void INPUT_Dati_ComposizioneTrafficoST(Analisi& a);

// Priority number of a message key (1 red, 2 yellow, 3 green; 0 none).
int PrioritaChiave(const QString& chiave);

// Built-in equivalence factors, as single-precision constants.
const std::array<float, 7>& FattoriPredefiniti();

} // namespace checkup
