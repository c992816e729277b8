// Extended data by application: replacement per application, the record of
// every application, conversions and the limits of the file format.

#include "cadhost/engine/database.h"

#include <gtest/gtest.h>

using namespace cadhost;

namespace {
// Exercises extended data on entities: storing it per application, reading it back whole or for
// one application, converting values on the way in and refusing bad records. Record builds the
// input, putting a 1001 item with the application's name before the data items, because a record
// has to open with its application. Each test makes its own Database and entities, so none depends
// on another. Within a test the order counts, since later checks read what earlier SetXData calls
// left on the entity.
XData Record(const QString& app, std::initializer_list<XDataItem> items) {
    XData x{{1001, app}};
    x.insert(x.end(), items);
    return x;
}
} // namespace

TEST(XData, SeveralApplicationsRoundTrip) {
    Database db;
    Circle& c = db.ModelSpace().AddCircle({0, 0}, 10);
    const QString project = "KykloCAD - Rotatoria Nord";
    c.SetXData(Record(project, {{1000, "R"}, {1000, ""}, {1000, "4"}, {1040, 2.5}, {1070, 3}}));
    c.SetXData(Record("ALTRA", {{1000, "tag"}, {1010, QVariant::fromValue(Point3{1, 2, 3})}}));
    EXPECT_TRUE(db.RegisteredApplications().Contains(project));
    EXPECT_TRUE(db.RegisteredApplications().Contains("ALTRA"));

    const XData all = c.GetXData("");
    // The name item counts too: 1 + 5 for the first application and 1 + 2 for the second. ASSERT
    // stops the test here on a wrong size, before the fixed indexes below could run past the end.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0], (XDataItem{1001, project}));
    EXPECT_EQ(all[1], (XDataItem{1000, "R"}));
    EXPECT_EQ(all[4].code, 1040);
    EXPECT_EQ(all[4].value.toDouble(), 2.5);
    EXPECT_EQ(all[6], (XDataItem{1001, "ALTRA"}));
    EXPECT_EQ(all[8].value.value<Point3>(), (Point3{1, 2, 3}));

    // One application's record, by any case.
    const XData mine = c.GetXData("kyklocad - rotatoria nord");
    // The lookup ignores case, but the name comes back in the spelling it was stored with.
    ASSERT_EQ(mine.size(), 6u);
    EXPECT_EQ(mine.front().value.toString(), project);
    EXPECT_TRUE(c.GetXData("NONE").empty());

    // A new record replaces only its own application's and keeps the order.
    c.SetXData(Record(project, {{1000, "R2"}}));
    const XData after = c.GetXData("");
    // The first record shrinks from 6 items to 2 and the other keeps its 3. The rewritten record
    // stays in front although it was set last.
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[1], (XDataItem{1000, "R2"}));
    EXPECT_EQ(after[2], (XDataItem{1001, "ALTRA"}));
    EXPECT_EQ(c.XDataApplications(), (QStringList{project, "ALTRA"}));

    // Copies carry the record along.
    EXPECT_EQ(c.Copy().GetXData(""), after);
    // Two applications in one call.
    Line& l = db.ModelSpace().AddLine({0, 0}, {1, 1});
    XData both = Record("A1", {{1000, "a"}});
    const XData second = Record("A2", {{1070, 7}});
    both.insert(both.end(), second.begin(), second.end());
    // The second 1001 item ends the first record and starts the next, so one flat list can carry
    // both.
    l.SetXData(both);
    EXPECT_EQ(l.GetXData(""), both);
}

TEST(XData, ValuesAreConvertedOrRefused) {
    Database db;
    Line& l = db.ModelSpace().AddLine({0, 0}, {1, 1});
    // Reals given as text, with either separator.
    struct Real {
        QVariant given;
        double want;
    };
    const Real reals[] = {{"4,5", 4.5}, {"4.5", 4.5}, {" 12 ", 12}, {"-0,25", -0.25}, {7, 7}, {1.25, 1.25}};
    for (const Real& r : reals) {
        l.SetXData(Record("APP", {{1040, r.given}}));
        const XData x = l.GetXData("APP");
        ASSERT_EQ(x.size(), 2u);
        EXPECT_EQ(x[1].value.typeId(), QMetaType::Double) << r.given.toString().toStdString();
        EXPECT_DOUBLE_EQ(x[1].value.toDouble(), r.want) << r.given.toString().toStdString();
    }
    // 100000 does not fit 16 bits, so this shows that 1071 takes the wider integer. The point is
    // given with two coordinates only and must still be accepted.
    l.SetXData(Record("APP", {{1071, "100000"}, {1010, QVariantList{1.0, 2.0}}}));
    EXPECT_EQ(l.GetXData("APP")[1].value.toInt(), 100000);

    // Taken after the last good write, so that each refused record below can be compared with it.
    const XData before = l.GetXData("");
    // 255 bytes as the file writes them: "à" is one byte, "€" one, "α" seven (\U+03B1).
    const XData bad[] = {
        Record("APP", {{1040, "abc"}}),
        Record("APP", {{1040, "1.000,5"}}),
        Record("APP", {{1070, 40000}}),
        Record("APP", {{1070, 2.5}}),
        Record("APP", {{1000, QString(256, 'x')}}),
        Record("APP", {{1000, QString(37, QChar(0x03B1))}}),
        Record("APP", {{1002, "("}}),
        Record("APP", {{1010, "1,2"}}),
        Record("APP", {{999, "x"}}),
        {{1000, "no application first"}},
        Record("BAD*NAME", {{1000, "x"}}),
        Record("", {{1000, "x"}}),
        Record("BAD:NAME", {}),
    };
    // Each record must throw and leave the old data whole. Among the cases, 40000 is above the
    // 16-bit maximum of 32767, and 37 alphas take 37 * 7 = 259 bytes, over the limit though far
    // fewer than 255 characters.
    for (const XData& x : bad) {
        EXPECT_THROW(l.SetXData(x), vb::Error) << x.size();
        EXPECT_EQ(l.GetXData(""), before);
    }
    // A refused record must not leave its application registered either.
    EXPECT_FALSE(db.RegisteredApplications().Contains("BAD*NAME"));
    // 255 letters of one byte each fill the limit exactly.
    EXPECT_NO_THROW(l.SetXData(Record("APP", {{1000, QString(255, QChar(0x00E0))}})));
    // 36 * 7 = 252 bytes, the longest run of this letter that fits.
    EXPECT_NO_THROW(l.SetXData(Record("APP", {{1000, QString(36, QChar(0x03B1))}})));
}

TEST(XData, ParallelArraysAsClientsPassThem) {
    Database db;
    Line& l = db.ModelSpace().AddLine({0, 0}, {1, 1});
    // Code and value pair up by index, and the text "3,5" is converted just as in the item form.
    l.SetXData(std::vector<int16_t>{1001, 1000, 1040}, std::vector<QVariant>{"APP", "x", "3,5"});
    EXPECT_DOUBLE_EQ(l.GetXData("APP")[2].value.toDouble(), 3.5);
    // Two codes against one value cannot be paired, so the call is refused.
    EXPECT_THROW(l.SetXData(std::vector<int16_t>{1001, 1000}, std::vector<QVariant>{"APP"}), vb::Error);
    l.RemoveXData("app");
    EXPECT_TRUE(l.GetXData("").empty());
}
