#pragma once
// Objects of the drawing database: handles, errors, extended data.
//
// Every object (table record, block, entity) has a handle that never changes
// and is never reused while the database lives. An erased object stays known
// by its handle, so that a reference held by a client answers "object erased"
// instead of reaching another object.

#include "cadhost/engine/geometry.h"
#include "common/vbnum.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace cadhost {

using Handle = quint64;
class Database;

// Handle as DXF writes it: upper-case hexadecimal without leading zeros.
QString HandleText(Handle h);
Handle HandleFromText(const QString& text); // 0 when not hexadecimal

// Errors raised by the engine. They are VB run-time errors, so a client that
// traps errors the VB way sees Number and Description.
namespace err {
constexpr int kKeyNotFound = 1001;
constexpr int kDuplicateKey = 1002;
constexpr int kObjectErased = 1003;
constexpr int kInvalidInput = 1004;
constexpr int kInvalidName = 1005;
constexpr int kInUse = 1006;
constexpr int kLayerFrozen = 1007;
constexpr int kReadOnly = 1008;
constexpr int kUnknownVariable = 1009;
constexpr int kOpenLoop = 1010;
constexpr int kNotApplicable = 1011;
constexpr int kFileNotFound = 1012;
constexpr int kTooLong = 1013;
} // namespace err

class CadError : public vb::Error {
public:
    CadError(int number, const QString& description) : vb::Error(number, description) {}
};
[[noreturn]] void Raise(int number, const QString& description);
[[noreturn]] void RaiseKeyNotFound(const QString& key);
[[noreturn]] void RaiseInvalid(const QString& what);

// DXF table-name rules: not empty, at most 255 characters, no control
// characters and none of  " * / : ; < = > ? \ `
bool IsValidTableName(const QString& name);
// Length of a text as a DXF R2000 file writes it: one byte per code page 1252
// character, seven ("\U+XXXX") for any other character.
int DxfTextLength(const QString& text);

// One item of extended data. Values are held canonically: QString for the
// string, layer name and control codes (1000, 1002, 1003), QByteArray for
// 1004, the handle text for 1005, Point3 for 1010..1013, double for
// 1040..1042, int for 1070 and 1071.
struct XDataItem {
    int16_t code = 1000;
    QVariant value;
    bool operator==(const XDataItem& o) const { return code == o.code && value == o.value; }
};
using XData = std::vector<XDataItem>;

class DbObject {
public:
    virtual ~DbObject() = default;
    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;

    Handle handle() const { return handle_; }
    QString HandleString() const { return HandleText(handle_); }
    Database* database() const { return db_; }
    // The database, raising when the object belongs to none yet (an entity
    // a reader has made but not added).
    Database& OwnerDatabase() const;
    Handle ownerHandle() const { return owner_; }
    bool IsErased() const { return erased_; }
    // Raises "object erased" when the object was erased.
    void CheckAlive() const;

    // Class name as the clients test it ("AcDbLine", "AcDbLayerTableRecord").
    virtual QString ObjectName() const = 0;

    // Extended data. The items begin with a 1001 item naming the application;
    // several applications may follow one another. Each application's record
    // replaces only that application's earlier record; the application is
    // registered in the database when it is not yet. Strings are at most 255
    // characters as the file writes them; a 1040..1042 value given as text
    // ("4,5" or "4.5") is converted. Bad input raises and changes nothing.
    void SetXData(const XData& items);
    void SetXData(const std::vector<int16_t>& codes, const std::vector<QVariant>& values);
    // The record of one application, its 1001 item first; "" gives every
    // application's record in stored order. Empty when there is none.
    XData GetXData(const QString& application) const;
    // The applications that have a record, in stored order.
    QStringList XDataApplications() const;
    void RemoveXData(const QString& application);

protected:
    DbObject() = default;
    void CopyCommonTo(DbObject& other) const; // extended data
    void Touch(); // the database changed

private:
    friend class Database;
    struct Record {
        QString application;
        XData items; // without the 1001 item
    };
    Handle handle_ = 0;
    Handle owner_ = 0;
    Database* db_ = nullptr;
    bool erased_ = false;
    std::vector<Record> xdata_;
};

} // namespace cadhost
