#pragma once
// Detection of the CAD products installed on this machine, from the
// products' own registry keys: the start form's product lists and the four
// detection members (direct and through the registry export), with the
// KykloDraw detector beside them.

#include "platform/registry/registry.h"

#include <QString>
#include <QStringList>

namespace kyklocad {

inline const QString kNomeProfiloProgramma = QStringLiteral("KykloCAD2014");

// The ten lists, one entry per product found, in detection order.
struct ElencoProdotti {
    QStringList NomeProdotto, ExeCAD, ChiaveProdotto, LinguaProdotto, CartellaCAD, ChiaveProfili, ProfiloCorrente,
        ChiaveFixedProfile, ChiaveProfiloProgramma, NomeProfiloProgramma;
    int Count() const { return int(NomeProdotto.size()); }
    // The first index whose display name is `nome`, -1 when none.
    int IndiceDi(const QString& nome) const { return int(NomeProdotto.indexOf(nome)); }
    void Clear() { *this = ElencoProdotti(); }
};

// The registry-export reader: the value `nome` of `chiave` as the export of
// that key gives it, "" when the key or the value is missing. Only the
// key's own section counts, and the name must match whole. A failed export
// shows "Errore n° 845" and ends the program.
QString LeggiRegistro(winreg::HKEY hive, const QString& chiave, const QString& nome);

class RilevamentoCAD {
public:
    explicit RilevamentoCAD(ElencoProdotti& elenco) : e_(elenco) {}

    void RilevaAutoCAD(const QString& famiglia, const QString& release, const QString& testoRelease);
    void RilevaBriscad(const QString& famiglia, const QString& release, const QString& testoRelease);
    void RilevaAutoCADReg(const QString& famiglia, const QString& release);
    void RilevaBRICSCADReg(const QString& release);
    void RilevaKykloDraw();

    // The whole detection in its order; the products found are counted in
    // NumeroProdotti. `buildBricscad`: the program is a BricsCAD build.
    void RilevaProdotti(bool buildBricscad = false);

private:
    void Aggiungi(const QString& exe, const QString& chiaveProdotto, const QString& lingua, QString cartella,
                  const QString& profilo, const QString& fixedProfile, const QString& nome);
    bool buildBricscad_ = false;
    ElencoProdotti& e_;
};

// The display name of a product: the product name less a trailing " - " +
// language or " " + language, then a blank and the language.
QString NomeVisualizzato(const QString& nomeProdotto, const QString& lingua);

// Where KykloDraw registers itself as a CAD product (its setup writes the
// keys the detector reads, shaped like the other products').
inline const QString kChiaveKykloDraw = QStringLiteral("Software\\Kyklo\\KykloDraw\\R1");

} // namespace kyklocad
