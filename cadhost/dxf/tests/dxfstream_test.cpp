#include "cadhost/dxf/dxfstream.h"
#include "cadhost/dxf/dxfparse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dxf;

TEST(DxfText, CodePage1252WithEscapes) {
    struct Case {
        const char* utf8;
        std::string encoded;
    };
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
        if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'))) {
            EXPECT_EQ(back, text) << c.utf8;
        }
    }
    // Escapes written by other programs, in either case, and a broken one kept as text.
    EXPECT_EQ(DecodeText("x\\u+00e8y"), QString::fromUtf8("xèy"));
    EXPECT_EQ(DecodeText("x\\U+12"), QStringLiteral("x\\U+12"));
    EXPECT_EQ(DecodeText("caff\xC3\xA8", CodePage::Utf8), QString::fromUtf8("caffè"));
}

TEST(DxfText, RealsRoundTripExactly) {
    const double values[] = {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 123456.789012345, 1e-12, -3.14159265358979, 1e20};
    for (double v : values) {
        std::string s = FormatReal(v);
        DxfTag t{40, s, 1};
        EXPECT_EQ(t.Real(), v) << s;
        EXPECT_NE(s.find_first_of(".eE"), std::string::npos) << s;
    }
    EXPECT_EQ(FormatReal(std::nan("")), "0.0");
    EXPECT_EQ(FormatHandle(0x2AF), "2AF");
    EXPECT_EQ((DxfTag{5, " 2af", 1}.Handle()), 0x2AFu);
    EXPECT_EQ((DxfTag{70, "  12", 1}.Int()), 12);
    EXPECT_EQ((DxfTag{70, "1.0", 1}.Int()), 1);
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
        EXPECT_EQ(s.page, CodePage::Ansi1252);
        EXPECT_EQ(s.skippedSections.size(), 1);
        ASSERT_EQ(s.entities.size(), 2u);
        EXPECT_EQ(s.entities[0].type, "LINE");
        EXPECT_EQ(s.entities[0].line, 32);
        EXPECT_EQ(s.Text(s.entities[0], 8), QString::fromUtf8("caffè"));
        EXPECT_EQ(s.entities[1].Real(40), 2.0);
        ASSERT_NE(s.HeaderTag("$EXTMIN", 20), nullptr);
        EXPECT_EQ(s.HeaderTag("$EXTMIN", 20)->Real(), 2.5);
    }
}
