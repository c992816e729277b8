/*
 * Checks dates held as doubles, with whole days counted from 30/12/1899 and the time of day as the
 * fraction, along with their texts, the conversion to minutes and the parsers.
 */
#include "common/vbdate.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(VbDate, SerialsAndTexts) {
    EXPECT_DOUBLE_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(DateSerial(2014, 3, 5), 41703);
    EXPECT_EQ(FormatDate(QDate(2014, 3, 5)), "05/03/2014");
    EXPECT_EQ(FormatTime(QTime(9, 41, 7)), "09:41:07");
    // A zero time is left out of the text, and a value with no whole days shows only its time.
    EXPECT_EQ(GeneralDate(DateSerial(2014, 3, 5)), "05/03/2014");
    EXPECT_EQ(GeneralDate(DateSerial(2014, 3, 5) + TimeSerial(9, 41, 7)), "05/03/2014 09:41:07");
    EXPECT_EQ(GeneralDate(TimeSerial(0, 15, 0)), "00:15:00");
    EXPECT_EQ(FormatTimeHHNN(8 * 60 + 5), "08:05");
    // The argument is in minutes: 90 is one hour and a half.
    EXPECT_EQ(FormatTimeHHNNSS(90), "01:30:00");
}

TEST(VbDate, MinutesRoundTrip) {
    for (int m : {0, 1, 15, 59, 60, 7 * 60 + 30, 23 * 60 + 59}) {
        EXPECT_EQ(MinutesOf(FromMinutes(m)), m);
        // Most minutes have no exact binary fraction and a date in front costs further digits, so
        // MinutesOf must round.
        EXPECT_EQ(MinutesOf(DateSerial(2020, 1, 1) + FromMinutes(m)), m);
    }
    // 14 minutes and 59 seconds round up to 15; cutting off would give 14.
    EXPECT_EQ(MinutesOf(TimeSerial(0, 14, 59)), 15);
}

TEST(VbDate, ParseTimesAndDates) {
    struct {
        const char* t;
        bool ok;
        int m;
    } times[] = {
        {"07:30", true, 450}, {"7:30", true, 450}, {"07.30", true, 450}, {"00:15:00", true, 15}, {"23:59", true, 1439},
        {"24:00", false, 0},  {"7:60", false, 0},  {"abc", false, 0},    {"", false, 0},
    };
    for (const auto& c : times) {
        int m = -1;
        EXPECT_EQ(ParseTimeOfDay(c.t, m), c.ok) << c.t;
        if (c.ok) {
            EXPECT_EQ(m, c.m) << c.t;
        }
    }
    QDate d;
    EXPECT_TRUE(ParseDate("05/03/2014", d));
    EXPECT_EQ(d, QDate(2014, 3, 5));
    // Dashes, single digits and a two-digit year are accepted, 14 being 2014; an impossible day or
    // a year-first order is refused.
    EXPECT_TRUE(ParseDate("5-3-14", d));
    EXPECT_EQ(d, QDate(2014, 3, 5));
    EXPECT_FALSE(ParseDate("31/02/2014", d));
    EXPECT_FALSE(ParseDate("2014-03-05", d));
}
