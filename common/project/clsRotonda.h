#pragma once
// The roundabout: a project's general data, its legs, the turning matrix,
// the modelling window and the traffic options; it reads and writes the
// project file (.kyk, see docs/kyk-format.md).
//
// Aliases (one storage each):
//   NomeProgetto = NomeFile
//   Professionista = NomeProfessionista, CAPProfessionista = CapProfessionista,
//   CittaProfessionista = ComuneProfessionista, TelProfessionista =
//   TelefonoProfessionista, EMailProfessionista = EmailProfessionista
//   TempoIniziale = InizioModellazione = OraInizio
//   TempoFinale = FineModellazione = OraFine
//   DurataSegmento = SegmentoTempo = IntervalloTempo   (a time of day 0:mm)
//   ModoTraffico = TipoFlussoTraffico = TipoFlusso = TipoDatiTraffico = TipoInputTraffico
//   ModoComposizione = TipoComposizioneTraffico = TipoComposizione = ComposizionePerSegmenti
//   MatricePercentuale = TipoMatriceSvolte = MatriceInPercentuale
//   CondizioniNotturne = CondizioniAmbientali
//   MatriceSvoltePercentuali = MatriceSvoltePerc
//
// The turning matrix is kept as entered: origin (entry) by destination
// (exit), in vehicles or in percent of the entry's traffic as
// MatricePercentuale says. Its readers:
//   MatriceSvolte()              the matrix as entered, 0..N by 0..N (top index empty)
//   MatriceSvolteCella(o, d)     one cell;  MatriceSvolteImposta(v, o, d) sets one
//   MatriceSvoltePercentuali(s)  n x n shares 0..1, s(o, d)
//   MatriceSvolteVeicoli(m)      n x n vehicles, m(o, d)
//   MatriceSvolte(t)             n x n shares as the engine reads them:
//                                t(d, o) = share of leg o's traffic leaving at d
//                                (the transpose of MatriceSvoltePercentuali)
// Shares of a matrix in vehicles are the cell over its row's total (0 for
// an empty row); vehicles of a matrix in percent are the share times the
// entry's FlussoTotale.
//
// Times are whole minutes inside; the Date members give and take VB Dates.

#include "common/project/StatoProgetto.h"
#include "common/project/clsRamo.h"
#include "common/project/matrice.h"
#include "common/vbdate.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class clsRotonda;

// The legs as a collection, by 1-based index or by key "Ramo1".."Ramo7".
class Rami {
public:
    explicit Rami(clsRotonda& r) : rotonda_(r) {}
    int Count() const;
    clsRamo& Item(int indice) const;
    clsRamo& Item(const QString& chiave) const;
    clsRamo& operator()(int indice) const { return Item(indice); }
    clsRamo& operator()(const QString& chiave) const { return Item(chiave); }

private:
    clsRotonda& rotonda_;
};

class clsRotonda {
public:
    static constexpr int kMinRami = 3;
    static constexpr int kMaxRami = 7;
    static constexpr int kPosizioniDX = 4;
    // The format the file is written in.
    static constexpr const char* kVersioneFile = "2.0.2";

    // A new roundabout: 4 legs with defaults, dated today.
    clsRotonda();
    clsRotonda(const clsRotonda&) = delete;
    clsRotonda& operator=(const clsRotonda&) = delete;

    // Empties the project: no legs, every member at its default, dated today.
    void Azzera();

    // ---- general data
    KYK_INPUT(QString, NomeProgetto, nomeProgetto_)
    KYK_INPUT(QString, NomeFile, nomeProgetto_)
    KYK_INPUT(QString, Titolo, titolo_)
    KYK_INPUT(QString, Note, note_)
    KYK_INPUT(QString, Localita, localita_)
    KYK_INPUT(QString, Comune, comune_)
    KYK_INPUT(QString, Provincia, provincia_)
    KYK_INPUT(QString, StatoAvanzamento, statoAvanzamento_)
    KYK_INPUT(QString, Professionista, professionista_)
    KYK_INPUT(QString, NomeProfessionista, professionista_)
    KYK_INPUT(QString, IndirizzoProfessionista, indirizzoProfessionista_)
    KYK_INPUT(QString, CAPProfessionista, capProfessionista_)
    KYK_INPUT(QString, CapProfessionista, capProfessionista_)
    KYK_INPUT(QString, CittaProfessionista, cittaProfessionista_)
    KYK_INPUT(QString, ComuneProfessionista, cittaProfessionista_)
    KYK_INPUT(QString, ProvinciaProfessionista, provinciaProfessionista_)
    KYK_INPUT(QString, TelProfessionista, telProfessionista_)
    KYK_INPUT(QString, TelefonoProfessionista, telProfessionista_)
    KYK_INPUT(QString, EMailProfessionista, emailProfessionista_)
    KYK_INPUT(QString, EmailProfessionista, emailProfessionista_)
    // Ring width, band width, shoulder width, ring lanes: texts as the drawing
    // program writes them (either decimal separator).
    QString ParametroAnello(int indice) const;
    void ParametroAnello(int indice, const QString& v);
    QString ParametroAnello1() const { return anello_[0]; }
    void ParametroAnello1(const QString& v) { ParametroAnello(1, v); }
    QString ParametroAnello2() const { return anello_[1]; }
    void ParametroAnello2(const QString& v) { ParametroAnello(2, v); }
    QString ParametroAnello3() const { return anello_[2]; }
    void ParametroAnello3(const QString& v) { ParametroAnello(3, v); }
    QString ParametroAnello4() const { return anello_[3]; }
    void ParametroAnello4(const QString& v) { ParametroAnello(4, v); }
    // The number a ParametroAnello text holds, read with "," or "." as the
    // decimal separator; `ok` false when it holds none.
    double ValoreParametroAnello(int indice, bool* ok = nullptr) const;

    // Date of the project (date only).
    vb::Date Data() const;
    void Data(vb::Date d);
    QDate DataProgetto() const { return data_; }
    void DataProgetto(const QDate& d) {
        data_ = d;
        Modificato();
    }

    // ---- legs
    int16_t NumeroRami() const { return static_cast<int16_t>(rami_.size()); }
    // 3..7: adds the missing legs with defaults and drops those beyond.
    void NumeroRami(int16_t n);
    // A 1-based number, "Ramo1".."Ramo7", or any text ending in the leg
    // number (a tree node key). Anything else raises error 9 with a message
    // that names the key.
    clsRamo& Ramo(int indice) const;
    clsRamo& Ramo(const QString& chiave) const;
    std::shared_ptr<clsRamo> RamoCondiviso(int indice) const;
    ::Rami Rami() { return ::Rami(*this); }
    // Adds the leg of that key (and those before it) when missing; returns it.
    clsRamo& AggiungiRamo(const QString& chiave);
    // The leg number a key names, 0 when none.
    static int NumeroDaChiave(const QString& chiave);

    // ---- modelling window
    vb::Date TempoIniziale() const { return vb::FromMinutes(inizio_); }
    void TempoIniziale(vb::Date d) { MinutiInizio(vb::MinutesOf(d)); }
    vb::Date TempoFinale() const { return vb::FromMinutes(fine_); }
    void TempoFinale(vb::Date d) { MinutiFine(vb::MinutesOf(d)); }
    vb::Date DurataSegmento() const { return vb::FromMinutes(segmento_); }
    void DurataSegmento(vb::Date d) { MinutiSegmento(vb::MinutesOf(d)); }
    vb::Date InizioModellazione() const { return TempoIniziale(); }
    void InizioModellazione(vb::Date d) { TempoIniziale(d); }
    vb::Date FineModellazione() const { return TempoFinale(); }
    void FineModellazione(vb::Date d) { TempoFinale(d); }
    vb::Date OraInizio() const { return TempoIniziale(); }
    void OraInizio(vb::Date d) { TempoIniziale(d); }
    vb::Date OraFine() const { return TempoFinale(); }
    void OraFine(vb::Date d) { TempoFinale(d); }
    vb::Date SegmentoTempo() const { return DurataSegmento(); }
    void SegmentoTempo(vb::Date d) { DurataSegmento(d); }
    vb::Date IntervalloTempo() const { return DurataSegmento(); }
    void IntervalloTempo(vb::Date d) { DurataSegmento(d); }
    // The same in whole minutes.
    int MinutiInizio() const { return inizio_; }
    void MinutiInizio(int m) {
        inizio_ = m;
        Modificato();
    }
    int MinutiFine() const { return fine_; }
    void MinutiFine(int m) {
        fine_ = m;
        Modificato();
    }
    int MinutiSegmento() const { return segmento_; }
    void MinutiSegmento(int m) {
        segmento_ = m;
        Modificato();
    }
    // The minutes field of the segment length (what the engine uses).
    int MinutiCampoSegmento() const { return segmento_ % 60; }

    // ---- options
    KYK_INPUT(int32_t, ModoTraffico, modoTraffico_) // 0 none/saturation, 1 curve, 2 per segment
    KYK_INPUT(int32_t, TipoFlussoTraffico, modoTraffico_)
    KYK_INPUT(int32_t, TipoFlusso, modoTraffico_)
    KYK_INPUT(int32_t, TipoDatiTraffico, modoTraffico_)
    KYK_INPUT(int32_t, TipoInputTraffico, modoTraffico_)
    KYK_INPUT(int32_t, ModoComposizione, modoComposizione_) // 0 constant, 1 per segment
    KYK_INPUT(int32_t, TipoComposizioneTraffico, modoComposizione_)
    KYK_INPUT(int32_t, TipoComposizione, modoComposizione_)
    KYK_INPUT(int32_t, ComposizionePerSegmenti, modoComposizione_)
    KYK_INPUT(int32_t, MatricePercentuale, matricePercentuale_) // 0 vehicles, 1 percent
    KYK_INPUT(int32_t, TipoMatriceSvolte, matricePercentuale_)
    KYK_INPUT(int32_t, MatriceInPercentuale, matricePercentuale_)
    KYK_INPUT(bool, CondizioniNotturne, condizioniNotturne_)
    KYK_INPUT(bool, CondizioniAmbientali, condizioniNotturne_)
    KYK_INPUT(bool, PercentileAttivo, percentileAttivo_)
    KYK_INPUT(bool, OttimizzazioneGeometrica, ottimizzazioneGeometrica_)
    KYK_INPUT(float, Percentile, percentile_) // percent
    // Environmental-conditions capacity reduction Rn in percent (1..30),
    // used when CondizioniNotturne is on.
    KYK_INPUT(int16_t, RiduzioneCondizioniNotturne, riduzioneNotturna_)
    // Right-turn bypass lanes of a four-leg roundabout, position 1..4
    // (A->B, B->C, C->D, D->A).
    bool CorsiaDX(int posizione) const;
    void CorsiaDX(int posizione, bool v);

    // ---- turning matrix
    MatriceSingle MatriceSvolte() const { return matrice_; }
    void MatriceSvolte(MatriceSingle& t) const;
    float MatriceSvolteCella(int origine, int destinazione) const { return matrice_(origine, destinazione); }
    void MatriceSvolteImposta(float valore, int origine, int destinazione);
    void MatriceSvoltePercentuali(MatriceSingle& s) const;
    void MatriceSvoltePerc(MatriceSingle& s) const { MatriceSvoltePercentuali(s); }
    void MatriceSvolteVeicoli(MatriceSingle& m) const;

    // ---- results
    // True when the stored results were computed from the current input;
    // any change of input clears it, the engine's caller sets it.
    bool RisultatiValidi() const { return stato_->risultatiValidi; }
    void RisultatiValidi(bool v) { stato_->risultatiValidi = v; }
    // The same for the ultimate capacities computed on their own (current
    // segment records carry current capacities too).
    bool CapacitaUltimaValida() const { return stato_->capacitaUltimaValida; }
    void CapacitaUltimaValida(bool v) { stato_->capacitaUltimaValida = v; }
    // True after a computation that failed: no stored result stands until a
    // computation succeeds. Not kept in the file.
    bool CalcoloFallito() const { return stato_->calcoloFallito; }
    void CalcoloFallito(bool v) { stato_->calcoloFallito = v; }

    // ---- file
    // Reads a project file. On any fault (not XML, wrong root, missing or
    // wrong elements, legs outside 3..7, counts past the limits, entities)
    // returns false with the project emptied. `riservato` is passed as 0.
    bool Carica(const QString& percorso, int32_t riservato = 0);
    // Why the last Carica refused its file ("" after one that read it): the
    // element and what it holds, or what is wrong with the file.
    QString ErroreCaricamento() const { return erroreCaricamento_; }
    // Writes the project atomically (creating its folder); on failure returns false with the
    // user's message in `messaggio`.
    bool Salva(const QString& percorso, QString& messaggio) const;
    bool Salva(const QString& percorso) const {
        QString m;
        return Salva(percorso, m);
    }
    // The same on text, for previews and tests.
    bool CaricaDaTesto(const QByteArray& xml, QString* errore = nullptr);
    QByteArray TestoXml() const;
    // Format version of the file last read ("" for a project never loaded).
    QString VersioneCaricata() const { return versioneCaricata_; }

private:
    friend class ::Rami;
    friend class KykFile;
    void Modificato() { stato_->Modificato(); }
    void ImpostaPredefiniti();
    std::shared_ptr<clsRamo> NuovoRamo(int numero) const;
    int IndiceDaChiave(const QString& chiave) const;

    StatoProgettoPtr stato_;
    QString nomeProgetto_, titolo_, note_, localita_, comune_, provincia_, statoAvanzamento_;
    QString professionista_, indirizzoProfessionista_, capProfessionista_, cittaProfessionista_;
    QString provinciaProfessionista_, telProfessionista_, emailProfessionista_;
    QString anello_[4];
    QDate data_;
    std::vector<std::shared_ptr<clsRamo>> rami_;
    int inizio_ = 0, fine_ = 0, segmento_ = 0;
    int32_t modoTraffico_ = 1, modoComposizione_ = 0, matricePercentuale_ = 0;
    bool condizioniNotturne_ = false, percentileAttivo_ = true, ottimizzazioneGeometrica_ = false;
    float percentile_ = 95;
    int16_t riduzioneNotturna_ = 5;
    bool corsiaDX_[kPosizioniDX] = {false, false, false, false};
    MatriceSingle matrice_;
    QString versioneCaricata_;
    QString erroreCaricamento_;
};
