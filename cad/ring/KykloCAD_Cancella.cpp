#include "cad/ring/KykloCAD_Cancella.h"

#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

namespace kyklocad {

namespace {

const QString kBak = QStringLiteral("KYKLO_CAD_BAK");
const QString kAsse = QStringLiteral("AsseRamo");
const QString kAcad = QStringLiteral("ACAD");

// The tag of the entity under application `app`: the item after the
// application's name, where that name stands as item 0 or, on an entity
// that carries other applications' data first (the CAD's "ACAD" on
// dimensions), further down. False when the entity is not of `app`.
bool Etichetta(const std::vector<int>& tipi, const std::vector<cad::Variant>& v, const QString& app, QString& tag) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (tipi[i] != 1001 || !v[i].IsString() || v[i].ToString() != app) continue;
        tag = i + 1 < v.size() ? v[i + 1].ToString() : QString();
        return true;
    }
    return false;
}

// Whether the entity with these data goes in `modo`. An application's name
// followed by "ACAD" is no record of ours: such an entity always stays.
bool DaCancellare(const cad::AcadEntity& e, const std::vector<int>& tipi, const std::vector<cad::Variant>& v,
                  const QString& app, int modo, int ramo) {
    if (modo == 8) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (tipi[i] == 1001 && v[i].ToString().startsWith(QLatin1String("KykloCAD")))
                return i + 1 >= v.size() || v[i + 1].ToString() != kAcad;
        return false;
    }
    QString tag;
    if (!Etichetta(tipi, v, app, tag)) return false;
    if (tag == kAcad) return false;
    const bool backup = e.Layer().compare(kBak, Qt::CaseInsensitive) == 0;
    const bool ramoTag = tag.startsWith(QLatin1String("Ramo"));
    if (modo >= 1 && modo <= 7) return tag.left(5) == QStringLiteral("Ramo%1").arg(modo);
    switch (modo) {
    case 9: return !backup;
    case 10: return !backup && ramoTag && !tag.endsWith(kAsse);
    case 11: return !backup && !ramoTag;
    case 12:
        return tag.startsWith(QStringLiteral("Ramo%1").arg(ramo)) && tag.endsWith(kAsse) &&
               e.ObjectName() == QLatin1String("AcDbText");
    default: return false;
    }
}

bool ModoValido(int modo) { return (modo >= 1 && modo <= 12); }

} // namespace

void CancellaRotatoria(const QString& nomeProgetto, int16_t modo, int16_t ramo) {
    if (!ModoValido(modo)) return;
    // Texts: while asked for, and always for the axis labels of mode 12.
    const bool testi = CancellaTesti == -1 || modo == 12;
    const QString tipiEntita = testi ? QStringLiteral("Line,Arc,Circle,Dimension,Hatch,Text,Insert")
                                     : QStringLiteral("Line,Arc,Circle,Dimension,Hatch,Insert");
    cad::AcadSelectionSet insieme = NuovoSelectionSet(QStringLiteral("CancellaRotatoria"));
    insieme.Clear();
    insieme.Select(5, {}, {}, {0, 8}, {cad::Variant(tipiEntita), cad::Variant(QStringLiteral("KYKLO_CAD_*"))});
    if (insieme.Count() == 0) return;

    const QString app = QStringLiteral("KykloCAD - ") + nomeProgetto;
    for (int k = 0; k < insieme.Count();) {
        bool cancellata = false;
        try {
            const cad::AcadEntity e = insieme.Item(k);
            std::vector<int> tipi;
            std::vector<cad::Variant> valori;
            e.GetXData(QString(), tipi, valori);
            if (!valori.empty() && tipi.size() == valori.size() && DaCancellare(e, tipi, valori, app, modo, ramo)) {
                const int prima = insieme.Count();
                e.Delete();
                DimenticaEntita(e);
                cancellata = insieme.Count() < prima;
            }
        } catch (const vb::Error&) {
            // One entity that cannot be read or erased does not stop the others.
        }
        // An erased entity leaves the set: the next one takes its place.
        if (!cancellata) ++k;
    }
    insieme.Clear();
}

void CancellaRotatoriaModifica(const QString& nomeProgetto, int16_t modo, int16_t ramo) {
    if (modo >= 1 && modo <= 11) RotatoriaModificaCancellata = -1;
    CancellaRotatoria(nomeProgetto, modo, ramo);
}

bool EsisteBackupRotatoria() {
    cad::AcadSelectionSet insieme = NuovoSelectionSet(QStringLiteral("RotatorieBAK"));
    insieme.Clear();
    insieme.Select(5, {}, {}, {0, 8}, {cad::Variant(QStringLiteral("Circle")), cad::Variant(kBak)});
    if (insieme.Count() > 0) return true;
    MsgBox(QStringLiteral("Attenzione! Nel disegno corrente non ci sono rotatorie da recuperare."),
           vbExclamation | vbSystemModal, kTitoloInformazione);
    return false;
}

} // namespace kyklocad
