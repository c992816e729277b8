#include "cad/tools/ComputoCAD.h"

#include "cad/legs/KykloCAD_Cad.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/tools/modBLOCCHI.h"
#include "platform/cad/errors.h"

#include "common/logger.h"

namespace kyklocad {

BloccoComputo LeggiBlocco(const cad::AcadEntity& e) {
    BloccoComputo b;
    b.objectName = e.ObjectName();
    std::vector<int> tipi;
    std::vector<cad::Variant> valori;
    e.GetXData(QString(), tipi, valori);
    for (const cad::Variant& v : valori) b.xdata << v.ToString();
    if (b.objectName == u"AcDbBlockReference" && !b.xdata.isEmpty() && b.xdata[0] == kAppSegnaletica) {
        const cad::AcadBlockReference r(e);
        b.name = r.Name();
        b.effectiveName = r.EffectiveName();
    }
    return b;
}

int ContaInsieme(const cad::AcadSelectionSet& ss, TabellaComputo& t, const QString& titolo, ModoComputo modo) {
    const std::vector<cad::AcadEntity> entita = ss.Items();
    for (const cad::AcadEntity& e : entita) {
        try {
            t.Conta(LeggiBlocco(e), titolo, modo);
        } catch (const vb::Error& err) {
            if (err.Number() == cad::err::kHostLost) throw;
            traceLog(QStringLiteral("computo %1: %2").arg(err.Number()).arg(err.Description()));
        }
    }
    return int(entita.size());
}

int ContaInteroDisegno(TabellaComputo& t, const QString& titolo) {
    const cad::AcadSelectionSet ss = NuovoSelectionSet(QStringLiteral("SelezionaBlocchiSEGNALETICA"));
    ss.Clear();
    ss.Select(5, {}, {}, {0, 8}, {cad::Variant(QStringLiteral("insert")), cad::Variant(kLayerSegnaletica)});
    return ContaInsieme(ss, t, titolo, ModoComputo::InteroDisegno);
}

int ContaSelezioneUtente(TabellaComputo& t, const QString& titolo) {
    const CadDisegno d = CadDisegno::Attivo();
    cad::AcadSelectionSet ss;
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
