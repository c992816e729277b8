/*
 * Decodes text of mixed UTF-8 and Windows-1252 in one pass, asking at each position whether a
 * valid UTF-8 sequence starts there. Valid sequences gather into a run that is decoded in one go;
 * a byte that starts none ends the run and goes through the code page table. The re-encoding
 * function builds on that decoder, and the reverse lookup searches the same table.
 */
#include "common/encoding.h"

#include <array>

namespace {

// 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char16_t, 32> kHigh1252 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Length of the valid UTF-8 sequence at p (overlong forms, surrogates and
// values past U+10FFFF are not valid), 0 when there is none.
int Utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    int n = 0;
    char32_t min = 0, c = 0;
    if ((b & 0xE0) == 0xC0)
        n = 2, min = 0x80, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
        n = 3, min = 0x800, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
        n = 4, min = 0x10000, c = b & 0x07;
    else
        return 0;
    // A sequence cut short by the end of the input is not valid; this also keeps the loop from
    // reading past `end`.
    if (end - p < n) return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    // C1 81 gives c = 0x41, below the two-byte minimum 0x80, so it is refused as overlong.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

} // namespace

QChar Cp1252Char(unsigned char b) {
    if (b < 0x80 || b >= 0xA0) return QChar(b);
    const char16_t c = kHigh1252[b - 0x80];
    return QChar(c ? c : char16_t(0xFFFD));
}

int Cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    // The table's zeros cannot match here, since a zero `c` has already returned above.
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[size_t(i)] == c) return 0x80 + i;
    return -1;
}

QString DecodeUtf8Or1252(QByteArrayView bytes, bool* fallback) {
    if (fallback) *fallback = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    QString out;
    out.reserve(bytes.size());
    const unsigned char* run = p; // start of the UTF-8 run not yet decoded
    while (p < end) {
        const int n = Utf8Length(p, end);
        if (n > 0) {
            p += n;
            continue;
        }
        // The run goes out before the odd byte, so the text keeps its order.
        out += QString::fromUtf8(reinterpret_cast<const char*>(run), p - run);
        out += Cp1252Char(*p);
        if (fallback) *fallback = true;
        // Only one byte is consumed, and what follows a broken lead byte is tried afresh: E8 41
        // gives "è" and then "A".
        run = ++p;
    }
    out += QString::fromUtf8(reinterpret_cast<const char*>(run), p - run);
    return out;
}

QByteArray ToValidUtf8(const QByteArray& bytes, bool* fallback) {
    bool converted = false;
    const QString text = DecodeUtf8Or1252(bytes, &converted);
    if (fallback) *fallback = converted;
    return converted ? text.toUtf8() : bytes;
}
