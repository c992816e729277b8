/*
 * Implements what every database object shares: handle text, the raising of errors, name rules and
 * extended data. Extended data goes through a check that brings each value to one type per code
 * before anything is stored, so readers can rely on the type. Records are kept per application
 * without their leading 1001 item, which is put back when they are read. Changes are reported to
 * the owning database, if the object has one.
 */
#include "cadhost/engine/cadobject.h"

#include "cadhost/engine/database.h"

#include <QStringConverter>

namespace cadhost {

QString HandleText(Handle h) { return QString::number(h, 16).toUpper(); }

// Surrounding blanks are ignored: " 1F " gives 31. Text that cannot be read gives 0, the same as
// the text "0", so callers treat 0 as no handle.
Handle HandleFromText(const QString& text) {
    bool ok = false;
    const Handle h = text.trimmed().toULongLong(&ok, 16);
    return ok ? h : 0;
}

void Raise(int number, const QString& description) { throw CadError(number, description); }
void RaiseKeyNotFound(const QString& key) { Raise(err::kKeyNotFound, QString("Key not found: %1").arg(key)); }
void RaiseInvalid(const QString& what) { Raise(err::kInvalidInput, QString("Invalid input: %1").arg(what)); }

bool IsValidTableName(const QString& name) {
    if (name.isEmpty() || name.size() > 255) return false;
    static const QString bad = QStringLiteral("\"*/:;<=>?\\`");
    for (QChar c : name) {
        if (c.unicode() < 32 || bad.contains(c)) return false;
    }
    return true;
}

namespace {
// Characters of code page 1252 above 0x7F that are not Latin-1.
bool In1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    static const char32_t extra[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                     0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (char32_t e : extra) {
        if (e == c) return true;
    }
    return false;
}
} // namespace

// Counts whole code points, so a character stored as a surrogate pair costs 7 and not 14. "città
// ☃" gives 6 + 7 = 13.
int DxfTextLength(const QString& text) {
    int n = 0;
    for (char32_t c : text.toUcs4()) n += In1252(c) ? 1 : 7;
    return n;
}

void DbObject::CheckAlive() const {
    if (erased_) Raise(err::kObjectErased, "object erased");
}

Database& DbObject::OwnerDatabase() const {
    if (!db_) Raise(err::kNotApplicable, "The object is not in a drawing");
    return *db_;
}

void DbObject::Touch() {
    if (db_) db_->Touch();
}

// Handle, owner and database stay those of the target. The applications are not registered in the
// target's database; the caller has to see to that.
void DbObject::CopyCommonTo(DbObject& other) const { other.xdata_ = xdata_; }

namespace {

bool IsStringCode(int code) { return code == 1000 || code == 1002 || code == 1003; }
bool IsPointCode(int code) { return code >= 1010 && code <= 1013; }
bool IsRealCode(int code) { return code >= 1040 && code <= 1042; }

// Returns the checked item or raises, without touching any object; SetXData depends on this to
// leave the object unchanged on bad input. A missing value becomes an empty string for the string
// codes, but raises for 1005, where empty text is no handle.
XDataItem Canonical(int16_t code, const QVariant& v) {
    XDataItem item{code, {}};
    if (IsStringCode(code) || code == 1005) {
        if (v.isValid() && !v.canConvert<QString>()) RaiseInvalid(QString("extended data %1").arg(code));
        const QString s = v.isValid() ? v.toString() : QString();
        if (DxfTextLength(s) > 255)
            Raise(err::kTooLong, QString("Extended data string longer than 255: %1").arg(s.left(40)));
        if (code == 1002 && s != "{" && s != "}") RaiseInvalid("extended data control string");
        if (code == 1005 && HandleFromText(s) == 0) RaiseInvalid("extended data handle");
        item.value = s;
    } else if (code == 1004) {
        item.value = v.toByteArray();
        if (item.value.toByteArray().size() > 127) Raise(err::kTooLong, "Extended data binary chunk longer than 127");
    } else if (IsPointCode(code)) {
        Point3 p;
        if (!ToPoint(v, p)) RaiseInvalid(QString("extended data point %1").arg(code));
        item.value = QVariant::fromValue(p);
    } else if (IsRealCode(code)) {
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            // Numbers written as text: "4,5" and "4.5" both read 4.5.
            if (!vb::TryParse(v.toString().trimmed(), d, vb::ParseMode::DotOrComma))
                RaiseInvalid(QString("extended data real \"%1\"").arg(v.toString()));
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok) RaiseInvalid("extended data real");
        }
        if (!std::isfinite(d)) RaiseInvalid("extended data real");
        item.value = d;
    } else if (code == 1070 || code == 1071) {
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            if (!vb::TryParse(v.toString().trimmed(), d, vb::ParseMode::DotOrComma))
                RaiseInvalid("extended data integer");
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok) RaiseInvalid("extended data integer");
        }
        // 1070 holds 16 bits and 1071 holds 32, each with one more value below zero than above.
        // 40000 therefore raises as 1070 and passes as 1071; 4.5 raises for both. NaN also fails
        // here, as it never equals its own floor.
        const double lim = code == 1070 ? 32767.0 : 2147483647.0;
        if (d != std::floor(d) || d > lim || d < -lim - 1) RaiseInvalid("extended data integer");
        item.value = int(d);
    } else {
        RaiseInvalid(QString("extended data code %1").arg(code));
    }
    return item;
}

} // namespace

void DbObject::SetXData(const XData& items) {
    CheckAlive();
    // The first item must open a record, because the loop below adds every other item to the
    // latest one.
    if (items.empty() || items.front().code != 1001)
        RaiseInvalid("extended data must begin with an application name (1001)");
    // Validate everything first: a bad item changes nothing.
    std::vector<Record> incoming;
    for (const auto& it : items) {
        if (it.code == 1001) {
            const QString app = it.value.toString();
            if (!IsValidTableName(app)) Raise(err::kInvalidName, QString("Invalid application name: \"%1\"").arg(app));
            incoming.push_back({app, {}});
        } else {
            incoming.back().items.push_back(Canonical(it.code, it.value));
        }
    }
    // If one call names an application twice, the later record wins, since the earlier one is
    // already stored when it is compared. A replaced record keeps its position and the spelling of
    // its name; a new one goes to the end.
    for (auto& rec : incoming) {
        if (db_) db_->RegisterApplication(rec.application);
        bool replaced = false;
        for (auto& old : xdata_) {
            if (old.application.compare(rec.application, Qt::CaseInsensitive) == 0) {
                old.items = rec.items;
                replaced = true;
                break;
            }
        }
        if (!replaced) xdata_.push_back(rec);
    }
    Touch();
}

void DbObject::SetXData(const std::vector<int16_t>& codes, const std::vector<QVariant>& values) {
    if (codes.size() != values.size()) RaiseInvalid("extended data codes and values differ in number");
    XData items;
    for (size_t i = 0; i < codes.size(); ++i) items.push_back({codes[i], values[i]});
    SetXData(items);
}

// The 1001 item is rebuilt from the stored name, so the result can be passed back to SetXData
// unless it is empty.
XData DbObject::GetXData(const QString& application) const {
    CheckAlive();
    XData out;
    for (const auto& rec : xdata_) {
        if (!application.isEmpty() && rec.application.compare(application, Qt::CaseInsensitive) != 0) continue;
        out.push_back({1001, rec.application});
        out.insert(out.end(), rec.items.begin(), rec.items.end());
    }
    return out;
}

QStringList DbObject::XDataApplications() const {
    QStringList apps;
    for (const auto& rec : xdata_) apps << rec.application;
    return apps;
}

// An application without a record is no error. Its name stays registered in the database.
void DbObject::RemoveXData(const QString& application) {
    CheckAlive();
    std::erase_if(xdata_,
                  [&](const Record& r) { return r.application.compare(application, Qt::CaseInsensitive) == 0; });
    Touch();
}

} // namespace cadhost
