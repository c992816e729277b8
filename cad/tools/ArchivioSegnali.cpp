/*
 * Turns library file names into list entries and back into paths, and holds the small rules behind
 * the forms' list, step and decimal boxes. A file name is a category digit, the entry's text and a
 * four-character extension; the functions keep no state and take what they need as arguments.
 */
#include "cad/tools/ArchivioSegnali.h"

#include "common/paths.h"
#include "common/vbnum.h"

namespace kyklocad {

int CategoriaFile(const QString& file) {
    if (file.isEmpty() || !file[0].isDigit()) return 0;
    return file[0].digitValue();
}

QString TestoVoce(const QString& file) { return file.left(file.size() - 4).mid(1); }

QStringList VociCategoria(const QStringList& files, int categoria) {
    QStringList out;
    for (const QString& f : files)
        if (CategoriaFile(f) == categoria && categoria >= 1 && categoria <= 7) out << TestoVoce(f);
    return out;
}

// An entry ending in "Art.78" gives ".78" and so "Art.78"; one ending in "Art.107" gives "107" and
// so "Art107", without the dot.
QString AncoraArticolo(const QString& voce) { return QStringLiteral("Art") + voce.right(3); }

// Undoes TestoVoce: the digit and the extension it cut off are put back.
QString PercorsoVoce(const QString& programma, int categoria, const QString& voce) {
    return JoinProgramPath(
        programma, QStringLiteral("dwg\\segnali\\") + QString::number(categoria) + voce + QStringLiteral(".dwg"));
}

AzioneOrizzontale AzioneIndiceOrizzontale(int indice) {
    if (indice == 14) return AzioneOrizzontale::Triangoli;
    if ((indice >= 1 && indice <= 13) || indice == 15 || indice == 16) return AzioneOrizzontale::SimboloAsse;
    return AzioneOrizzontale::Nessuna;
}

int IndicePrecedente(int txt1) { return txt1 > 0 ? txt1 - 1 : 0; }
// An empty list (n = 0) gives -1, which is no index.
int IndiceSuccessivo(int txt1, int n) { return txt1 < n - 1 ? txt1 + 1 : n - 1; }

QString PassoOpzione(const QString& testo, int passo) {
    double v = 0;
    vb::TryParse(testo, v);
    v += passo;
    // Each button keeps its own end only: 150 steps down to 149.
    if (passo < 0 && v < 1) v = 1;
    if (passo > 0 && v > 100) v = 100;
    return vb::CStr(v);
}

int FiltroTastoDecimale(int tasto, const QString& testo, QChar separatore) {
    // 8 is Backspace, which must pass or the box could not be corrected.
    if (tasto == 8) return tasto;
    const QChar c(tasto);
    // A second separator is dropped, so the text holds at most one.
    if (c == separatore) return testo.contains(separatore) ? 0 : tasto;
    if (!QStringLiteral("0123456789").contains(c)) return 0;
    return tasto;
}

bool ControllaValoreDecimale(QString& testo, QChar separatore) {
    if (testo.startsWith(separatore)) {
        testo.prepend(u'0');
        return true;
    }
    double v = 0;
    if (!vb::TryParse(testo, v)) return false;
    return v != 0;
}

} // namespace kyklocad
