#pragma once
// What the engine's result views show, as texts: the simulation grid, the
// ultimate capacity grid and the bypass-lane comparison, built from the
// project's stored results, and the text files written from them.
//
// A grid here is rows of cell texts; the forms copy them into their controls
// and colour them, the text files lay them out in padded, tab-ended columns.
// Records with no capacity (NonDefinito) show "n.d." and level F.

#include "common/project/RisultatoSegmento.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class clsRotonda;

using RigheTesto = std::vector<std::vector<QString>>;

// "n.d." for what cannot be worked out.
QString TestoNonDefinito();

// ---- text files
// The grid laid out as the results files have it: each cell padded with
// blanks to its column's longest text + 2 and followed by a tab (the last one
// too), lines ended by CR LF. `vuotaPrima`/`vuotaDopo` (by row, may be
// shorter than the grid) put an empty line before or after that row.
QString TestoGriglia(const RigheTesto& righe, const std::vector<bool>& vuotaPrima = {},
                     const std::vector<bool>& vuotaDopo = {});
// "Output creato con Kyklo V<major.minor.revision> il <now>" and
// "Nome Progetto: <name>", each with its CR LF.
QString PiedeRisultati(const QString& nomeProgetto);
// Writes UTF-8 text through a temporary file; false with the reason.
bool ScriviFileRisultati(const QString& percorso, const QString& testo, QString& errore);
// Opens a written text file with the desktop's text editor (tests replace
// the opener through the desktop layer); false when nothing could open it.
bool ApriFileTesto(const QString& percorso);
// Tests put a recorder in place of the desktop (empty: the desktop again).
void ImpostaApriFileTesto(std::function<bool(const QString&)> apri);
// A results page's preview: `testo` written to `percorso` and opened with
// the text editor. A failure is logged under `etichetta` and shown (75: the
// file cannot be written, and nothing is opened; 53: nothing opens it).
void AnteprimaTesto(const QString& percorso, const QString& testo, const QString& etichetta);

// ---- simulation grid (whole roundabout)
struct GrigliaSimulazione {
    int n = 0; // legs
    int N = 0; // time segments of the window (0: no window)
    RigheTesto celle; // 1 + N(n+1) rows of 7 columns
    std::vector<bool> rigaSegmento; // by row: heading or segment row (dark green column 0)
    QStringList avvisi; // legs whose record count disagrees with the window
};
// The segments of the window: whole minutes over the segment's minute
// field; 0 when the window is empty or the length is 0.
int NumeroSegmentiFinestra(const clsRotonda& r);
// The layout with segment and leg labels; with `valori` the stored records
// of every leg, as far as both the leg's count and the window go.
GrigliaSimulazione CostruisciGrigliaSimulazione(const clsRotonda& r, bool valori);
// The five value texts and the level of one record (columns 1 to 6).
std::array<QString, 6> TestiRecord(const RisultatoSegmento& rec);
// The file's text: title, grid with an empty line before every dark row, footer.
QString TestoSimulazione(const GrigliaSimulazione& g, const QString& nomeProgetto);

// ---- ultimate capacity grid
// Both value columns are in passenger-car units, so that the index divides
// like by like: the capacities as the engine gives them, each leg's hourly
// flow by its composition factor under the passenger-car equivalents given.
struct GrigliaCapacitaUltima {
    int n = 0;
    RigheTesto celle; // n + 4 rows of 3 columns
    float C = 0, Q = 0; // sums of the shown texts
};
// With `valori` false the value cells stay empty (a failed computation).
GrigliaCapacitaUltima CostruisciGrigliaCapacitaUltima(const clsRotonda& r, bool valori,
                                                      const std::array<float, 7>& veicoliEquivalenti);
QString TestoCapacitaUltima(const GrigliaCapacitaUltima& g, const QString& nomeProgetto);

// ---- bypass-lane comparison (four legs)
// Measures 1..5 of legs 1..4 (index 0 unused): total flow (sum of flow x
// segment minutes), largest capacity, saturation, queue and delay.
struct RiepilogoDX {
    std::array<std::array<float, 5>, 6> m{};
    std::array<bool, 5> nonDefinito{}; // a record of the leg had no capacity
};
RiepilogoDX RiepilogaRisultati(const clsRotonda& r);
// The texts of the rows without (1, 4, .., 16) or with (2, 5, .., 17) the
// lanes written into an 18 x 5 grid.
void ScriviRigheDX(RigheTesto& griglia, const RiepilogoDX& rd, bool conCorsia);
// The variation rows 3, 6, 9, 12, 15: the change of each measure from the
// summary without the lanes to the one with them, "n.d." where either has
// no figure.
void CalcolaVariazioni(RigheTesto& griglia, const RiepilogoDX& senza, const RiepilogoDX& con);
// The change from a to b: "0%" when both are 0, "n.d." when a is 0 alone,
// else -(a-b)/a*100 to two decimals followed by "%".
QString Variazione(float a, float b);
// The empty 18 x 5 grid with its headings.
RigheTesto GrigliaDXVuota();
// The text of position p (1..4) in the list.
QString TestoPosizioneDX(int p);
// The caption of the label of position p from the turning matrix.
QString DidascaliaPosizioneDX(const clsRotonda& r, int p);
QString TestoRisultatiDX(const RigheTesto& griglia, const clsRotonda& r);
