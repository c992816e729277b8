#pragma once
// The entry results summary of one leg as plain data: the small grid of
// lowest, highest and mean values with the level of service of the delays,
// and the text file "Risultati2.txt" written from it.

#include <QDateTime>
#include <QString>

#include <array>

namespace risultati {

inline constexpr int kRigheRiassunto = 7;
inline constexpr int kColonneRiassunto = 4;

using GrigliaRiassunto = std::array<std::array<QString, kColonneRiassunto>, kRigheRiassunto>;

// The headings: row 0 "V.Minimo", "V.Massimo", "V.Medio", column 0 the six
// quantity labels, cell (0, 0) empty.
GrigliaRiassunto ImpostaGrigliaRiassunto();

// The values of positions 1..5 of the three tables in the rows' formats and
// the level of service of position 5 (a zero delay is "A").
void RiempiGrigliaRiassunto(GrigliaRiassunto& g, const std::array<double, 7>& minimi,
                            const std::array<double, 7>& massimi, const std::array<double, 7>& medi);

// The file's text, CR LF line ends, the cells followed by their tabs.
QString TestoRisultati2(const GrigliaRiassunto& g, const QString& nomeRamo, const QString& nomeProgetto,
                        const QDateTime& quando);

// "Output creato con Kyklo V" + version + " il " + date and time: the closing
// line of every results file and report.
QString RigaOutputCreato(const QDateTime& quando);

inline QString NomeFileRisultati2() { return QStringLiteral("Risultati2.txt"); }

// Writes the text into `cartella` (created when missing) through a temporary
// file; on failure the old file stays and `errore` says why. Returns the path
// written, empty on failure.
QString ScriviRisultati2(const QString& cartella, const QString& testo, QString* errore);

} // namespace risultati
