/*
 * Runs one table of byte strings through both the decoder and the converter to valid UTF-8, and
 * checks that they agree on the text. Well-formed UTF-8 sequences are kept, and a byte outside
 * them is read alone as Windows-1252, so "a\xC3" becomes "aÃ" and a mixed line keeps both its
 * accents.
 */
#include "common/encoding.h"

#include <gtest/gtest.h>

TEST(Encoding, Utf8IsKeptAndOtherBytesAreWindows1252) {
    const struct {
        const char* nome;
        QByteArray bytes;
        QString testo;
        bool fallback;
    } casi[] = {
        {"ascii", "Via Roma", QStringLiteral("Via Roma"), false},
        {"utf-8", "citt\xC3\xA0 \xE2\x82\xAC", QStringLiteral("città €"), false},
        {"latin-1", "citt\xE0", QStringLiteral("città"), true},
        {"1252 high", "\x80 \x93x\x94", QStringLiteral("€ “x”"), true},
        {"mixed", "citt\xC3\xA0 e citt\xE0", QStringLiteral("città e città"), true},
        {"truncated sequence at end", "a\xC3", QStringLiteral("aÃ"), true},
        {"overlong slash", "\xC0\xAF", QStringLiteral("À¯"), true},
        {"surrogate", "\xED\xA0\x80", QStringLiteral("í\u00A0€"), true},
        {"undefined 1252 byte", "\x81", QString(QChar(0xFFFD)), true},
        {"four bytes", "\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80"), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Starts as the opposite of the expected value, so the check fails if the decoder leaves
        // the flag unwritten.
        bool fb = !c.fallback;
        EXPECT_EQ(DecodeUtf8Or1252(c.bytes, &fb), c.testo);
        EXPECT_EQ(fb, c.fallback);
        bool fb2 = false;
        const QByteArray valid = ToValidUtf8(c.bytes, &fb2);
        EXPECT_EQ(QString::fromUtf8(valid), c.testo);
        if (!c.fallback) {
            // Input that was already valid must come back byte for byte.
            EXPECT_EQ(valid, c.bytes);
        }
    }
}
