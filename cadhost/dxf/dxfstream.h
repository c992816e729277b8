#pragma once
// Group-code level of DXF text files: a writer that formats code/value
// pairs and a tokenizer that splits a file into tags with their line
// numbers. Strings go through the drawing's code page (Windows-1252 for
// R2000) with \U+XXXX escapes for characters it lacks.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dxf {

// A broken file: the message says what, `line` where (1-based, 0 if none).
class DxfError : public std::runtime_error {
public:
    DxfError(const QString& message, int line = 0);
    int line() const { return line_; }
    QString message() const { return message_; }

private:
    QString message_;
    int line_;
};

// Text encoding of the file's strings.
enum class CodePage { Ansi1252, Utf8 };

// Encodes `text` for a DXF string value: 1252 bytes where the character
// exists there, \U+XXXX otherwise; line breaks and other control characters,
// which would split the value, become blanks.
std::string EncodeText(const QString& text, CodePage page = CodePage::Ansi1252);
// Decodes a raw string value and resolves \U+XXXX escapes.
QString DecodeText(std::string_view raw, CodePage page = CodePage::Ansi1252);

// Shortest text that reads back as the same double.
std::string FormatReal(double value);
std::string FormatHandle(std::uint64_t handle);

class DxfWriter {
public:
    // Where the text goes piece by piece; false once it can take no more.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    // Gathers the whole text, for take().
    explicit DxfWriter(CodePage page = CodePage::Ansi1252) : page_(page) { Reserve(1 << 16); }
    // Hands the text to `sink` in pieces of about a megabyte, so a large
    // drawing never sits whole in memory; Finish() sends the last piece.
    explicit DxfWriter(Sink sink, CodePage page = CodePage::Ansi1252) : sink_(std::move(sink)), page_(page) {
        out_.resize(kPiece);
    }
    void Reserve(std::size_t bytes) {
        if (!sink_ && bytes > out_.size()) out_.resize(bytes);
    }
    void Finish() { Flush(); }

    void Raw(int code, std::string_view value);
    void Text(int code, const QString& value);
    void Int(int code, long long value);
    void Real(int code, double value);
    void Handle(int code, std::uint64_t handle);
    // A point: code, code + 10, code + 20.
    void Point(int code, double x, double y, double z = 0.0);
    void Point2(int code, double x, double y);

    std::string_view data() const { return std::string_view(out_.data(), len_); }
    std::string take() {
        out_.resize(len_);
        len_ = 0;
        return std::move(out_);
    }

private:
    // Room for `n` more bytes at the end of the text; the buffer is sized
    // ahead and cut to the text's length by take().
    char* Room(std::size_t n) {
        if (len_ + n > out_.size()) Grow(n);
        return out_.data() + len_;
    }
    void Grow(std::size_t n);
    void Flush();
    // Writes the group code line at `p`; returns the end.
    static char* Code(char* p, int code);
    static constexpr std::size_t kPiece = 1 << 20;
    Sink sink_;
    bool sinkFailed_ = false;
    std::string out_;
    std::size_t len_ = 0;
    CodePage page_;
};

// One group: its code, the raw value (line end removed) and its line.
struct DxfTag {
    DxfTag() = default;
    DxfTag(int c, std::string_view v, int l) : value(v), code(c), line(l) {}

    // The value first: the two numbers share one word, and a file's worth of
    // tags takes a quarter less memory.
    std::string_view value;
    int code = 0;
    int line = 0;

    double Real() const;
    long long Int() const;
    std::uint64_t Handle() const;
    bool Is(std::string_view v) const { return value == v; }
};

// What a file holds before it is read as DXF.
enum class FileKind { AsciiDxf, BinaryDxf, Dwg, Empty, Unknown };
FileKind DetectFileKind(const QByteArray& data);

// Splits ASCII DXF text into tags; throws DxfError on a bad group code or a
// code without its value.
class DxfTokenizer {
public:
    explicit DxfTokenizer(std::string_view data) : data_(data) {}
    bool Next(DxfTag& tag);
    int line() const { return line_; }

private:
    inline bool NextLine(std::string_view& line);
    std::string_view data_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

} // namespace dxf
