#pragma once
// The structure of an R2000 (AC1015) file around the entities: header,
// classes, the symbol tables, the block records with their BLOCK/ENDBLK
// pairs, and the objects section (root dictionary, groups, layouts, plot
// style placeholder). Handles and owner pointers are laid out the way
// AutoCAD writes them so that other programs and audits accept the file.

#include "cadhost/dxf/dxfstream.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace dxf {

using Handle = std::uint64_t;

struct LayerRecord {
    QString name;
    int color = 7; // ACI 1..255
    bool on = true;
    bool frozen = false;
    bool locked = false;
    bool plot = true;
    QString linetype = QStringLiteral("Continuous");
    int lineweight = -3; // default
    Handle handle = 0;
};

struct LinetypeRecord {
    QString name;
    QString description;
    std::vector<double> pattern; // dash > 0, gap < 0, dot 0
    Handle handle = 0;
};

struct StyleRecord {
    QString name;
    QString font = QStringLiteral("txt");
    QString bigFont;
    double height = 0.0;
    double widthFactor = 1.0;
    double oblique = 0.0; // radians
    int flags = 0;
    Handle handle = 0;
};

struct DimStyleRecord {
    QString name = QStringLiteral("Standard");
    double scale = 1.0; // DIMSCALE
    double arrowSize = 2.5; // DIMASZ
    double extOffset = 0.625; // DIMEXO
    double extExtend = 1.25; // DIMEXE
    double textHeight = 2.5; // DIMTXT
    double gap = 0.625; // DIMGAP
    double centerMark = 2.5; // DIMCEN
    int decimals = 2; // DIMDEC
    int textAbove = 1; // DIMTAD
    bool textInside = false; // DIMTIH
    bool textOutside = false; // DIMTOH
    QString textStyle = QStringLiteral("Standard");
    QChar decimalSeparator = QLatin1Char(','); // DIMDSEP
    Handle handle = 0;
};

struct AppIdRecord {
    QString name;
    Handle handle = 0;
};

// One block record; its entities are written by `entities` with the record's
// handle as owner.
struct BlockOut {
    QString name;
    double baseX = 0, baseY = 0, baseZ = 0;
    int flags = 0; // 1 anonymous, 2 has attributes
    QString description;
    Handle record = 0, begin = 0, end = 0;
    Handle layout = 0; // for *Model_Space and *Paper_Space
    std::function<void(DxfWriter&, Handle owner)> entities;
};

struct GroupOut {
    QString name;
    QString description;
    bool selectable = true;
    std::vector<Handle> members;
    Handle handle = 0;
};

struct HeaderValues {
    double extMin[3] = {0, 0, 0};
    double extMax[3] = {0, 0, 0};
    double insBase[3] = {0, 0, 0};
    QString currentLayer = QStringLiteral("0");
    QString currentStyle = QStringLiteral("Standard");
    QString currentDimStyle = QStringLiteral("Standard");
    QString currentLinetype = QStringLiteral("ByLayer");
    int measurement = 1; // metric
    // Unitless: LibreCAD scales its page by the units and prints metres
    // on a page a thousand times too big.
    int insUnits = 0;
    double textSize = 2.5;
    double ltScale = 1.0;
    double viewCenter[2] = {0, 0};
    double viewHeight = 100.0;
    // More variables, written after the fixed ones.
    std::function<void(DxfWriter&)> extra;
};

// Everything a file holds; handles left 0 are given by Write().
struct DocumentOut {
    HeaderValues header;
    std::vector<LinetypeRecord> linetypes; // ByBlock/ByLayer/Continuous are added when missing
    std::vector<LayerRecord> layers; // "0" is added when missing
    std::vector<StyleRecord> styles; // "Standard" is added when missing
    std::vector<DimStyleRecord> dimStyles; // "Standard" is added when missing
    std::vector<AppIdRecord> appIds; // "ACAD" is added when missing
    std::vector<BlockOut> blocks; // *Model_Space and *Paper_Space are added when missing
    std::vector<GroupOut> groups;
    // The first handle free for the skeleton's own objects (above every
    // handle the entities use).
    Handle firstFreeHandle = 1;
    // Bytes the text is expected to take, reserved at once (0: grown as written).
    std::size_t sizeHint = 0;
};

// Writes the whole file. Fills the handles left 0 in `doc`.
std::string WriteDocument(DocumentOut& doc);
void WriteDocument(DocumentOut& doc, DxfWriter& w);

// The entity head shared by every entity: type, handle, reactors, owner,
// AcDbEntity with layer, linetype, colour, lineweight; then the caller's
// subclass markers and data.
struct EntityHead {
    const char* type = "";
    Handle handle = 0;
    Handle owner = 0;
    QString layer = QStringLiteral("0");
    QString linetype; // empty = ByLayer
    int color = 256; // 256 ByLayer, 0 ByBlock
    int lineweight = -1; // -1 ByLayer
    bool paperSpace = false;
    bool invisible = false;
    double linetypeScale = 1.0;
    std::vector<Handle> reactors;
};
void WriteEntityHead(DxfWriter& w, const EntityHead& head);

bool IsModelSpaceName(const QString& name);
bool IsPaperSpaceName(const QString& name);

} // namespace dxf
