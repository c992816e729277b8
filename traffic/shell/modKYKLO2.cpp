/*
 * Cuts the project's name out of the main window's caption; with no main window the bare title
 * stands in and gives the default name.
 */
#include "traffic/shell/modKYKLO2.h"

#include "common/vbnum.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"

QString NomeFileProgettoDefault(const QString& caption) {
    if (caption == TitoloProgramma()) return QStringLiteral("Rotatoria_001");
    // 15 counts the 14 characters before the name and the closing bracket. "KYKLO 2014 -
    // [Rotatoria_007]" has 28, so 13 are taken from position 14.
    if (caption.size() < 15) throw vb::Error(5, QStringLiteral("Chiamata di routine o argomento non valido"));
    return caption.mid(14, caption.size() - 15);
}

QString NomeFileProgettoDefault() {
    MDI_Form* mdi = pubMDI();
    return NomeFileProgettoDefault(mdi ? mdi->Caption() : TitoloProgramma());
}
