/*
 * Works out a CAD's family, build executable, automation class and the program's own role from
 * plain names, using fixed tables and substring tests. Most tests on product names go through
 * ChiaveConta, which ignores a match at the very start, whereas ClasseCAD accepts one anywhere. A
 * name that fits nothing counts as AutoCAD where a family is asked for and gives an empty text
 * where an executable or class is.
 */
#include "cad/session/ProdottoCAD.h"

#include "common/paths.h"

#include <array>

namespace kyklocad {

namespace {

// Product names begin with the family's name, so a key that must count
// after the first character leaves out its initial: "ricscad" as the quit
// handler has it, "ykloDraw" for KykloDraw.
const QString kChiaveKykloDraw = QStringLiteral("ykloDraw");

// The values are matched to the fields of ProdottoCAD by position alone, so reordering that struct
// means reordering every row. AutoCAD must stay first, because Prodotto falls back to row 0.
const std::array<ProdottoCAD, 3>& Righe() {
    static const std::array<ProdottoCAD, 3> righe = {{
        {FamigliaCAD::AutoCAD,
         QStringLiteral("AutoCAD"),
         QStringLiteral("Acad"),
         QStringLiteral("/nologo"),
         QStringLiteral("AUTOCAD"),
         false,
         {QStringLiteral("TEXT"), QStringLiteral("TESTO")},
         false,
         true,
         RipristinoProfilo::Nessuno,
         true,
         false,
         false,
         false,
         false},
        {FamigliaCAD::BricsCAD,
         QStringLiteral("BRICSCAD"),
         QStringLiteral("bricscad"),
         QStringLiteral("/l"),
         QStringLiteral("bricscad"),
         true,
         {QStringLiteral("Text"), QStringLiteral("Testo")},
         true,
         true,
         RipristinoProfilo::CurProfile,
         false,
         true,
         true,
         true,
         true},
        // KykloDraw has no text window: a drawing named "Contesto.dwg" must
        // not hide its main window.
        {FamigliaCAD::KykloDraw,
         QStringLiteral("KykloDraw"),
         QStringLiteral("KykloDraw"),
         QStringLiteral("/nologo"),
         QStringLiteral("KykloDraw"),
         false,
         {},
         false,
         false,
         RipristinoProfilo::ValorePredefinito,
         true,
         false,
         false,
         true,
         false},
    }};
    return righe;
}

bool Contiene(const QString& testo, const QString& chiave) { return testo.contains(chiave, Qt::CaseInsensitive); }

} // namespace

const ProdottoCAD& Prodotto(FamigliaCAD famiglia) {
    for (const auto& r : Righe())
        if (r.famiglia == famiglia) return r;
    return Righe()[0];
}

FamigliaCAD FamigliaDiBuild(const QString& nomeEseguibile) {
    // Folder and extension are dropped first, so "kc_brv12.exe" with any path counts as BricsCAD.
    // KC_KD1 must match in full, KC_BRV only as a prefix.
    const QString n = WithoutExtension(FileNameOf(nomeEseguibile));
    if (n.compare(QStringLiteral("KC_KD1"), Qt::CaseInsensitive) == 0) return FamigliaCAD::KykloDraw;
    if (n.startsWith(QStringLiteral("KC_BRV"), Qt::CaseInsensitive)) return FamigliaCAD::BricsCAD;
    return FamigliaCAD::AutoCAD;
}

FamigliaCAD FamigliaDiProdotto(const QString& nomeProdotto) {
    if (ChiaveConta(nomeProdotto, kChiaveKykloDraw)) return FamigliaCAD::KykloDraw;
    if (ChiaveConta(nomeProdotto, QStringLiteral("ricscad"))) return FamigliaCAD::BricsCAD;
    return FamigliaCAD::AutoCAD;
}

bool ChiaveConta(const QString& testo, const QString& chiave) {
    // Both -1 (absent) and 0 (at the start) fail: "ricscad" counts in "BricsCAD V12", where it is
    // at 1, but "2010" does not in "2010 AutoCAD". Only the first occurrence is looked at.
    return testo.indexOf(chiave, 0, Qt::CaseInsensitive) > 0;
}

// Each later hit overwrites the earlier one, so a version V10..V14 wins over a year, and KykloDraw
// over both. "AutoCAD 2010" gives "Kc_2010.Exe".
QString EseguibileBuild(const QString& nomeProdotto) {
    QString exe;
    for (int anno = 2004; anno <= 2014; ++anno)
        if (ChiaveConta(nomeProdotto, QString::number(anno))) exe = QStringLiteral("Kc_%1.Exe").arg(anno);
    for (int v = 10; v <= 14; ++v)
        if (ChiaveConta(nomeProdotto, QStringLiteral("V%1").arg(v))) exe = QStringLiteral("KC_BRV%1.exe").arg(v);
    if (ChiaveConta(nomeProdotto, kChiaveKykloDraw)) exe = QStringLiteral("KC_KD1");
    return exe;
}

QString ClasseCAD(const QString& nomeProdotto) {
    static const std::array<std::pair<const char*, const char*>, 17> tabella = {{
        {"2004", "AutoCAD.application.16"},
        {"2005", "AutoCAD.application.16"},
        {"2006", "AutoCAD.application.16.1"},
        {"2007", "AutoCAD.application.17"},
        {"2008", "AutoCAD.application.17.1"},
        {"2009", "AutoCAD.application.17.2"},
        {"2010", "AutoCAD.application.18"},
        {"2011", "AutoCAD.application.18.1"},
        {"2012", "AutoCAD.application.18.2"},
        {"2013", "AutoCAD.application.19"},
        {"2014", "AutoCAD.application.19.1"},
        {"V10", "BricscadApp.AcadApplication.10.0"},
        {"V11", "BricscadApp.AcadApplication.11.0"},
        {"V12", "BricscadApp.AcadApplication.12.0"},
        {"V13", "BricscadApp.AcadApplication.13.0"},
        {"V14", "BricscadApp.AcadApplication.14.0"},
        {"ykloDraw", "KykloDraw.Application.1"},
    }};
    // Here the first hit in table order wins, so the years are tried before the V versions and the
    // order of the rows matters.
    for (const auto& [chiave, classe] : tabella)
        if (Contiene(nomeProdotto, QString::fromLatin1(chiave))) return QString::fromLatin1(classe);
    return QString();
}

RuoloProgramma Ruolo(const QString& nomeEseguibile, const QString& rigaComando) {
    // The command line is tested before the name, so the launcher started with kOperatore is an
    // operator. Both comparisons are exact, including case, and whatever matches neither is a
    // build.
    if (rigaComando == kOperatore) return RuoloProgramma::Operatore;
    if (nomeEseguibile == kNomeLauncher) return RuoloProgramma::Launcher;
    return RuoloProgramma::Build;
}

// Lists the builds without extension, in the order EseguibileBuild tries them: 11 years, 5
// versions and KC_KD1, 17 names in all. A new build has to be added in both places.
QStringList NomiBuild() {
    QStringList nomi;
    for (int anno = 2004; anno <= 2014; ++anno) nomi << QStringLiteral("Kc_%1").arg(anno);
    for (int v = 10; v <= 14; ++v) nomi << QStringLiteral("KC_BRV%1").arg(v);
    nomi << QStringLiteral("KC_KD1");
    return nomi;
}

} // namespace kyklocad
