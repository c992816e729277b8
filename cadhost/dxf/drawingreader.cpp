/*
 * Builds a drawing database from DXF text. The parsed sections go to a Reader, which makes the
 * table records, then empty blocks, header settings, block contents and entities, and last the
 * links between entities, which need the handles of the whole file. File handles are reserved up
 * front and tracked as entities are added, so that those links can be followed. Values the
 * database refuses raise vb::Error, caught close to the record so that the read goes on. The
 * functions at the end open the file, name the database and pass read errors on to the engine.
 */
#include "cadhost/dxf/drawingcommon.h"
#include "cadhost/dxf/drawingfile.h"
#include "cadhost/dxf/dxfparse.h"
#include "cadhost/dxf/dxfskeleton.h"
#include "cadhost/dxf/hatchpatterns.h"

#include "cadhost/engine/database.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace dxf {

namespace {

using namespace cadhost;

constexpr double kRadians = 3.14159265358979323846 / 180.0;
using FileHandle = std::uint64_t;
using Handle = cadhost::Handle;

QString TypeOf(const DxfRecord& r) { return QString::fromLatin1(r.type.data(), static_cast<qsizetype>(r.type.size())); }

// Degrees to radians in 0..2 pi, the turn taken off in degrees, where the
// file wrote it on.
double TurnRadians(double degrees) {
    // fmod keeps the sign of its argument, so -90 stays -90 and becomes 270 with the next line,
    // while 450 becomes 90. A full 360 folds to 0, which is why callers must treat a whole circle
    // separately.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    return degrees * kRadians;
}

// X, Y and Z of a point stand at code, code + 10 and code + 20, as in 11, 21, 31. Only the X code
// decides whether the point is there or the fallback is used.
Point3 PointAt(const DxfRecord& r, int code, const Point3& fallback = {}) {
    if (!r.Has(code)) return fallback;
    return Point3(r.Real(code), r.Real(code + 10), r.Real(code + 20));
}

// Whether the text point lies on the dimension's line: the aligned one
// through group 10, the radius or diameter through 10 and 15; an angle's is
// group 10 itself.
bool OnDimensionLine(int kind, const DxfRecord& r, const Point3& text) {
    const Point3 def = PointAt(r, 10);
    // The tolerance grows with the coordinates, since rounding does too: at (1000, 1000) it is
    // about 0.000002.
    const double tol = 1e-9 * (1 + std::fabs(def.x) + std::fabs(def.y));
    if (kind == 5) return Distance(def, text) <= tol;
    // Kinds 0 and 1 take their direction from the two extension points; a radius or a diameter
    // runs from group 10 to group 15.
    const Point3 u = kind <= 1 ? PointAt(r, 14) - PointAt(r, 13) : PointAt(r, 15) - def;
    const double len = std::hypot(u.x, u.y);
    // Coinciding points give no direction. The text then counts as lying on the line, so the
    // caller does not treat it as moved.
    if (len <= 0) return true;
    // Distance from the line, as a cross product divided by the length. With the definition point
    // at the origin, direction (10, 0) and text at (4, 3), it is 30 / 10 = 3.
    return std::fabs(((text.x - def.x) * -u.y + (text.y - def.y) * u.x) / len) <= tol;
}

// A hatch loop read before every entity is known: the sources are file
// handles until the end of the read.
struct PendingLoop {
    // Null while the hatch is being parsed; set once the hatch has its place in the database.
    Hatch* hatch;
    bool outer;
    Loop loop;
    std::vector<FileHandle> sources;
};

// Serves one read. It holds references to the sections, the database and the report, and its layer
// cache holds views of the sections' text, so all of these must outlive it and the sections must
// not change meanwhile.
class Reader {
public:
    Reader(const DxfSections& s, Database& db, ReadReport& report) : s_(s), db_(db), report_(report) {}

    // The order matters. Handles are reserved before any object is made; tables come before the
    // header and entities that name their records; blocks are created empty before any contents
    // are read, so a reference can find a block defined further on in the file; links are resolved
    // when everything exists.
    void Run() {
        report_.version = s_.version;
        const std::size_t records = s_.tables.size() + s_.blocks.size() + s_.entities.size();
        db_.ReserveObjects(records);
        // Bounds the table of kept handles by the size of the file: 1000 records allow handles
        // below 12096. One huge handle in a small file then goes to the map and does not force an
        // equally huge table.
        keptLimit_ = 8 * records + 4096;
        ReserveFileHandles();
        ReadTables();
        CreateBlocks();
        ReadHeader();
        ReadBlockContents();
        ReadEntities(s_.entities, 0, s_.entities.size(), nullptr);
        Resolve();
    }

private:
    void Skip(const QString& type) {
        ++report_.skippedEntities;
        ++report_.skippedByType[type];
    }

    // Gives the file's handle if no object of the drawing has it yet, else 0, which asks for a new
    // one. The second of two entities with the same handle in the file therefore gets a fresh
    // handle.
    Handle Keep(FileHandle h) const { return h && !db_.Find(h) ? static_cast<Handle>(h) : 0; }

    // The handles the drawing keeps (records and entities) are reserved
    // before anything is made, so that no new object takes one of them. The
    // file's own structure (tables, block markers, objects, dimension
    // pictures) is written anew, so its handles are not kept.
    void ReserveFileHandles() {
        FileHandle top = 0;
        // The first group 5 or 105 is taken as the record's handle; dimension styles carry theirs
        // in 105.
        auto handleOf = [](const DxfRecord& r) -> FileHandle {
            for (const DxfTag& t : r.tags)
                if (t.code == 5 || t.code == 105) {
                    try {
                        return t.Handle();
                    } catch (const DxfError&) {
                        return 0; // replaced by a new one
                    }
                }
            return 0;
        };
        for (const DxfRecord& r : s_.tables) {
            if (r.type == "TABLE" || r.type == "ENDTAB" || r.type == "VPORT" || r.type == "VIEW" || r.type == "UCS")
                continue;
            if (r.type == "BLOCK_RECORD" && s_.Text(r, 2).startsWith(QLatin1Char('*'))) continue;
            if (r.type == "APPID" &&
                s_.Text(r, 2).trimmed().compare(QLatin1String(kPrivateApplication), Qt::CaseInsensitive) == 0)
                continue;
            top = std::max(top, handleOf(r));
        }
        // Set by a BLOCK record and valid for the records that follow it, up to the next BLOCK.
        // The contents of anonymous blocks are not read, so their handles need no reservation.
        bool anonymous = false;
        for (const DxfRecord& r : s_.blocks) {
            if (r.type == "BLOCK") {
                const QString name = s_.Text(r, 2).trimmed();
                anonymous = name.startsWith(QLatin1Char('*')) && !IsModelSpaceName(name) &&
                            !name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive);
                continue;
            }
            if (r.type == "ENDBLK" || r.type == "SEQEND" || anonymous) continue;
            top = std::max(top, handleOf(r));
        }
        for (const DxfRecord& r : s_.entities)
            if (r.type != "SEQEND") top = std::max(top, handleOf(r));
        // One call with the highest handle is enough to cover the lower ones too; a file without
        // usable handles reserves nothing.
        if (top) db_.ReserveHandles(static_cast<Handle>(top));
    }

    // --- tables ------------------------------------------------------------

    void ReadTables() {
        // Records are grouped by type so that the tables can be read in the order they depend on
        // each other, whatever their order in the file: linetypes before layers, text styles
        // before dimension styles.
        std::map<std::string, std::vector<const DxfRecord*>, std::less<>> byType;
        for (const DxfRecord& r : s_.tables)
            if (r.type != "TABLE" && r.type != "ENDTAB") byType[std::string(r.type)].push_back(&r);
        // Runs f for the named records of one table. Names are trimmed here, and a record without
        // a name is passed over.
        auto each = [&](const char* type, auto&& f) {
            auto it = byType.find(type);
            if (it == byType.end()) return;
            for (const DxfRecord* r : it->second) {
                const QString name = s_.Text(*r, 2).trimmed();
                if (name.isEmpty()) continue;
                try {
                    f(*r, name);
                } catch (const vb::Error&) {
                    // A record the drawing cannot hold (a name it refuses):
                    // entities on it fall back to the defaults.
                    ++report_.skippedByType[QLatin1String(type)];
                }
            }
        };
        each("LTYPE", [&](const DxfRecord& r, const QString& name) {
            Linetype& l = db_.AddRecord(db_.Linetypes(), name, Keep(r.HandleOf(5)));
            if (r.Has(3)) l.SetDescription(s_.Text(r, 3));
            // Group 49 repeats, once per dash or gap, so the tags are walked in order. Without
            // any, the linetype keeps the pattern it was created with.
            std::vector<double> pattern;
            for (const DxfTag& t : r.tags)
                if (t.code == 49) pattern.push_back(t.Real());
            if (!pattern.empty()) l.SetPattern(pattern);
        });
        each("STYLE", [&](const DxfRecord& r, const QString& name) {
            if (r.Int(70) & 1) return; // a shape file, not a text style
            TextStyle& st = db_.AddRecord(db_.TextStyles(), name, Keep(r.HandleOf(5)));
            if (r.Has(3)) st.SetFontFile(s_.Text(r, 3));
            if (r.Has(4)) st.SetBigFontFile(s_.Text(r, 4));
            st.SetHeight(r.Real(40, 0.0));
            double w = r.Real(41, 1.0);
            // A width factor of zero or less becomes 1.
            st.SetWidth(w > 0 ? w : 1.0);
            st.SetObliqueAngle(r.Real(50, 0.0) * kRadians);
            // Dimension styles refer to their text style by file handle. The name is remembered
            // under that handle, even if the drawing gave the style another one.
            styleByHandle_[r.HandleOf(5)] = st.Name();
        });
        each("LAYER", [&](const DxfRecord& r, const QString& name) {
            Layer& l = db_.AddRecord(db_.Layers(), name, Keep(r.HandleOf(5)));
            // The sign carries the on/off state and the size the colour: -3 is colour 3 on a layer
            // that is off. A colour outside 1..255 becomes 7.
            long long color = r.Int(62, 7);
            int aci = static_cast<int>(std::llabs(color));
            l.SetColor(aci >= 1 && aci <= 255 ? aci : 7);
            l.SetLayerOn(color >= 0);
            long long flags = r.Int(70);
            // Flag 1 is frozen, flag 4 locked. The layer active at this point is left thawed; the
            // file's own current layer is set later, from the header.
            if ((flags & 1) && l.handle() != db_.ActiveLayer().handle()) l.SetFreeze(true);
            l.SetLock(flags & 4);
            if (r.Has(290)) l.SetPlottable(r.Int(290) != 0);
            if (r.Has(370)) {
                int lw = static_cast<int>(r.Int(370));
                // Lineweights are in hundredths of a millimetre, up to 2.11 mm; a value outside
                // the range leaves the layer's default.
                if (lw >= kLineweightDefault && lw <= 211) l.SetLineweight(lw);
            }
            const QString lt = s_.Text(r, 6);
            // Works because the LTYPE table has been read already. An unknown name leaves the
            // layer's linetype as it is.
            if (!lt.isEmpty() && db_.Linetypes().Contains(lt)) l.SetLinetype(lt);
        });
        each("APPID", [&](const DxfRecord& r, const QString& name) {
            // This name only marks data that the reader takes off again, so it is not registered
            // in the drawing.
            if (name.compare(QLatin1String(kPrivateApplication), Qt::CaseInsensitive) == 0) return;
            db_.AddRecord(db_.RegisteredApplications(), name, Keep(r.HandleOf(5)));
        });
        each("DIMSTYLE", [&](const DxfRecord& r, const QString& name) {
            FileHandle fh = r.Has(105) ? r.HandleOf(105) : r.HandleOf(5);
            DimStyle& d = db_.AddRecord(db_.DimStyles(), name, Keep(fh));
            // Calls the given setter only for a value above zero; a missing, zero or negative size
            // keeps the style's default.
            auto positive = [&](int code, auto set) {
                if (!r.Has(code)) return;
                double v = r.Real(code);
                if (v > 0) (d.*set)(v);
            };
            positive(40, &DimStyle::SetScaleFactor);
            positive(41, &DimStyle::SetArrowSize);
            positive(140, &DimStyle::SetTextHeight);
            if (r.Has(42)) d.SetExtensionOffset(r.Real(42));
            if (r.Has(44)) d.SetExtensionExtend(r.Real(44));
            if (r.Has(147)) d.SetTextGap(r.Real(147));
            if (r.Has(271)) {
                long long dec = r.Int(271);
                if (dec >= 0 && dec <= 8) d.SetDecimals(static_cast<int>(dec));
            }
            if (r.Has(278)) {
                long long c = r.Int(278);
                // The separator is stored as a character code: 44 is a comma, 46 a point. Control
                // characters, the space and codes beyond ASCII are ignored.
                if (c > 32 && c < 127) d.SetDecimalSeparator(QChar(static_cast<char16_t>(c)));
            }
            if (r.Has(340)) {
                // An unknown handle leaves the text style as it is. The lookup relies on the STYLE
                // table having been read before.
                auto it = styleByHandle_.find(r.HandleOf(340));
                if (it != styleByHandle_.end()) d.SetTextStyleName(it->second);
            }
        });
        // Nothing is created yet: the handle is put aside under the upper-case name, and
        // CreateBlocks gives it to the block of that name.
        each("BLOCK_RECORD",
             [&](const DxfRecord& r, const QString& name) { recordByName_[name.toUpper()] = r.HandleOf(5); });
    }

    void ReadHeader() {
        auto text = [&](const char* var, int code) -> QString {
            const DxfTag* t = s_.HeaderTag(var, code);
            return t ? s_.Text(*t).trimmed() : QString();
        };
        // Wraps each header value by itself, so that one refused setting does not stop the ones
        // after it.
        auto attempt = [](auto&& f) {
            try {
                f();
            } catch (const vb::Error&) {
                // A header value the drawing refuses keeps the default.
            }
        };
        attempt([&] {
            // A frozen layer is not made current; the active layer then stays the one the database
            // had.
            if (Layer* l = db_.Layers().Find(text("$CLAYER", 8)); l && !l->Freeze()) db_.SetActiveLayer(*l);
        });
        attempt([&] {
            if (TextStyle* t = db_.TextStyles().Find(text("$TEXTSTYLE", 7))) db_.SetActiveTextStyle(*t);
        });
        attempt([&] {
            if (DimStyle* d = db_.DimStyles().Find(text("$DIMSTYLE", 2))) db_.SetActiveDimStyle(*d);
        });
        attempt([&] {
            if (Linetype* l = db_.Linetypes().Find(text("$CELTYPE", 6))) db_.SetActiveLinetype(*l);
        });
        struct Var {
            const char* dxf;
            int code;
        };
        const Var ints[] = {{"$MEASUREMENT", 70}, {"$USERI1", 70}, {"$USERI2", 70},
                            {"$USERI3", 70},      {"$USERI4", 70}, {"$USERI5", 70}};
        // Skipping the first character drops the dollar sign: "$USERI1" in the file sets the
        // variable "USERI1". Variables missing from the file keep their defaults.
        for (const Var& v : ints)
            if (const DxfTag* t = s_.HeaderTag(v.dxf, v.code))
                attempt([&] { db_.SetVariable(QLatin1String(v.dxf + 1), static_cast<int>(t->Int())); });
        const Var reals[] = {{"$LTSCALE", 40},  {"$TEXTSIZE", 40}, {"$CELTSCALE", 40},
                             {"$DIMSCALE", 40}, {"$USERR1", 40},   {"$USERR2", 40},
                             {"$USERR3", 40},   {"$USERR4", 40},   {"$USERR5", 40}};
        for (const Var& v : reals)
            if (const DxfTag* t = s_.HeaderTag(v.dxf, v.code))
                attempt([&] { db_.SetVariable(QLatin1String(v.dxf + 1), t->Real()); });
        // The point is spread over three tags, so the variable's whole tag list is walked. Codes
        // 10, 20 and 30 give the indexes 0, 1 and 2 by code / 10 - 1.
        if (s_.HeaderTag("$INSBASE", 10)) {
            auto it = s_.header.find("$INSBASE");
            double c[3] = {0, 0, 0};
            for (const DxfTag& t : it->second)
                if (t.code == 10 || t.code == 20 || t.code == 30) c[t.code / 10 - 1] = t.Real();
            attempt([&] { db_.SetVariable(QStringLiteral("INSBASE"), QVariant::fromValue(Point3(c[0], c[1], c[2]))); });
        }
    }

    // --- blocks ------------------------------------------------------------

    // The block a BLOCK record opens: model or paper space, a named block,
    // or none for the anonymous pictures other programs keep.
    BlockRecord* BlockOf(const DxfRecord& begin) {
        const QString name = s_.Text(begin, 2).trimmed();
        if (IsModelSpaceName(name)) return &db_.ModelSpace();
        // Further paper layouts, such as "*Paper_Space0", share the one paper space of the
        // database.
        if (IsPaperSpaceName(name) || name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive))
            return &db_.PaperSpace();
        // Null when CreateBlocks made no block of this name; ReadBlockContents then leaves the
        // contents out.
        return db_.Blocks().Find(name);
    }

    // The anonymous blocks that hold a dimension's picture: the dimension
    // read draws its own, and one not read is told as such.
    QSet<QString> DimensionPictures() const {
        // Dimensions can stand inside blocks as well, so both lists are searched. Names are
        // compared in upper case, as CreateBlocks does.
        QSet<QString> names;
        for (const auto* records : {&s_.entities, &s_.blocks})
            for (const DxfRecord& r : *records)
                if (r.type == "DIMENSION" && r.Has(2)) names.insert(s_.Text(r, 2).trimmed().toUpper());
        return names;
    }

    // Makes the named blocks without their contents. Model and paper space exist already and are
    // passed over; anonymous blocks are never created.
    void CreateBlocks() {
        const QSet<QString> pictures = DimensionPictures();
        for (const DxfRecord& r : s_.blocks) {
            if (r.type != "BLOCK") continue;
            const QString name = s_.Text(r, 2).trimmed();
            if (name.isEmpty() || IsModelSpaceName(name) ||
                name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive))
                continue;
            if (name.startsWith(QLatin1Char('*'))) {
                // The picture of a dimension is not counted as lost, since it is drawn again from
                // the dimension.
                if (!pictures.contains(name.toUpper())) ++report_.skippedBlocks;
                continue;
            }
            try {
                auto rec = recordByName_.find(name.toUpper());
                // The handle kept is that of the BLOCK_RECORD, not the one on the BLOCK marker.
                // Without a matching record the block gets a new handle.
                Handle h = rec != recordByName_.end() ? Keep(rec.value()) : 0;
                BlockRecord& b = db_.AddRecord(db_.Blocks(), name, h);
                b.SetOrigin(PointAt(r, 10));
                if (r.Has(4)) b.SetComments(s_.Text(r, 4));
            } catch (const vb::Error&) {
                ++report_.skippedBlocks;
            }
        }
    }

    void ReadBlockContents() {
        std::size_t i = 0;
        const auto& v = s_.blocks;
        while (i < v.size()) {
            if (v[i].type != "BLOCK") {
                ++i;
                continue;
            }
            BlockRecord* target = BlockOf(v[i]);
            // The contents end at ENDBLK or at the next BLOCK, so a block lacking its end marker
            // does not take in the one after it. Stepping on from `end` passes over ENDBLK and
            // stops at a BLOCK.
            std::size_t end = i + 1;
            while (end < v.size() && v[end].type != "ENDBLK" && v[end].type != "BLOCK") ++end;
            if (target) ReadEntities(v, i + 1, end, target);
            i = end;
        }
    }

    // --- entities ----------------------------------------------------------

    void ReadEntities(const std::vector<DxfRecord>& v, std::size_t begin, std::size_t end, BlockRecord* target) {
        // A null target means the ENTITIES section, where group 67 sends an entity to paper space
        // or model space. Inside a block the target takes the entity whatever its group 67 says.
        std::size_t i = begin;
        while (i < end) {
            const DxfRecord& r = v[i];
            std::size_t next = i + 1;
            // Sequences: a reference and its attributes, an old polyline and its vertices.
            std::size_t seqEnd = next;
            // A reference has attributes behind it only when group 66 is 1; an old polyline is
            // always taken with its vertices.
            bool sequence = (r.type == "INSERT" && r.Int(66) == 1) || r.type == "POLYLINE";
            if (sequence) {
                while (seqEnd < end && v[seqEnd].type != "SEQEND" &&
                       (v[seqEnd].type == "ATTRIB" || v[seqEnd].type == "VERTEX"))
                    ++seqEnd;
                // The closing SEQEND is consumed if it is there, and its absence is tolerated.
                // With POLYLINE at 4, vertices at 5 to 7 and SEQEND at 8, the entity gets the
                // records below 8 and reading goes on at 9.
                next = seqEnd < end && v[seqEnd].type == "SEQEND" ? seqEnd + 1 : seqEnd;
            }
            BlockRecord& block = target ? *target : (r.Int(67) == 1 ? db_.PaperSpace() : db_.ModelSpace());
            try {
                // `next` is already past the attributes or vertices, so when the entity is refused
                // they go with it and are not met again as entities of their own.
                ReadEntity(v, i, sequence ? seqEnd : i + 1, block);
            } catch (const vb::Error&) {
                // The drawing refuses the entity's values (a zero radius, a
                // degenerate curve): left out and counted.
                Skip(TypeOf(r));
            }
            i = next;
        }
    }

    // Collects the extended data of a record in file order, which matters: an item belongs to the
    // application named by the last 1001 before it.
    std::vector<XDataItem> XDataOf(const DxfRecord& r) const {
        std::vector<XDataItem> items;
        for (std::size_t k = 0; k < r.tags.size(); ++k) {
            const DxfTag& t = r.tags[k];
            if (t.code < 1000) continue;
            XDataItem it;
            it.code = static_cast<int16_t>(t.code);
            // A point takes up to three tags: 1011 is followed by 1021 and 1031. They are consumed
            // only when they come directly in that order; a missing Y or Z stays 0.
            if (t.code >= 1010 && t.code <= 1013) {
                double c[3] = {t.Real(), 0, 0};
                for (int j = 1; j <= 2 && k + 1 < r.tags.size() && r.tags[k + 1].code == t.code + 10 * j; ++j)
                    c[j] = r.tags[++k].Real();
                it.value = QVariant::fromValue(Point3(c[0], c[1], c[2]));
            } else if (t.code >= 1040 && t.code <= 1042) {
                it.value = t.Real();
            } else if (t.code == 1070 || t.code == 1071) {
                it.value = static_cast<int>(t.Int());
            } else if (t.code == 1004) {
                // Binary data is written as hexadecimal digits.
                it.value = QByteArray::fromHex(QByteArray(t.value.data(), static_cast<qsizetype>(t.value.size())));
            } else if (t.code >= 1020 && t.code <= 1033) {
                continue; // the rest of a point already read
            } else {
                it.value = s_.Text(t);
            }
            items.push_back(std::move(it));
        }
        return items;
    }

    // Splits off one application's record.
    static std::vector<XDataItem> TakeApplication(std::vector<XDataItem>& items, const QString& app) {
        std::vector<XDataItem> taken, kept;
        bool in = false;
        for (XDataItem& it : items) {
            // A 1001 item names an application and opens its part, which lasts until the next
            // 1001. The name is compared before the item is moved, and the 1001 itself goes along
            // with its data.
            if (it.code == 1001) in = it.value.toString().compare(app, Qt::CaseInsensitive) == 0;
            (in ? taken : kept).push_back(std::move(it));
        }
        items = std::move(kept);
        return taken;
    }

    // The layer of a record's group 8, made when the drawing lacks it; "0"
    // for none or for a name the drawing refuses. Each distinct name is
    // decoded and looked up once: a drawing has few layers and many entities.
    Layer& LayerOf(const DxfRecord& r) {
        // The cache is keyed by the undecoded bytes, so a repeated layer name costs one lookup and
        // no text conversion.
        const DxfTag* t = r.Find(8);
        const std::string_view raw = t ? t->value : std::string_view();
        if (auto it = layerOf_.find(raw); it != layerOf_.end()) return *it->second;
        const QString name = t ? s_.Text(*t).trimmed() : QString();
        Layer* layer = nullptr;
        if (!name.isEmpty()) {
            try {
                if (!db_.Layers().Contains(name)) db_.Layers().Add(name);
                layer = &db_.Layers().Item(name);
            } catch (const vb::Error&) {
                layer = nullptr;
            }
        }
        if (!layer) layer = &db_.Layers().Item(QStringLiteral("0"));
        // The fallback to "0" is cached too, so a refused name is tried only once.
        layerOf_.emplace(raw, layer);
        return *layer;
    }

    // Sets what entities share. Callers pass an entity that is already in the database. Regions
    // and leaders pass false for the extended data, because they first take one application's part
    // out and then store the rest themselves.
    void Common(Entity& e, const DxfRecord& r, bool xdata = true) {
        e.SetLayer(LayerOf(r));
        // Each property is tried separately, so a refused colour does not cost the entity its
        // lineweight.
        auto attempt = [](auto&& f) {
            try {
                f();
            } catch (const vb::Error&) {
                // A property the drawing refuses keeps its default.
            }
        };
        if (r.Has(6)) attempt([&] { e.SetLinetype(s_.Text(r, 6).trimmed()); });
        if (r.Has(62)) attempt([&] { e.SetColor(static_cast<int>(r.Int(62))); });
        if (r.Has(370)) attempt([&] { e.SetLineweight(static_cast<int>(r.Int(370))); });
        if (r.Has(48)) attempt([&] { e.SetLinetypeScale(r.Real(48)); });
        // Group 60 with value 1 marks an invisible entity.
        if (r.Int(60) == 1) e.SetVisible(false);
        if (xdata) SetXData(e, XDataOf(r));
    }

    void SetXData(DbObject& o, const std::vector<XDataItem>& items) {
        // Extended data has to begin with an application name; anything else is dropped. Data the
        // database refuses is counted as XDATA, and the object itself stays.
        if (items.empty() || items.front().code != 1001) return;
        try {
            o.SetXData(items);
        } catch (const vb::Error&) {
            ++report_.skippedByType[QStringLiteral("XDATA")];
        }
    }

    template <class T>
    T& Add(BlockRecord& block, std::unique_ptr<T> e, const DxfRecord& r) {
        // The handle in the drawing may differ from the file's, so the pair is recorded for
        // Resolve. The cast relies on Append returning the object it was given.
        FileHandle fh = r.HandleOf(5);
        T& added = static_cast<T&>(block.Append(std::move(e), Keep(fh)));
        MapHandle(fh, added.handle());
        return added;
    }

    // The handle an entity of the file got in the drawing. Most keep the
    // file's: those are only marked in a table by handle (files number
    // their objects densely), the others listed.
    void MapHandle(FileHandle fh, Handle h) {
        // An entity without a handle cannot be referred to, so there is nothing to record.
        if (!fh) return;
        if (fh == h && fh < keptLimit_) {
            // Growing to at least twice the size keeps rising handles from copying the table each
            // time: with 80 entries, handle 100 makes it 160.
            if (fh >= kept_.size()) kept_.resize(std::max<std::size_t>(fh + 1, 2 * kept_.size()));
            kept_[fh] = true;
            return;
        }
        // A handle that occurs twice may have been marked by its first owner. The mark is cleared,
        // as Mapped looks there first and would miss the later entity in the map.
        if (fh < kept_.size()) kept_[fh] = false;
        map_[fh] = h;
    }
    // Returns 0 for a handle that belongs to no entity read, such as one that was skipped; callers
    // then drop the link.
    Handle Mapped(FileHandle fh) const {
        if (fh < kept_.size() && kept_[fh]) return static_cast<Handle>(fh);
        auto it = map_.find(fh);
        return it != map_.end() ? it->second : 0;
    }

    // The vertical justification stands in group 73 for TEXT but in 74 for attributes and their
    // definitions, so the caller names the code.
    void TextFields(TextBase& t, const DxfRecord& r, int verticalCode) {
        t.SetTextString(s_.Text(r, 1));
        t.SetInsertionPoint(PointAt(r, 10));
        // A missing height is read as 2.5; a height of zero or less is not set.
        double h = r.Real(40, 2.5);
        if (h > 0) t.SetHeight(h);
        t.SetRotation(r.Real(50, 0.0) * kRadians);
        double w = r.Real(41, 1.0);
        if (w > 0) t.SetScaleFactor(w);
        t.SetObliqueAngle(r.Real(51, 0.0) * kRadians);
        long long flags = r.Int(71);
        // Flag 2 is text mirrored left to right, flag 4 upside down.
        t.SetBackward(flags & 2);
        t.SetUpsideDown(flags & 4);
        int align = AlignmentFromDxf(static_cast<int>(r.Int(72)), static_cast<int>(r.Int(verticalCode)));
        t.SetAlignment(align);
        // Group 11 is used only for alignments other than left. A file that omits it gets the
        // insertion point.
        if (align != acAlignmentLeft) t.SetTextAlignmentPoint(PointAt(r, 11, t.InsertionPoint()));
    }

    // Called when the text is already in the database. An empty or unknown style name leaves the
    // style it has.
    void TextStyleOf(TextBase& t, const DxfRecord& r) {
        const QString style = s_.Text(r, 7).trimmed();
        if (style.isEmpty() || !db_.TextStyles().Contains(style)) return;
        t.SetStyleName(style);
    }

    static Loop PolylineLoop(const std::vector<std::pair<Point3, double>>& v, bool closed) {
        Loop l;
        // An open path of n vertices gives n - 1 edges, a closed one n: with four vertices the
        // last edge runs from 3 back to 0 through the modulo below. The bulge of an edge is the
        // one on its starting vertex, and an empty list gives no edges.
        for (std::size_t k = 0; k + 1 < v.size() || (closed && k < v.size()); ++k) {
            const auto& a = v[k];
            const auto& b = v[(k + 1) % v.size()];
            if (a.second != 0)
                l.edges.push_back(BulgeCurve(a.first, b.first, a.second));
            else
                l.edges.push_back(Curve::Segment(a.first, b.first));
            if (k + 1 >= v.size()) break;
        }
        return l;
    }

    // The first value of each code of a hatch edge, 0 for a code it lacks:
    // an edge has a handful of codes, so a list beats a tree.
    struct EdgeValues {
        std::vector<std::pair<int, double>> values;
        void clear() { values.clear(); }
        bool count(int code) const {
            for (const auto& [c, v] : values)
                if (c == code) return true;
            return false;
        }
        void Set(int code, double v) { values.emplace_back(code, v); }
        double operator[](int code) const {
            for (const auto& [c, v] : values)
                if (c == code) return v;
            return 0.0;
        }
    };

    // HATCH: the boundary paths are read in order, as the codes repeat.
    bool ReadHatch(const DxfRecord& r, BlockRecord& block) {
        // The hatch is built outside the database and added only after its paths have been
        // understood. A return of false therefore leaves nothing behind, and the caller counts the
        // hatch as skipped. The index k only moves forward through the tags.
        auto h = std::make_unique<Hatch>();
        const QString name = s_.Text(r, 2).trimmed();
        // Pattern types are 0..2; any other value is read as 1.
        long long type = r.Int(76, 1);
        h->SetPattern(type >= 0 && type <= 2 ? static_cast<int>(type) : 1,
                      name.isEmpty() ? QStringLiteral("SOLID") : name);
        h->SetAssociativeHatch(r.Int(71) == 1);
        std::vector<PendingLoop> loops;
        const auto& t = r.tags;
        std::size_t k = 0;
        while (k < t.size() && t[k].code != 91) ++k;
        long long nLoops = k < t.size() ? t[k].Int() : 0;
        ++k;
        for (long long n = 0; n < nLoops; ++n) {
            while (k < t.size() && t[k].code != 92) ++k;
            if (k >= t.size()) break;
            long long flags = t[k++].Int();
            // Flag 1 marks an external path and 16 an outermost one; either makes the loop an
            // outer one. Flag 2, tested next, tells a polyline path from a list of edges.
            PendingLoop pl{nullptr, (flags & 1) || (flags & 16), {}, {}};
            if (flags & 2) {
                // Polyline path: 72 has-bulge, 73 closed, 93 count, vertices.
                bool closed = true;
                long long count = 0;
                std::vector<std::pair<Point3, double>> verts;
                while (k < t.size() && t[k].code != 10) {
                    if (t[k].code == 73) closed = t[k].Int() != 0;
                    if (t[k].code == 93) count = t[k].Int();
                    ++k;
                }
                // Stops at the stated number of vertices, or earlier at a code that does not
                // belong to a vertex, so a count that is too high does not run into the next path.
                while (k < t.size() && static_cast<long long>(verts.size()) < count) {
                    if (t[k].code == 10) {
                        double x = t[k].Real(), y = 0;
                        if (k + 1 < t.size() && t[k + 1].code == 20) y = t[++k].Real();
                        verts.push_back({Point3(x, y), 0.0});
                    } else if (t[k].code == 42 && !verts.empty()) {
                        verts.back().second = t[k].Real();
                    } else if (t[k].code != 20) {
                        break;
                    }
                    ++k;
                }
                // The loop above ends as soon as the last vertex is in, before its bulge has been
                // read. Without this step the closing edge would come out straight.
                if (k < t.size() && t[k].code == 42 && !verts.empty()) verts.back().second = t[k++].Real();
                pl.loop = PolylineLoop(verts, closed);
            } else {
                while (k < t.size() && t[k].code != 93) ++k;
                long long edges = k < t.size() ? t[k++].Int() : 0;
                EdgeValues val;
                // In an edge path group 72 opens each edge and gives its type, while in a polyline
                // path it tells whether there are bulges. The count from the file is bounded by
                // the tags that are left.
                for (long long e = 0; e < edges; ++e) {
                    while (k < t.size() && t[k].code != 72) ++k;
                    if (k >= t.size()) break;
                    long long et = t[k++].Int();
                    val.clear();
                    // The edge's values run until the next edge or the end of the path.
                    while (k < t.size() && t[k].code != 72 && t[k].code != 97 && t[k].code != 92) {
                        // The first value of a code wins. Group 73, the direction of an arc, is an
                        // integer in the file and is read as one.
                        if (!val.count(t[k].code))
                            val.Set(t[k].code, t[k].code == 73 ? static_cast<double>(t[k].Int()) : t[k].Real());
                        ++k;
                    }
                    if (et == 1) {
                        pl.loop.edges.push_back(Curve::Segment(Point3(val[10], val[20]), Point3(val[11], val[21])));
                    } else if (et == 2) {
                        double s = val[50], en = val[51];
                        // An arc without group 73 runs counter-clockwise.
                        bool ccw = !val.count(73) || val[73] != 0;
                        // A full turn has to be made a circle here: TurnRadians would fold 0 and
                        // 360 to the same angle and leave an arc of no length. The small margin
                        // allows for rounding in the file.
                        if (std::fabs(en - s) >= 360.0 - 1e-9) {
                            pl.loop.edges.push_back(Curve::Circle(Point3(val[10], val[20]), val[40]));
                        } else if (ccw) {
                            pl.loop.edges.push_back(
                                Curve::Arc(Point3(val[10], val[20]), val[40], TurnRadians(s), TurnRadians(en)));
                        } else {
                            // The angles of a clockwise edge are measured clockwise, so each is
                            // taken from 360 and the two change places. An edge from 30 to 90
                            // becomes the arc from 270 to 330, with `reversed` keeping the
                            // direction in which the boundary runs.
                            Curve c = Curve::Arc(Point3(val[10], val[20]), val[40], TurnRadians(360.0 - en),
                                                 TurnRadians(360.0 - s));
                            c.reversed = true;
                            pl.loop.edges.push_back(c);
                        }
                    } else {
                        return false; // ellipse and spline edges: not a boundary we model
                    }
                }
            }
            while (k < t.size() && t[k].code != 97 && t[k].code != 92) ++k;
            // Group 97 gives the number of source entities, followed by their handles in group
            // 330. They stay file handles, as the entities may come later in the file.
            if (k < t.size() && t[k].code == 97) {
                long long sources = t[k++].Int();
                for (long long s = 0; s < sources && k < t.size() && t[k].code == 330; ++s)
                    pl.sources.push_back(t[k++].Handle());
            }
            if (!pl.loop.edges.empty()) loops.push_back(std::move(pl));
        }
        // A solid fill has no angle, scale or spacing to read.
        if (!h->IsSolid()) {
            if (r.Has(52)) h->SetPatternAngle(r.Real(52) * kRadians);
            if (r.Has(41) && r.Real(41) > 0) {
                // Group 41 has two meanings: a scale for a pattern with a definition, and the
                // distance between lines for a user-defined pattern whose name is not known.
                bool known = IsKnownPattern(h->PatternName());
                if (known || h->PatternType() != acHatchPatternTypeUserDefined)
                    h->SetPatternScale(r.Real(41));
                else
                    h->SetPatternSpace(r.Real(41));
            }
            h->SetPatternDouble(r.Int(77) == 1);
        }
        if (loops.empty()) return false;
        // When no path is flagged as outer, the first one is made so, and the hatch has an area to
        // start from.
        if (std::none_of(loops.begin(), loops.end(), [](const PendingLoop& p) { return p.outer; }))
            loops.front().outer = true;
        Hatch& added = Add(block, std::move(h), r);
        Common(added, r);
        for (PendingLoop& p : loops) {
            // The loops wait until Resolve, when their source handles can be translated.
            p.hatch = &added;
            loops_.push_back(std::move(p));
        }
        return true;
    }

    bool ReadRegion(const DxfRecord& r, BlockRecord& block) {
        // The boundary comes from the private extended data, not from the region's own geometry
        // codes. A region without that data ends up with no edges and is reported as skipped.
        std::vector<XDataItem> xd = XDataOf(r);
        std::vector<XDataItem> mine = TakeApplication(xd, QLatin1String(kPrivateApplication));
        Loop loop;
        // Edges start at the third item, the first being the application name. A segment takes
        // three items: type and two points. Other edges take six: type, centre, radius, two angles
        // and the reversed flag. A circle also takes six, though its angles are not used.
        for (std::size_t k = 2; k < mine.size();) {
            int type = mine[k].value.toInt();
            // Both helpers give a zero value past the end, so data cut short is not read out of
            // bounds.
            auto point = [&](std::size_t at) { return at < mine.size() ? mine[at].value.value<Point3>() : Point3(); };
            auto real = [&](std::size_t at) { return at < mine.size() ? mine[at].value.toDouble() : 0.0; };
            if (type == 0) {
                loop.edges.push_back(Curve::Segment(point(k + 1), point(k + 2)));
                k += 3;
            } else {
                Curve c = type == 2 ? Curve::Circle(point(k + 1), real(k + 2))
                                    : Curve::Arc(point(k + 1), real(k + 2), real(k + 3), real(k + 4));
                c.reversed = k + 5 < mine.size() && mine[k + 5].value.toInt() == 1;
                loop.edges.push_back(c);
                k += 6;
            }
        }
        if (loop.edges.empty()) return false;
        auto reg = std::make_unique<Region>();
        reg->SetBoundary(loop);
        Region& added = Add(block, std::move(reg), r);
        Common(added, r, false);
        // What other applications stored on the region is put back, without the private part.
        SetXData(added, xd);
        return true;
    }

    // Reads the entity v[i] (with v[i+1 .. end) its attributes or vertices).
    void ReadEntity(const std::vector<DxfRecord>& v, std::size_t i, std::size_t end, BlockRecord& block) {
        // The branches fill an entity while it still stands alone, then add it and set the common
        // properties. A refused radius or coordinate list thus throws before the entity is in the
        // drawing.
        const DxfRecord& r = v[i];
        const std::string_view type = r.type;
        if (type == "LINE") {
            auto e = std::make_unique<Line>();
            e->SetStartPoint(PointAt(r, 10));
            e->SetEndPoint(PointAt(r, 11));
            Common(Add(block, std::move(e), r), r);
        } else if (type == "CIRCLE") {
            auto e = std::make_unique<Circle>();
            e->SetCenter(PointAt(r, 10));
            e->SetRadius(r.Real(40));
            Common(Add(block, std::move(e), r), r);
        } else if (type == "ARC") {
            auto e = std::make_unique<Arc>();
            e->SetCenter(PointAt(r, 10));
            e->SetRadius(r.Real(40));
            e->SetStartAngle(r.Real(50) * kRadians);
            e->SetEndAngle(r.Real(51) * kRadians);
            Common(Add(block, std::move(e), r), r);
        } else if (type == "LWPOLYLINE") {
            std::vector<double> xy;
            std::vector<double> bulges;
            // Counting the vertices first lets both lists be allocated once, which matters for
            // long polylines.
            const std::size_t vertices = static_cast<std::size_t>(
                std::count_if(r.tags.begin(), r.tags.end(), [](const DxfTag& t) { return t.code == 10; }));
            xy.reserve(2 * vertices);
            bulges.reserve(vertices);
            for (std::size_t k = 0; k < r.tags.size(); ++k) {
                const DxfTag& t = r.tags[k];
                if (t.code == 10) {
                    xy.push_back(t.Real());
                    // Y is taken only from the tag directly after X; otherwise it is 0 and no tag
                    // is consumed.
                    xy.push_back(k + 1 < r.tags.size() && r.tags[k + 1].code == 20 ? r.tags[++k].Real() : 0.0);
                    bulges.push_back(0.0);
                } else if (t.code == 42 && !bulges.empty()) {
                    bulges.back() = t.Real();
                }
            }
            auto e = std::make_unique<LWPolyline>();
            // The coordinates go in first, as the bulges are set by vertex index.
            e->SetCoordinates(xy);
            for (std::size_t k = 0; k < bulges.size(); ++k)
                if (bulges[k] != 0) e->SetBulge(static_cast<int>(k), bulges[k]);
            e->SetClosed(r.Int(70) & 1);
            if (r.Has(43)) e->SetConstantWidth(r.Real(43));
            if (r.Has(38)) e->SetElevation(r.Real(38));
            Common(Add(block, std::move(e), r), r);
        } else if (type == "POLYLINE") {
            // The old polyline: a plane one becomes a light-weight polyline.
            long long flags = r.Int(70);
            // Flags 8, 16 and 64 mark a 3D polyline, a polygon mesh and a polyface mesh, which
            // have no plane equivalent.
            if (flags & (8 | 16 | 64)) {
                Skip(TypeOf(r));
                return;
            }
            std::vector<double> xy, bulges;
            for (std::size_t k = i + 1; k < end; ++k) {
                if (v[k].type != "VERTEX") continue;
                xy.push_back(v[k].Real(10));
                xy.push_back(v[k].Real(20));
                bulges.push_back(v[k].Real(42));
            }
            auto e = std::make_unique<LWPolyline>();
            e->SetCoordinates(xy);
            for (std::size_t k = 0; k < bulges.size(); ++k)
                if (bulges[k] != 0) e->SetBulge(static_cast<int>(k), bulges[k]);
            e->SetClosed(flags & 1);
            // One width is set only when the start and end widths are equal and above zero; a
            // missing end width counts as equal to the start.
            if (r.Has(40) && r.Real(40) == r.Real(41, r.Real(40)) && r.Real(40) > 0) e->SetConstantWidth(r.Real(40));
            // The old polyline keeps its elevation in the Z of a point whose X and Y are not used.
            if (r.Has(30)) e->SetElevation(r.Real(30));
            Common(Add(block, std::move(e), r), r);
        } else if (type == "TEXT") {
            auto e = std::make_unique<Text>();
            TextFields(*e, r, 73);
            Text& t = Add(block, std::move(e), r);
            Common(t, r);
            TextStyleOf(t, r);
        } else if (type == "ATTDEF") {
            auto e = std::make_unique<AttributeDefinition>();
            TextFields(*e, r, 74);
            e->SetTagString(s_.Text(r, 2).trimmed());
            e->SetPromptString(s_.Text(r, 3));
            // The low four bits are invisible, constant, verify and preset.
            e->SetMode(static_cast<int>(r.Int(70) & 15));
            AttributeDefinition& t = Add(block, std::move(e), r);
            Common(t, r);
            TextStyleOf(t, r);
        } else if (type == "MTEXT") {
            QString text;
            // A long text is cut into pieces: those in group 3 come first, in file order, and
            // group 1 holds the rest.
            for (const DxfTag& t : r.tags)
                if (t.code == 3) text += s_.Text(t);
            text += s_.Text(r, 1);
            auto e = std::make_unique<MText>();
            e->SetTextString(text);
            e->SetInsertionPoint(PointAt(r, 10));
            double h = r.Real(40, 2.5);
            if (h > 0) e->SetHeight(h);
            if (r.Real(41, 0.0) > 0) e->SetWidth(r.Real(41));
            long long att = r.Int(71, 1);
            // Attachment points are numbered 1 to 9; anything else becomes 1, top left.
            e->SetAttachmentPoint(att >= 1 && att <= 9 ? static_cast<int>(att) : 1);
            // The rotation is given as an angle or as a direction vector, and the angle is
            // preferred. The vector (0, 1) gives a quarter turn.
            if (r.Has(50))
                e->SetRotation(r.Real(50) * kRadians);
            else if (r.Has(11))
                e->SetRotation(std::atan2(r.Real(21), r.Real(11)));
            MText& t = Add(block, std::move(e), r);
            Common(t, r);
            const QString style = s_.Text(r, 7).trimmed();
            if (!style.isEmpty() && db_.TextStyles().Contains(style)) t.SetStyleName(style);
        } else if (type == "HATCH") {
            if (!ReadHatch(r, block)) Skip(TypeOf(r));
        } else if (type == "REGION") {
            if (!ReadRegion(r, block)) Skip(TypeOf(r));
        } else if (type == "LEADER") {
            std::vector<double> xyz;
            for (std::size_t k = 0; k < r.tags.size(); ++k) {
                if (r.tags[k].code != 10) continue;
                double c[3] = {r.tags[k].Real(), 0, 0};
                // Codes 20 and 30 follow the X of each vertex; the missing ones stay 0, so the
                // list always grows by three numbers.
                for (int j = 1; j <= 2 && k + 1 < r.tags.size() && r.tags[k + 1].code == 10 + 10 * j; ++j)
                    c[j] = r.tags[++k].Real();
                xyz.insert(xyz.end(), c, c + 3);
            }
            auto e = std::make_unique<Leader>();
            e->SetCoordinates(xyz);
            // The type is a sum: 1 for a spline path, 2 for an arrowhead. A straight leader with
            // an arrow is 2, a spline without one is 1. A missing group 71 means there is an
            // arrow.
            e->SetLeaderType((r.Int(72) == 1 ? 1 : 0) + (r.Int(71, 1) == 1 ? 2 : 0));
            Leader& l = Add(block, std::move(e), r);
            std::vector<XDataItem> xd = XDataOf(r);
            std::vector<XDataItem> acad = TakeApplication(xd, QStringLiteral("ACAD"));
            Common(l, r, false);
            const QString style = s_.Text(r, 3).trimmed();
            if (!style.isEmpty() && db_.DimStyles().Contains(style)) l.SetStyleName(style);
            // The size from the style goes in first, so that an override found below can replace
            // it.
            if (DimStyle* s = db_.DimStyles().Find(l.StyleName())) l.SetArrowheadSize(s->ArrowSize());
            // The arrow size overridden for this leader only.
            bool override = false;
            // An override is a pair of items: the integer 41, the code of the arrow size in a
            // dimension style, and then the size as a real number.
            for (std::size_t k = 0; k + 1 < acad.size(); ++k)
                if (acad[k].code == 1070 && acad[k].value.toInt() == 41 && acad[k + 1].code == 1040) {
                    double size = acad[k + 1].value.toDouble();
                    if (size > 0) l.SetArrowheadSize(size);
                    override = true;
                }
            // Data of this application without an arrow size is put back in front of the rest.
            // With one, the size now lives on the leader and the data is left out.
            if (!override) xd.insert(xd.begin(), acad.begin(), acad.end());
            SetXData(l, xd);
            // The annotation may stand later in the file, so only its file handle is noted here.
            if (r.Has(340)) leaders_.emplace_back(&l, r.HandleOf(340));
        } else if (type == "INSERT" || type == "MINSERT") {
            const QString name = s_.Text(r, 2).trimmed();
            BlockRecord* b = db_.Blocks().Find(name);
            // The block may not have been created, as with anonymous ones, and a layout cannot be
            // inserted.
            if (!b || b->IsLayout()) {
                Skip(TypeOf(r));
                return;
            }
            auto e = std::make_unique<BlockReference>();
            e->SetBlock(*b);
            e->SetInsertionPoint(PointAt(r, 10));
            e->SetXScaleFactor(r.Real(41, 1.0));
            e->SetYScaleFactor(r.Real(42, 1.0));
            e->SetZScaleFactor(r.Real(43, 1.0));
            e->SetRotation(r.Real(50, 0.0) * kRadians);
            BlockReference& ref = Add(block, std::move(e), r);
            Common(ref, r);
            for (std::size_t k = i + 1; k < end; ++k) {
                const DxfRecord& a = v[k];
                if (a.type != "ATTRIB") continue;
                // Each attribute is tried separately: a refused one is counted, while the
                // reference and its other attributes stay.
                try {
                    auto att = std::make_unique<AttributeReference>();
                    TextFields(*att, a, 74);
                    att->SetTagString(s_.Text(a, 2).trimmed());
                    long long flags = a.Int(70);
                    att->SetInvisible(flags & 1);
                    att->SetConstant(flags & 2);
                    FileHandle fh = a.HandleOf(5);
                    // Attributes go in through their reference and not through Add, so the handle
                    // has to be recorded here as well.
                    AttributeReference& added = db_.AddAttribute(ref, std::move(att), Keep(fh));
                    MapHandle(fh, added.handle());
                    Common(added, a);
                    TextStyleOf(added, a);
                } catch (const vb::Error&) {
                    Skip(QStringLiteral("ATTRIB"));
                }
            }
        } else if (type == "POINT") {
            auto e = std::make_unique<PointEntity>();
            e->SetCoordinates(PointAt(r, 10));
            Common(Add(block, std::move(e), r), r);
        } else if (type == "DIMENSION") {
            ReadDimension(r, block);
        } else {
            Skip(TypeOf(r));
        }
    }

    void ReadDimension(const DxfRecord& r, BlockRecord& block) {
        // The low three bits hold the kind and the higher ones are flags: 160 is kind 0 with the
        // flags 32 and 128.
        int kind = static_cast<int>(r.Int(70) & 7);
        std::unique_ptr<Dimension> d;
        switch (kind) {
        case 0:
        case 1: {
            auto a = std::make_unique<DimAligned>();
            a->SetExtLine1Point(PointAt(r, 13));
            a->SetExtLine2Point(PointAt(r, 14));
            d = std::move(a);
            break;
        }
        case 5: {
            auto a = std::make_unique<DimAngular>();
            a->SetAngleVertex(PointAt(r, 15));
            a->SetExtLine1EndPoint(PointAt(r, 13));
            a->SetExtLine2EndPoint(PointAt(r, 14));
            d = std::move(a);
            break;
        }
        case 3: {
            auto a = std::make_unique<DimDiametric>();
            // For a diameter, groups 15 and 10 are its two ends; for a radius, group 10 is the
            // centre and 15 the point on the curve.
            a->SetChordPoints(PointAt(r, 15), PointAt(r, 10));
            a->SetLeaderLength(r.Real(40, 0.0));
            d = std::move(a);
            break;
        }
        case 4: {
            auto a = std::make_unique<DimRadial>();
            a->SetPoints(PointAt(r, 10), PointAt(r, 15));
            a->SetLeaderLength(r.Real(40, 0.0));
            d = std::move(a);
            break;
        }
        // Kinds 2, 6 and 7 have no entity here and are counted as skipped.
        default: Skip(QStringLiteral("DIMENSION")); return;
        }
        // The dimension line (or arc) passes through group 10; a radius or a
        // diameter keeps the text point as it came.
        const Point3 text = PointAt(r, 11, PointAt(r, 10));
        const bool line = kind == 0 || kind == 1 || kind == 5;
        d->SetTextPosition(line ? PointAt(r, 10) : text);
        // A text placed by the user (128). Our older files set the flag with
        // a point on the dimension's line: those texts stand where the style
        // puts them.
        if ((r.Int(70) & 128) && !OnDimensionLine(kind, r, text)) d->MoveText(text);
        if (r.Has(1)) {
            const QString o = s_.Text(r, 1);
            // "<>" alone stands for the measured value, so it is no override.
            if (o != QLatin1String("<>")) d->SetTextOverride(o);
        }
        if (r.Has(53)) d->SetTextRotation(r.Real(53) * kRadians);
        Dimension& added = Add(block, std::move(d), r);
        Common(added, r);
        const QString style = s_.Text(r, 3).trimmed();
        if (!style.isEmpty() && db_.DimStyles().Contains(style)) added.SetStyleName(style);
    }

    // A block may not hold a reference to itself, directly or through other
    // blocks: such references (which no CAD program writes) are dropped, or
    // every walk through the blocks would never end.
    void BreakCycles() {
        // State of a block in the walk: not met, on the path being followed, or finished.
        enum Mark { kNew, kOpen, kDone };
        std::unordered_map<Handle, Mark> mark;
        std::function<void(BlockRecord&)> visit = [&](BlockRecord& b) {
            mark[b.handle()] = kOpen;
            for (Entity* e : b.Entities()) {
                if (e->Type() != EntityType::BlockReference) continue;
                auto* r = static_cast<BlockReference*>(e);
                BlockRecord& target = r->Block();
                Mark m = mark.count(target.handle()) ? mark[target.handle()] : kNew;
                // A reference to a block still open closes a circle. If A holds B and B holds A,
                // the walk opens A, then B, finds A open and erases the reference inside B; the
                // one in A stays.
                if (m == kOpen) {
                    db_.Erase(*r);
                    Skip(QStringLiteral("INSERT"));
                } else if (m == kNew) {
                    visit(target);
                }
            }
            mark[b.handle()] = kDone;
        };
        // Starts from each block not reached yet, so blocks that nothing refers to are checked
        // too.
        for (BlockRecord* b : db_.Blocks().Records())
            if (!mark.count(b->handle())) visit(*b);
    }

    // References between entities, once every entity has its handle.
    void Resolve() {
        // Comes first, so that the steps below work on blocks that no longer contain themselves.
        BreakCycles();
        auto mapped = [&](FileHandle fh) { return Mapped(fh); };
        for (auto& [leader, fh] : leaders_) {
            Handle h = mapped(fh);
            if (!h) continue;
            try {
                leader->SetAnnotation(&db_.EntityAt(h));
            } catch (const vb::Error&) {
                // An annotation the leader cannot take: the leader stands alone.
            }
        }
        for (PendingLoop& p : loops_) {
            std::vector<Handle> sources;
            // Sources that were not read are left out; the loop keeps its own edges and does not
            // depend on them.
            for (FileHandle fh : p.sources)
                if (Handle h = mapped(fh)) sources.push_back(h);
            p.hatch->AddLoop(p.outer, p.loop, sources);
        }
        // A second pass, because a hatch must have all its loops before it is evaluated. A hatch
        // with three loops appears three times in the list, and the test keeps an evaluated one
        // from being done again.
        for (PendingLoop& p : loops_) {
            try {
                if (!p.hatch->IsEvaluated()) p.hatch->Evaluate();
            } catch (const vb::Error&) {
                // Only inner loops: drawn as read, not evaluated.
            }
        }
    }

    const DxfSections& s_;
    Database& db_;
    ReadReport& report_;
    std::unordered_map<FileHandle, Handle> map_; // file handle -> drawing handle, where they differ
    std::vector<bool> kept_; // file handles the drawing kept
    // Handles from this value up are kept in map_ even when the drawing did not change them.
    std::size_t keptLimit_ = 0;
    std::unordered_map<std::string_view, Layer*> layerOf_; // raw group 8 -> its layer
    // File handle of a text style -> its name, for the dimension styles.
    std::unordered_map<FileHandle, QString> styleByHandle_;
    // Upper-case block name -> file handle of its BLOCK_RECORD.
    QHash<QString, FileHandle> recordByName_;
    // Leaders with the file handle of their annotation, linked in Resolve.
    std::vector<std::pair<Leader*, FileHandle>> leaders_;
    std::vector<PendingLoop> loops_;
};

} // namespace

std::unique_ptr<Database> DrawingFromDxf(QByteArray data, ReadReport* report) {
    DxfSections s = ParseSections(std::move(data));
    auto db = std::make_unique<Database>();
    ReadReport local;
    // Without a report from the caller the counts go to a local one and are dropped. The Reader
    // adds to the counts it finds, so a report should be a fresh one for each read.
    ReadReport& r = report ? *report : local;
    r.skippedSections = s.skippedSections;
    Reader(s, *db, r).Run();
    return db;
}

QString ReadReport::Summary() const {
    QStringList parti;
    if (skippedEntities > 0) {
        QStringList tipi;
        // The map is sorted by type: one REGION and three SPLINE give "4 oggetti non letti (1
        // REGION, 3 SPLINE)".
        for (auto it = skippedByType.cbegin(); it != skippedByType.cend(); ++it)
            tipi << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        parti << QStringLiteral("%1 oggetti non letti (%2)").arg(skippedEntities).arg(tipi.join(QStringLiteral(", ")));
    } else if (skippedByType.contains(QStringLiteral("XDATA"))) {
        parti << QStringLiteral("%1 dati estesi non letti").arg(skippedByType.value(QStringLiteral("XDATA")));
    }
    if (skippedBlocks > 0) parti << QStringLiteral("%1 blocchi anonimi non letti").arg(skippedBlocks);
    if (!skippedSections.isEmpty())
        parti << QStringLiteral("sezioni ignorate: %1").arg(skippedSections.join(QStringLiteral(", ")));
    return parti.join(QStringLiteral("; "));
}

std::unique_ptr<Database> ReadDrawingFile(const QString& path, ReadReport* report) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DxfError(
            QStringLiteral("impossibile aprire il disegno %1: %2").arg(QFileInfo(path).fileName(), f.errorString()));
    std::unique_ptr<Database> db = DrawingFromDxf(f.readAll(), report);
    // The name is set after a successful read, as an absolute path, so it does not depend on the
    // current directory later on.
    db->SetFullName(QFileInfo(path).absoluteFilePath());
    return db;
}

void InstallDrawingReader() {
    // The engine calls this with a path and gets no report, so what was left out is not passed on.
    Database::SetDrawingReader([](const QString& path) -> std::unique_ptr<Database> {
        try {
            return ReadDrawingFile(path);
        } catch (const DxfError& e) {
            // The line is added only when the error has one. The DxfError is raised again as an
            // engine error that carries the file name, the message and the line.
            const QString where = e.line() > 0 ? QStringLiteral(" (riga %1)").arg(e.line()) : QString();
            Raise(err::kInvalidInput, QStringLiteral("%1: %2%3").arg(QFileInfo(path).fileName(), e.message(), where));
        }
    });
}

} // namespace dxf
