#pragma once
// Splits a DXF file into its sections and records (one record per group 0),
// checking the structure: SECTION/ENDSEC pairs, the final EOF, a known
// file kind. The content of the records is read by the drawing reader.

#include "cadhost/dxf/dxfstream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace dxf {

struct DxfRecord {
    std::string_view type; // the value of group 0
    int line = 0; // line of that value
    std::vector<DxfTag> tags;

    const DxfTag* Find(int code) const;
    double Real(int code, double fallback = 0.0) const;
    long long Int(int code, long long fallback = 0) const;
    std::uint64_t HandleOf(int code) const; // 0 when absent
    std::string_view Raw(int code) const; // empty when absent
    bool Has(int code) const { return Find(code) != nullptr; }
};

struct DxfSections {
    QByteArray data; // the tags point into it
    CodePage page = CodePage::Ansi1252;
    QString version; // $ACADVER
    std::map<std::string, std::vector<DxfTag>, std::less<>> header; // "$NAME" -> its tags
    std::vector<DxfRecord> classes, tables, blocks, entities, objects;
    QStringList skippedSections; // names of sections we do not read

    QString Text(const DxfTag& tag) const { return DecodeText(tag.value, page); }
    QString Text(const DxfRecord& r, int code) const;
    const DxfTag* HeaderTag(std::string_view name, int code) const;
};

// Throws DxfError (with its line) on a file that is not a readable DXF.
DxfSections ParseSections(QByteArray data);

} // namespace dxf
