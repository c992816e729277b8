#include "cad/session/KykloCAD_Comandi.h"

#include <QRegularExpression>

namespace kyklocad {

const QMap<QString, int>& ComandiKykloCAD() {
    static const QMap<QString, int> c = {
        {QStringLiteral("KykloInserisci"), 4},  {QStringLiteral("KykloModifica"), 9},
        {QStringLiteral("KykloRipristina"), 10}, {QStringLiteral("KykloRecupera"), 10},
        {QStringLiteral("KykloSegnaletica"), 5}, {QStringLiteral("KykloComputo"), 6},
        {QStringLiteral("KykloParticolari"), 7}, {QStringLiteral("KykloVerifiche"), 8},
        {QStringLiteral("KykloInfo"), 1},        {QStringLiteral("KykloPdf"), 3},
        {QStringLiteral("KykloOpzioni"), 2},
    };
    return c;
}

QString TestoFileComandi() {
    QString t = QStringLiteral(";; KykloCAD 2014: commands of the menu and toolbar\r\n");
    for (auto it = ComandiKykloCAD().cbegin(); it != ComandiKykloCAD().cend(); ++it)
        t += QStringLiteral("(defun c:%1 () (setvar \"USERI1\" %2) (princ))\r\n").arg(it.key()).arg(it.value());
    return t;
}

QMap<QString, int> LeggiFileComandi(const QString& testo) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*\(defun\s+c:([A-Za-z0-9_]+)\s*\(\s*\)\s*\(setvar\s+"USERI1"\s+(-?\d+)\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    QMap<QString, int> out;
    for (const QString& riga : testo.split(u'\n')) {
        const auto m = re.match(riga);
        if (m.hasMatch()) out.insert(m.captured(1), m.captured(2).toInt());
    }
    return out;
}

} // namespace kyklocad
