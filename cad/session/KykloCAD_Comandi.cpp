/*
 * Holds the fixed table from command name to USERI1 number, built on the first call and then
 * shared by reference; two names share 10, so a number does not always identify one command.
 */
#include "cad/session/KykloCAD_Comandi.h"

namespace kyklocad {

const QMap<QString, int>& ComandiKykloCAD() {
    static const QMap<QString, int> c = {
        {QStringLiteral("KykloInserisci"), 4},   {QStringLiteral("KykloModifica"), 9},
        {QStringLiteral("KykloRipristina"), 10}, {QStringLiteral("KykloRecupera"), 10},
        {QStringLiteral("KykloSegnaletica"), 5}, {QStringLiteral("KykloComputo"), 6},
        {QStringLiteral("KykloParticolari"), 7}, {QStringLiteral("KykloVerifiche"), 8},
        {QStringLiteral("KykloInfo"), 1},        {QStringLiteral("KykloPdf"), 3},
        {QStringLiteral("KykloOpzioni"), 2},
    };
    return c;
}

} // namespace kyklocad
