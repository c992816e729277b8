#pragma once
// The rules of the project data pages, as plain functions: names that may
// become file names, the shares of a vehicle composition and the modelling
// window. The pages show the messages; these only decide.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace ControlliDati {

// The characters a project or leg name may not hold, in the order the
// messages name them.
QString CaratteriVietati();
// "Attenzione, non sono permessi i caratteri: " and the nine characters.
QString MessaggioCaratteriVietati();
inline const QString kMessaggioNomeRamoVuoto = QStringLiteral("Attenzione, indicare un nome per il ramo");

// One message for each different forbidden character the name holds.
QStringList ErroriNomeProgetto(const QString& nome);
// The same, and one more for an empty name.
QStringList ErroriNomeRamo(const QString& nome);

// A post code: empty, or text that reads as a number.
bool CAPValido(const QString& cap);

// ---- vehicle composition (percent)
inline const QString kMessaggioNonNumerico = QStringLiteral("Inserire un valore numerico");
inline const QString kMessaggioTotale =
    QStringLiteral("Attenzione il totale della categorie dei veicoli deve essere 100");

// A share as typed: a number, not below 0.
bool LeggiQuota(const QString& testo, float& valore);
// The cars' share, 100 less the other six, worked out in hundredths so that
// an exact two-decimal split of 100 leaves 0 and not a hair below it. False
// when the six pass 100.
bool CalcolaAutovetture(const std::array<float, 6>& altre, float& autovetture);

// ---- modelling window (whole minutes of the day)
inline const std::array<int, 5> kSegmentiAmmessi{5, 10, 15, 20, 30};
constexpr int kFinestraMinima = 60;
constexpr int kFinestraMassima = 360;
bool SegmentoAmmesso(int minuti);
// The end times offered for a start and a segment length: from one hour to
// six hours after the start, both included, one segment apart. Minutes may
// pass 1440 (the list writes the wrapped hour).
std::vector<int> TempiFinali(int inizio, int segmento);
// An end (time of day) the window accepts: after the start on the same day,
// 60 to 360 minutes after it.
bool FinestraAmmessa(int inizio, int fine);
// The end moved forward to a whole number of segments; unchanged when it is one.
int FineAllineata(int inizio, int fine, int segmento);
// The segment that the reset curve's middle point falls on: n / 2 rounded
// half to even.
int SegmentoMedio(int segmenti);

// The whole number a cell text holds for the backup and the grid (half to even).
int Intero(float v);

} // namespace ControlliDati
