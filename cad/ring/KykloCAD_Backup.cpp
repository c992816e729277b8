#include "cad/ring/KykloCAD_Backup.h"

#include "common/logger.h"
#include "common/vbdate.h"
#include "common/vbnum.h"

namespace kyklocad {

namespace {
const QString kBak = QStringLiteral("KYKLO_CAD_BAK");
}

bool SuLayerBackup(const cad::AcadEntity& e) {
    try {
        return e.Layer().compare(kBak, Qt::CaseInsensitive) == 0;
    } catch (const vb::Error& err) {
        traceLog(QStringLiteral("SuLayerBackup: ") + err.Description());
        return true;
    }
}

int16_t CreaBackupRotatoria(const cad::AcadDocument& doc, const cad::AcadCircle& cerchio, const QString& nomeProgetto) {
    if (SuLayerBackup(cerchio)) return -1;
    doc.Layers().Add(kBak);
    // The copy keeps the record and the place; the picked circle itself
    // becomes the backup.
    cerchio.Copy();
    cerchio.SetLayer(kBak);
    const QDateTime ora = vb::Now();
    const QString testo = QStringLiteral("Nome progetto: ") + nomeProgetto + QStringLiteral("**") +
                          vb::FormatDate(ora.date()) + QStringLiteral("**") + vb::FormatTime(ora.time());
    cad::AcadText t = doc.ModelSpace().AddText(testo, cerchio.Center(), 1.0);
    try {
        t.SetStyleName(QStringLiteral("KykloCAD"));
    } catch (const vb::Error& err) {
        traceLog(QStringLiteral("Backup text style: ") + err.Description());
    }
    t.SetLayer(kBak);
    return 0;
}

} // namespace kyklocad
