/*
 * Runs the input rules of the data pages on plain values, with no page or form involved. Most
 * tests walk a small table of cases, each holding the input and the expected answer, and name the
 * failing case in the message. The rules cover names, post codes, vehicle shares and the modelling
 * window, whose times are minutes from midnight. Tests that read numbers from text first set the
 * decimal comma, because the separators are a program-wide setting.
 */
#include "traffic/input/ControlliDati.h"

#include "common/regional.h"
#include "common/vbdate.h"

#include <gtest/gtest.h>

using namespace ControlliDati;

TEST(ControlliDati, NamesThatCannotBecomeFileNames) {
    const QString m = MessaggioCaratteriVietati();
    EXPECT_EQ(m, QStringLiteral("Attenzione, non sono permessi i caratteri: \\/:*?\"<>|"));
    struct Caso {
        QString nome;
        int progetto;
        int ramo;
    };
    // The counts are of distinct forbidden characters: "a//b" gives one error, "a/b:c" two, and
    // the last name seven. An empty name passes for a project but not for a leg.
    for (const Caso& c : {Caso{"Rotatoria SP12", 0, 0}, Caso{"a/b:c", 2, 2}, Caso{"", 0, 1},
                          Caso{"Via XX Settembre/Nord", 1, 1}, Caso{"a//b", 1, 1}, Caso{"x\\y|z<w>\"?*", 7, 7}}) {
        EXPECT_EQ(ErroriNomeProgetto(c.nome).size(), c.progetto) << c.nome.toStdString();
        EXPECT_EQ(ErroriNomeRamo(c.nome).size(), c.ramo) << c.nome.toStdString();
    }
    EXPECT_EQ(ErroriNomeRamo(""), QStringList{kMessaggioNomeRamoVuoto});
    // Each error is the same full message listing the whole forbidden set, not one naming the
    // character found.
    EXPECT_EQ(ErroriNomeProgetto("a/b"), QStringList{m});
}

TEST(ControlliDati, PostCode) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    EXPECT_TRUE(CAPValido("10100"));
    // The post code may be left blank.
    EXPECT_TRUE(CAPValido(""));
    EXPECT_FALSE(CAPValido("10A00"));
}

TEST(ControlliDati, SharesAreNumbersNotBelowZero) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    struct Caso {
        const char* testo;
        bool ok;
        float valore;
    };
    for (Caso c : {Caso{"12,5", true, 12.5f}, Caso{"0", true, 0}, Caso{"100", true, 100}, Caso{"-1", false, 0},
                   Caso{"-0,01", false, 0}, Caso{"abc", false, 0}, Caso{"", false, 0}}) {
        // A preset no case expects, so a success that forgets to write the result is noticed.
        float v = -99;
        EXPECT_EQ(LeggiQuota(QString::fromLatin1(c.testo), v), c.ok) << c.testo;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.valore) << c.testo;
        }
    }
}

TEST(ControlliDati, CarsTakeWhatTheOtherSixLeave) {
    struct Caso {
        std::array<float, 6> altre;
        bool ok;
        float auto_;
    };
    for (const Caso& c : {Caso{{20, 5, 5, 5, 5, 10}, true, 50}, Caso{{80, 5, 5, 5, 5, 10}, false, 0},
                          Caso{{0, 0, 0, 0, 0, 0}, true, 100}, Caso{{50, 50, 0, 0, 0, 0}, true, 0},
                          // Exact two-decimal splits of 100 that single-precision subtraction leaves below 0.
                          Caso{{4.65f, 10.73f, 48.49f, 7.04f, 9.03f, 20.06f}, true, 0},
                          Caso{{33.33f, 33.33f, 33.34f, 0, 0, 0}, true, 0}, Caso{{12.5f, 0, 0, 0, 0, 0}, true, 87.5f},
                          Caso{{100.01f, 0, 0, 0, 0, 0}, false, 0}}) {
        float a = -1;
        EXPECT_EQ(CalcolaAutovetture(c.altre, a), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(a, c.auto_);
        }
    }
}

TEST(ControlliDati, EndTimesOfferedInWholeMinutes) {
    struct Caso {
        int inizio, segmento;
        size_t quanti;
        int primo, ultimo;
    };
    // Offers run from 60 to 360 minutes after the start in steps of the segment, so 15 minutes
    // gives 300 / 15 + 1 = 21. A start at 22:30 (1350) runs on to 1710 without wrapping at 1440.
    for (Caso c : {Caso{0, 10, 31, 60, 360}, Caso{420, 15, 21, 480, 780}, Caso{420, 5, 61, 480, 780},
                   Caso{420, 20, 16, 480, 780}, Caso{420, 30, 11, 480, 780}, Caso{1350, 30, 11, 1410, 1710}}) {
        const std::vector<int> t = TempiFinali(c.inizio, c.segmento);
        ASSERT_EQ(t.size(), c.quanti) << c.inizio << "/" << c.segmento;
        EXPECT_EQ(t.front(), c.primo);
        EXPECT_EQ(t.back(), c.ultimo);
    }
    // Every start of the day, every length: one hour to six hours, both ends in.
    for (int inizio = 0; inizio < 1440; ++inizio)
        for (int s : kSegmentiAmmessi) ASSERT_EQ(TempiFinali(inizio, s).size(), size_t(300 / s + 1));
    // A segment of 0 would never advance, so the list is empty.
    EXPECT_TRUE(TempiFinali(420, 0).empty());
    // After midnight the list writes the wrapped hour.
    EXPECT_EQ(vb::FormatTimeHHNN(TempiFinali(1350, 30)[1] % 1440), "00:00");
}

TEST(ControlliDati, WindowBoundsAndAlignment) {
    struct Finestra {
        int inizio, fine;
        bool ok;
    };
    // The length must lie between 60 and 360 minutes, both included. An end written after midnight
    // as 30 is refused against 1350, since the two are compared without wrapping.
    for (Finestra f :
         {Finestra{420, 480, true}, Finestra{420, 780, true}, Finestra{420, 479, false}, Finestra{420, 781, false},
          Finestra{420, 420, false}, Finestra{1350, 30, false}, Finestra{420, 300, false}})
        EXPECT_EQ(FinestraAmmessa(f.inizio, f.fine), f.ok) << f.inizio << "-" << f.fine;
    // The end moves up to the next whole segment: 75 minutes need four of 20, so 420 + 80 = 500.
    EXPECT_EQ(FineAllineata(420, 495, 20), 500); // 07:00-08:15 in 20-minute segments ends 08:20
    EXPECT_EQ(FineAllineata(420, 570, 15), 570);
    EXPECT_EQ(FineAllineata(420, 481, 30), 510);
    // The reset curve's middle point.
    const std::pair<int, int> medi[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {7, 4}, {9, 4}, {12, 6}};
    // Half of n, with a tie going to the even number: 5 gives 2.5 and then 2, while 7 gives 3.5
    // and then 4. Intero below follows the same tie rule.
    for (auto [n, m] : medi) EXPECT_EQ(SegmentoMedio(n), m) << n;
    EXPECT_EQ(Intero(12.5f), 12);
    EXPECT_EQ(Intero(13.5f), 14);
    EXPECT_EQ(Intero(12.4f), 12);
}
