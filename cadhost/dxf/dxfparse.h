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

// The tags of one record: a range of the section's tags.
class DxfTagRange {
public:
    DxfTagRange() = default;
    DxfTagRange(const DxfTag* first, std::size_t count) : first_(first), count_(count) {}
    const DxfTag* begin() const { return first_; }
    const DxfTag* end() const { return first_ + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DxfTag& operator[](std::size_t i) const { return first_[i]; }

private:
    const DxfTag* first_ = nullptr;
    std::size_t count_ = 0;
};

struct DxfRecord {
    std::string_view type; // the value of group 0
    int line = 0; // line of that value
    DxfTagRange tags;

    const DxfTag* Find(int code) const;
    double Real(int code, double fallback = 0.0) const;
    long long Int(int code, long long fallback = 0) const;
    std::uint64_t HandleOf(int code) const; // 0 when absent
    std::string_view Raw(int code) const; // empty when absent
    bool Has(int code) const { return Find(code) != nullptr; }
};

struct DxfSections {
    DxfSections() = default;
    DxfSections(DxfSections&&) = default;
    DxfSections& operator=(DxfSections&&) = default;
    // A copy's records would point into the original's tags.
    DxfSections(const DxfSections&) = delete;
    DxfSections& operator=(const DxfSections&) = delete;

    QByteArray data; // the tags point into it
    CodePage page = CodePage::Ansi1252;
    QString version; // $ACADVER
    std::map<std::string, std::vector<DxfTag>, std::less<>> header; // "$NAME" -> its tags
    std::vector<DxfRecord> classes, tables, blocks, entities, objects;
    // The tags of every record, in file order, in blocks that never move; the
    // records' ranges point into them. Blocks of a fixed size are reused by
    // the allocator from one read to the next, one block for a whole file
    // would be fresh memory each time.
    std::vector<std::vector<DxfTag>> tagBlocks;
    QStringList skippedSections; // names of sections we do not read

    QString Text(const DxfTag& tag) const { return DecodeText(tag.value, page); }
    QString Text(const DxfRecord& r, int code) const;
    const DxfTag* HeaderTag(std::string_view name, int code) const;
};

// Throws DxfError (with its line) on a file that is not a readable DXF.
DxfSections ParseSections(QByteArray data);

} // namespace dxf
