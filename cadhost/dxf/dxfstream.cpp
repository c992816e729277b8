/*
 * Turns DXF text into tags and back. In reading, DxfTokenizer::Next cuts the data into pairs of
 * code and value, and a value stays raw until Real, Int, Handle or DecodeText interprets it;
 * malformed numbers raise a DxfError with their line. In writing, the DxfWriter methods for single
 * values ask for room for the worst case, write straight into the buffer and then set len_, while
 * Grow and Flush pass the collected text to the sink if there is one. Text is either UTF-8 or
 * Windows-1252 with \U+XXXX escapes.
 */
#include "cadhost/dxf/dxfstream.h"

#include "common/encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dxf {

DxfError::DxfError(const QString& message, int line)
    : std::runtime_error(message.toStdString()), message_(message), line_(line) {}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

namespace {

// The longest text one UTF-16 unit can take: a \U+XXXX escape.
constexpr std::size_t kMaxBytesPerChar = 7;

// Writes the encoded `text` at `p` (room for kMaxBytesPerChar bytes a
// character); returns the end.
char* EncodeInto(char* p, const QString& text, CodePage page) {
    // Control characters become blanks in either encoding, since a line end inside a value would
    // shift every pair after it. UTF-8 takes at most three bytes for a UTF-16 unit, well within
    // the room asked for.
    if (page == CodePage::Utf8) {
        QString clean = text;
        for (QChar& c : clean)
            if (c.unicode() < 0x20) c = QLatin1Char(' ');
        const QByteArray u = clean.toUtf8();
        std::memcpy(p, u.constData(), static_cast<std::size_t>(u.size()));
        return p + u.size();
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Works on UTF-16 units, so a character beyond U+FFFF goes out as two escapes, one for each
    // surrogate; DecodeText appends them in turn and the pair is whole again.
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x20) {
            *p++ = ' ';
        } else if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (const int b = Cp1252Byte(c); b >= 0) {
            *p++ = static_cast<char>(b);
        } else {
            *p++ = '\\';
            *p++ = 'U';
            *p++ = '+';
            *p++ = kHex[(c >> 12) & 15];
            *p++ = kHex[(c >> 8) & 15];
            *p++ = kHex[(c >> 4) & 15];
            *p++ = kHex[c & 15];
        }
    }
    return p;
}

// The shortest text that reads back as `value`, with a decimal point kept on
// integral values (some readers take "3" for an integer); room for 48 bytes.
char* RealInto(char* p, double value) {
    // NaN and infinity have no form in DXF and become 0.0; negative zero loses its sign here too.
    if (!std::isfinite(value) || value == 0.0) {
        std::memcpy(p, "0.0", 3);
        return p + 3;
    }
    // Whole numbers, common in drawings, skip the general conversion where
    // its shortest form is their plain digits: when the exponent form
    // (d[.ddd]e+XX) is not shorter.
    if (std::fabs(value) < 9007199254740992.0 && static_cast<double>(static_cast<long long>(value)) == value) {
        // The limit above is 2^53, up to which a double holds whole numbers exactly; it is tested
        // first so that the cast cannot overflow.
        char digits[24];
        const char* const e = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        const char* const d = digits[0] == '-' ? digits + 1 : digits;
        // The sign is left out of `n`, as both forms would carry it. 120000 has six digits against
        // seven characters for 1.2e+05 and is written 120000.0; 100000 has six against five for
        // 1e+05 and goes to the general conversion.
        const long n = e - d;
        long zeros = 0;
        while (zeros < n - 1 && e[-1 - zeros] == '0') ++zeros;
        const long mantissa = n - zeros;
        const long exponent = n - 1;
        const long scientific = (mantissa == 1 ? 1 : mantissa + 1) + 2 + (exponent < 100 ? 2 : 3);
        if (n <= scientific) {
            const std::size_t len = static_cast<std::size_t>(e - digits);
            std::memcpy(p, digits, len);
            p += len;
            *p++ = '.';
            *p++ = '0';
            return p;
        }
    }
    // Plain digits without point or exponent can still come out here, for whole numbers from 2^53
    // up; they get their ".0" below.
    char* end = std::to_chars(p, p + 40, value).ptr;
    for (const char* q = p; q != end; ++q)
        if (*q == '.' || *q == 'e' || *q == 'E') return end;
    *end++ = '.';
    *end++ = '0';
    return end;
}

// Upper-case hexadecimal; room for 16 bytes.
char* HandleInto(char* p, std::uint64_t handle) {
    char* end = std::to_chars(p, p + 16, handle, 16).ptr;
    for (char* q = p; q != end; ++q)
        if (*q >= 'a') *q = static_cast<char>(*q - 'a' + 'A');
    return end;
}

} // namespace

std::string EncodeText(const QString& text, CodePage page) {
    std::string out(static_cast<std::size_t>(text.size()) * kMaxBytesPerChar, '\0');
    out.resize(static_cast<std::size_t>(EncodeInto(out.data(), text, page) - out.data()));
    return out;
}

QString DecodeText(std::string_view raw, CodePage page) {
    QString s;
    if (page == CodePage::Utf8) {
        s = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    } else {
        // Pure ASCII reads the same in Latin-1 and Windows-1252, so this common case skips the
        // lookup for each byte.
        bool ascii = true;
        for (char ch : raw)
            if (static_cast<unsigned char>(ch) >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            s = QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
        } else {
            s.reserve(static_cast<qsizetype>(raw.size()));
            for (char ch : raw) {
                s.append(Cp1252Char(static_cast<unsigned char>(ch)));
            }
        }
    }
    // An escape starts with a backslash, which no other byte decodes to.
    if (raw.find('\\') == std::string_view::npos || !s.contains(QLatin1String("\\U+"), Qt::CaseInsensitive)) return s;
    QString out;
    out.reserve(s.size());
    // An escape takes seven characters, so i + 6 must still be inside the text. "\U+00E9" becomes
    // "é": `i` skips six characters and the loop the seventh. An incomplete escape is copied as it
    // stands.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 6 < s.size() &&
            (s[i + 1] == QLatin1Char('U') || s[i + 1] == QLatin1Char('u')) && s[i + 2] == QLatin1Char('+')) {
            int v = 0;
            bool ok = true;
            for (int k = 0; k < 4; ++k) {
                int d = HexDigit(static_cast<char>(s[i + 3 + k].unicode()));
                if (d < 0) {
                    ok = false;
                    break;
                }
                v = v * 16 + d;
            }
            if (ok) {
                out.append(QChar(char16_t(v)));
                i += 6;
                continue;
            }
        }
        out.append(s[i]);
    }
    return out;
}

std::string FormatReal(double value) {
    char buf[48];
    return std::string(buf, RealInto(buf, value));
}

std::string FormatHandle(std::uint64_t handle) {
    char buf[20];
    return std::string(buf, HandleInto(buf, handle));
}

// Flush leaves len_ at 0, even after a failed sink, so the entire buffer is free and `n` is
// compared with its full size. Without a sink, or for a value larger than the buffer, the size at
// least doubles; the extra 64 KiB also serves a buffer that is still empty.
void DxfWriter::Grow(std::size_t n) {
    if (sink_) {
        Flush();
        if (n <= out_.size()) return;
    }
    out_.resize(std::max(out_.size() * 2, len_ + n + (1 << 16)));
}

// Without a sink this does nothing, and the text stays in the buffer.
void DxfWriter::Flush() {
    if (!sink_ || len_ == 0) return;
    // After a failed piece the rest is dropped: the file is not made.
    if (!sinkFailed_) sinkFailed_ = !sink_(out_.data(), len_);
    len_ = 0;
}

namespace {

// The code lines of codes 0..999, right-aligned in three columns with their
// line end, made by the compiler.
constexpr auto kCodeLines = [] {
    // Code 5 gives two blanks and "5", code 62 one blank and "62", each with CR LF.
    std::array<std::array<char, 5>, 1000> t{};
    for (int code = 0; code < 1000; ++code) {
        t[code][0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
        t[code][1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
        t[code][2] = static_cast<char>('0' + code % 10);
        t[code][3] = '\r';
        t[code][4] = '\n';
    }
    return t;
}();

} // namespace

char* DxfWriter::Code(char* p, int code) {
    // Right-aligned in three columns, as CAD programs write them; the hot
    // path of every write, so no format string is parsed.
    if (code >= 0 && code < 1000) {
        std::memcpy(p, kCodeLines[static_cast<std::size_t>(code)].data(), 5);
        return p + 5;
    } else {
        char digits[12];
        const auto r = std::to_chars(digits, digits + sizeof digits, code);
        const std::size_t len = static_cast<std::size_t>(r.ptr - digits);
        for (std::size_t pad = len; pad < 3; ++pad) *p++ = ' ';
        std::memcpy(p, digits, len);
        p += len;
    }
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// Room for a code line (at most 14 bytes) and the line end after its value.
constexpr std::size_t kCodeAndEnd = 16;

// Copies the value untouched: it must already be in the file's code page and hold no line end, or
// the pairs after it shift. Text is the method for names and other free text.
void DxfWriter::Raw(int code, std::string_view value) {
    char* p = Code(Room(kCodeAndEnd + value.size()), code);
    std::memcpy(p, value.data(), value.size());
    p += value.size();
    *p++ = '\r';
    *p++ = '\n';
    len_ = static_cast<std::size_t>(p - out_.data());
}

void DxfWriter::Text(int code, const QString& value) {
    char* p = Code(Room(kCodeAndEnd + static_cast<std::size_t>(value.size()) * kMaxBytesPerChar), code);
    p = EncodeInto(p, value, page_);
    *p++ = '\r';
    *p++ = '\n';
    len_ = static_cast<std::size_t>(p - out_.data());
}

void DxfWriter::Int(int code, long long value) {
    char* p = Code(Room(kCodeAndEnd + 24), code);
    p = std::to_chars(p, p + 24, value).ptr;
    *p++ = '\r';
    *p++ = '\n';
    len_ = static_cast<std::size_t>(p - out_.data());
}

void DxfWriter::Real(int code, double value) {
    char* p = RealInto(Code(Room(kCodeAndEnd + 48), code), value);
    *p++ = '\r';
    *p++ = '\n';
    len_ = static_cast<std::size_t>(p - out_.data());
}

void DxfWriter::Handle(int code, std::uint64_t handle) {
    char* p = HandleInto(Code(Room(kCodeAndEnd + 16), code), handle);
    *p++ = '\r';
    *p++ = '\n';
    len_ = static_cast<std::size_t>(p - out_.data());
}

// The y and z of a DXF point sit 10 and 20 codes above its x: code 11 gives 11, 21 and 31.
void DxfWriter::Point(int code, double x, double y, double z) {
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, z);
}

void DxfWriter::Point2(int code, double x, double y) {
    Real(code, x);
    Real(code + 10, y);
}

// For error messages: at most 40 bytes, each shown as one Latin-1 character, as a tag does not
// know its code page.
static QString Shown(std::string_view v) {
    QString s = QString::fromLatin1(v.data(), static_cast<qsizetype>(std::min<std::size_t>(v.size(), 40)));
    return s;
}

// The entire trimmed value must be a number. Trailing characters, an empty value, a number out of
// range such as 1e400, and "inf" or "nan", which from_chars accepts, all throw.
double DxfTag::Real() const {
    std::string_view v = Trim(value);
    double d = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || v.empty() || !std::isfinite(d))
        throw DxfError(QStringLiteral("valore numerico non valido \"%1\" per il codice %2").arg(Shown(value)).arg(code),
                       line);
    return d;
}

long long DxfTag::Int() const {
    std::string_view v = Trim(value);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    long long n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (r.ec == std::errc() && r.ptr == v.data() + v.size() && !v.empty()) return n;
    // Some programs write integers as reals ("1.0").
    double d = 0;
    // Also reached when the digits overflow long long; such a number fails the limit below and
    // throws. "1.0" gives 1, "1.5" throws. Below 9.0e15 a double still holds whole numbers
    // exactly.
    auto rd = std::from_chars(v.data(), v.data() + v.size(), d);
    if (rd.ec == std::errc() && rd.ptr == v.data() + v.size() && !v.empty() && std::floor(d) == d &&
        std::fabs(d) < 9.0e15)
        return static_cast<long long>(d);
    throw DxfError(QStringLiteral("valore intero non valido \"%1\" per il codice %2").arg(Shown(value)).arg(code),
                   line);
}

// Hexadecimal without prefix, in either letter case: "1F" gives 31. An empty value, or one that
// does not fit 64 bits, throws.
std::uint64_t DxfTag::Handle() const {
    std::string_view v = Trim(value);
    std::uint64_t h = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), h, 16);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || v.empty())
        throw DxfError(
            QStringLiteral("riferimento (handle) non valido \"%1\" per il codice %2").arg(Shown(value)).arg(code),
            line);
    return h;
}

// The binary kinds are tested first, by their opening bytes: a DWG begins with AC and four digits,
// such as AC1015.
FileKind DetectFileKind(const QByteArray& data) {
    if (data.isEmpty()) return FileKind::Empty;
    if (data.startsWith("AutoCAD Binary DXF")) return FileKind::BinaryDxf;
    if (data.size() >= 6 && data.startsWith("AC") && std::isdigit(static_cast<unsigned char>(data[2])) &&
        std::isdigit(static_cast<unsigned char>(data[3])) && std::isdigit(static_cast<unsigned char>(data[4])) &&
        std::isdigit(static_cast<unsigned char>(data[5])))
        return FileKind::Dwg;
    // A text DXF starts with a group code (possibly after a byte-order mark and blanks).
    qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
    if (i < data.size() && (std::isdigit(static_cast<unsigned char>(data[i])) || data[i] == '-'))
        return FileKind::AsciiDxf;
    // Blanks alone count as an empty file, anything else as an unknown one.
    bool blank = true;
    for (qsizetype k = i; k < data.size(); ++k)
        if (!std::isspace(static_cast<unsigned char>(data[k]))) {
            blank = false;
            break;
        }
    return blank ? FileKind::Empty : FileKind::Unknown;
}

// Gives the next line without its LF or CR LF, as a view into the data. A last line without a line
// end still counts; pos_ then lands past the size, which the first test allows for.
bool DxfTokenizer::NextLine(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    // Most lines are a few bytes long: eight bytes are looked at a time,
    // without the call of a library search.
    const char* const d = data_.data();
    const std::size_t n = data_.size();
    std::size_t end = pos_;
    for (;;) {
        // The search by words takes the lowest byte for the first in memory, which holds on
        // little-endian machines only. There the plain loop finishes the last few bytes; elsewhere
        // it does the whole search.
        if (std::endian::native != std::endian::little || end + 8 > n) {
            while (end < n && d[end] != '\n') ++end;
            break;
        }
        std::uint64_t word;
        std::memcpy(&word, d + end, 8);
        // A byte of `x` is zero where the line ends; the lowest flagged byte
        // is the first such one.
        const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0AULL;
        // Subtracting 1 from a zero byte sets its top bit. The borrow runs only towards higher
        // bytes, so a false mark can appear only above a true one and the lowest mark is exact.
        // With the line end as third byte the lowest set bit is 23, and 23 / 8 gives offset 2.
        const std::uint64_t zero = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
        if (zero) {
            end += static_cast<std::size_t>(__builtin_ctzll(zero)) / 8;
            break;
        }
        end += 8;
    }
    line = data_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++line_;
    return true;
}

// Returns false at the end of the data, while a code without its value throws. The value points
// into the data and keeps its blanks; tag.line is the line of the value, not of the code.
bool DxfTokenizer::Next(DxfTag& tag) {
    std::string_view codeLine;
    for (;;) {
        if (!NextLine(codeLine)) return false;
        if (line_ == 1 && codeLine.substr(0, 3) == "\xEF\xBB\xBF") codeLine.remove_prefix(3);
        // The usual code line: blanks, one to four digits, blanks.
        const char* p = codeLine.data();
        const char* const e = p + codeLine.size();
        while (p != e && *p == ' ') ++p;
        int code = 0;
        const char* digits = p;
        while (p != e && *p >= '0' && *p <= '9' && p - digits < 4) code = code * 10 + (*p++ - '0');
        while (p != e && (*p == ' ' || *p == '\t')) ++p;
        // Whatever the quick scan cannot take whole, such as a leading tab or a fifth digit, is
        // read again the strict way, which sets `code` anew or throws.
        if (p != e || p == digits || code > 1071) {
            std::string_view c = Trim(codeLine);
            if (c.empty() && pos_ >= data_.size()) return false; // blank last line
            auto r = std::from_chars(c.data(), c.data() + c.size(), code);
            if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size() || code < 0 || code > 1071)
                throw DxfError(QStringLiteral("codice di gruppo non valido \"%1\"").arg(Shown(codeLine)), line_);
        }
        int codeAt = line_;
        std::string_view value;
        if (!NextLine(value))
            throw DxfError(QStringLiteral("il file finisce dopo il codice di gruppo %1, senza il suo valore").arg(code),
                           codeAt);
        // The comment's value has been read by now, so the loop goes on at the next code line.
        if (code == 999) continue; // comment
        tag.code = code;
        tag.value = value;
        tag.line = line_;
        return true;
    }
}

} // namespace dxf
