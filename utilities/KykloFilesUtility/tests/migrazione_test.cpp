#include "utilities/KykloFilesUtility/frmMain.h"
#include "utilities/KykloFilesUtility/modIndentXML.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/project/clsRamo.h"
#include "common/project/clsRotonda.h"
#include "common/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kfu;

namespace {

// An older project file as the project component wrote it: tabs, one
// visibility element per leg holding only its distance.
QByteArray Progetto(const QString& versione, const QString& titolo = QStringLiteral("Rotatoria di prova"),
                    const QString& visibilita = QString()) {
    // Three legs are built, matching the fixed NUMERO_RAMI of 3. The first has an accented name,
    // so a slip in the UTF-8 handling would show when the name is read back.
    QString rami;
    for (int i = 1; i <= 3; ++i) {
        rami += QStringLiteral(
                    "\t\t<RAMO>\n\t\t\t<NUMERO>%1</NUMERO>\n\t\t\t<NOME_RAMO>Via %2</NOME_RAMO>\n"
                    "\t\t\t<MISURE>3.7 3 20 10 15 40 4 3 15 1 1 10 1</MISURE>\n")
                    .arg(i)
                    .arg(i == 1 ? QStringLiteral("Città") : QString::number(i));
        // By default the legs get distances of 10, 20 and 30. Otherwise visibilita holds one
        // fragment per leg, separated by "|", and leg i takes section i - 1; the fragments
        // themselves must not contain that character.
        rami +=
            visibilita.isEmpty()
                ? QStringLiteral("\t\t\t<RAMO_VISIBILITA>\n\t\t\t\t<DISTANZA>%1</DISTANZA>\n\t\t\t</RAMO_VISIBILITA>\n")
                      .arg(i * 10)
                : visibilita.section(u'|', i - 1, i - 1) + u'\n';
        rami += QStringLiteral("\t\t</RAMO>\n");
    }
    // One arg call with three texts fills all the markers in a single pass, so a percent sign
    // inside the title or the legs is not taken for a marker.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROTONDA>\n\t<VERSIONE_DLL>%1</VERSIONE_DLL>\n"
                           "\t<NUMERO_RAMI>3</NUMERO_RAMI>\n\t<TITOLO>%2</TITOLO>\n\t<DATA>12/05/2009</DATA>\n"
                           "\t<RAMI>\n%3\t</RAMI>\n</ROTONDA>\n")
                .arg(versione, titolo, rami))
        .toUtf8();
}

// CR LF is reduced to LF so that the temporary file and the converted copy can be compared line by
// line whatever endings they have. The empty piece after a final line end is dropped and not
// counted as a line.
QStringList Righe(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QString t = QString::fromUtf8(f.readAll());
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList r = t.split(u'\n');
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

// A form is built afresh for every test, so no control state or temporary file carries over from
// one test to the next.
class Utilita : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is set before the form exists, so that the form never works with the
        // folder of the test program itself.
        programma_ = dir_.Mkdir(QStringLiteral("Kyklo Files Utility"));
        SetProgramFolderForTests(programma_);
        f_ = new frmMain();
        f_->LoadForm();
    }
    void TearDown() override {
        // The switch is global to the process; clearing it first keeps a simulated failure from
        // reaching later tests.
        SimulateAtomicWriteFailureForTests(false);
        f_->Unload();
        // Its temporary folder goes with the form.
        delete f_;
        SetProgramFolderForTests(QString());
    }
    QString Scrivi(const QString& nome, const QByteArray& testo) { return dir_.Write(nome, testo); }
    // The answer must be queued before the click, because the handler asks for the file at once
    // and an empty queue counts as a cancel.
    void Apri(const QString& path) {
        box_.PushFile({true, path, FileNameOf(path)});
        f_->cmdAPRI_Click();
    }
    // Mostly for the text of a failed assertion: it shows which message the window gave instead of
    // opening the file.
    QString UltimoMessaggio() const { return box_.Shown().empty() ? QString() : box_.Shown().back().prompt; }
    // isHidden reads the widget's own flag, whereas isVisible would be false for every control as
    // long as the window is not on screen. All six conditions together describe the state that a
    // successful opening leaves.
    bool Aperto() const {
        return f_->Command1->isEnabled() && !f_->NOME_FILE->isHidden() && !f_->Image3->isHidden() &&
               f_->Image1->isHidden() && !f_->cmdDettaglio->isHidden() && f_->cmdDettaglio->isEnabled();
    }

    testsupport::TempDir dir_;
    QString programma_;
    // Records every message and dialog and hands out the queued answers, so no test waits for a
    // user.
    ScopedMsgBoxAnswerer box_;
    // Created in SetUp and deleted in TearDown; a test must not delete it.
    frmMain* f_ = nullptr;
};

} // namespace

// Compares the stylesheet text line by line, so a change in spacing or quoting fails here before
// it can alter a conversion.
TEST(Migrazione, IdentityStylesheetIsTheNineLines) {
    const QStringList righe = FoglioIdentita(false).split(QStringLiteral("\r\n"));
    const QStringList attese{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"),
        QStringLiteral("     <xsl:output method=\"xml\" version=\"1.0\" encoding=\"UTF-8\" indent=\"yes\"/>"),
        QStringLiteral("     <xsl:template match=\"@* | node()\">"),
        QStringLiteral("          <xsl:copy>"),
        QStringLiteral("               <xsl:apply-templates select=\"@* | node()\" />"),
        QStringLiteral("          </xsl:copy>"),
        QStringLiteral("     </xsl:template>"),
        QStringLiteral("</xsl:stylesheet>"),
    };
    EXPECT_EQ(righe, attese);
    // The CR LF stands between the lines only; the last line has none after it.
    EXPECT_FALSE(FoglioIdentita(false).endsWith(u'\n'));
    EXPECT_TRUE(FoglioIdentita(true).contains(QStringLiteral("indent=\"no\"/>")));
}

// Covers dots in odd places: in the folder only, twice in the name, at the very start, or nowhere.
// Only what follows the last dot of the name may go, and an extension other than .kyk is replaced
// like any other.
TEST(Migrazione, OutputNameReplacesOnlyTheExtension) {
    const std::pair<const char*, const char*> casi[] = {
        {"/p/Progetti/rotonda.kyk", "/p/Progetti/rotonda_2010_2.kyk"},
        {"/p/prova.xml", "/p/prova_2010_2.kyk"},
        {"/p/a.b.c/senza", "/p/a.b.c/senza_2010_2.kyk"},
        {"/p/x/due.punti.kyk", "/p/x/due.punti_2010_2.kyk"},
        {"/p/x/k", "/p/x/k_2010_2.kyk"},
        {"/p/x/.kyk", "/p/x/.kyk_2010_2.kyk"},
        {"/p/Cartella Con Spazi/Città.KYK", "/p/Cartella Con Spazi/Città_2010_2.kyk"},
    };
    // The literals are UTF-8 and one name has an accent, so both sides are decoded explicitly.
    for (const auto& [scelto, uscita] : casi)
        EXPECT_EQ(PercorsoUscita(QString::fromUtf8(scelto)), QString::fromUtf8(uscita)) << scelto;
}

// "2.0.10" and "12.0.2" are the telling cases: compared as text both would rank below "2.0.2", as
// numbers both rank above it. Texts that are not plain dotted numbers, such as "2.0.2a" and
// "-2.0.2", count as older.
TEST(Migrazione, VersionsCompareAsNumbers) {
    struct Caso {
        const char* versione;
        bool corrente;
    } casi[] = {{"2.0.2", true},  {" 2.0.2 ", true}, {"2.0.2.0", true}, {"2.0.10", true}, {"2.1", true},
                {"12.0.2", true}, {"3", true},       {"2.0.1", false},  {"1.0.3", false}, {"2.0", false},
                {"", false},      {"abc", false},    {"2.0.2a", false}, {"-2.0.2", false}};
    for (const Caso& c : casi)
        EXPECT_EQ(FormatoCorrenteOSuperiore(QString::fromUtf8(c.versione)), c.corrente) << c.versione;
    EXPECT_EQ(ConfrontaVersioni(QStringLiteral("2.0.1"), QStringLiteral("2.0.2")), -1);
    // Parts that are missing count as zero, so the two lengths compare equal.
    EXPECT_EQ(ConfrontaVersioni(QStringLiteral("2.0"), QStringLiteral("2.0.0")), 0);
}

// Takes files of different layouts through the whole path, from opening to converted copy, with
// one form for all of them. It thereby also shows that a new file can be opened and converted
// after an earlier conversion has removed the temporary file.
TEST_F(Utilita, OlderFilesConvertToACopyThatTheProjectReaderLoads) {
    struct Caso {
        const char* nome;
        QByteArray testo;
        double pt1x; // of leg 1 after the conversion
    } casi[] = {
        {"tabulato.kyk", Progetto(QStringLiteral("2.0.1")), 0},
        // All on one line, as a program without indentation writes it.
        {"una riga.kyk", Progetto(QStringLiteral("1.0.3")).replace('\n', "").replace('\t', ""), 0},
        // Visibility written empty, on one line, with attributes and blanks, or
        // holding a point already (kept, not doubled).
        {"visibilita.xml",
         Progetto(QStringLiteral("2.0.0"), QStringLiteral("Forme"),
                  QStringLiteral("<RAMO_VISIBILITA/>|<RAMO_VISIBILITA><DISTANZA>5</DISTANZA></RAMO_VISIBILITA>|"
                                 "<RAMO_VISIBILITA tipo=\"a\">\n   <PT1Y>7.5</PT1Y>\n</RAMO_VISIBILITA>")),
         0},
        {"punto.kyk",
         Progetto(QStringLiteral("2.0.1"), QStringLiteral("Punto"),
                  QStringLiteral("<RAMO_VISIBILITA><PT1X>3.5</PT1X></RAMO_VISIBILITA>|<RAMO_VISIBILITA>   "
                                 "</RAMO_VISIBILITA>|<RAMO_VISIBILITA></RAMO_VISIBILITA>")),
         3.5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Messages add up from case to case, and the counts below are meant for one file.
        box_.Clear();
        const QString scelto = Scrivi(QStringLiteral("Progetti/") + QString::fromUtf8(c.nome), c.testo);
        Apri(scelto);
        ASSERT_TRUE(Aperto()) << UltimoMessaggio().toStdString();
        EXPECT_TRUE(box_.Shown().empty());
        EXPECT_EQ(f_->labelNumRami->Caption(), QStringLiteral("3"));
        EXPECT_EQ(f_->labelData->Caption(), QStringLiteral("12/05/2009"));
        // The caption carries the name that the dialog reported and not the full path.
        EXPECT_EQ(f_->NOME_FILE->Caption(),
                  QStringLiteral("File progetto da convertire : ") + QString::fromUtf8(c.nome));
        // The temporary file is this run's own, outside the program folder.
        const QString temp = f_->PercorsoTemporaneo();
        EXPECT_FALSE(temp.startsWith(programma_));
        // Has to be read now, since the conversion deletes the file when it succeeds.
        const QStringList prima = Righe(temp);
        // Holds for the file on one line as well, which shows that the box receives the
        // re-indented text and not the text as it was read.
        EXPECT_TRUE(f_->Text1->Text().contains(QStringLiteral("\n\t<NUMERO_RAMI>3</NUMERO_RAMI>")));

        f_->Command1_Click();
        const QString uscita = PercorsoUscita(scelto);
        // A single message means that no question came first: no copy stood at the output path
        // yet.
        ASSERT_EQ(box_.Shown().size(), 1u);
        EXPECT_EQ(box_.Shown()[0].prompt, QStringLiteral("Conversione file riuscita con successo.\rFile salvato nella "
                                                         "versione 2010.2 nella posizione: \r") +
                                              uscita);
        EXPECT_EQ(box_.Shown()[0].buttons, vbExclamation | vbSystemModal);
        EXPECT_EQ(box_.Shown()[0].title, QStringLiteral("Informazione"));
        // From here on the window must show the second step as done and offer no further
        // conversion, because its source file is gone.
        EXPECT_FALSE(QFile::exists(temp));
        EXPECT_FALSE(f_->Command1->isEnabled());
        EXPECT_TRUE(f_->Image2->isHidden());
        EXPECT_FALSE(f_->Image4->isHidden());

        // Every line ends with CR LF.
        QFile raw(uscita);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // The counts are equal only when every line feed has a carriage return before it.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

        // The temporary file's lines, the version line replaced and the points
        // after each visibility start tag, nothing else.
        if (c.pt1x == 0 && QString::fromUtf8(c.nome) != u"visibilita.xml") {
            // The expected lines are derived from the temporary file. Three legs with four points
            // each make the copy twelve lines longer. The two files with unusual visibility
            // elements are left out, because there some points already exist or the start tag has
            // another form.
            const QStringList dopo = Righe(uscita);
            QStringList attese;
            for (const QString& r : prima) {
                if (r.trimmed().startsWith(QStringLiteral("<VERSIONE_DLL>"))) {
                    attese << QStringLiteral("<VERSIONE_DLL>2.0.2</VERSIONE_DLL>");
                    continue;
                }
                // Both sides are trimmed, so this comparison checks the content and order of the
                // lines but not their depth.
                attese << r.trimmed();
                if (r.trimmed().startsWith(QStringLiteral("<RAMO_VISIBILITA>")))
                    attese << QStringLiteral("<PT1X>0</PT1X>") << QStringLiteral("<PT1Y>0</PT1Y>")
                           << QStringLiteral("<PT2X>0</PT2X>") << QStringLiteral("<PT2Y>0</PT2Y>");
            }
            QStringList trovate;
            for (const QString& r : dopo) trovate << r.trimmed();
            EXPECT_EQ(trovate, attese);
        }

        // Loading the copy with the project reader shows that it is usable as a project, which
        // well-formed XML alone would not prove.
        clsRotonda r;
        QFile letto(uscita);
        ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
        QString errore;
        ASSERT_TRUE(r.CaricaDaTesto(letto.readAll(), &errore)) << errore.toStdString();
        EXPECT_EQ(r.VersioneCaricata(), QStringLiteral("2.0.2"));
        EXPECT_EQ(r.NumeroRami(), 3);
        EXPECT_EQ(r.Ramo(1).NomeRamo(), QStringLiteral("Via Città"));
        // Either 0, the value given to a point that was missing, or the 3.5 that one file already
        // held and that must survive.
        EXPECT_DOUBLE_EQ(r.Ramo(1).VisibilitaPT1X(), c.pt1x);
        // No input file has this point, so a zero for every leg shows that it can be read after
        // the conversion.
        for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(r.Ramo(i).VisibilitaPT2Y(), 0);
        if (QString::fromUtf8(c.nome) == u"visibilita.xml") {
            // The third leg brought its own PT1Y inside an element with an attribute and blanks;
            // the value must not be reset to 0.
            EXPECT_DOUBLE_EQ(r.Ramo(3).VisibilitaPT1Y(), 7.5);
        }
        xml::DOMDocument d;
        ASSERT_TRUE(d.load(uscita));
        EXPECT_TRUE(ConversioneCompleta(d));
        // Exactly one per element: a point that was already there must not be inserted a second
        // time.
        for (const xml::Node& v : d.documentElement().getElementsByTagName(QStringLiteral("RAMO_VISIBILITA")))
            EXPECT_EQ(v.selectNodes(QStringLiteral("PT1X")).size(), 1u);
        // The chosen file itself is never changed.
        QFile orig(scelto);
        // Compared byte for byte, so even a change of line ends in the chosen file would be
        // noticed.
        ASSERT_TRUE(orig.open(QIODevice::ReadOnly));
        EXPECT_EQ(orig.readAll(), c.testo);
    }
}

// The versions range from the exact current one to spellings that only a comparison by numbers
// places at or above it, such as "2.0.10".
TEST_F(Utilita, FilesAtOrAboveTheCurrentFormatAreRefusedAtOpening) {
    for (const char* v : {"2.0.2", "2.0.2.0", "2.1", "2.0.10", "12.0.2"}) {
        SCOPED_TRACE(v);
        box_.Clear();
        // Each round overwrites the same file, so only the version differs between the cases.
        Apri(Scrivi(QStringLiteral("corrente.kyk"), Progetto(QString::fromLatin1(v))));
        ASSERT_EQ(box_.Shown().size(), 1u);
        EXPECT_EQ(box_.Shown()[0].prompt, QStringLiteral("Attenzione!\rIl file selezionato è già in formato 2010.2"));
        EXPECT_EQ(box_.Shown()[0].buttons, vbCritical);
        EXPECT_FALSE(f_->Command1->isEnabled());
        EXPECT_TRUE(f_->NOME_FILE->isHidden());
        EXPECT_FALSE(f_->Image1->isHidden());
        // The refusal comes before the save in LeggiDatiFile, and this form has opened no good
        // file before, so nothing may exist at the path.
        EXPECT_FALSE(QFile::exists(f_->PercorsoTemporaneo()));
    }
}

// The inputs fail at different points: some do not parse, some lack one of the four elements or
// write it in lower case, and one declares a document type. All must end in the same message and
// the same cleared window.
TEST_F(Utilita, WhatIsNotAProjectFileGetsTheWrongFileMessage) {
    // The last case refers to this file through an entity in its title. The unusual word makes it
    // easy to see whether the content ever reached the label.
    const QString segreto = Scrivi(QStringLiteral("segreto.txt"), "PAROLA-SEGRETA");
    const QByteArray casi[] = {
        "questo non è XML",
        "",
        "<ROTONDA><VERSIONE_DLL>2.0.1</VERSIONE_DLL><NUMERO_RAMI>3</NUMERO_RAMI><TITOLO/></ROTONDA>",
        "<?xml version=\"1.0\"?><ALTRO><B/></ALTRO>",
        "<ROTONDA><versione_dll>2.0.1</versione_dll><NUMERO_RAMI>3</NUMERO_RAMI><TITOLO/><DATA/></ROTONDA>",
        QStringLiteral(
            "<!DOCTYPE ROTONDA [<!ENTITY x SYSTEM \"file://%1\">]><ROTONDA><VERSIONE_DLL>2.0.1</VERSIONE_DLL>"
            "<NUMERO_RAMI>3</NUMERO_RAMI><TITOLO>&x;</TITOLO><DATA>01/01/2009</DATA></ROTONDA>")
            .arg(segreto)
            .toUtf8(),
    };
    for (const QByteArray& testo : casi) {
        SCOPED_TRACE(testo.toStdString());
        // A good project first: the wrong file undoes its state.
        box_.Clear();
        Apri(Scrivi(QStringLiteral("buono.kyk"), Progetto(QStringLiteral("2.0.1"))));
        ASSERT_TRUE(Aperto());
        Apri(Scrivi(QStringLiteral("errato.kyk"), testo));
        // The box was not cleared between the two openings, so a count of one also shows that the
        // good file opened without any message.
        ASSERT_EQ(box_.Shown().size(), 1u);
        EXPECT_EQ(
            box_.Shown()[0].prompt,
            QStringLiteral("Attenzione! File non corretto.\r\nSelezionare un file di definizione rotatoria .kyk"));
        EXPECT_EQ(box_.Shown()[0].title, QStringLiteral("Informazione"));
        EXPECT_FALSE(f_->Command1->isEnabled());
        EXPECT_TRUE(f_->NOME_FILE->isHidden());
        EXPECT_TRUE(f_->cmdDettaglio->isHidden());
        // Nothing of the good project opened just before may remain in the detail view.
        EXPECT_TRUE(f_->Text1->Text().isEmpty());
        EXPECT_FALSE(f_->labelTitolo->Caption().contains(QStringLiteral("PAROLA-SEGRETA")));
    }
}

// Such a file could be a genuine project, so the message must speak of the failed opening and not
// call it the wrong kind of file.
TEST_F(Utilita, AFileTooLargeForAProjectIsAFailureToOpen) {
    QByteArray grande = Progetto(QStringLiteral("2.0.1"));
    grande.replace("<NOTE/>", "");
    // The note alone is as long as the limit, so with the rest of the project around it the file
    // is certain to exceed it.
    grande.insert(grande.indexOf("</ROTONDA>"), "<NOTE>" + QByteArray(int(xml::kMaxDocumentBytes), 'x') + "</NOTE>");
    Apri(Scrivi(QStringLiteral("enorme.kyk"), grande));
    ASSERT_EQ(box_.Shown().size(), 1u);
    // The number is kErrAccessoFile, chosen in cmdAPRI_Click because the parser reports this case
    // with a negative code.
    EXPECT_TRUE(box_.Shown()[0].prompt.startsWith(QStringLiteral("75 Apri file: ")))
        << box_.Shown()[0].prompt.toStdString();
    EXPECT_FALSE(f_->Command1->isEnabled());
}

// The two cases must be told apart: a path that does not exist gives a message, whereas a cancel
// says nothing and leaves the open project exactly as it was.
TEST_F(Utilita, AMissingFileOrACancelledDialog) {
    // The dialog reports a choice, but nothing was written at this path, so the form's own check
    // has to catch it.
    box_.PushFile({true, dir_.path() + QStringLiteral("/nessuno.kyk"), QStringLiteral("nessuno.kyk")});
    f_->cmdAPRI_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_EQ(
        box_.Shown()[0].prompt,
        QStringLiteral("Attenzione! Il file selezionato non esite. Verificare il nome e il percorso selezionato"));
    EXPECT_FALSE(f_->Command1->isEnabled());

    Apri(Scrivi(QStringLiteral("a.kyk"), Progetto(QStringLiteral("2.0.1"))));
    ASSERT_TRUE(Aperto());
    // Kept so that the text after the cancel can be compared with the text before it.
    const QString testo = f_->Text1->Text();
    box_.Clear();
    f_->cmdAPRI_Click(); // no answer queued: the dialog is cancelled
    EXPECT_TRUE(box_.Shown().empty());
    EXPECT_TRUE(Aperto());
    EXPECT_EQ(f_->Text1->Text(), testo);
    // A cancelled dialog is recorded too, which lets the filter it was opened with be checked.
    ASSERT_FALSE(box_.Dialogs().empty());
    EXPECT_EQ(box_.Dialogs().back().filter,
              QStringLiteral("File definizione rotonda (*.kyk)|*.kyk|Tutti i files(*.*)|*.*"));
}

// The first file has a TITOLO element with nothing in it, which is accepted and shown with a
// substitute text. The second opening must then replace every label, including that one.
TEST_F(Utilita, TitleShownAndTheSecondFileReplacesTheFirst) {
    Apri(Scrivi(QStringLiteral("primo.kyk"), Progetto(QStringLiteral("2.0.1"), QString())));
    ASSERT_TRUE(Aperto());
    EXPECT_EQ(f_->labelTitolo->Caption(), QStringLiteral("* valore non inserito"));
    Apri(Scrivi(QStringLiteral("secondo.kyk"), Progetto(QStringLiteral("2.0.0"), QStringLiteral("Secondo"))));
    EXPECT_EQ(f_->labelTitolo->Caption(), QStringLiteral("Secondo"));
    EXPECT_EQ(f_->labelVersioneFIle->Caption(), QStringLiteral("2.0.0"));
    EXPECT_EQ(f_->NOME_FILE->Caption(), QStringLiteral("File progetto da convertire : secondo.kyk"));
}

// The same conversion is run twice, answered first with No and then with Yes. This works only
// because a refusal keeps the temporary file and leaves Command1 enabled.
TEST_F(Utilita, AnExistingCopyIsReplacedOnlyWhenTheUserSaysSo) {
    const QString scelto = Scrivi(QStringLiteral("r.kyk"), Progetto(QStringLiteral("2.0.1")));
    const QString uscita = Scrivi(QStringLiteral("r_2010_2.kyk"), "copia precedente");
    Apri(scelto);
    box_.Clear();
    box_.Push(vbNo);
    f_->Command1_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_TRUE(box_.Shown()[0].prompt.contains(uscita));
    // The low four bits hold the set of buttons; the mask drops the icon and the default button,
    // which share the same value.
    EXPECT_EQ(box_.Shown()[0].buttons & 0xF, vbYesNo);
    QFile u(uscita);
    ASSERT_TRUE(u.open(QIODevice::ReadOnly));
    EXPECT_EQ(u.readAll(), QByteArray("copia precedente"));
    // Closed before the second run, because some systems will not replace a file that is still
    // open.
    u.close();
    EXPECT_TRUE(f_->Command1->isEnabled());
    EXPECT_TRUE(QFile::exists(f_->PercorsoTemporaneo()));

    box_.Clear();
    box_.Push(vbYes);
    f_->Command1_Click();
    // The question comes first and the report of success second.
    ASSERT_EQ(box_.Shown().size(), 2u);
    EXPECT_TRUE(box_.Shown()[1].prompt.startsWith(QStringLiteral("Conversione file riuscita")));
    clsRotonda r;
    // The old content was not XML at all, so a project that loads proves that the copy was
    // replaced.
    EXPECT_TRUE(r.Carica(uscita));
}

// Two different failures follow each other on one opened file. After both, the conversion must
// still be available, with its temporary file in place and its step still marked as to do.
TEST_F(Utilita, AFailedWriteLeavesNoCopyAndKeepsTheTemporaryFile) {
    const QString scelto = Scrivi(QStringLiteral("w.kyk"), Progetto(QStringLiteral("2.0.1")));
    Apri(scelto);
    ASSERT_TRUE(Aperto());
    const QString uscita = PercorsoUscita(scelto);

    // The disk fills up during the write.
    box_.Clear();
    SimulateAtomicWriteFailureForTests(true);
    f_->Command1_Click();
    // Switched off straight after the click, so that only this one conversion meets the failure.
    SimulateAtomicWriteFailureForTests(false);
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_TRUE(box_.Shown()[0].prompt.startsWith(QStringLiteral("75 Conversione file non riuscita: ")));
    EXPECT_EQ(box_.Shown()[0].buttons, vbOKOnly);
    EXPECT_FALSE(QFile::exists(uscita));
    // The listing takes in every file in the folder, so it would also reveal a half-written file
    // under some other name.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("w.kyk")});

    // A folder stands where the copy would go: it cannot be written.
    QDir().mkpath(uscita);
    box_.Clear();
    // A folder at the output path counts as existing, so the question is asked first; only after
    // this Yes does the write fail.
    box_.Push(vbYes);
    f_->Command1_Click();
    ASSERT_EQ(box_.Shown().size(), 2u);
    EXPECT_TRUE(box_.Shown()[1].prompt.startsWith(QStringLiteral("75 Conversione file non riuscita: ")));
    // The failed write must leave the folder standing.
    EXPECT_TRUE(QFileInfo(uscita).isDir());
    EXPECT_TRUE(QFile::exists(f_->PercorsoTemporaneo()));
    EXPECT_TRUE(f_->Command1->isEnabled());
    EXPECT_FALSE(f_->Image2->isHidden());
}

// The root's version is 2.0.1, so the file opens normally. Only ConvertiFile looks at deeper
// elements, and there the 2.0.2 inside the second leg must stop it before anything is written.
TEST_F(Utilita, AVersionElementDeeperDownAtTheCurrentFormatStopsTheConversion) {
    QByteArray testo = Progetto(QStringLiteral("2.0.1"));
    testo.replace("<NOME_RAMO>Via 2</NOME_RAMO>", "<NOME_RAMO>Via 2</NOME_RAMO><VERSIONE_DLL>2.0.2</VERSIONE_DLL>");
    const QString scelto = Scrivi(QStringLiteral("doppia.kyk"), testo);
    Apri(scelto);
    ASSERT_TRUE(Aperto());
    box_.Clear();
    f_->Command1_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_EQ(box_.Shown()[0].prompt,
              QStringLiteral("Attenzione!\rIl file selezionato è già in formato 2010.2 o superiore"));
    EXPECT_FALSE(QFile::exists(PercorsoUscita(scelto)));
}

// Covers the controls that change only the view: the taller window and the text without
// indentation.
TEST_F(Utilita, DetailViewAndUnindent) {
    // Unindenting an empty box does nothing, and does not end the program.
    f_->cmdUnindent_Click();
    EXPECT_TRUE(f_->Text1->Text().isEmpty());
    Apri(Scrivi(QStringLiteral("d.kyk"), Progetto(QStringLiteral("2.0.1"))));
    ASSERT_TRUE(Aperto());
    // The height is compared and not fixed to a number, so the test does not depend on the size of
    // the window frame.
    const int alto = f_->Height();
    f_->cmdDettaglio_Click();
    EXPECT_EQ(f_->cmdDettaglio->Caption(), QStringLiteral("Dettaglio file <"));
    EXPECT_GT(f_->Height(), alto);
    f_->cmdDettaglio_Click();
    EXPECT_EQ(f_->cmdDettaglio->Caption(), QStringLiteral("Dettaglio file >"));
    // Called directly, as the button lies outside the window. It must strip the layout from Text1
    // only: the temporary file is counted afterwards and must still have more than 20 lines.
    f_->cmdUnindent_Click();
    EXPECT_FALSE(f_->Text1->Text().contains(u'\t'));
    // The elements follow each other with nothing between them, so the line ends are gone as well
    // as the tabs.
    EXPECT_TRUE(f_->Text1->Text().contains(QStringLiteral("<ROTONDA><VERSIONE_DLL>2.0.1</VERSIONE_DLL>")));
    // The temporary file keeps the indented layout the conversion needs.
    EXPECT_TRUE(Righe(f_->PercorsoTemporaneo()).size() > 20);
}
