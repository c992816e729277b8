#pragma once
// Values of the drawing automation: what a late-bound call takes and gives
// back, as VB's Variant holds it (empty, null, booleans, integers, doubles,
// strings, objects, arrays, bytes), and its binary form on the wire.

#include "platform/cad/point.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace cad {

// An object of the drawing host: its id in the host and its class name
// ("AcDbLine", "Document", "Utility"), by which the client makes its proxy.
struct ObjectRef {
    quint64 id = 0;
    QString type;
    bool operator==(const ObjectRef& o) const { return id == o.id; }
};

class Variant {
public:
    enum class Type : quint8 { Empty = 0, Null, Bool, Int, Double, String, Object, Array, Bytes };

    Variant() = default;
    Variant(bool b) : type_(Type::Bool), i_(b) {}
    Variant(int i) : type_(Type::Int), i_(i) {}
    Variant(qint64 i) : type_(Type::Int), i_(i) {}
    Variant(double d) : type_(Type::Double), d_(d) {}
    Variant(const QString& s) : type_(Type::String), s_(s) {}
    Variant(const char* s) : type_(Type::String), s_(QString::fromUtf8(s)) {}
    Variant(const ObjectRef& o) : type_(Type::Object), i_(qint64(o.id)), s_(o.type) {}
    Variant(std::vector<Variant> a) : type_(Type::Array), a_(std::move(a)) {}
    Variant(const QByteArray& b) : type_(Type::Bytes), bytes_(b) {}
    // A point is an array of three doubles.
    Variant(const Point3& p);
    static Variant Null() {
        Variant v;
        v.type_ = Type::Null;
        return v;
    }
    static Variant Doubles(const std::vector<double>& values);
    static Variant Strings(const QStringList& values);

    Type type() const { return type_; }
    bool IsEmpty() const { return type_ == Type::Empty; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsObject() const { return type_ == Type::Object; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsNumber() const { return type_ == Type::Int || type_ == Type::Double || type_ == Type::Bool; }
    bool IsString() const { return type_ == Type::String; }

    // Conversions raise a type mismatch (VB error 13) where VB would.
    bool ToBool() const;
    qint64 ToInt() const;
    double ToDouble() const;
    QString ToString() const;
    ObjectRef ToObject() const; // Empty and Null give the null object
    const std::vector<Variant>& ToArray() const&;
    // Of a temporary: a copy, so that `for (auto& v : Call().ToArray())` is safe.
    std::vector<Variant> ToArray() && { return std::vector<Variant>(static_cast<const Variant&>(*this).ToArray()); }
    Point3 ToPoint() const; // 2 or 3 numbers
    std::vector<double> ToDoubles() const;
    QByteArray ToBytes() const;
    // Upper bound of an array as VB's UBound gives it: -1 when empty.
    int UBound() const { return int(a_.size()) - 1; }

    // QVariant values (a point as Point3); the drawing host converts its
    // engine's own values (cadhost/automation/server_p.h).
    QVariant ToQVariant() const;
    static Variant FromQVariant(const QVariant& v);

    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }
    QString Debug() const;

private:
    Type type_ = Type::Empty;
    qint64 i_ = 0;
    double d_ = 0;
    QString s_;
    std::vector<Variant> a_;
    QByteArray bytes_;
};

using Arguments = std::vector<Variant>;

// Binary form: little-endian, length-prefixed strings (UTF-8) and arrays.
class WireWriter {
public:
    explicit WireWriter(QByteArray& out) : out_(out) {}
    void U8(quint8 v) { out_.append(char(v)); }
    void U32(quint32 v);
    void U64(quint64 v);
    void I32(qint32 v) { U32(quint32(v)); }
    void F64(double v);
    void Str(const QString& s);
    void Value(const Variant& v);
    void Values(const Arguments& a);

private:
    QByteArray& out_;
};

// Reads what WireWriter wrote; throws WireError on a short or broken message.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class WireReader {
public:
    WireReader(const char* data, qsizetype size) : p_(data), end_(data + size) {}
    quint8 U8();
    quint32 U32();
    quint64 U64();
    qint32 I32() { return qint32(U32()); }
    double F64();
    QString Str();
    Variant Value(int depth = 0);
    Arguments Values(int depth = 0);
    bool AtEnd() const { return p_ == end_; }

private:
    void Need(qsizetype n) const;
    const char* p_;
    const char* end_;
};

} // namespace cad
