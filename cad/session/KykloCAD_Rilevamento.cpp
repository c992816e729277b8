/*
 * Finds the installed AutoCAD, BricsCAD and KykloDraw releases through their registry keys and
 * appends one entry per product to the parallel lists of ElencoProdotti. RilevaProdotti drives a
 * first pass of direct reads and, only when that finds nothing, a second one that takes most
 * values from an exported key through LeggiRegistro. A detector goes from CurVer to the version
 * key, then to the current profile (HKCU) and the install folder, and adds nothing if a value it
 * needs is missing. Aggiungi stores a hit, after which the program's own profile may be deleted
 * and the shared NumeroProdotti goes up by one. The lists are only appended to here, so a caller
 * wanting a fresh result passes them empty.
 */
#include "cad/session/KykloCAD_Rilevamento.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace winreg;

namespace kyklocad {

namespace {

// A failed read and an empty value both come back as "", so a caller that must tell them apart
// passes `ok`, which carries the result of the read itself.
QString Leggi(HKEY hive, const QString& chiave, const QString& nome, bool* ok = nullptr) {
    QString v;
    const bool letto = ReadStringValue(hive, chiave, nome, &v);
    if (ok) *ok = letto;
    return letto ? v : QString();
}

// The part of `testo` before `marcatore` (any case); "" when it is not there.
QString PrimaDi(const QString& testo, const QString& marcatore) {
    // The first occurrence counts: "C:\Cad\Drv\x" cut at "\Drv\" gives "C:\Cad". A marker at
    // position 0 leaves nothing before it and gives "" as well, which callers take as "no folder".
    const int p = testo.indexOf(marcatore, 0, Qt::CaseInsensitive);
    return p > 0 ? testo.left(p) : QString();
}

// The match is exact and case-sensitive on the whole text: "it_IT" is Italian, but "x64_it_IT"
// falls through to "Altra lingua".
QString LinguaBricscad(const QString& locale) {
    if (locale == u"it_IT") return QStringLiteral("Italiano");
    if (locale == u"en_US") return QStringLiteral("English");
    return QStringLiteral("Altra lingua");
}

// Only the exact text "1" turns on the deletion of the program's profile after a product is found.
bool AzzeraProfilo() { return LeggiImpostazione(QStringLiteral("Azzera Profilo")) == u"1"; }

// Either slash counts as a closing one. An empty folder would become "\", so the detectors return
// before Aggiungi when they have none.
QString ConBarra(QString cartella) {
    if (!cartella.endsWith(u'\\') && !cartella.endsWith(u'/')) cartella += u'\\';
    return cartella;
}

// The value of one line of an export: "name"="text" with \\ and \" escaped.
bool ValoreDiRiga(const QString& riga, const QString& nome, QString* valore) {
    // An empty name asks for the key's default value, which an export writes as @=. The closing
    // quote and the equals sign belong to the prefix, so "Loc" cannot match a line for "Location".
    const QString inizio = nome.isEmpty() ? QStringLiteral("@=") : u'"' + nome + QStringLiteral("\"=");
    if (!riga.startsWith(inizio, Qt::CaseInsensitive)) return false;
    const QString resto = riga.mid(inizio.size());
    // The size test comes first because a lone quote both starts and ends with a quote.
    if (resto.size() < 2 || !resto.startsWith(u'"') || !resto.endsWith(u'"')) {
        *valore = QString(); // a value that is not a string
        // The line was the right one even though it holds no text (dword:00000001, for example),
        // so true ends the caller's search with "".
        return true;
    }
    const QString dentro = resto.mid(1, resto.size() - 2);
    QString out;
    for (int i = 0; i < dentro.size(); ++i) {
        // Steps over the first character of an escaped pair so that the second is copied: C:\\Cad
        // becomes C:\Cad. A backslash before any other character, or at the end, is kept.
        if (dentro[i] == u'\\' && i + 1 < dentro.size() && (dentro[i + 1] == u'\\' || dentro[i + 1] == u'"')) ++i;
        out += dentro[i];
    }
    *valore = out;
    return true;
}

} // namespace

// Works through one fixed file, Tmp\Tmp.Txt in the program folder, so two calls must not overlap.
// Each call exports the key again, even when only another value of the same key is wanted.
QString LeggiRegistro(HKEY hive, const QString& chiave, const QString& nome) {
    const QString cartellaTmp = JoinProgramPath(PercorsoProgramma, QStringLiteral("Tmp"));
    QDir().mkpath(cartellaTmp);
    const QString file = JoinProgramPath(PercorsoProgramma, QStringLiteral("Tmp\\Tmp.Txt"));
    // A file left by an earlier call must not be read as the result of this one.
    QFile::remove(file);
    const QString k = chiave.trimmed();
    // A key with a double quote could not be passed whole to an exporter:
    // it reads as missing.
    if (k.contains(u'"')) return QString();
    // The full path serves twice: as the key to export and, in brackets, as the section header
    // looked for in the file.
    const QString completa = RootName(hive) + u'\\' + k;
    // A missing key is an ordinary answer while looking for products. It has to be caught before
    // the export, whose failure ends the program.
    if (!KeyExists(hive, k)) return QString();
    QString errore;
    if (!ExportKey(file, completa, &errore)) {
        MsgBox(QStringLiteral("Errore n° 845 - Lettura dei registri (RegEdit.Exe) non avvenuta!"), vbSystemModal,
               kTitoloInformazione);
        FineProgramma();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString testo = QString::fromUtf8(f.readAll());
    f.close();
    QFile::remove(file);

    // Only the key's own section: a subkey's value of the same name, or a
    // longer name with the same beginning, is not the value asked for.
    const QString sezione = u'[' + completa + u']';
    bool dentro = false;
    for (const QString& r : testo.split(QStringLiteral("\r\n"))) {
        const QString riga = r.trimmed();
        if (riga.startsWith(u'[')) {
            // Decided again at every header, so a subkey's section that follows switches matching
            // off. Registry key names ignore case, and so does the comparison.
            dentro = riga.compare(sezione, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString valore;
        if (dentro && ValoreDiRiga(riga, nome, &valore)) return valore;
    }
    return QString();
}

// "AutoCAD 2014 - English" and "AutoCAD 2014 English" both give "AutoCAD 2014 English" for the
// language "English"; a name without the language gets it appended.
QString NomeVisualizzato(const QString& nomeProdotto, const QString& lingua) {
    QString base = nomeProdotto;
    const QString trattino = QStringLiteral(" - ") + lingua;
    const QString spazio = u' ' + lingua;
    // The dash form has to be tested first: " English" also ends " - English", and cutting only
    // that would leave "AutoCAD 2014 -".
    if (base.endsWith(trattino, Qt::CaseInsensitive))
        base.chop(trattino.size());
    else if (base.endsWith(spazio, Qt::CaseInsensitive))
        base.chop(spazio.size());
    return base + u' ' + lingua;
}

// Appends to all ten lists in one go, which keeps one index valid for the same product across
// them. A list added to ElencoProdotti needs its append here too.
void RilevamentoCAD::Aggiungi(const QString& exe, const QString& chiaveProdotto, const QString& lingua,
                              QString cartella, const QString& profilo, const QString& fixedProfile,
                              const QString& nome) {
    // The closing backslash lets a profile name be joined directly, as for the program's own
    // profile key below.
    const QString profili = chiaveProdotto + QStringLiteral("\\Profiles\\");
    e_.ExeCAD << exe;
    e_.ChiaveProdotto << chiaveProdotto;
    e_.LinguaProdotto << lingua;
    e_.CartellaCAD << ConBarra(cartella);
    e_.ChiaveProfili << profili;
    e_.ProfiloCorrente << profilo;
    e_.ChiaveFixedProfile << fixedProfile;
    e_.NomeProfiloProgramma << kNomeProfiloProgramma;
    e_.ChiaveProfiloProgramma << profili + kNomeProfiloProgramma;
    e_.NomeProdotto << nome;
}

// `testoRelease` is used only when the folder has to be worked out from the user's settings;
// otherwise the name comes from Productname.
void RilevamentoCAD::RilevaAutoCAD(const QString& famiglia, const QString& release, const QString& testoRelease) {
    const QString b = QStringLiteral("Software\\Autodesk\\") + famiglia + u'\\' + release;
    const QString v = Leggi(HKEY_CURRENT_USER, b, QStringLiteral("CurVer"));
    if (v.isEmpty()) return;
    const QString bv = b + u'\\' + v;
    bool ok = false;
    // The default value of Profiles names the current profile. What counts is that the read
    // succeeded, not that the text is filled.
    const QString profilo = Leggi(HKEY_CURRENT_USER, bv + QStringLiteral("\\Profiles"), QString(), &ok);
    if (!ok) return;
    QString cartella = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Location"));
    if (cartella.isEmpty()) cartella = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("AcadLocation"));
    QString lingua, prodotto;
    if (cartella.isEmpty()) {
        // With no folder under HKLM, it is cut out of a path in the user's own 3DGS settings. The
        // key and value holding that path depend on the release: "C:\Acad\Help\x" under an R18
        // release gives "C:\Acad".
        if (release == u"R19.1")
            cartella = PrimaDi(Leggi(HKEY_CURRENT_USER, bv + QStringLiteral("\\3DGS Configuration"),
                                     QStringLiteral("CustomHeidiDriverPath")),
                               QStringLiteral("\\Drv\\"));
        else if (release == u"R19.0")
            cartella = PrimaDi(Leggi(HKEY_CURRENT_USER, bv + QStringLiteral("\\3DGS Configuration\\GSHEIDI10"),
                                     QStringLiteral("CustomHeidiDriverPath")),
                               QStringLiteral("\\Drv\\"));
        else
            cartella = PrimaDi(Leggi(HKEY_CURRENT_USER, bv + QStringLiteral("\\3DGS Configuration\\GSHEIDI10"),
                                     QStringLiteral("Help")),
                               QStringLiteral("\\Help\\"));
        // Language and product name are made up here, for example "AutoCAD 2013", and being filled
        // they skip the HKLM reads below. A CurVer ending in 410 counts as Italian, any other as
        // English.
        if (!cartella.isEmpty()) {
            lingua = v.endsWith(QStringLiteral("410")) ? QStringLiteral("Italiano") : QStringLiteral("English");
            prodotto = famiglia + u' ' + testoRelease;
        }
    }
    if (cartella.isEmpty()) return;
    if (lingua.isEmpty()) {
        bool letto = false;
        lingua = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Language"), &letto);
        if (letto && prodotto.isEmpty()) prodotto = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Productname"));
    }
    if (prodotto.isEmpty() || lingua.isEmpty()) return;
    // Products whose name does not begin with AutoCAD, in any case, are left out.
    if (prodotto.left(7).toUpper() != u"AUTOCAD") return;
    Aggiungi(QStringLiteral("Acad.Exe"), bv, lingua, cartella, profilo, bv + QStringLiteral("\\FixedProfile\\"),
             NomeVisualizzato(prodotto, lingua));
    // last() is the entry Aggiungi has just appended, so this must stay after it. Only the
    // program's own profile key goes.
    if (AzzeraProfilo()) DeleteKeyTree(HKEY_CURRENT_USER, e_.ChiaveProfiloProgramma.last());
    ++NumeroProdotti;
}

// Relies on buildBricscad_, which RilevaProdotti sets before calling; on its own the detector
// behaves as in a build for another CAD.
void RilevamentoCAD::RilevaBriscad(const QString& famiglia, const QString& release, const QString& testoRelease) {
    const QString b = QStringLiteral("Software\\Bricsys\\Bricscad\\") + release;
    const QString v = Leggi(HKEY_CURRENT_USER, b, QStringLiteral("CurVer"));
    if (v.isEmpty()) return;
    const QString bv = b + u'\\' + v;
    const QString profili = bv + QStringLiteral("\\Profiles");
    bool ok = false;
    QString profilo;
    // A BricsCAD build takes the profile from the named value CurProfile and, if it is missing,
    // writes "Default" and reads it back, so detection can change the registry. Other builds read
    // the default value of Profiles and write nothing.
    if (buildBricscad_) {
        profilo = Leggi(HKEY_CURRENT_USER, profili, QStringLiteral("CurProfile"), &ok);
        if (!ok) {
            WriteStringValue(HKEY_CURRENT_USER, profili, QStringLiteral("CurProfile"), QStringLiteral("Default"));
            profilo = Leggi(HKEY_CURRENT_USER, profili, QStringLiteral("CurProfile"), &ok);
        }
    } else {
        profilo = Leggi(HKEY_CURRENT_USER, profili, QString(), &ok);
    }
    if (!ok) return;
    QString cartella = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("InstallDir"));
    QString lingua = LinguaBricscad(v);
    QString nome = famiglia + u' ' + release + QStringLiteral(" - ") + lingua;
    // Only a BricsCAD build tries the user's texture path: "C:\Bcad\Textures\1\" gives "C:\Bcad".
    // Language and name are then set again, the language from the end of CurVer and the name with
    // `testoRelease`, so V14x64 is shown as V14.
    if (cartella.isEmpty() && buildBricscad_) {
        cartella = PrimaDi(Leggi(HKEY_CURRENT_USER, bv + QStringLiteral("\\profiles\\default\\config"),
                                 QStringLiteral("TextureMapPath")),
                           QStringLiteral("\\Textures\\1\\"));
        lingua = v.endsWith(QStringLiteral("it_IT")) ? QStringLiteral("Italiano") : QStringLiteral("English");
        nome = famiglia + u' ' + testoRelease + QStringLiteral(" - ") + lingua;
    }
    if (cartella.isEmpty()) return;
    Aggiungi(QStringLiteral("Bricscad.Exe"), bv, lingua, cartella, profilo, bv + QStringLiteral("\\FixedProfile\\"),
             nome);
    if (AzzeraProfilo())
        DeleteKeyTree(HKEY_CURRENT_USER, QStringLiteral("Software\\bricsys\\Bricscad\\") + release + u'\\' + v +
                                             QStringLiteral("\\Profiles\\") + kNomeProfiloProgramma);
    ++NumeroProdotti;
}

// Follows RilevaAutoCAD with values taken from exports, but has no fallback to the user's 3DGS
// settings. The profile is still read directly, since LeggiRegistro cannot tell a missing value
// from an empty one.
void RilevamentoCAD::RilevaAutoCADReg(const QString& famiglia, const QString& release) {
    const QString b = QStringLiteral("Software\\Autodesk\\") + famiglia + u'\\' + release;
    const QString v = LeggiRegistro(HKEY_CURRENT_USER, b, QStringLiteral("CurVer"));
    if (v.isEmpty()) return;
    const QString bv = b + u'\\' + v;
    bool ok = false;
    const QString profilo = Leggi(HKEY_CURRENT_USER, bv + QStringLiteral("\\Profiles"), QString(), &ok);
    if (!ok) return;
    QString cartella = LeggiRegistro(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Location"));
    if (cartella.isEmpty()) cartella = LeggiRegistro(HKEY_LOCAL_MACHINE, bv, QStringLiteral("AcadLocation"));
    if (cartella.isEmpty()) return;
    const QString lingua = LeggiRegistro(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Language"));
    if (lingua.isEmpty()) return;
    const QString prodotto = LeggiRegistro(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Productname"));
    if (prodotto.isEmpty() || prodotto.left(7).toUpper() != u"AUTOCAD") return;
    Aggiungi(QStringLiteral("Acad.Exe"), bv, lingua, cartella, profilo, bv + QStringLiteral("\\FixedProfile\\"),
             NomeVisualizzato(prodotto, lingua));
    if (AzzeraProfilo()) DeleteKeyTree(HKEY_CURRENT_USER, e_.ChiaveProfiloProgramma.last());
    ++NumeroProdotti;
}

void RilevamentoCAD::RilevaBRICSCADReg(const QString& release) {
    const QString b = QStringLiteral("Software\\Bricsys\\Bricscad\\") + release;
    const QString v = LeggiRegistro(HKEY_CURRENT_USER, b, QStringLiteral("CURVER"));
    if (v.isEmpty()) return;
    const QString bv = b + u'\\' + v;
    const QString profili = bv + QStringLiteral("\\Profiles");
    const QString primo = Leggi(HKEY_CURRENT_USER, profili, QString());
    // A profile already set is kept in the program's settings as "Profilo Originale"; otherwise
    // "Default" is written so that the read below has something to find.
    if (!primo.isEmpty())
        SalvaImpostazione(QStringLiteral("Profilo Originale"), primo);
    else
        WriteStringValue(HKEY_CURRENT_USER, profili, QString(), QStringLiteral("Default"));
    bool ok = false;
    const QString profilo = Leggi(HKEY_CURRENT_USER, profili, QString(), &ok);
    if (!ok) return;
    const QString cartella = LeggiRegistro(HKEY_LOCAL_MACHINE, bv, QStringLiteral("InstallDir"));
    if (cartella.isEmpty()) return;
    const QString lingua = LinguaBricscad(v);
    Aggiungi(QStringLiteral("bricscad.exe"), bv, lingua, cartella, profilo, profili,
             QStringLiteral("Bricscad ") + release + QStringLiteral(" - ") + lingua);
    if (AzzeraProfilo()) DeleteKeyTree(HKEY_CURRENT_USER, profili + u'\\' + kNomeProfiloProgramma);
    ++NumeroProdotti;
}

void RilevamentoCAD::RilevaKykloDraw() {
    const QString v = Leggi(HKEY_CURRENT_USER, kChiaveKykloDraw, QStringLiteral("CurVer"));
    if (v.isEmpty()) return;
    const QString bv = kChiaveKykloDraw + u'\\' + v;
    bool ok = false;
    const QString profilo = Leggi(HKEY_CURRENT_USER, bv + QStringLiteral("\\Profiles"), QString(), &ok);
    if (!ok) return;
    const QString cartella = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("InstallDir"));
    const QString lingua = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Language"));
    const QString prodotto = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Productname"));
    QString exe = Leggi(HKEY_LOCAL_MACHINE, bv, QStringLiteral("Executable"));
    // The executable is the one optional value. Folder, language and product name are required,
    // and an empty product name fails the prefix test too.
    if (exe.isEmpty()) exe = QStringLiteral("KykloDraw");
    if (cartella.isEmpty() || lingua.isEmpty() || !prodotto.startsWith(QStringLiteral("KykloDraw"))) return;
    Aggiungi(exe, bv, lingua, cartella, profilo, bv + QStringLiteral("\\FixedProfile\\"),
             prodotto + QStringLiteral(" - ") + lingua);
    if (AzzeraProfilo()) DeleteKeyTree(HKEY_CURRENT_USER, e_.ChiaveProfiloProgramma.last());
    ++NumeroProdotti;
}

// The call order is the order of the lists: BricsCAD, AutoCAD from newest to oldest, then
// KykloDraw. IndiceDi returns the first match, so it also decides which of two equal names wins.
void RilevamentoCAD::RilevaProdotti(bool buildBricscad) {
    buildBricscad_ = buildBricscad;
    NumeroProdotti = 0;
    const QString bricscad = QStringLiteral("Bricscad");
    for (const char* r : {"V10", "V11", "V12", "V13", "V14"})
        RilevaBriscad(bricscad, QString::fromLatin1(r), QString::fromLatin1(r));
    // The x64 release has a registry key of its own.
    RilevaBriscad(bricscad, QStringLiteral("V14x64"), QStringLiteral("V14"));
    // Registry release and the year shown for it; the export pass uses only the release.
    static const std::pair<const char*, const char*> autocad[] = {
        {"R19.1", "2014"}, {"R19.0", "2013"}, {"R18.2", "2012"}, {"R18.1", "2011"},
        {"R18.0", "2010"}, {"R17.2", "2009"}, {"R17.1", "2008"}, {"R17.0", "2007"},
        {"R16.2", "2006"}, {"R16.1", "2005"}, {"R16.0", "2004"}};
    const QString fam = QStringLiteral("AutoCAD");
    for (const auto& [r, anno] : autocad) RilevaAutoCAD(fam, QString::fromLatin1(r), QString::fromLatin1(anno));
    RilevaKykloDraw();
    // Any direct hit, of whatever family, skips the exports altogether. This pass covers BricsCAD
    // up to V13 and does not look for KykloDraw.
    if (NumeroProdotti == 0) {
        for (const char* r : {"V10", "V11", "V12", "V13"}) RilevaBRICSCADReg(QString::fromLatin1(r));
        for (const auto& [r, anno] : autocad) RilevaAutoCADReg(fam, QString::fromLatin1(r));
    }
}

} // namespace kyklocad
