#pragma once
// What the road-signs and details forms compute: the entries of a category
// from the library's sorted file names, the road-code anchor and the path of
// an entry, the routine a horizontal marking's list index picks, the browse
// and spin steps and the option boxes' key filter and check.

#include <QString>
#include <QStringList>

namespace kyklocad {

// The category digit of a library file (0: none, 8 and 9 belong to none
// of the seven tabs either).
int CategoriaFile(const QString& file);
// The entry text: the name without its last four characters and its first.
QString TestoVoce(const QString& file);
// The entries of tab `categoria` (1..7), in the order of `files`.
QStringList VociCategoria(const QStringList& files, int categoria);
// "Art" + the entry's last three characters ("Art.78" for a two-digit article).
QString AncoraArticolo(const QString& voce);
// PercorsoProgramma + "dwg\segnali\" + digit + entry + ".dwg", on disk.
QString PercorsoVoce(const QString& programma, int categoria, const QString& voce);

enum class AzioneOrizzontale { Nessuna, SimboloAsse, Triangoli };
AzioneOrizzontale AzioneIndiceOrizzontale(int indice);

// The browse buttons from the current index `txt1` of a list of `n` entries.
int IndicePrecedente(int txt1);
int IndiceSuccessivo(int txt1, int n);

// A spin step of an option box: its value (program's number format) plus
// `passo`: "<" stops at 1, ">" at 100.
QString PassoOpzione(const QString& testo, int passo);

// The key filter of a decimal box: the key (0 when dropped).
int FiltroTastoDecimale(int tasto, const QString& testo, QChar separatore);
// The check on leaving: a text that starts with the separator gets "0" in
// front (`testo` changes); false when the value is 0 (or no number).
bool ControllaValoreDecimale(QString& testo, QChar separatore);

} // namespace kyklocad
