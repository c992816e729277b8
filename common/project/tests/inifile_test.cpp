/*
 * Exercises clsIniFile on real files in temporary folders: bytes are written, values are read or
 * rewritten, and the file is then compared whole with the bytes expected. kIni serves the tests of
 * plain reading and rewriting, and Contenuto fetches the raw bytes without going through the class
 * under test. The later tests turn to encodings, line ends and the program folder. A refused write
 * has to return false and leave the file as it was.
 */
#include "common/paths.h"
#include "common/project/clsIniFile.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Holds the spellings the reader has to cope with: spaces round the equals sign, a quoted value,
// comments opened by ';' and by '#'. The rewrite test repeats this text in its expected bytes, so
// a change here must be made there too.
const char* kIni =
    "; impostazioni di Kyklo\r\n"
    "[FILE_LOG]\r\n"
    "PathError=FileLogError.txt\r\n"
    "\r\n"
    "[VEICOLI EQUIVALENTI]\r\n"
    "Autoarticolati = 2,5\r\n"
    "# commento\r\n"
    "Autovetture=\"1\"\r\n"
    "\r\n"
    "[OPZ_EXPLORER]\r\n"
    "Rami=1\r\n";

// A file that cannot be opened gives an empty array, so it shows up as a failed comparison in the
// caller.
QByteArray Contenuto(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IniFile, ReadsSectionsAndKeysInAnyCase) {
    testsupport::TempDir dir;
    const QString ini = dir.Write("Kyklo.ini", kIni);
    clsIniFile f;
    // PathError asked of OPZ_EXPLORER must give an empty text although FILE_LOG holds it: the
    // search may not leave its section. The quotes of Autovetture and the blanks before 2,5 are
    // not part of the value.
    struct Caso {
        const char* sezione;
        const char* chiave;
        const char* valore;
    } casi[] = {
        {"FILE_LOG", "PathError", "FileLogError.txt"},
        {"file_log", "patherror", "FileLogError.txt"},
        {"VEICOLI EQUIVALENTI", "Autoarticolati", "2,5"},
        {"VEICOLI EQUIVALENTI", "Autovetture", "1"},
        {"OPZ_EXPLORER", "Rami", "1"},
        {"OPZ_EXPLORER", "PathError", ""},
        {"MANCA", "Rami", ""},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(f.LeggiValore(c.sezione, c.chiave, ini), c.valore) << c.sezione << "/" << c.chiave;
        EXPECT_EQ(f.Leggi(c.sezione, c.chiave, ini), c.valore);
    }
    // Starts as "x" so that a call that left its output untouched would fail.
    QString out = "x";
    f.LeggiValore("OPZ_EXPLORER", "Rami", ini, out);
    EXPECT_EQ(out, "1");
    EXPECT_EQ(f.LeggiValore("FILE_LOG", "PathError", dir.path() + "/manca.ini"), "");
}

TEST(IniFile, RewriteChangesOnlyTheKeyLine) {
    testsupport::TempDir dir;
    const QString ini = dir.Write("Kyklo.ini", kIni);
    clsIniFile f;
    // The line is found whatever the case of the names and keeps its own spelling: the file still
    // says Rami, not RAMI.
    ASSERT_TRUE(f.ScriviValore(ini, "opz_explorer", "RAMI", "0"));
    // A new key goes below the last filled line of its section, ahead of the blank line that parts
    // it from the next one.
    ASSERT_TRUE(f.Scrivi(ini, "VEICOLI EQUIVALENTI", "Pullman", "1,8"));
    ASSERT_TRUE(f.ScriviValore(ini, "LAY_OUT", "CustomPanel", "3"));
    // The line break inside the value becomes one blank. Written raw, it would start a second line
    // that reads as a key named Iniettata.
    ASSERT_TRUE(f.ScriviValore(ini, "FILE_LOG", "PathError", "riga\r\nIniettata=1"));
    EXPECT_EQ(Contenuto(ini),
              "; impostazioni di Kyklo\r\n"
              "[FILE_LOG]\r\n"
              "PathError=riga Iniettata=1\r\n"
              "\r\n"
              "[VEICOLI EQUIVALENTI]\r\n"
              "Autoarticolati = 2,5\r\n"
              "# commento\r\n"
              "Autovetture=\"1\"\r\n"
              "Pullman=1,8\r\n"
              "\r\n"
              "[OPZ_EXPLORER]\r\n"
              "Rami=0\r\n"
              "\r\n"
              "[LAY_OUT]\r\n"
              "CustomPanel=3\r\n");
    EXPECT_EQ(f.LeggiValore("OPZ_EXPLORER", "Rami", ini), "0");
    EXPECT_EQ(f.LeggiValore("FILE_LOG", "Iniettata", ini), "");

    // Names that would break the file are refused and change nothing.
    const QByteArray prima = Contenuto(ini);
    // A ']' would close the section name early, and an '=' would end the key early, so neither
    // could be found again under the name given.
    EXPECT_FALSE(f.ScriviValore(ini, "A]B", "k", "v"));
    EXPECT_FALSE(f.ScriviValore(ini, "S", "k=1", "v"));
    EXPECT_FALSE(f.ScriviValore(ini, "S", "", "v"));
    EXPECT_EQ(Contenuto(ini), prima);

    // A new file is created with its folder.
    const QString nuovo = dir.path() + "/sub/Nuovo.ini";
    ASSERT_TRUE(f.ScriviValore(nuovo, "10_MOTIVI", "Avvia", "1"));
    EXPECT_EQ(Contenuto(nuovo), "[10_MOTIVI]\r\nAvvia=1\r\n");
}

TEST(IniFile, SingleByteFileIsReadAsLatin1) {
    testsupport::TempDir dir;
    const QString ini = dir.Write("Kyklo.ini", "[NOTE]\r\nTesto=Perch\xe8 s\xec\r\n");
    clsIniFile f;
    EXPECT_EQ(f.LeggiValore("NOTE", "Testo", ini), QString::fromUtf8("Perchè sì"));
    // The added line is plain ASCII, so the file is still not valid UTF-8 and the old line must go
    // on being read as Latin-1.
    ASSERT_TRUE(f.ScriviValore(ini, "NOTE", "Altro", "1"));
    EXPECT_EQ(f.LeggiValore("NOTE", "Testo", ini), QString::fromUtf8("Perchè sì"));
}

TEST(IniFile, WorkingFolderIsWritableAndEndsWithSeparator) {
    testsupport::TempDir dir;
    SetProgramFolderForTests(dir.path());
    clsIniFile f;
    const QString c = f.CartellaRisultati();
    // Cleared before the checks so that the override does not outlive the test. The result is
    // already in c.
    SetProgramFolderForTests(QString());
    EXPECT_TRUE(c.endsWith('/'));
    EXPECT_TRUE(QFileInfo(c).isDir());
    EXPECT_TRUE(QFileInfo(c).isWritable());
    EXPECT_EQ(f.Percorso(), f.CartellaLavoro());
}

} // namespace

// A rewrite keeps every other line byte for byte and writes its own in UTF-8
// with the file's line end.
TEST(IniFile, RewriteKeepsEveryOtherByte) {
    // With a new key and no final line end, the old last line gains a CR LF and the new one ends
    // bare, as the file did before.
    const struct {
        const char* nome;
        QByteArray prima;
        QByteArray dopo;
    } casi[] = {
        {"lone LF line in a CRLF file", "[A]\r\nx=1\nk=0\r\n", "[A]\r\nx=1\nk=5\r\n"},
        {"no final line end", "[A]\r\nk=0", "[A]\r\nk=5"},
        {"no final line end, new key", "[A]\r\nx=1", "[A]\r\nx=1\r\nk=5"},
        {"byte-order mark", "\xEF\xBB\xBF[A]\r\nk=0\r\n", "\xEF\xBB\xBF[A]\r\nk=5\r\n"},
        {"Latin-1 line elsewhere", "[A]\r\nnota=perch\xE8\r\nk=0\r\n", "[A]\r\nnota=perch\xE8\r\nk=5\r\n"},
        {"LF file, new section", "[B]\ny=1\n", "[B]\ny=1\n\n[A]\nk=5\n"},
        {"CR-only file", "[A]\rx=1\rk=0\r", "[A]\rx=1\rk=5\r"},
        {"new key in a section with a blank after", "[A]\r\nx=1\r\n\r\n[B]\r\n", "[A]\r\nx=1\r\nk=5\r\n\r\n[B]\r\n"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        testsupport::TempDir dir;
        const QString ini = dir.Write("Kyklo.ini", c.prima);
        clsIniFile f;
        ASSERT_TRUE(f.ScriviValore(ini, "A", "k", "5")) << f.UltimoErrore().toStdString();
        EXPECT_EQ(Contenuto(ini), c.dopo);
        EXPECT_EQ(f.LeggiValore("A", "k", ini), "5");
    }
}

TEST(IniFile, FileThatIsNotTextIsReportedNotTakenAsEmpty) {
    testsupport::TempDir dir;
    // The length is given because the text holds zero bytes, at which a plain string would end. An
    // octal escape takes three digits at most, so \0001 is a zero byte followed by the character
    // 1.
    const QByteArray utf16("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0001\0\r\0\n\0", 22);
    const QString ini = dir.Write("Kyklo.ini", utf16);
    clsIniFile f;
    // The empty answer is the same as for a missing key; UltimoErrore is what tells the two apart.
    EXPECT_EQ(f.LeggiValore("A", "k", ini), "");
    EXPECT_TRUE(f.UltimoErrore().contains(ini)) << f.UltimoErrore().toStdString();
    EXPECT_FALSE(f.ScriviValore(ini, "A", "k", "2"));
    EXPECT_TRUE(f.UltimoErrore().contains("UTF-16"));
    EXPECT_EQ(Contenuto(ini), utf16);
    // A CR-only file reads as well as any other.
    const QString cr = dir.Write("cr.ini", "[A]\rk=7\r");
    EXPECT_EQ(f.LeggiValore("A", "k", cr), "7");
    // A read that succeeds clears the error left by the calls before it.
    EXPECT_EQ(f.UltimoErrore(), "");
}
