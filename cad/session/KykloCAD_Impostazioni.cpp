/*
 * Keeps the table of settings with their defaults and reads a setting through it. A read looks up
 * the default by key and section, then passes it to LeggiImpostazione, which goes to the settings
 * store. The table is built once and never changed afterwards, so the references handed out stay
 * valid while the program runs.
 */
#include "cad/session/KykloCAD_Impostazioni.h"

#include "cad/session/KykloCAD_Main.h"

namespace kyklocad {

const std::vector<Impostazione>& ImpostazioniProgramma() {
    // The lambda runs once, on the first call; its result is kept for all later ones.
    static const std::vector<Impostazione> t = [] {
        const QString s = QStringLiteral("StartUp");
        // Rows give section, key and default, with a fourth value only for keys that are just
        // written. The default of "Secondi di attesa eseguibile" is also written out in
        // AttendiFinestraCAD, so a change must be made in both places.
        std::vector<Impostazione> v = {
            {s, QStringLiteral("AutoCAD Scelto"), QString()},
            {s, QStringLiteral("Prodotto"), QString(), true},
            {s, QStringLiteral("Avvio Diretto"), QStringLiteral("0")},
            {s, QStringLiteral("Azzera Profilo"), QString()},
            {s, QStringLiteral("Primo"), QStringLiteral("0")},
            {s, QStringLiteral("Secondo"), QStringLiteral("0")},
            {s, QStringLiteral("KykloCAD_Path"), QString()},
            {s, QStringLiteral("Exe_Path"), QString()},
            {s, QStringLiteral("LoadMode"), QStringLiteral("0")},
            {s, QStringLiteral("Intro"), QStringLiteral("1")},
            {s, QStringLiteral("Clipboard"), QStringLiteral("0")},
            {s, QStringLiteral("Modale"), QStringLiteral("0")},
            {s, QStringLiteral("UserPath1"), QString()},
            {s, QStringLiteral("UserPath2"), QString()},
            {s, QStringLiteral("UserPath3"), QString()},
            {s, QStringLiteral("UserPath4"), QString()},
            {s, QStringLiteral("Profilo Originale"), QString()},
            {s, QStringLiteral("KeyRegistry"), QString()},
            {s, QStringLiteral("Registry"), QString(), true},
            {s, QStringLiteral("RegistryGeneral"), QString(), true},
            {s, QStringLiteral("ProfileStorage"), QString(), true},
            {s, QStringLiteral("PathAutoCAD"), QString(), true},
            {s, QStringLiteral("Locale"), QString(), true},
            {s, QStringLiteral("RoamableRootFolder"), QString(), true},
            {s, QStringLiteral("LocalRootFolder"), QString(), true},
            {s, QStringLiteral("TemplatePath"), QString(), true},
            {s, QStringLiteral("SupportPathBricscad"), QString(), true},
            {s, QStringLiteral("Lingua AutoCAD"), QString(), true},
            {s, QStringLiteral("Tempo Attesa"), QStringLiteral("30")},
            {s, QStringLiteral("Secondi di attesa eseguibile"), QStringLiteral("20")},
            {s, QStringLiteral("hWndAcad"), QString(), true},
            {s, QStringLiteral("Ribbon"), QStringLiteral("0")},
            {s, QStringLiteral("Carica Menu Custom"), QStringLiteral("0")},
            {s, QStringLiteral("Path Menu Custom"), QString()},
            {s, QStringLiteral("Carica Template"), QStringLiteral("0")},
            {s, QStringLiteral("Path Template"), QString()},
        };
        const QString tb = QStringLiteral("ToolBar");
        v.push_back({tb, QStringLiteral("Left"), QStringLiteral("-999")});
        v.push_back({tb, QStringLiteral("Top"), QStringLiteral("-999")});
        v.push_back({tb, QStringLiteral("DockStatus"), QStringLiteral("-1")});
        const QString sg = QStringLiteral("Segnaletica");
        v.push_back({sg, QStringLiteral("ModelloLeader"), QStringLiteral("2")});
        v.push_back({sg, QStringLiteral("Htesto"), QStringLiteral("8")});
        v.push_back({sg, QStringLiteral("ScalaSimbolo"), QStringLiteral("5")});
        return v;
    }();
    return t;
}

// Compares key and section without regard to case, and both must match: "htesto" gives "8" with
// section "Segnaletica", but an empty string with the usual "StartUp". An empty result therefore
// does not tell an unknown key from one whose default is empty.
QString PredefinitoImpostazione(const QString& chiave, const QString& sezione) {
    for (const Impostazione& i : ImpostazioniProgramma())
        if (i.chiave.compare(chiave, Qt::CaseInsensitive) == 0 && i.sezione.compare(sezione, Qt::CaseInsensitive) == 0)
            return i.predefinito;
    return QString();
}

// The section is used twice, for the default and for the store. With "Tempo Attesa" missing from
// "StartUp", the result is "30". Nothing is written back, unlike in LeggiInteroRiscritto.
QString LeggiImpostazioneDocumentata(const QString& chiave, const QString& sezione) {
    return LeggiImpostazione(chiave, PredefinitoImpostazione(chiave, sezione), sezione);
}

} // namespace kyklocad
