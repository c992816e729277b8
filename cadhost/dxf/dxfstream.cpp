#include "cadhost/dxf/dxfstream.h"

#include "common/encoding.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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

std::string EncodeText(const QString& text, CodePage page) {
    std::string out;
    out.reserve(text.size());
    if (page == CodePage::Utf8) {
        QString clean = text;
        for (QChar& c : clean)
            if (c.unicode() < 0x20) c = QLatin1Char(' ');
        QByteArray u = clean.toUtf8();
        out.assign(u.constData(), u.size());
        return out;
    }
    for (QChar qc : text) {
        char16_t c = qc.unicode();
        if (c < 0x20) {
            out.push_back(' ');
            continue;
        }
        int b = Cp1252Byte(c);
        if (b >= 0) {
            out.push_back(static_cast<char>(b));
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

QString DecodeText(std::string_view raw, CodePage page) {
    QString s;
    if (page == CodePage::Utf8) {
        s = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    } else {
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
    if (!s.contains(QLatin1String("\\U+"), Qt::CaseInsensitive)) return s;
    QString out;
    out.reserve(s.size());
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
    if (!std::isfinite(value)) value = 0.0;
    if (value == 0.0) return "0.0";
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    // Integral values keep a decimal point: some readers take "3" for an integer.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::string FormatHandle(std::uint64_t handle) {
    char buf[20];
    auto r = std::to_chars(buf, buf + sizeof buf, handle, 16);
    std::string s(buf, r.ptr);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void DxfWriter::Code(int code) {
    // Right-aligned in three columns, as CAD programs write them; the hot
    // path of every write, so no format string is parsed.
    char buf[16] = {' ', ' ', ' '};
    char digits[12];
    const auto r = std::to_chars(digits, digits + sizeof digits, code);
    const std::size_t len = static_cast<std::size_t>(r.ptr - digits);
    const std::size_t pad = len < 3 ? 3 - len : 0;
    std::memcpy(buf + pad, digits, len);
    buf[pad + len] = '\r';
    buf[pad + len + 1] = '\n';
    out_.append(buf, pad + len + 2);
}

void DxfWriter::Raw(int code, std::string_view value) {
    Code(code);
    out_.append(value);
    out_.append("\r\n");
}

void DxfWriter::Int(int code, long long value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    Raw(code, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

void DxfWriter::Real(int code, double value) {
    // FormatReal's text, made in place.
    if (!std::isfinite(value) || value == 0.0) {
        Raw(code, "0.0");
        return;
    }
    char buf[48];
    const auto r = std::to_chars(buf, buf + 40, value);
    std::size_t n = static_cast<std::size_t>(r.ptr - buf);
    if (std::string_view(buf, n).find_first_of(".eE") == std::string_view::npos) {
        buf[n++] = '.';
        buf[n++] = '0';
    }
    Raw(code, std::string_view(buf, n));
}

void DxfWriter::Point(int code, double x, double y, double z) {
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, z);
}

void DxfWriter::Point2(int code, double x, double y) {
    Real(code, x);
    Real(code + 10, y);
}

static QString Shown(std::string_view v) {
    QString s = QString::fromLatin1(v.data(), static_cast<qsizetype>(std::min<std::size_t>(v.size(), 40)));
    return s;
}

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
    auto rd = std::from_chars(v.data(), v.data() + v.size(), d);
    if (rd.ec == std::errc() && rd.ptr == v.data() + v.size() && !v.empty() && std::floor(d) == d &&
        std::fabs(d) < 9.0e15)
        return static_cast<long long>(d);
    throw DxfError(QStringLiteral("valore intero non valido \"%1\" per il codice %2").arg(Shown(value)).arg(code),
                   line);
}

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
    bool blank = true;
    for (qsizetype k = i; k < data.size(); ++k)
        if (!std::isspace(static_cast<unsigned char>(data[k]))) {
            blank = false;
            break;
        }
    return blank ? FileKind::Empty : FileKind::Unknown;
}

bool DxfTokenizer::NextLine(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    std::size_t end = data_.find('\n', pos_);
    if (end == std::string_view::npos) end = data_.size();
    line = data_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++line_;
    return true;
}

bool DxfTokenizer::Next(DxfTag& tag) {
    std::string_view codeLine;
    for (;;) {
        if (!NextLine(codeLine)) return false;
        if (line_ == 1 && codeLine.substr(0, 3) == "\xEF\xBB\xBF") codeLine.remove_prefix(3);
        std::string_view c = Trim(codeLine);
        if (c.empty() && pos_ >= data_.size()) return false; // blank last line
        int code = 0;
        auto r = std::from_chars(c.data(), c.data() + c.size(), code);
        if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size() || code < 0 || code > 1071)
            throw DxfError(QStringLiteral("codice di gruppo non valido \"%1\"").arg(Shown(codeLine)), line_);
        int codeAt = line_;
        std::string_view value;
        if (!NextLine(value))
            throw DxfError(QStringLiteral("il file finisce dopo il codice di gruppo %1, senza il suo valore").arg(code),
                           codeAt);
        if (code == 999) continue; // comment
        tag.code = code;
        tag.value = value;
        tag.line = line_;
        return true;
    }
}

} // namespace dxf
