/*
 * Feeds the table of signs from the open drawing. Both entry points fill a named selection set and
 * pass it to ContaInsieme, which reads each entity with LeggiBlocco and hands the result to the
 * table. Errors on one entity are logged and passed over, but a lost host ends the count, since no
 * later call could succeed.
 */
#include "cad/tools/ComputoCAD.h"

#include "cad/legs/KykloCAD_Cad.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/tools/modBLOCCHI.h"
#include "platform/cad/errors.h"

#include "common/logger.h"

#include <QHash>

#include <cmath>

namespace kyklocad {

double AreaDefinizione(const cad::AcadBlock& definizione) {
    double area = 0;
    for (const cad::AcadEntity& e : definizione.Items())
        if (e.ObjectName() == u"AcDbHatch") area += cad::AcadHatch(e).Area();
    return area;
}

BloccoComputo LeggiBlocco(const cad::AcadEntity& e, const std::function<double(const QString&)>& areaDefinizione) {
    BloccoComputo b;
    b.objectName = e.ObjectName();
    std::vector<int> tipi;
    std::vector<cad::Variant> valori;
    e.GetXData(QString(), tipi, valori);
    for (const cad::Variant& v : valori) b.xdata << v.ToString();
    // Entities that cannot count leave here, before their names are asked of the host; Conta
    // applies the same tests again.
    if (b.objectName != u"AcDbBlockReference" || b.xdata.isEmpty()) return b;
    const bool diRamo = b.xdata[0] != kAppSegnaletica && DisegnatoConRamo(b.xdata);
    if (b.xdata[0] != kAppSegnaletica && !diRamo) return b;
    const cad::AcadBlockReference r(e);
    b.name = r.Name();
    b.effectiveName = r.EffectiveName();
    // A mirrored block has a negative scale, hence the absolute value: fills of 2 at scales -1 and
    // 1.5 paint 3.
    if (diRamo && areaDefinizione)
        b.areaDisegnata = areaDefinizione(b.name) * std::abs(r.XScaleFactor() * r.YScaleFactor());
    return b;
}

int ContaInsieme(const cad::AcadSelectionSet& ss, TabellaComputo& t, const QString& titolo, ModoComputo modo) {
    const std::vector<cad::AcadEntity> entita = ss.Items();
    // Every tooth of every leg is one definition: read it once.
    QHash<QString, double> aree;
    const auto area = [&aree](const QString& nome) {
        const auto it = aree.constFind(nome);
        if (it != aree.constEnd()) return *it;
        double a = 0;
        try {
            a = AreaDefinizione(CadDisegno::Attivo().doc.Blocks().Item(nome));
        } catch (const vb::Error& err) {
            // On other errors the area stays 0 and is remembered, so the definition is not tried
            // again and its blocks count as pieces.
            if (err.Number() == cad::err::kHostLost) throw;
        }
        aree.insert(nome, a);
        return a;
    };
    for (const cad::AcadEntity& e : entita) {
        try {
            t.Conta(LeggiBlocco(e, area), titolo, modo);
        } catch (const vb::Error& err) {
            if (err.Number() == cad::err::kHostLost) throw;
            traceLog(QStringLiteral("computo %1: %2").arg(err.Number()).arg(err.Description()));
        }
    }
    // The size of the set, which includes entities that did not count.
    return int(entita.size());
}

int ContaInteroDisegno(TabellaComputo& t, const QString& titolo) {
    const cad::AcadSelectionSet ss = NuovoSelectionSet(QStringLiteral("SelezionaBlocchiSEGNALETICA"));
    ss.Clear();
    // 5 selects from the whole drawing; filter codes 0 and 8 are entity type and layer, matched
    // pairwise with the values.
    ss.Select(5, {}, {}, {0, 8}, {cad::Variant(QStringLiteral("insert")), cad::Variant(kLayerSegnaletica)});
    return ContaInsieme(ss, t, titolo, ModoComputo::InteroDisegno);
}

int ContaSelezioneUtente(TabellaComputo& t, const QString& titolo) {
    const CadDisegno d = CadDisegno::Attivo();
    cad::AcadSelectionSet ss;
    // Item raises when the set does not exist yet, and only then is it added. An existing set may
    // hold an earlier selection, so it is cleared below.
    try {
        ss = d.doc.SelectionSets().Item(QStringLiteral("Selezione"));
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) throw;
        ss = d.doc.SelectionSets().Add(QStringLiteral("Selezione"));
    }
    ss.Clear();
    ss.SelectOnScreen();
    return ContaInsieme(ss, t, titolo, ModoComputo::Selezione);
}

} // namespace kyklocad
