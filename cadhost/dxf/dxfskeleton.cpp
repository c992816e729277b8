/*
 * Writes a complete R2000 DXF text around entities that the caller supplies as callbacks.
 * WriteDocument first adds the records a file must hold, sorts the blocks and gives out the
 * missing handles, because the sections refer to each other by handle, often ahead of the object
 * named. Only then do the sections go out in order through one DxfWriter: header, classes, tables,
 * blocks, entities, objects. WriteEntityHead stands apart: it serves code that writes an entity
 * and adds its own groups after it.
 */
#include "cadhost/dxf/dxfskeleton.h"

#include <algorithm>

namespace dxf {

bool IsModelSpaceName(const QString& name) {
    return name.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0;
}
// The whole name must match: a further layout's block such as "*Paper_Space0" is not taken for the
// paper space and is written as an ordinary block.
bool IsPaperSpaceName(const QString& name) {
    return name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0;
}

namespace {

// Letter case does not count, so a style called "STANDARD" keeps WriteDocument from adding a
// second "Standard".
template <class T>
bool HasName(const std::vector<T>& v, const QString& name) {
    return std::any_of(v.begin(), v.end(), [&](const T& r) { return r.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// Gives the handle of the first record with that name, or 0 when there is none. A record that
// still waits for its handle also yields 0.
template <class T>
Handle HandleOf(const std::vector<T>& v, const QString& name) {
    for (const T& r : v)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0) return r.handle;
    return 0;
}

// Names the owner as a persistent reactor; the caller writes the owner's plain 330 after it,
// outside the braces.
void Reactors(DxfWriter& w, Handle owner) {
    w.Raw(102, "{ACAD_REACTORS");
    w.Handle(330, owner);
    w.Raw(102, "}");
}

void TableHead(DxfWriter& w, const char* name, Handle h, int count) {
    w.Raw(0, "TABLE");
    w.Raw(2, name);
    w.Handle(5, h);
    w.Raw(330, "0");
    w.Raw(100, "AcDbSymbolTable");
    w.Int(70, count);
}

// Stops after the second subclass marker, so the record's name and data must follow at once.
// DIMSTYLE passes 105 as handleCode, the group DXF uses there in place of 5.
void RecordHead(DxfWriter& w, const char* type, Handle h, Handle table, const char* subclass, int handleCode = 5) {
    w.Raw(0, type);
    w.Handle(handleCode, h);
    w.Handle(330, table);
    w.Raw(100, "AcDbSymbolTableRecord");
    w.Raw(100, subclass);
}

// Handles of objects that have no record in DocumentOut. They are filled before any output, as
// layers already point at the placeholder that only follows in OBJECTS.
struct Objects {
    Handle root = 0, groups = 0, layouts = 0, mlineStyles = 0, mlineStandard = 0, plotSettings = 0, plotStyles = 0,
           placeholder = 0, variables = 0;
};

// `seed` goes to $HANDSEED, the next handle a program editing the file may use, so it must lie
// above every handle in the file. Each name in group 9 must be followed directly by its value.
void WriteHeader(DxfWriter& w, const DocumentOut& doc, Handle seed) {
    const HeaderValues& h = doc.header;
    auto var = [&](const char* name) { w.Raw(9, name); };
    w.Raw(0, "SECTION");
    w.Raw(2, "HEADER");
    var("$ACADVER");
    w.Raw(1, "AC1015");
    var("$ACADMAINTVER");
    w.Int(70, 6);
    // Readers decode the text by this page, so `w` must encode in it too; characters it lacks go
    // out as \U+XXXX escapes.
    var("$DWGCODEPAGE");
    w.Raw(3, "ANSI_1252");
    var("$INSBASE");
    w.Point(10, h.insBase[0], h.insBase[1], h.insBase[2]);
    var("$EXTMIN");
    w.Point(10, h.extMin[0], h.extMin[1], h.extMin[2]);
    var("$EXTMAX");
    w.Point(10, h.extMax[0], h.extMax[1], h.extMax[2]);
    var("$LIMMIN");
    w.Point2(10, h.extMin[0], h.extMin[1]);
    var("$LIMMAX");
    w.Point2(10, h.extMax[0], h.extMax[1]);
    var("$ORTHOMODE");
    w.Int(70, 0);
    var("$REGENMODE");
    w.Int(70, 1);
    var("$FILLMODE");
    w.Int(70, 1);
    var("$QTEXTMODE");
    w.Int(70, 0);
    var("$MIRRTEXT");
    w.Int(70, 0);
    var("$LTSCALE");
    w.Real(40, h.ltScale);
    var("$ATTMODE");
    w.Int(70, 1);
    var("$TEXTSIZE");
    w.Real(40, h.textSize);
    var("$TEXTSTYLE");
    w.Text(7, h.currentStyle);
    var("$CLAYER");
    w.Text(8, h.currentLayer);
    var("$CELTYPE");
    w.Text(6, h.currentLinetype);
    var("$CECOLOR");
    w.Int(62, 256);
    var("$CELWEIGHT");
    w.Int(370, -1);
    var("$DIMSTYLE");
    w.Text(2, h.currentDimStyle);
    // The current style's values: readers that draw dimensions from the
    // header (LibreCAD among them) draw them as the style does.
    DimStyleRecord dim;
    // When no style has the current name, `dim` keeps the defaults of DimStyleRecord, and the
    // header still gets a full set of values.
    for (const DimStyleRecord& d : doc.dimStyles)
        if (d.name.compare(h.currentDimStyle, Qt::CaseInsensitive) == 0) dim = d;
    var("$DIMSCALE");
    w.Real(40, dim.scale);
    var("$DIMASZ");
    w.Real(40, dim.arrowSize);
    var("$DIMEXO");
    w.Real(40, dim.extOffset);
    var("$DIMEXE");
    w.Real(40, dim.extExtend);
    var("$DIMTXT");
    w.Real(40, dim.textHeight);
    var("$DIMCEN");
    w.Real(40, dim.centerMark);
    var("$DIMGAP");
    w.Real(40, dim.gap);
    var("$DIMTIH");
    w.Int(70, dim.textInside ? 1 : 0);
    var("$DIMTOH");
    w.Int(70, dim.textOutside ? 1 : 0);
    var("$DIMTAD");
    w.Int(70, dim.textAbove);
    var("$DIMZIN");
    w.Int(70, 0);
    var("$DIMDEC");
    w.Int(70, dim.decimals);
    var("$DIMADEC");
    w.Int(70, 0);
    var("$DIMLUNIT");
    w.Int(70, 2);
    var("$DIMDSEP");
    w.Int(70, dim.decimalSeparator.unicode());
    var("$DIMTXSTY");
    w.Text(7, dim.textStyle);
    var("$LUNITS");
    w.Int(70, 2);
    var("$LUPREC");
    w.Int(70, 4);
    var("$AUNITS");
    w.Int(70, 0);
    var("$AUPREC");
    w.Int(70, 2);
    var("$ANGBASE");
    w.Real(50, 0.0);
    var("$ANGDIR");
    w.Int(70, 0);
    var("$PDMODE");
    w.Int(70, 0);
    var("$PDSIZE");
    w.Real(40, 0.0);
    var("$HANDSEED");
    w.Handle(5, seed);
    var("$MEASUREMENT");
    w.Int(70, h.measurement);
    var("$INSUNITS");
    w.Int(70, h.insUnits);
    var("$PSTYLEMODE");
    w.Int(290, 1);
    // Calling an empty std::function throws, hence the test. The callback must write whole pairs
    // of name and value, as ENDSEC follows directly.
    if (h.extra) h.extra(w);
    w.Raw(0, "ENDSEC");
}

void WriteClasses(DxfWriter& w) {
    w.Raw(0, "SECTION");
    w.Raw(2, "CLASSES");
    struct C {
        const char* dxf;
        const char* cpp;
        int flags;
    };
    // The first three types are written in OBJECTS below; another type of this sort added there
    // needs its row here as well.
    const C classes[] = {{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", 0},
                         {"ACDBPLACEHOLDER", "AcDbPlaceHolder", 0},
                         {"LAYOUT", "AcDbLayout", 0},
                         {"DICTIONARYVAR", "AcDbDictionaryVar", 0}};
    for (const C& c : classes) {
        w.Raw(0, "CLASS");
        w.Raw(1, c.dxf);
        w.Raw(2, c.cpp);
        w.Raw(3, "ObjectDBX Classes");
        w.Int(90, c.flags);
        w.Int(280, 0);
        w.Int(281, 0);
    }
    w.Raw(0, "ENDSEC");
}

// Writes the same settings that WriteHeader puts out as $DIM variables, here under the codes of
// the table. A field added to DimStyleRecord belongs in both places, or header and style disagree.
// With textStyle 0 the reference in group 340 is left out.
void WriteDimStyle(DxfWriter& w, const DimStyleRecord& d, Handle table, Handle textStyle) {
    RecordHead(w, "DIMSTYLE", d.handle, table, "AcDbDimStyleTableRecord", 105);
    w.Text(2, d.name);
    w.Int(70, 0);
    w.Real(40, d.scale);
    w.Real(41, d.arrowSize);
    w.Real(42, d.extOffset);
    w.Real(44, d.extExtend);
    w.Real(140, d.textHeight);
    w.Real(141, d.centerMark);
    w.Real(147, d.gap);
    w.Int(73, d.textInside ? 1 : 0);
    w.Int(74, d.textOutside ? 1 : 0);
    w.Int(77, d.textAbove);
    w.Int(78, 0); // DIMZIN: the decimals stand whole ("3,00"), as our pictures show them
    w.Int(271, d.decimals);
    w.Int(272, d.decimals);
    w.Int(277, 2); // DIMLUNIT decimal
    w.Int(278, d.decimalSeparator.unicode()); // DIMDSEP
    if (textStyle) w.Handle(340, textStyle);
}

// `tab` is the place among the tabs, `block` the record whose entities the layout shows. That
// record's group 340 points back here, so the two handles have to match.
void WriteLayout(DxfWriter& w, Handle h, Handle dict, const char* name, int tab, Handle block, bool model) {
    w.Raw(0, "LAYOUT");
    w.Handle(5, h);
    Reactors(w, dict);
    w.Handle(330, dict);
    w.Raw(100, "AcDbPlotSettings");
    w.Raw(1, "");
    w.Raw(2, "none_device");
    w.Raw(4, "");
    w.Raw(6, "");
    for (int c = 40; c <= 49; ++c) w.Real(c, 0.0);
    w.Real(140, 0.0);
    w.Real(141, 0.0);
    w.Real(142, 1.0);
    w.Real(143, 1.0);
    w.Int(70, model ? 1712 : 688);
    w.Int(72, 1);
    w.Int(73, 0);
    w.Int(74, 5);
    w.Raw(7, "");
    w.Int(75, 16);
    w.Real(147, 1.0);
    w.Real(148, 0.0);
    w.Real(149, 0.0);
    // Codes 1 and 70 come again below with another meaning; this marker is what tells them apart,
    // so no line may move across it.
    w.Raw(100, "AcDbLayout");
    w.Raw(1, name);
    w.Int(70, 1);
    w.Int(71, tab);
    w.Point2(10, 0.0, 0.0);
    w.Point2(11, 420.0, 297.0);
    w.Point(12, 0.0, 0.0, 0.0);
    w.Point(14, 0.0, 0.0, 0.0);
    w.Point(15, 0.0, 0.0, 0.0);
    w.Real(146, 0.0);
    w.Point(13, 0.0, 0.0, 0.0);
    w.Point(16, 1.0, 0.0, 0.0);
    w.Point(17, 0.0, 1.0, 0.0);
    w.Int(76, 0);
    w.Handle(330, block);
}

void Dictionary(DxfWriter& w, Handle h, Handle owner, const std::vector<std::pair<QString, Handle>>& entries,
                bool hardOwner = true, const char* type = "DICTIONARY") {
    w.Raw(0, type);
    w.Handle(5, h);
    // Owner 0 is for the root dictionary: it has no reactors and names "0" as its owner.
    if (owner) Reactors(w, owner);
    if (owner)
        w.Handle(330, owner);
    else
        w.Raw(330, "0");
    w.Raw(100, "AcDbDictionary");
    if (hardOwner) w.Int(281, 1);
    for (const auto& [name, value] : entries) {
        w.Text(3, name);
        w.Handle(350, value);
    }
}

} // namespace

// Values equal to the defaults are left out, which a reader takes as ByLayer, visible and scale 1.
// Layer and linetype names are not checked against the tables, so the caller must make sure they
// are listed there.
void WriteEntityHead(DxfWriter& w, const EntityHead& e) {
    w.Raw(0, e.type);
    w.Handle(5, e.handle);
    if (!e.reactors.empty()) {
        w.Raw(102, "{ACAD_REACTORS");
        for (Handle r : e.reactors) w.Handle(330, r);
        w.Raw(102, "}");
    }
    w.Handle(330, e.owner);
    w.Raw(100, "AcDbEntity");
    if (e.paperSpace) w.Int(67, 1);
    w.Text(8, e.layer.isEmpty() ? QStringLiteral("0") : e.layer);
    // Most entities say "ByLayer" as written: that is told without the
    // slower comparison in any case.
    if (!e.linetype.isEmpty() && e.linetype != QLatin1String("ByLayer") &&
        e.linetype.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) != 0)
        w.Text(6, e.linetype);
    if (e.color != 256) w.Int(62, e.color);
    if (e.lineweight != -1) w.Int(370, e.lineweight);
    if (e.linetypeScale != 1.0) w.Real(48, e.linetypeScale);
    if (e.invisible) w.Int(60, 1);
}

std::string WriteDocument(DocumentOut& doc) {
    DxfWriter w;
    WriteDocument(doc, w);
    return w.take();
}

// Changes `doc` as well as writing it: records are added, blocks reordered, handles filled in.
// Nothing here flushes `w`, so with a sink the last piece may still sit in its buffer on return.
void WriteDocument(DocumentOut& doc, DxfWriter& w) {
    // 0 means "no handle yet", so counting starts at 1 at the lowest. Handles already set are kept
    // and not compared with `next`: they must lie below firstFreeHandle, or two objects can end up
    // with the same one. With firstFreeHandle 0x100 the nine tables and the active view take 0x100
    // to 0x109, and the first linetype without a handle gets 0x10A.
    Handle next = std::max<Handle>(doc.firstFreeHandle, 1);
    auto give = [&](Handle& h) {
        if (h == 0) h = next++;
    };

    // Records every file must hold.
    if (!HasName(doc.linetypes, QStringLiteral("ByBlock")))
        doc.linetypes.insert(doc.linetypes.begin(), LinetypeRecord{QStringLiteral("ByBlock"), {}, {}, 0});
    // The offsets here and below hold because the checks before them have left at least one, then
    // two, linetypes in the list. An empty list becomes ByBlock, ByLayer, Continuous.
    if (!HasName(doc.linetypes, QStringLiteral("ByLayer")))
        doc.linetypes.insert(doc.linetypes.begin() + 1, LinetypeRecord{QStringLiteral("ByLayer"), {}, {}, 0});
    if (!HasName(doc.linetypes, QStringLiteral("Continuous")))
        doc.linetypes.insert(doc.linetypes.begin() + 2,
                             LinetypeRecord{QStringLiteral("Continuous"), QStringLiteral("Solid line"), {}, 0});
    if (!HasName(doc.layers, QStringLiteral("0"))) {
        LayerRecord zero;
        zero.name = QStringLiteral("0");
        doc.layers.insert(doc.layers.begin(), zero);
    }
    if (!HasName(doc.styles, QStringLiteral("Standard"))) {
        StyleRecord st;
        st.name = QStringLiteral("Standard");
        doc.styles.insert(doc.styles.begin(), st);
    }
    if (!HasName(doc.dimStyles, QStringLiteral("Standard")))
        doc.dimStyles.insert(doc.dimStyles.begin(), DimStyleRecord{});
    if (!HasName(doc.appIds, QStringLiteral("ACAD")))
        doc.appIds.insert(doc.appIds.begin(), AppIdRecord{QStringLiteral("ACAD"), 0});
    if (!HasName(doc.blocks, QStringLiteral("*Model_Space"))) {
        BlockOut b;
        b.name = QStringLiteral("*Model_Space");
        doc.blocks.insert(doc.blocks.begin(), b);
    }
    if (!HasName(doc.blocks, QStringLiteral("*Paper_Space"))) {
        BlockOut b;
        b.name = QStringLiteral("*Paper_Space");
        doc.blocks.insert(doc.blocks.begin() + 1, b);
    }
    // Model and paper space first, as other programs expect.
    std::stable_partition(doc.blocks.begin(), doc.blocks.end(),
                          [](const BlockOut& b) { return IsModelSpaceName(b.name); });
    // Starts behind the model space so that it stays first. Afterwards blocks[0] is the model
    // space and blocks[1] the paper space; the other blocks keep their order.
    std::stable_partition(doc.blocks.begin() + 1, doc.blocks.end(),
                          [](const BlockOut& b) { return IsPaperSpaceName(b.name); });

    Handle tVport = 0, tLtype = 0, tLayer = 0, tStyle = 0, tView = 0, tUcs = 0, tApp = 0, tDim = 0, tBlock = 0,
           vpActive = 0;
    for (Handle* h : {&tVport, &tLtype, &tLayer, &tStyle, &tView, &tUcs, &tApp, &tDim, &tBlock, &vpActive}) give(*h);
    for (auto& r : doc.linetypes) give(r.handle);
    for (auto& r : doc.layers) give(r.handle);
    for (auto& r : doc.styles) give(r.handle);
    for (auto& r : doc.dimStyles) give(r.handle);
    for (auto& r : doc.appIds) give(r.handle);
    // A block takes three handles: for its BLOCK_RECORD, its BLOCK and its ENDBLK.
    for (auto& b : doc.blocks) {
        give(b.record);
        give(b.begin);
        give(b.end);
    }
    Objects o;
    for (Handle* h :
         {&o.root, &o.groups, &o.layouts, &o.mlineStyles, &o.plotSettings, &o.plotStyles, &o.placeholder, &o.variables})
        give(*h);
    for (auto& g : doc.groups) give(g.handle);
    // These are references into the vector: from here on nothing may be inserted into doc.blocks
    // or moved in it.
    BlockOut& model = doc.blocks[0];
    BlockOut& paper = doc.blocks[1];
    give(model.layout);
    give(paper.layout);
    // Taken after the last give(), so it is above every handle given out here. Entity callbacks
    // run later, when the header is out, and must keep to handles below firstFreeHandle.
    Handle seed = next;

    if (doc.sizeHint) w.Reserve(doc.sizeHint);
    WriteHeader(w, doc, seed);
    WriteClasses(w);

    w.Raw(0, "SECTION");
    w.Raw(2, "TABLES");

    // VPORT: the active view, centred on the drawing.
    TableHead(w, "VPORT", tVport, 1);
    RecordHead(w, "VPORT", vpActive, tVport, "AcDbViewportTableRecord");
    w.Raw(2, "*Active");
    w.Int(70, 0);
    w.Point2(10, 0.0, 0.0);
    w.Point2(11, 1.0, 1.0);
    w.Point2(12, doc.header.viewCenter[0], doc.header.viewCenter[1]);
    w.Point2(13, 0.0, 0.0);
    w.Point2(14, 1.0, 1.0);
    w.Point2(15, 1.0, 1.0);
    w.Point(16, 0.0, 0.0, 1.0);
    w.Point(17, 0.0, 0.0, 0.0);
    w.Real(40, doc.header.viewHeight > 0 ? doc.header.viewHeight : 100.0);
    w.Real(41, 1.5);
    w.Real(42, 50.0);
    w.Real(43, 0.0);
    w.Real(44, 0.0);
    w.Real(50, 0.0);
    w.Real(51, 0.0);
    w.Int(71, 0);
    w.Int(72, 1000);
    w.Int(73, 1);
    w.Int(74, 3);
    w.Int(75, 0);
    w.Int(76, 0);
    w.Int(77, 0);
    w.Int(78, 0);
    w.Raw(0, "ENDTAB");

    TableHead(w, "LTYPE", tLtype, static_cast<int>(doc.linetypes.size()));
    for (const auto& l : doc.linetypes) {
        RecordHead(w, "LTYPE", l.handle, tLtype, "AcDbLinetypeTableRecord");
        w.Text(2, l.name);
        w.Int(70, 0);
        w.Text(3, l.description);
        w.Int(72, 65);
        w.Int(73, static_cast<int>(l.pattern.size()));
        // The length of one repeat counts gaps, stored as negative numbers, by their size: {12,
        // -3, 0, -3} gives 18. A solid line has no elements and length 0.
        double total = 0;
        for (double d : l.pattern) total += std::abs(d);
        w.Real(40, total);
        for (double d : l.pattern) {
            w.Real(49, d);
            w.Int(74, 0);
        }
    }
    w.Raw(0, "ENDTAB");

    TableHead(w, "LAYER", tLayer, static_cast<int>(doc.layers.size()));
    for (const auto& l : doc.layers) {
        RecordHead(w, "LAYER", l.handle, tLayer, "AcDbLayerTableRecord");
        w.Text(2, l.name);
        w.Int(70, (l.frozen ? 1 : 0) | (l.locked ? 4 : 0));
        // A layer that is off is told by a negative colour, so the number itself must be 1 to 255:
        // 0 becomes 1, 256 becomes 255, and colour 7 on a layer that is off goes out as -7.
        int color = std::clamp(std::abs(l.color), 1, 255);
        w.Int(62, l.on ? color : -color);
        // A linetype missing from LTYPE would leave the layer with a dangling name; Continuous is
        // sure to be in the table.
        w.Text(6, HasName(doc.linetypes, l.linetype) ? l.linetype : QStringLiteral("Continuous"));
        if (!l.plot) w.Int(290, 0);
        w.Int(370, l.lineweight);
        w.Handle(390, o.placeholder);
    }
    w.Raw(0, "ENDTAB");

    TableHead(w, "STYLE", tStyle, static_cast<int>(doc.styles.size()));
    for (const auto& s : doc.styles) {
        RecordHead(w, "STYLE", s.handle, tStyle, "AcDbTextStyleTableRecord");
        w.Text(2, s.name);
        w.Int(70, s.flags);
        w.Real(40, s.height);
        w.Real(41, s.widthFactor);
        w.Real(50, s.oblique * 180.0 / 3.14159265358979323846);
        w.Int(71, 0);
        // Group 42 is the last height used. A style with height 0 has no fixed height, so the
        // current text size stands in.
        w.Real(42, s.height > 0 ? s.height : doc.header.textSize);
        w.Text(3, s.font);
        w.Text(4, s.bigFont);
    }
    w.Raw(0, "ENDTAB");

    TableHead(w, "VIEW", tView, 0);
    w.Raw(0, "ENDTAB");
    TableHead(w, "UCS", tUcs, 0);
    w.Raw(0, "ENDTAB");

    TableHead(w, "APPID", tApp, static_cast<int>(doc.appIds.size()));
    for (const auto& a : doc.appIds) {
        RecordHead(w, "APPID", a.handle, tApp, "AcDbRegAppTableRecord");
        w.Text(2, a.name);
        w.Int(70, 0);
    }
    w.Raw(0, "ENDTAB");

    TableHead(w, "DIMSTYLE", tDim, static_cast<int>(doc.dimStyles.size()));
    // This table alone has a second marker, with its own count and a list of its records' handles
    // ahead of the records.
    w.Raw(100, "AcDbDimStyleTable");
    w.Int(71, static_cast<int>(doc.dimStyles.size()));
    for (const auto& d : doc.dimStyles) w.Handle(340, d.handle);
    for (const auto& d : doc.dimStyles) {
        // An unknown text style falls back to "Standard", which exists by now and has its handle,
        // so each style gets its group 340.
        Handle ts = HandleOf(doc.styles, d.textStyle);
        WriteDimStyle(w, d, tDim, ts ? ts : HandleOf(doc.styles, QStringLiteral("Standard")));
    }
    w.Raw(0, "ENDTAB");

    TableHead(w, "BLOCK_RECORD", tBlock, static_cast<int>(doc.blocks.size()));
    for (const auto& b : doc.blocks) {
        RecordHead(w, "BLOCK_RECORD", b.record, tBlock, "AcDbBlockTableRecord");
        w.Text(2, b.name);
        w.Handle(340, b.layout);
    }
    w.Raw(0, "ENDTAB");
    w.Raw(0, "ENDSEC");

    // BLOCKS: every block but the model space holds its entities here; the
    // model space's go to ENTITIES.
    w.Raw(0, "SECTION");
    w.Raw(2, "BLOCKS");
    for (auto& b : doc.blocks) {
        bool ps = IsPaperSpaceName(b.name);
        w.Raw(0, "BLOCK");
        w.Handle(5, b.begin);
        w.Handle(330, b.record);
        w.Raw(100, "AcDbEntity");
        if (ps) w.Int(67, 1);
        w.Raw(8, "0");
        w.Raw(100, "AcDbBlockBegin");
        w.Text(2, b.name);
        w.Int(70, b.flags);
        w.Point(10, b.baseX, b.baseY, b.baseZ);
        w.Text(3, b.name);
        w.Raw(1, "");
        if (!b.description.isEmpty()) w.Text(4, b.description);
        // The two spaces are recognised by address, which works because the loop takes references.
        // Their BLOCK and ENDBLK pairs stay empty here, as the entities of both follow in
        // ENTITIES.
        if (&b != &model && &b != &paper && b.entities) b.entities(w, b.record);
        w.Raw(0, "ENDBLK");
        w.Handle(5, b.end);
        w.Handle(330, b.record);
        w.Raw(100, "AcDbEntity");
        if (ps) w.Int(67, 1);
        w.Raw(8, "0");
        w.Raw(100, "AcDbBlockEnd");
    }
    w.Raw(0, "ENDSEC");

    w.Raw(0, "SECTION");
    w.Raw(2, "ENTITIES");
    // The owner passed on is the BLOCK_RECORD handle, not that of BLOCK. Entities of the paper
    // space need EntityHead::paperSpace set by the callback, as nothing here adds group 67 for
    // them.
    if (model.entities) model.entities(w, model.record);
    if (paper.entities) paper.entities(w, paper.record);
    w.Raw(0, "ENDSEC");

    w.Raw(0, "SECTION");
    w.Raw(2, "OBJECTS");
    // The root dictionary has to be the first object: readers reach the others through its
    // entries.
    Dictionary(w, o.root, 0,
               {{QStringLiteral("ACAD_GROUP"), o.groups},
                {QStringLiteral("ACAD_LAYOUT"), o.layouts},
                {QStringLiteral("ACAD_MLINESTYLE"), o.mlineStyles},
                {QStringLiteral("ACAD_PLOTSETTINGS"), o.plotSettings},
                {QStringLiteral("ACAD_PLOTSTYLENAME"), o.plotStyles},
                {QStringLiteral("AcDbVariableDictionary"), o.variables}});
    std::vector<std::pair<QString, Handle>> groupEntries;
    for (const auto& g : doc.groups) groupEntries.emplace_back(g.name, g.handle);
    Dictionary(w, o.groups, o.root, groupEntries);
    // The keys must equal the names given to WriteLayout at the end.
    Dictionary(w, o.layouts, o.root,
               {{QStringLiteral("Model"), model.layout}, {QStringLiteral("Layout1"), paper.layout}});
    Dictionary(w, o.mlineStyles, o.root, {});
    Dictionary(w, o.plotSettings, o.root, {});
    // Plot style names: a dictionary with a default, holding "Normal".
    w.Raw(0, "ACDBDICTIONARYWDFLT");
    w.Handle(5, o.plotStyles);
    Reactors(w, o.root);
    w.Handle(330, o.root);
    w.Raw(100, "AcDbDictionary");
    w.Int(281, 1);
    w.Raw(3, "Normal");
    w.Handle(350, o.placeholder);
    w.Raw(100, "AcDbDictionaryWithDefault");
    w.Handle(340, o.placeholder);
    w.Raw(0, "ACDBPLACEHOLDER");
    w.Handle(5, o.placeholder);
    Reactors(w, o.plotStyles);
    w.Handle(330, o.plotStyles);
    Dictionary(w, o.variables, o.root, {});
    for (const auto& g : doc.groups) {
        w.Raw(0, "GROUP");
        w.Handle(5, g.handle);
        Reactors(w, o.groups);
        w.Handle(330, o.groups);
        w.Raw(100, "AcDbGroup");
        w.Text(300, g.description);
        // A name starting with an asterisk marks an unnamed group.
        w.Int(70, g.name.startsWith(QLatin1Char('*')) ? 1 : 0);
        w.Int(71, g.selectable ? 1 : 0);
        for (Handle m : g.members) w.Handle(340, m);
    }
    WriteLayout(w, model.layout, o.layouts, "Model", 0, model.record, true);
    WriteLayout(w, paper.layout, o.layouts, "Layout1", 1, paper.record, false);
    w.Raw(0, "ENDSEC");
    w.Raw(0, "EOF");
}

} // namespace dxf
