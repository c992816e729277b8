/*
 * Checks the text, real and handle conversions on their own, then feeds ParseSections DXF text
 * built in memory. The Lines helper puts one item on each line, so codes sit on odd lines and
 * values on even ones, and expected line numbers can be counted off the lists. Broken input has to
 * throw DxfError with a message and a line; good input has to give records whose tags keep their
 * file order.
 */
#include "cadhost/dxf/dxfstream.h"
#include "cadhost/dxf/dxfparse.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

using namespace dxf;

TEST(DxfText, CodePage1252WithEscapes) {
    struct Case {
        const char* utf8;
        std::string encoded;
    };
    // Expected bytes are code page 1252: à is E0 and € is 80. A character outside the page, such
    // as ☃, becomes a \U+ escape with four hex digits.
    const Case cases[] = {
        {"Ramo 1", "Ramo 1"},
        {"priorità", "priorit\xE0"},
        {"€ … “x”", "\x80 \x85 \x93x\x94"},
        {"☃ snow", "\\U+2603 snow"},
        {"Δ=5", "\\U+0394=5"},
        {"a\r\nb\tc", "a  b c"}, // a line break would split the value
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(EncodeText(text), c.encoded) << c.utf8;
        QString back = DecodeText(c.encoded);
        // CR, LF and tab are each written as one space, so this text can't come back and only its
        // encoded form is checked.
        if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'))) {
            EXPECT_EQ(back, text) << c.utf8;
        }
    }
    // Escapes written by other programs, in either case, and a broken one kept as text.
    EXPECT_EQ(DecodeText("x\\u+00e8y"), QString::fromUtf8("xèy"));
    // Two hex digits don't make an escape, so the backslash and all that follows stay in the text.
    EXPECT_EQ(DecodeText("x\\U+12"), QStringLiteral("x\\U+12"));
    // As UTF-8 the bytes C3 A8 are the single character è; in code page 1252 they would be two
    // characters.
    EXPECT_EQ(DecodeText("caff\xC3\xA8", CodePage::Utf8), QString::fromUtf8("caffè"));
}

TEST(DxfText, RealsRoundTripExactly) {
    const double values[] = {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 123456.789012345, 1e-12, -3.14159265358979, 1e20};
    for (double v : values) {
        std::string s = FormatReal(v);
        DxfTag t{40, s, 1};
        // The comparison has no tolerance: the text must hold enough digits to give back the same
        // double, even for 1.0 / 3.0.
        EXPECT_EQ(t.Real(), v) << s;
        // A real must be recognisable as one, so 1.0 may not be written as a bare 1.
        EXPECT_NE(s.find_first_of(".eE"), std::string::npos) << s;
    }
    EXPECT_EQ(FormatReal(std::nan("")), "0.0");
    EXPECT_EQ(FormatHandle(0x2AF), "2AF");
    // Values may have leading blanks and lower-case hex digits. The extra brackets keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ((DxfTag{5, " 2af", 1}.Handle()), 0x2AFu);
    EXPECT_EQ((DxfTag{70, "  12", 1}.Int()), 12);
    EXPECT_EQ((DxfTag{70, "1.0", 1}.Int()), 1);
}

// Whole numbers take a shortcut; they read as the general shortest form
// does, the exponent form where it is shorter (3e+05, 1.2e+07).
TEST(DxfText, WholeRealsMatchTheShortestForm) {
    auto shortest = [](double v) {
        char buf[64];
        // to_chars adds no terminating zero, so the string is built from the start of buf up to
        // the returned end pointer.
        std::string s(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        if (s.find_first_of(".eE") == std::string::npos) s += ".0";
        return s;
    };
    const double mantissas[] = {1, 3, 12, 120, 123, 1001, 99999, 1234567, 4503599627370495.0, 9007199254740991.0};
    // For m = 3 and scale = 100000 the value is 300000: 3e+05 has five characters against six, so
    // the exponent form wins. For 1200 the plain form is shorter and gives 1200.0.
    for (double m : mantissas)
        for (double scale = 1; scale <= 1e17; scale *= 10)
            for (double v : {m * scale, -m * scale}) EXPECT_EQ(FormatReal(v), shortest(v)) << v;
    // From 2^53 = 9007199254740992 on, doubles no longer hold every whole number. Negative zero
    // compares equal to 0 and must lose its sign, where to_chars would write -0.
    for (double v : {9007199254740992.0, 9007199254740994.0, 1e22, 123456789012.5, -0.0})
        EXPECT_EQ(FormatReal(v), v == 0 ? std::string("0.0") : shortest(v)) << v;
}

namespace {

std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) {
        s += l;
        s += "\n";
    }
    return s;
}

} // namespace

TEST(DxfParse, BrokenFilesGiveTheirErrorAndLine) {
    struct Case {
        const char* name;
        QByteArray data;
        const char* words;
        int line;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "vuoto", 0},
        {"blank", QByteArray("\n\n  \n"), "vuoto", 0},
        {"dwg", QByteArray("AC1015\x00\x00\x00\x00\x06\x01", 12), "DWG", 0},
        {"binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\x00", 22), "binario", 0},
        {"text", QByteArray("hello world\n"), "non è un file DXF", 1},
        {"bad code", QByteArray::fromStdString(Lines({"0", "SECTION", "2", "ENTITIES", "x1", "LINE"})),
         "codice di gruppo", 5},
        {"code out of range", QByteArray::fromStdString(Lines({"0", "SECTION", "2", "ENTITIES", "5000", "LINE"})),
         "codice di gruppo", 5},
        {"code without value", QByteArray::fromStdString(Lines({"0", "SECTION", "2", "ENTITIES", "0"})),
         "senza il suo valore", 5},
        {"no section name", QByteArray::fromStdString(Lines({"0", "SECTION", "8", "X"})), "senza nome", 2},
        {"not a section", QByteArray::fromStdString(Lines({"0", "LINE", "8", "0"})), "atteso SECTION", 2},
        {"data before section", QByteArray::fromStdString(Lines({"8", "0"})), "atteso l'inizio", 2},
        {"cut inside a section",
         QByteArray::fromStdString(Lines({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0"})), "manca ENDSEC", 8},
        {"section in a section",
         QByteArray::fromStdString(Lines({"0", "SECTION", "2", "ENTITIES", "0", "SECTION", "2", "BLOCKS"})),
         "non è chiusa", 6},
        {"data before first record",
         QByteArray::fromStdString(Lines({"0", "SECTION", "2", "ENTITIES", "8", "0", "0", "ENDSEC"})),
         "prima del primo", 6},
    };
    for (const Case& c : cases) {
        try {
            ParseSections(c.data);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DxfError& e) {
            // Only a fragment of the message is compared, so the rest of its wording can change
            // without breaking the test.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.words)))
                << c.name << ": " << e.message().toStdString();
            EXPECT_EQ(e.line(), c.line) << c.name;
        }
    }
}

TEST(DxfParse, SectionsRecordsAndHeader) {
    std::string text = Lines(
        {"999", "a comment", "0",  "SECTION", "2", "HEADER",   "9", "$ACADVER", "1", "AC1015",         "9",  "$EXTMIN",
         "10",  "1.5",       "20", "2.5",     "0", "ENDSEC",   "0", "SECTION",  "2", "THUMBNAILIMAGE", "90", "0",
         "0",   "ENDSEC",    "0",  "SECTION", "2", "ENTITIES", "0", "LINE",     "8", "caff\xE8",       "10", "0.0",
         "0",   "CIRCLE",    "40", "2",       "0", "ENDSEC",   "0", "EOF"});
    // CR LF line ends read as LF ones.
    std::string crlf;
    for (char ch : text) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    for (const std::string& t : {text, crlf}) {
        DxfSections s = ParseSections(QByteArray::fromStdString(t));
        EXPECT_EQ(s.version, QStringLiteral("AC1015"));
        // The header has no $DWGCODEPAGE, so this is the default page, and the byte E8 in the
        // LINE's layer depends on it to read as è.
        EXPECT_EQ(s.page, CodePage::Ansi1252);
        EXPECT_EQ(s.skippedSections.size(), 1);
        ASSERT_EQ(s.entities.size(), 2u);
        EXPECT_EQ(s.entities[0].type, "LINE");
        // A record's line is that of its type name, not of the 0 before it: LINE is the 32nd item
        // of the list, counting the leading comment pair.
        EXPECT_EQ(s.entities[0].line, 32);
        EXPECT_EQ(s.Text(s.entities[0], 8), QString::fromUtf8("caffè"));
        EXPECT_EQ(s.entities[1].Real(40), 2.0);
        // One header variable can hold several tags; $EXTMIN has 10 and 20, and the code picks the
        // second, 2.5.
        ASSERT_NE(s.HeaderTag("$EXTMIN", 20), nullptr);
        EXPECT_EQ(s.HeaderTag("$EXTMIN", 20)->Real(), 2.5);
    }
}

// Records of every size keep their own tags, in order, however many come
// before them: a long polyline among many short lines, in several sections.
TEST(DxfParse, LongAndShortRecordsKeepTheirTags) {
    struct Case {
        int before; // short records before the long one
        int vertices; // of the long one
    };
    const Case cases[] = {{0, 1}, {10, 70000}, {8000, 30000}, {16383, 2}, {20000, 200000}};
    for (const Case& c : cases) {
        std::string t = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n10\n-1\n0\nENDBLK\n0\nENDSEC\n";
        t += "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < c.before; ++i)
            t += "0\nLINE\n5\n" + std::to_string(i + 1) + "\n10\n" + std::to_string(i) + "\n";
        t += "0\nLWPOLYLINE\n90\n" + std::to_string(c.vertices) + "\n";
        for (int k = 0; k < c.vertices; ++k) t += "10\n" + std::to_string(k) + "\n20\n" + std::to_string(-k) + "\n";
        t += "0\nCIRCLE\n40\n7\n0\nENDSEC\n0\nEOF\n";
        SCOPED_TRACE(testing::Message() << c.before << " records before " << c.vertices << " vertices");

        const DxfSections s = ParseSections(QByteArray::fromStdString(t));
        // BLOCK, LINE and ENDBLK are records of the section; ENDSEC closes it and is not counted.
        ASSERT_EQ(s.blocks.size(), 3u);
        EXPECT_EQ(s.blocks[1].Real(10), -1.0);
        ASSERT_EQ(s.entities.size(), static_cast<std::size_t>(c.before) + 2);
        for (int i = 0; i < c.before; ++i) {
            const DxfRecord& r = s.entities[static_cast<std::size_t>(i)];
            // The type is kept apart from the tags, so a short record has just codes 5 and 10.
            ASSERT_EQ(r.tags.size(), 2u);
            ASSERT_EQ(r.Raw(5), std::to_string(i + 1));
            ASSERT_EQ(r.Real(10), i);
        }
        const DxfRecord& p = s.entities[static_cast<std::size_t>(c.before)];
        EXPECT_EQ(p.type, "LWPOLYLINE");
        ASSERT_EQ(p.tags.size(), 1 + 2 * static_cast<std::size_t>(c.vertices));
        // One flag stands for the whole polyline, so a fault gives one failure rather than
        // thousands. Tag 0 is the count, and vertex k has its x at 1 + 2k and its y at 2 + 2k:
        // vertex 3 is at 7 and 8.
        bool inOrder = p.tags[0].code == 90;
        for (int k = 0; k < c.vertices && inOrder; ++k)
            inOrder = p.tags[1 + 2 * k].code == 10 && p.tags[1 + 2 * k].Real() == k && p.tags[2 + 2 * k].code == 20 &&
                      p.tags[2 + 2 * k].Real() == -k;
        EXPECT_TRUE(inOrder);
        EXPECT_EQ(s.entities.back().type, "CIRCLE");
        EXPECT_EQ(s.entities.back().Real(40), 7.0);
    }
}
