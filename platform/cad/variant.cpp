/*
 * Implements the conversions of a tagged value and its binary form. The type tag decides which
 * field holds the content, and each conversion switches on it, converting where VB would and
 * raising a type mismatch otherwise. WireWriter puts the tag first and then the content, with
 * arrays going back through Value for each item; WireReader follows the same path and checks the
 * remaining length before it takes bytes. A change to the layout on one side therefore has to be
 * made on the other too.
 */
#include "platform/cad/variant.h"

#include "common/vbnum.h"

#include <QStringList>
#include <cmath>
#include <cstring>

namespace cad {

namespace {
[[noreturn]] void Mismatch(const char* what) {
    throw vb::Error(vb::kErrTypeMismatch, QString("Type mismatch: %1 expected").arg(what));
}
// A static, because ToArray returns a reference that must stay valid after the call.
const std::vector<Variant>& EmptyArray() {
    static const std::vector<Variant> empty;
    return empty;
}
} // namespace

Variant::Variant(const Point3& p) : type_(Type::Array), a_{Variant(p.x), Variant(p.y), Variant(p.z)} {}

Variant Variant::Doubles(const std::vector<double>& values) {
    std::vector<Variant> a;
    a.reserve(values.size());
    for (double d : values) a.emplace_back(d);
    return Variant(std::move(a));
}

Variant Variant::Strings(const QStringList& values) {
    std::vector<Variant> a;
    a.reserve(size_t(values.size()));
    for (const QString& s : values) a.emplace_back(s);
    return Variant(std::move(a));
}

// Text is matched against the English and Italian words first and then read as a number, so "0" is
// false, "2" is true and "abc" raises a mismatch. Null raises one as well.
bool Variant::ToBool() const {
    switch (type_) {
    case Type::Empty: return false;
    case Type::Bool:
    case Type::Int: return i_ != 0;
    case Type::Double: return d_ != 0;
    case Type::String: {
        if (s_.compare(u"true", Qt::CaseInsensitive) == 0 || s_.compare(u"vero", Qt::CaseInsensitive) == 0) return true;
        if (s_.compare(u"false", Qt::CaseInsensitive) == 0 || s_.compare(u"falso", Qt::CaseInsensitive) == 0)
            return false;
        return ToDouble() != 0;
    }
    default: Mismatch("a boolean");
    }
}

qint64 Variant::ToInt() const {
    switch (type_) {
    case Type::Empty: return 0;
    case Type::Bool: return i_ ? -1 : 0; // VB's True
    case Type::Int: return i_;
    case Type::Double:
    // Text takes the same path as a double, so "2,5" becomes 2.5 and then 2, as halves go to the
    // even neighbour.
    case Type::String: {
        const double d = ToDouble();
        // Text may parse to an infinity or a NaN, and casting such a value or one outside 64 bits
        // is undefined. The bound lies just under 2^63, about 9.22e18.
        if (!std::isfinite(d) || std::abs(d) > 9.2e18) throw vb::Error(vb::kErrOverflow, "Overflow");
        return qint64(vb::Round(d));
    }
    default: Mismatch("a number");
    }
}

double Variant::ToDouble() const {
    switch (type_) {
    case Type::Empty: return 0;
    case Type::Bool: return i_ ? -1 : 0;
    case Type::Int: return double(i_);
    case Type::Double: return d_;
    case Type::String: {
        bool ok = false;
        QString t = s_.trimmed();
        // Comma and point both count as the decimal separator, with no thousands separators:
        // "1,234" is 1.234, while "1.234,5" turns into "1.234.5" and raises a mismatch.
        t.replace(u',', u'.');
        const double d = t.toDouble(&ok);
        if (!ok) Mismatch("a number");
        return d;
    }
    default: Mismatch("a number");
    }
}

QString Variant::ToString() const {
    switch (type_) {
    case Type::Empty: return QString();
    case Type::Bool: return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int: return QString::number(i_);
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives "0.3"; the text may not
    // restore the exact double.
    case Type::Double: return QString::number(d_, 'g', 15);
    case Type::String: return s_;
    default: Mismatch("a text");
    }
}

ObjectRef Variant::ToObject() const {
    // The id is kept in the signed field; the cast back restores its bits, also for ids with the
    // top bit set.
    if (type_ == Type::Object) return ObjectRef{quint64(i_), s_};
    if (type_ == Type::Empty || type_ == Type::Null) return {};
    Mismatch("an object");
}

// The reference points into this Variant, or to the shared empty array when it is Empty, so it
// must not be used once the Variant has changed or gone.
const std::vector<Variant>& Variant::ToArray() const& {
    if (type_ == Type::Array) return a_;
    if (type_ == Type::Empty) return EmptyArray();
    Mismatch("an array");
}

Point3 Variant::ToPoint() const {
    if (type_ != Type::Array || a_.size() < 2 || a_.size() > 3) Mismatch("a point");
    for (const Variant& v : a_)
        if (!v.IsNumber()) Mismatch("a point");
    return {a_[0].ToDouble(), a_[1].ToDouble(), a_.size() > 2 ? a_[2].ToDouble() : 0.0};
}

// Looser than ToPoint: items are converted, so numeric text passes, and an Empty value gives an
// empty list. One item that can't be converted fails the whole call.
std::vector<double> Variant::ToDoubles() const {
    std::vector<double> out;
    for (const Variant& v : ToArray()) out.push_back(v.ToDouble());
    return out;
}

QByteArray Variant::ToBytes() const {
    if (type_ == Type::Bytes) return bytes_;
    if (type_ == Type::String) return s_.toUtf8();
    Mismatch("bytes");
}

QVariant Variant::ToQVariant() const {
    switch (type_) {
    case Type::Empty: return QVariant();
    case Type::Null: return QVariant::fromValue(nullptr);
    case Type::Bool: return bool(i_);
    case Type::Int:
        // Values that fit 32 bits go out as int, the others as qlonglong; FromQVariant turns both
        // back into Int.
        if (i_ >= INT32_MIN && i_ <= INT32_MAX) return int(i_);
        return QVariant(qlonglong(i_));
    case Type::Double: return d_;
    case Type::String: return s_;
    case Type::Bytes: return bytes_;
    // Just the id survives here, so passing the result to FromQVariant gives an Int and not an
    // Object.
    case Type::Object: return QVariant(qulonglong(i_));
    case Type::Array: {
        QVariantList list;
        for (const Variant& v : a_) list.append(v.ToQVariant());
        return list;
    }
    }
    return QVariant();
}

Variant Variant::FromQVariant(const QVariant& v) {
    if (!v.isValid()) return Variant();
    // Point3 is a registered type without a constant to switch on; without this test it would fall
    // to the text conversion in the default case.
    if (v.userType() == qMetaTypeId<Point3>()) return Variant(v.value<Point3>());
    switch (v.typeId()) {
    case QMetaType::Bool: return Variant(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return Variant(v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return Variant(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Variant(v.toDouble());
    case QMetaType::QString: return Variant(v.toString());
    case QMetaType::QByteArray: return Variant(v.toByteArray());
    case QMetaType::Nullptr: return Null();
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        std::vector<Variant> a;
        // toList also turns a QStringList into a list of variants, so both kinds share this loop,
        // and nested lists recurse.
        for (const QVariant& item : v.toList()) a.push_back(FromQVariant(item));
        return Variant(std::move(a));
    }
    default: return Variant(v.toString());
    }
}

// Types must match before contents are compared: Variant(1) differs from Variant(1.0), and a NaN
// differs from itself. Objects are equal when their ids are, whatever their class names.
bool Variant::operator==(const Variant& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::Empty:
    case Type::Null: return true;
    case Type::Bool:
    case Type::Int: return i_ == o.i_;
    case Type::Double: return d_ == o.d_;
    case Type::String: return s_ == o.s_;
    case Type::Object: return i_ == o.i_;
    case Type::Array: return a_ == o.a_;
    case Type::Bytes: return bytes_ == o.bytes_;
    }
    return false;
}

// Unlike ToString it accepts every type, as those that would raise a mismatch have cases of their
// own. ObjectRef{7, "AcDbLine"} shows as <AcDbLine 7>, with the id in hexadecimal.
QString Variant::Debug() const {
    switch (type_) {
    case Type::Empty: return "Empty";
    case Type::Null: return "Null";
    case Type::Object: return QString("<%1 %2>").arg(s_).arg(i_, 0, 16);
    case Type::Bytes: return QString("bytes(%1)").arg(bytes_.size());
    case Type::Array: {
        QStringList parts;
        for (const Variant& v : a_) parts << v.Debug();
        return "(" + parts.join(", ") + ")";
    }
    case Type::String: return '"' + s_ + '"';
    default: return ToString();
    }
}

// --- wire ---

void WireWriter::U32(quint32 v) {
    char b[4];
    // Shifting gives the same byte order on any machine, lowest first: 0x01020304 is written as 04
    // 03 02 01.
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xff);
    out_.append(b, 4);
}

void WireWriter::U64(quint64 v) {
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = char((v >> (8 * i)) & 0xff);
    out_.append(b, 8);
}

void WireWriter::F64(double v) {
    quint64 bits;
    // Copying the bits keeps the value exact, including the sign of -0.0, which a trip through
    // text could lose.
    std::memcpy(&bits, &v, 8);
    U64(bits);
}

void WireWriter::Str(const QString& s) {
    const QByteArray u = s.toUtf8();
    // The length counts UTF-8 bytes, not characters: "à" is written with length 2.
    U32(quint32(u.size()));
    out_.append(u);
}

void WireWriter::Value(const Variant& v) {
    // The number of the enum value goes on the wire, so reordering Variant::Type would change the
    // format.
    U8(quint8(v.type()));
    switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null: break;
    case Variant::Type::Bool: U8(v.ToBool() ? 1 : 0); break;
    case Variant::Type::Int: U64(quint64(v.ToInt())); break;
    case Variant::Type::Double: F64(v.ToDouble()); break;
    case Variant::Type::String: Str(v.ToString()); break;
    case Variant::Type::Object: {
        const ObjectRef o = v.ToObject();
        U64(o.id);
        Str(o.type);
        break;
    }
    case Variant::Type::Array: Values(v.ToArray()); break;
    case Variant::Type::Bytes: {
        const QByteArray b = v.ToBytes();
        U32(quint32(b.size()));
        out_.append(b);
        break;
    }
    }
}

void WireWriter::Values(const Arguments& a) {
    U32(quint32(a.size()));
    for (const Variant& v : a) Value(v);
}

void WireReader::Need(qsizetype n) const {
    // Compares the bytes left with n rather than forming p_ + n, which could point far outside the
    // buffer for a large claimed length.
    if (n < 0 || end_ - p_ < n) throw WireError("short message");
}

quint8 WireReader::U8() {
    Need(1);
    return quint8(*p_++);
}

quint32 WireReader::U32() {
    Need(4);
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) v |= quint32(quint8(p_[i])) << (8 * i);
    p_ += 4;
    return v;
}

quint64 WireReader::U64() {
    Need(8);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i) v |= quint64(quint8(p_[i])) << (8 * i);
    p_ += 8;
    return v;
}

double WireReader::F64() {
    const quint64 bits = U64();
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

QString WireReader::Str() {
    const quint32 n = U32();
    Need(qsizetype(n));
    QString s = QString::fromUtf8(p_, qsizetype(n));
    p_ += n;
    return s;
}

Variant WireReader::Value(int depth) {
    // Bounds the recursion between Value and Values, so a message can't exhaust the stack. A value
    // may lie inside 32 arrays; one more throws.
    if (depth > 32) throw WireError("nesting too deep");
    const quint8 t = U8();
    switch (Variant::Type(t)) {
    case Variant::Type::Empty: return Variant();
    case Variant::Type::Null: return Variant::Null();
    case Variant::Type::Bool: return Variant(U8() != 0);
    case Variant::Type::Int: return Variant(qint64(U64()));
    case Variant::Type::Double: return Variant(F64());
    case Variant::Type::String: return Variant(Str());
    case Variant::Type::Object: {
        ObjectRef o;
        o.id = U64();
        o.type = Str();
        return Variant(o);
    }
    case Variant::Type::Array: return Variant(Values(depth + 1));
    case Variant::Type::Bytes: {
        const quint32 n = U32();
        Need(qsizetype(n));
        QByteArray b(p_, qsizetype(n));
        p_ += n;
        return Variant(b);
    }
    }
    // Reached when the type byte matches no case, since each case returns.
    throw WireError("unknown value type");
}

Arguments WireReader::Values(int depth) {
    const quint32 n = U32();
    // Each value takes at least one byte: a count beyond the message is broken.
    Need(qsizetype(n));
    Arguments a;
    a.reserve(n);
    // Items are read at the depth passed in; Value has already added one for the array that holds
    // them.
    for (quint32 i = 0; i < n; ++i) a.push_back(Value(depth));
    return a;
}

} // namespace cad
