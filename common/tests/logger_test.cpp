/*
 * Drives the error log and the trace log against a file in a temporary folder and reads the file
 * back line by line. The clock is fixed, so time stamps can be compared as literal text, and a
 * scoped answerer collects the message boxes instead of showing them. Error records are six lines
 * long, which is where the line indexes used below come from.
 */
#include "common/logger.h"
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"
#include "common/vbdate.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// A text that ends with CRLF yields one more, empty, element at the end, which the size checks
// have to count.
QStringList Lines(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    QString s = QString::fromUtf8(f.readAll());
    return s.split(QStringLiteral("\r\n"));
}

// Clock and logger settings outlive a single test, so TearDown puts both back. The second setting
// turns the trace on and is off here; the third is the text put before a box's title.
struct LoggerTest : ::testing::Test {
    testsupport::TempDir dir;
    QString log;
    void SetUp() override {
        log = dir.path() + "/FileLogError.txt";
        vb::SetClockForTests([] { return QDateTime(QDate(2014, 3, 5), QTime(9, 41, 7)); });
        SetLoggerConfig({log, false, "KYKLO 2014"});
    }
    void TearDown() override {
        vb::SetClockForTests(nullptr);
        SetLoggerConfig({});
    }
};
} // namespace

TEST_F(LoggerTest, ErrorRecordHasSixLinesAndTitle) {
    ScopedMsgBoxAnswerer boxes;
    ScriviLogErrore(13, "modCommonModule:InitEnvironment", "31 : Type mismatch", true);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The title is the configured text and the method joined with nothing between them.
    EXPECT_EQ(boxes.Shown()[0].title, "KYKLO 2014modCommonModule:InitEnvironment");
    EXPECT_EQ(boxes.Shown()[0].Icon(), vbCritical);
    const QStringList l = Lines(log);
    ASSERT_GE(l.size(), 6);
    // The record's header writes the time with dots, 09.41.07, while trace lines use colons.
    EXPECT_EQ(l[0], "SCRITTURA FILELOGERROR.TXT: 05/03/2014 09.41.07");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "13");
    EXPECT_EQ(l[3],
              "Errore nel modulo: modCommonModule - Metodo: modCommonModule:InitEnvironment - Descrizione: 31 : Type "
              "mismatch");
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], "");
}

TEST_F(LoggerTest, TheModuleIsNeverEmpty) {
    struct Caso {
        const char* testo;
        const char* modulo;
    };
    // The module is the text before the colon, trimmed, and may hold spaces. Without a colon, the
    // parentheses or the words after the name are dropped. The method keeps the text as it was
    // given.
    const Caso casi[] = {
        {"frmTreeView:CopyDatiTraffico", "frmTreeView"},
        {"frmTreeView : Form_Resize", "frmTreeView"},
        {"Esporta dati XLS: ", "Esporta dati XLS"},
        {"modStampaGrafico", "modStampaGrafico"},
        {"InitGraphics()", "InitGraphics"},
        {"LoadTreeView MOD 1", "LoadTreeView"},
    };
    // Index 3 is the fourth line of the first record. Each record adds six lines, so the cases
    // read 3, 9, 15 and so on, and after the sixth case 39 is the line of the record written below
    // the loop.
    int riga = 3;
    for (const Caso& c : casi) {
        ScriviLogErrore(5, QString::fromUtf8(c.testo), "d", false);
        EXPECT_EQ(Lines(log)[riga], QStringLiteral("Errore nel modulo: ") + QString::fromUtf8(c.modulo) +
                                        " - Metodo: " + QString::fromUtf8(c.testo) + " - Descrizione: d");
        riga += 6;
    }
    // A procedure's label with its module given apart: the title and the method stay the label.
    ScopedMsgBoxAnswerer boxes;
    ScriviLogErroreModulo("modCalcolo", 5, "Calcola_Tempo_Flusso", "raggio di ingresso nullo o negativo", true);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "KYKLO 2014Calcola_Tempo_Flusso");
    EXPECT_EQ(Lines(log)[riga],
              "Errore nel modulo: modCalcolo - Metodo: Calcola_Tempo_Flusso - Descrizione: raggio di "
              "ingresso nullo o negativo");
}

TEST_F(LoggerTest, EmptyDescriptionAndNoBox) {
    ScopedMsgBoxAnswerer boxes;
    ScriviLogErrore("5", "InitGraphics()", "", false);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(Lines(log)[3].endsWith(" - Descrizione: "));
}

TEST_F(LoggerTest, TraceOffTouchesNothing) {
    // SetUp left the trace off, so the call must not even create the file.
    traceLog("Entro in LoadTreeView()");
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(LoggerTest, TraceReportsMissingFileOnceThenAppends) {
    SetLoggerConfig({log, true, "KYKLO 2014"});
    ScopedMsgBoxAnswerer boxes;
    // The log does not exist yet: this call shows one box and writes an error record, which
    // creates the file. The traced text itself is not among the lines, so the second call's text
    // follows the six-line record directly, at index 6.
    traceLog("Entro in LoadTreeView()");
    EXPECT_EQ(boxes.Shown().size(), 1u);
    traceLog("Esco da LoadTreeView()");
    EXPECT_EQ(boxes.Shown().size(), 1u);
    const QStringList l = Lines(log);
    EXPECT_TRUE(l[3].contains("modCommonModule:traceLog()"));
    EXPECT_EQ(l[6], "[05/03/2014 09:41:07] - Esco da LoadTreeView()");
}

TEST_F(LoggerTest, ReadOnlyLogIsAppended) {
    dir.Write("FileLogError.txt", "old\r\n");
    QFile::setPermissions(log, QFileDevice::ReadOwner);
    ScriviLogErrore(1, "x:y", "z", false);
    EXPECT_EQ(Lines(log)[0], "old");
    // One old line, six of the record and the empty element after the last CRLF make 8.
    EXPECT_EQ(Lines(log).size(), 8);
}

TEST_F(LoggerTest, UnwritableLogFallsBackToStateFolder) {
    // No folder can be made under /proc, so the record has to go to the fallback file that
    // EffectiveLogFile names afterwards. The user still sees a single box.
    SetLoggerConfig({"/proc/kyklo-nowhere/FileLogError.txt", false, "KYKLO 2014"});
    ScopedMsgBoxAnswerer boxes;
    ScriviLogErrore(7, "modX:Proc", "boom", true);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(EffectiveLogFile().endsWith("/kyklo/FileLogError.txt"));
    EXPECT_TRUE(Lines(EffectiveLogFile())[3].contains("boom"));
}
