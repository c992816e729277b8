// The sign library as the build writes it: names, the order the road-signs
// form relies on, the road-code page, and drawings another reader accepts.

#include "cad/tools/ArchivioSegnali.h"
#include "cad/tools/LibreriaSegnali.h"
#include "platform/forms/filelists.h"

#include "common/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kyklocad;

namespace {

// Comes from the build without a trailing slash, so every path below adds its part with a leading
// one, as in "/dwg/segnali".
const QString kLibreria = QStringLiteral(KYKLO_LIBRERIA_DIR);

// The file names in the order the form's hidden file list gives them.
QStringList FileOrdinati(const QString& cartella) {
    // Declared before the list box, so it is destroyed after the control that names it as parent.
    QWidget w;
    forms::FileListBox lista(&w, QStringLiteral("FileDWG"));
    lista.SetPattern(QStringLiteral("*.dwg"));
    lista.SetPath(cartella);
    QStringList out;
    for (int i = 0; i < lista.ListCount(); ++i) out << lista.List(i);
    return out;
}

} // namespace

TEST(Libreria, NamesFollowTheLibraryRuleAndEveryCategoryHasSigns) {
    // The leading digit is the category and the article has exactly three digits. "5DARE
    // PRECEDENZA - Fig.II 36 Art.106.dwg" splits into 5, DARE PRECEDENZA, 36 and 106. The name
    // part admits unaccented capitals, digits, apostrophes, spaces and hyphens, which is why the
    // speed limit is written VELOCITA and KM-H.
    const QRegularExpression regola(QStringLiteral(R"(^[1-7][A-Z0-9' -]+ - Fig\.II \S+ Art\.\d{3}\.dwg$)"));
    std::map<int, int> perCategoria;
    for (const VoceLibreria& v : VociSegnali()) {
        // The pole's name carries no figure or article, so it would fail the pattern; it is
        // compared with its constant and left out of the category counts.
        if (v.categoria == 9) {
            EXPECT_EQ(v.NomeFile(), kFilePalina);
            continue;
        }
        EXPECT_TRUE(regola.match(v.NomeFile()).hasMatch()) << v.NomeFile().toStdString();
        EXPECT_FALSE(v.descrizione.isEmpty()) << v.NomeFile().toStdString();
        ++perCategoria[v.categoria];
    }
    // Indexing the map gives 0 for a category that has no entry, so an empty category fails here
    // instead of being passed over.
    for (int c = 1; c <= 7; ++c) EXPECT_GE(perCategoria[c], 3) << "categoria " << c;

    const QStringList files = FileOrdinati(kLibreria + QStringLiteral("/dwg/segnali"));
    // Written out by hand instead of taken from VociSegnali(), so renaming an entry together with
    // its file still shows up. Other tests insert several of these drawings by exactly these
    // names.
    for (const QString& atteso :
         {kFileAttraversamento, kFilePalina, QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg"),
          QStringLiteral("5FERMARSI E DARE PRECEDENZA - STOP - Fig.II 37 Art.107.dwg"),
          QStringLiteral("2ROTATORIA - Fig.II 84 Art.122.dwg"),
          QStringLiteral("2DIREZIONE OBBLIGATORIA DIRITTO - Fig.II 80-a Art.122.dwg"),
          QStringLiteral("1LIMITE MASSIMO DI VELOCITA 50 KM-H - Fig.II 50 Art.116.dwg"),
          QStringLiteral("4DIREZIONE CENTRO - Fig.II 245 Art.128.dwg"),
          QStringLiteral("4INIZIO CENTRO ABITATO - Fig.II 274 Art.133.dwg")})
        EXPECT_TRUE(files.contains(atteso)) << atteso.toStdString();
    // The give-way triangle lives in the support folder and so is no part of the list read above.
    EXPECT_TRUE(QFile::exists(kLibreria + QStringLiteral("/dwg/support/") + kFileTriangolo));
    EXPECT_GE(QDir(kLibreria + QStringLiteral("/dwg/particolari")).entryList({QStringLiteral("*.dwg")}).size(), 5);
}

TEST(Libreria, HorizontalMarkingsSortSoThatTheListIndexPicksTheRoutine) {
    // VociCategoria keeps the files of one category in the order given and strips the leading
    // digit and the extension.
    const QStringList voci = VociCategoria(FileOrdinati(kLibreria + QStringLiteral("/dwg/segnali")), 6);
    // Stops here on a short list, since positions up to 14 are read next and routines are assigned
    // up to 16.
    ASSERT_GE(voci.size(), 17);
    EXPECT_TRUE(voci[0].startsWith(QStringLiteral("ABACO"))) << voci[0].toStdString();
    // The routine is chosen by position alone. A new marking that sorts before this one would push
    // it to 15, and the triangle routine would then answer to its neighbour.
    EXPECT_EQ(voci[14], QStringLiteral("TRIANGOLI DARE PRECEDENZA - Fig.II 432C Art.144"));
    EXPECT_EQ(AzioneIndiceOrizzontale(0), AzioneOrizzontale::Nessuna);
    EXPECT_EQ(AzioneIndiceOrizzontale(14), AzioneOrizzontale::Triangoli);
    // Both neighbours of 14 and both ends of the range: 1 to 16 insert a symbol along an axis
    // except for 14, and 17 is one past the end.
    for (int i : {1, 13, 15, 16}) EXPECT_EQ(AzioneIndiceOrizzontale(i), AzioneOrizzontale::SimboloAsse) << i;
    EXPECT_EQ(AzioneIndiceOrizzontale(17), AzioneOrizzontale::Nessuna);
    // The pole (9) and a name without a digit belong to no tab.
    for (int c = 1; c <= 7; ++c)
        EXPECT_FALSE(VociCategoria({kFilePalina, QStringLiteral("LEGGIMI.dwg")}, c).size()) << c;
    // One digit is the category and the rest is the name, so "12ABC" is category 1 with the text
    // "2ABC".
    EXPECT_EQ(VociCategoria({QStringLiteral("12ABC.dwg")}, 1), QStringList{QStringLiteral("2ABC")});
}

TEST(Libreria, TheRoadCodePageHasAnAnchorForEveryArticleTheLibraryNames) {
    QFile f(kLibreria + QStringLiteral("/Help/") + kPaginaCodiceStrada);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(f.readAll());
    // Walks the files on disk, so the page is checked against what the user can really pick in the
    // list.
    for (const QString& file : FileOrdinati(kLibreria + QStringLiteral("/dwg/segnali"))) {
        if (CategoriaFile(file) < 1 || CategoriaFile(file) > 7) continue;
        const QString ancora = AncoraArticolo(TestoVoce(file));
        // The closing quote is part of the search, so an anchor for article 135 can't pass for one
        // of article 13.
        EXPECT_TRUE(pagina.contains(QStringLiteral("<a name=\"%1\">").arg(ancora))) << ancora.toStdString();
    }
    // Two spellings are in use: article 135 loses the dot and article 78 keeps it. The page has to
    // follow the same spelling for each article.
    EXPECT_EQ(AncoraArticolo(QStringLiteral("ATTRAVERSAMENTO PEDONALE - Fig.II 303 Art.135")), "Art135");
    EXPECT_EQ(AncoraArticolo(QStringLiteral("X - Fig.II 1 Art.78")), "Art.78");
}

TEST(Libreria, EveryDrawingPassesTheAuditAndOpensInLibreCAD) {
    QStringList files;
    for (const char* sub : {"/dwg/segnali", "/dwg/support", "/dwg/particolari"}) {
        const QDir d(kLibreria + QString::fromLatin1(sub));
        for (const QString& f : d.entryList({QStringLiteral("*.dwg")}, QDir::Files, QDir::Name)) files << d.filePath(f);
    }
    // LibreCAD reads a sign, the pole, a marking, the triangle and a detail.
    QStringList primi;
    for (const QString& f : files)
        if (f.contains(QStringLiteral("ROTATORIA - Fig.II 84")) || f.endsWith(kFilePalina) ||
            f.contains(QStringLiteral("FRECCIA DIRITTA E DESTRA")) || f.endsWith(kFileTriangolo) ||
            f.contains(QStringLiteral("Testata isola")))
            primi << f;
    // The remaining drawings follow the picked ones without repeats, so each file is audited once.
    for (const QString& f : files)
        if (!primi.contains(f)) primi << f;
    QFile script(QStringLiteral(KYKLO_TEST_DATA "/audit_disegni.py"));
    // The script's text is read here and handed over as source, not as a path.
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    EXPECT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), QStringList{QStringLiteral("5")} + primi,
                                     &out, 280000),
              0);
    // Exit code 0 is not enough: a script that prints anything but blanks fails too, and its
    // output becomes the message.
    EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
}

TEST(Libreria, OptionStepsAndDecimalBoxes) {
    struct {
        const char* testo;
        int passo;
        const char* atteso;
    } casi[] = {{"1", -1, "1"}, {"100", 1, "100"}, {"150", 1, "100"}, {"150", -1, "149"}, {"8", 1, "9"}};
    // The upper bound of 100 is applied going up and not going down: 150 plus 1 falls back to 100,
    // while 150 minus 1 gives 149. At the bottom, 1 minus 1 stays at 1.
    for (const auto& c : casi) EXPECT_EQ(PassoOpzione(QString::fromLatin1(c.testo), c.passo), c.atteso) << c.testo;
    EXPECT_EQ(IndiceSuccessivo(1, 20), 2);
    // With 20 entries the last index is 19, and the step stays there; an empty list gives -1, no
    // selection.
    EXPECT_EQ(IndiceSuccessivo(19, 20), 19);
    EXPECT_EQ(IndicePrecedente(0), 0);
    EXPECT_EQ(IndiceSuccessivo(1, 0), -1);
    // The filter returns the key to let it through and 0 to swallow it: letters and a second
    // separator are dropped, while backspace (8) passes.
    EXPECT_EQ(FiltroTastoDecimale('a', "1", u','), 0);
    EXPECT_EQ(FiltroTastoDecimale(',', "1,5", u','), 0);
    EXPECT_EQ(FiltroTastoDecimale(',', "1", u','), ',');
    EXPECT_EQ(FiltroTastoDecimale(8, "1", u','), 8);
    QString t = QStringLiteral(",5");
    // The text is corrected in place, so ",5" comes back as "0,5"; a plain zero is refused.
    EXPECT_TRUE(ControllaValoreDecimale(t, u','));
    EXPECT_EQ(t, "0,5");
    t = QStringLiteral("0");
    EXPECT_FALSE(ControllaValoreDecimale(t, u','));
}

TEST(Documenti, TheGuideTheDecreeSummaryAndTheLeafletAreWritten) {
    for (const char* nome : {"UserGuide.pdf", "DM19-04-06.pdf", "SW_Kyklo_2010.pdf"}) {
        QFile f(QStringLiteral(KYKLO_DOCUMENTI_DIR "/") + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << nome;
        // A file cut short after its header would still pass the check above, so a minimum size is
        // asked as well.
        EXPECT_GT(pdf.size(), 20000) << nome;
    }
    // The guide carries its pictures.
    QFile g(QStringLiteral(KYKLO_DOCUMENTI_DIR "/UserGuide.pdf"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // Counts the marker in the raw bytes, which works as long as the image dictionaries aren't
    // packed into compressed object streams.
    EXPECT_GE(g.readAll().count("/Subtype /Image"), 3);
}

// Every picture the guide and the decree summary name is there (committed, or
// the decree's table drawn by the build), none is left over, and the guide
// carries each one.
TEST(Documenti, ThePicturesTheSourcesNameAreTheCommittedOnes) {
    const QString sorgenti = QStringLiteral(KYKLO_SOURCE_ROOT "/support/documenti");
    // Matches Markdown images such as ![caption](immagini/x.png) and captures x.png; pictures
    // linked from another folder are not seen.
    const QRegularExpression figura(QStringLiteral(R"(!\[[^\]]*\]\(immagini/([^)]+)\))"));
    // Sets, so a picture used twice counts once.
    QSet<QString> nominate, nellaGuida;
    for (const char* md : {"UserGuide.md", "DM19-04-06.md"}) {
        QFile f(sorgenti + QLatin1Char('/') + QString::fromLatin1(md));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << md;
        const QString testo = QString::fromUtf8(f.readAll());
        for (auto it = figura.globalMatch(testo); it.hasNext();) {
            const QString nome = it.next().captured(1);
            nominate.insert(nome);
            if (qstrcmp(md, "UserGuide.md") == 0) nellaGuida.insert(nome);
        }
    }
    // With no names found the last check would compare with 0 and pass whatever the guide holds.
    ASSERT_FALSE(nellaGuida.isEmpty());
    const QDir cartella(sorgenti + QStringLiteral("/immagini"));
    for (const QString& nome : nominate)
        EXPECT_TRUE(nome == QLatin1String("tabella_dm.png") || cartella.exists(nome)) << nome.toStdString();
    for (const QString& png : cartella.entryList({QStringLiteral("*.png")}, QDir::Files))
        EXPECT_TRUE(nominate.contains(png)) << "non usata: " << png.toStdString();
    QFile g(QStringLiteral(KYKLO_DOCUMENTI_DIR "/UserGuide.pdf"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // A lower bound, because a picture with transparency can add a second image object for its
    // mask.
    EXPECT_GE(g.readAll().count("/Subtype /Image"), nellaGuida.size());
}
