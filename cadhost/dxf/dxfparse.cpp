/*
 * Turns the bytes of a text DXF file into per-section lists of records whose tags can be looked up
 * by group code. ParseSections checks the kind of file, then walks the tokenizer in two nested
 * loops: the outer one opens sections, the inner one fills them. Tags gather in large shared
 * blocks while spans note which stretch belongs to which record, and a last pass turns the spans
 * into tag ranges. Structural errors are thrown as DxfError, mostly with the line number. The
 * lookups at the top answer with a fallback, zero, null or empty result when a code is absent.
 */
#include "cadhost/dxf/dxfparse.h"

#include <algorithm>

namespace dxf {

// Linear scan in file order, so when a code repeats within a record only its first tag is
// reachable here; callers needing the repeats must walk tags themselves.
const DxfTag* DxfRecord::Find(int code) const {
    for (const DxfTag& t : tags)
        if (t.code == code) return &t;
    return nullptr;
}

double DxfRecord::Real(int code, double fallback) const {
    const DxfTag* t = Find(code);
    return t ? t->Real() : fallback;
}

long long DxfRecord::Int(int code, long long fallback) const {
    const DxfTag* t = Find(code);
    return t ? t->Int() : fallback;
}

// A result of 0 stands for a missing tag, so it can't be told apart from a handle that reads as 0.
std::uint64_t DxfRecord::HandleOf(int code) const {
    const DxfTag* t = Find(code);
    return t ? t->Handle() : 0;
}

// Gives the value undecoded; a missing tag and an empty value both come back as an empty view.
std::string_view DxfRecord::Raw(int code) const {
    const DxfTag* t = Find(code);
    return t ? t->value : std::string_view();
}

QString DxfSections::Text(const DxfRecord& r, int code) const {
    const DxfTag* t = r.Find(code);
    return t ? Text(*t) : QString();
}

// A header variable can carry several tags, such as one per coordinate, so both its name and the
// group code are needed to pick one.
const DxfTag* DxfSections::HeaderTag(std::string_view name, int code) const {
    auto it = header.find(name);
    if (it == header.end()) return nullptr;
    for (const DxfTag& t : it->second)
        if (t.code == code) return &t;
    return nullptr;
}

namespace {

// Strips spaces and tabs only, and returns a view into the same characters, so the result lives no
// longer than its input.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

} // namespace

DxfSections ParseSections(QByteArray data) {
    switch (DetectFileKind(data)) {
    case FileKind::Empty: throw DxfError(QStringLiteral("il file è vuoto"));
    case FileKind::Dwg:
        throw DxfError(QStringLiteral(
            "è un disegno in formato DWG binario: si leggono solo file DXF (anche con estensione .dwg o .dwt)"));
    case FileKind::BinaryDxf: throw DxfError(QStringLiteral("è un DXF binario: si leggono solo file DXF di testo"));
    case FileKind::Unknown: throw DxfError(QStringLiteral("non è un file DXF"), 1);
    case FileKind::AsciiDxf: break;
    }
    DxfSections s;
    s.data = std::move(data);
    // Taken after the move, so that the tokenizer reads the buffer s owns and not the emptied
    // parameter.
    std::string_view all(s.data.constData(), static_cast<std::size_t>(s.data.size()));
    DxfTokenizer tok(all);
    DxfTag tag;
    // Every record's tags go to the current block; a record that does not fit
    // moves to a new one. The ranges are set at the end: no allocation per
    // record.
    constexpr std::size_t kBlockTags = 1 << 15;
    // Records are noted by index, not by pointer, because the target vectors reallocate as they
    // grow.
    struct Span {
        std::vector<DxfRecord>* target;
        std::size_t record, block, first, count;
    };
    std::vector<Span> spans;
    s.tagBlocks.emplace_back().reserve(kBlockTags);
    std::size_t first = 0; // the current record's first tag in the current block
    auto push = [&](const DxfTag& t) {
        std::vector<DxfTag>* block = &s.tagBlocks.back();
        // A block never grows past its capacity, since reallocating would copy everything in it.
        // With a capacity of 32768 and first at 32760, the 8 tags of the unfinished record move to
        // a new block, the old one is cut back to 32760 and first becomes 0, which keeps each
        // record's tags contiguous.
        if (block->size() == block->capacity()) {
            const std::size_t count = block->size() - first;
            std::vector<DxfTag> next;
            // Doubling matters for a record that fills a whole block: 32768 tags get room for
            // 65536, so there is space left after the copy.
            next.reserve(std::max(kBlockTags, 2 * count));
            next.assign(block->begin() + static_cast<std::ptrdiff_t>(first), block->end());
            block->resize(first);
            s.tagBlocks.push_back(std::move(next));
            block = &s.tagBlocks.back();
            first = 0;
        }
        block->push_back(t);
    };
    bool sawEof = false;
    int knownSections = 0;
    while (tok.Next(tag)) {
        if (tag.code != 0)
            throw DxfError(
                QStringLiteral("atteso l'inizio di una sezione (0 SECTION), trovato il codice %1").arg(tag.code),
                tag.line);
        std::string_view v = Trimmed(tag.value);
        if (v == "EOF") {
            sawEof = true;
            // What follows the end mark would be lost without a word.
            if (tok.Next(tag))
                throw DxfError(QStringLiteral("il file continua dopo la fine del disegno (0 EOF)"), tag.line);
            break;
        }
        if (v != "SECTION")
            throw DxfError(QStringLiteral("atteso SECTION, trovato \"%1\"")
                               .arg(QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()))),
                           tag.line);
        // Kept because the next call to Next overwrites tag, and the error should point at the
        // SECTION line.
        int sectionLine = tag.line;
        if (!tok.Next(tag) || tag.code != 2)
            throw DxfError(QStringLiteral("sezione senza nome (manca il codice 2)"), sectionLine);
        std::string_view name = Trimmed(tag.value);
        std::vector<DxfRecord>* target = nullptr;
        bool isHeader = name == "HEADER";
        if (name == "CLASSES")
            target = &s.classes;
        else if (name == "TABLES")
            target = &s.tables;
        else if (name == "BLOCKS")
            target = &s.blocks;
        else if (name == "ENTITIES")
            target = &s.entities;
        else if (name == "OBJECTS")
            target = &s.objects;
        else if (!isHeader)
            s.skippedSections.push_back(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        if (target || isHeader) ++knownSections;
        // A record holds one handle and one layer: a second one means that the
        // 0 starting the next record was lost, which would hide that record.
        const bool singleHandleAndLayer = target == &s.entities || target == &s.blocks || target == &s.tables;
        bool seenHandle = false, seenLayer = false;
        bool closed = false;
        std::vector<DxfTag>* headerVar = nullptr;
        first = s.tagBlocks.back().size();
        // Closes the stretch of tags of the latest record. It must run before the next record is
        // added, because it credits the tags to the last element of target. A record without tags
        // gets no span and keeps its default range.
        auto flush = [&] {
            const std::size_t end = s.tagBlocks.back().size();
            if (target && !target->empty() && end > first)
                spans.push_back({target, target->size() - 1, s.tagBlocks.size() - 1, first, end - first});
            first = end;
        };
        while (tok.Next(tag)) {
            if (tag.code == 0) {
                std::string_view t = Trimmed(tag.value);
                flush();
                if (t == "ENDSEC") {
                    closed = true;
                    break;
                }
                if (t == "SECTION" || t == "EOF")
                    throw DxfError(QStringLiteral("la sezione %1 non è chiusa (manca ENDSEC)")
                                       .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))),
                                   tag.line);
                if (target) {
                    DxfRecord r;
                    r.type = t;
                    r.line = tag.line;
                    target->push_back(std::move(r));
                }
                // The repeat check works per record, so each code 0 starts it afresh.
                seenHandle = seenLayer = false;
                headerVar = nullptr;
                continue;
            }
            if (isHeader) {
                if (tag.code == 9) {
                    // A name that occurs twice appends to the same list, and HeaderTag then finds
                    // the first occurrence.
                    headerVar = &s.header[std::string(Trimmed(tag.value))];
                } else if (headerVar) {
                    headerVar->push_back(tag);
                }
                continue;
            }
            if (target) {
                if (target->empty())
                    throw DxfError(QStringLiteral("dati prima del primo oggetto della sezione"), tag.line);
                if (singleHandleAndLayer && (tag.code == 5 || tag.code == 8)) {
                    bool& seen = tag.code == 5 ? seenHandle : seenLayer;
                    if (seen)
                        throw DxfError(QStringLiteral("codice di gruppo %1 ripetuto in %2: manca l'inizio (0) di un "
                                                      "oggetto")
                                           .arg(tag.code)
                                           .arg(QString::fromLatin1(target->back().type.data(),
                                                                    qsizetype(target->back().type.size()))),
                                       tag.line);
                    seen = true;
                }
                push(tag);
            }
        }
        if (!closed)
            throw DxfError(QStringLiteral("il file finisce dentro la sezione %1 (manca ENDSEC)")
                               .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))),
                           tok.line());
        if (isHeader) {
            if (const DxfTag* v = s.HeaderTag("$ACADVER", 1))
                s.version = QString::fromLatin1(v->value.data(), static_cast<qsizetype>(v->value.size())).trimmed();
            // From AutoCAD 2007 on, files are UTF-8.
            bool utf8 = s.version >= QLatin1String("AC1021");
            if (const DxfTag* cp = s.HeaderTag("$DWGCODEPAGE", 3)) {
                std::string_view c = Trimmed(cp->value);
                if (c == "UTF-8" || c == "UTF8" || c == "utf-8") utf8 = true;
            }
            s.page = utf8 ? CodePage::Utf8 : CodePage::Ansi1252;
        }
    }
    // The ranges are built from pointers into the blocks, so nothing may be added to or removed
    // from a block after this loop.
    for (const Span& sp : spans)
        (*sp.target)[sp.record].tags = DxfTagRange(s.tagBlocks[sp.block].data() + sp.first, sp.count);
    // Only sections of unknown names: nothing of the drawing could be read.
    if (knownSections == 0 && !s.skippedSections.empty())
        throw DxfError(QStringLiteral("il file non contiene alcuna sezione DXF riconosciuta (%1)")
                           .arg(s.skippedSections.join(QStringLiteral(", "))),
                       tok.line());
    // A missing end mark is tolerated only if entities, blocks or tables hold at least one record;
    // a file with just a HEADER needs its EOF.
    if (!sawEof) {
        // A file cut after its last section: other programs accept it, so do we,
        // but a file cut inside a section was refused above.
        if (s.entities.empty() && s.blocks.empty() && s.tables.empty())
            throw DxfError(QStringLiteral("il file non contiene alcuna sezione DXF"), tok.line());
    }
    return s;
}

} // namespace dxf
