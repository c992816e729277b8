#pragma once
// The CAD products the program drives and every point where its builds
// differ. Each build of the program drives one family: the AutoCAD builds
// ("Kc_2004" … "Kc_2014"), the BricsCAD builds ("KC_BRV10" … "KC_BRV14") and
// KykloDraw ("KC_KD1"). One row per family holds all that differs; the code
// asks the row, never the family.

#include <QString>
#include <QStringList>

namespace kyklocad {

enum class FamigliaCAD { AutoCAD, BricsCAD, KykloDraw };

// How the quit handler gives the CAD back the profile that was current.
enum class RipristinoProfilo {
    Nessuno, // AutoCAD: left as it is
    CurProfile, // the "CurProfile" value of the product's "Profiles" key
    ValorePredefinito, // the default value of that key, where detection reads it
};

struct ProdottoCAD {
    FamigliaCAD famiglia;
    QString nome; // "AutoCAD", "BricsCAD", "KykloDraw" (messages)
    QString processo; // contained in the CAD's image name (process wait, refusal)
    QString opzioneAvvio; // "/nologo" or "/l", before "/t" template
    // Window title before binding: contains `titolo` (or begins with it),
    // and contains none of `titoloEscluso` (the CAD's text window).
    QString titolo;
    bool titoloAllInizio;
    QStringList titoloEscluso;
    // Profile preparation at the start.
    bool profiloBricscad; // search path in "\config" SRCHPATH instead of Support/Acad
    bool regolaAnnoProfilo; // the "Errore 27" rule for AutoCAD 2010..2014 names
    RipristinoProfilo ripristino;
    // Menu and toolbar.
    bool macroConAnnullo; // two cancel characters before the command
    bool pulsantiInCoda; // buttons at 0..9, separators inserted afterwards
    // Drawing.
    bool tratteggiBricscad; // hatches without "measurement", fixed scales, region step
    bool zoomConAppCAD; // zoom through the bound application, not a new one
    bool leggeCurProfileAllaRilevazione; // current profile from "CurProfile"
};

const ProdottoCAD& Prodotto(FamigliaCAD famiglia);

// The family a build executable drives, by its name (without folder;
// extension optional). Names of no build (the launcher's among them) give
// AutoCAD, the family of the first builds.
FamigliaCAD FamigliaDiBuild(const QString& nomeEseguibile);

// The family of a product by its display name ("AutoCAD 2009 Italiano",
// "Bricscad V14x64 - English", "KykloDraw 1 - Italiano").
FamigliaCAD FamigliaDiProdotto(const QString& nomeProdotto);

// A key "counts" in a display name when its first occurrence, without
// regard to case, lies after the first character.
bool ChiaveConta(const QString& testo, const QString& chiave);

// The build executable for a display name: the last counting rule of
// "2004".."2014", "V10".."V14", then KykloDraw, wins. Empty when none counts.
QString EseguibileBuild(const QString& nomeProdotto);

// The automation class of the running CAD by the display name: the first
// row whose key the name contains (any case). Empty when none.
QString ClasseCAD(const QString& nomeProdotto);

// Roles of the one executable.
enum class RuoloProgramma { Launcher, Build, Operatore };
inline const QString kNomeLauncher = QStringLiteral("KykloCAD 2014");
inline const QString kOperatore = QStringLiteral("OPERATORE");
// `nomeEseguibile` without folder and extension, compared as it is.
RuoloProgramma Ruolo(const QString& nomeEseguibile, const QString& rigaComando);

// The installed names of the one executable: the launcher and every build.
QStringList NomiBuild();

} // namespace kyklocad
