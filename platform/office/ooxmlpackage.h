#pragma once
// An OOXML file (docx, dotx, xlsx) as its zip entries held in memory: read
// whole, changed in place, written back whole. Entries keep their order; the
// content-types entry always goes first, as Office writes it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace office {

class OoxmlPackage {
public:
    // False, with a message that names the path, when the file is missing or
    // not a zip archive.
    bool Load(const QString& path, QString* error);
    bool LoadBytes(const QByteArray& bytes, QString* error);
    // The archive as bytes; empty with a message on failure.
    QByteArray Save(QString* error) const;

    bool Has(const QString& name) const { return entries_.count(name) != 0; }
    QByteArray Get(const QString& name) const;
    void Set(const QString& name, const QByteArray& data);
    void Remove(const QString& name);
    QStringList Names() const { return order_; }

private:
    std::map<QString, QByteArray> entries_;
    QStringList order_;
};

} // namespace office
