/*
 * Builds the template and the system drawing in memory and writes them out as drawing files. Stili
 * puts the common part, linetypes, layers, text style and dimension style, into a database;
 * PreparaModello adds only a name, while PreparaDisegnoSistema also defines the system blocks.
 * ScriviModello and ScriviDisegnoSistema each fill a fresh database and pass it to the DXF writer.
 */
#include "cad/session/KykloCAD_Modelli.h"

#include "cadhost/dxf/drawingfile.h"
#include "cadhost/engine/database.h"
#include "cadhost/engine/entities.h"
#include "cadhost/engine/tables.h"

#include <cmath>

namespace kyklocad {

const std::vector<LayerProgramma>& LayerKykloCAD() {
    static const std::vector<LayerProgramma> l = {
        {"KYKLO_CAD_ASSI", 1, "CENTER", true},
        {"KYKLO_CAD_BANCHINA", 8, "", true},
        {"KYKLO_CAD_CORSIE", 7, "DASHED", true},
        {"KYKLO_CAD_COSTRUZIONI", 9, "", true},
        {"KYKLO_CAD_DISEGNO", 7, "", true},
        {"KYKLO_CAD_QUOTE", 3, "", true},
        {"KYKLO_CAD_TESTO", 2, "", true},
        {"KYKLO_CAD_VISIBILITA", 4, "DASHED2", false},
        {"KYKLO_CAD_ANGOLOBETA", 6, "", true},
        {"KYKLO_CAD_ANGOLOCONFLITTO", 5, "", true},
        {"KYKLO_CAD_RETINO", 8, "", true},
        {"KYKLO_CAD_RETINO_FV", 253, "", true},
        {"KYKLO_CAD_TEMP", 7, "", true},
        // Backups of the roundabout's record: kept out of sight.
        {"KYKLO_CAD_BAK", 7, "", false},
        {"KYKLO_CAD_Segnaletica", 41, "", true},
        {"KYKLO_CAD_SEGNALETICA_segnale", 7, "", true},
        {"KYKLO_CAD_SEGNALETICA_Colore", 7, "", true},
        {"KYKLO_CAD_Leader", 7, "", true},
        {"KYKLO_CAD_Particolari", 7, "", true},
        {"_zentrik_segnale", 7, "", true},
        {"_zentrik_colore", 7, "", true},
    };
    return l;
}

// These names repeat the ones PreparaDisegnoSistema gives its blocks, and must change with them.
QStringList NomiBlocchiSistema() {
    return {QStringLiteral("KykloCAD_Nord"), QStringLiteral("KykloCAD_Freccia"), QStringLiteral("KykloCAD_Centro")};
}

namespace {

void Stili(cadhost::Database& db) {
    // Linetypes come before the layers, which refer to them by name.
    for (const char* lt : {"CENTER", "DASHED", "DASHED2"}) {
        if (!db.Linetypes().Contains(QString::fromLatin1(lt))) db.LoadLinetype(QString::fromLatin1(lt));
    }
    for (const auto& l : LayerKykloCAD()) {
        auto& layer = db.Layers().Add(QString::fromUtf8(l.nome));
        layer.SetColor(l.colore);
        // An empty name leaves the linetype the layer already has.
        if (*l.tipoLinea) layer.SetLinetype(QString::fromLatin1(l.tipoLinea));
        layer.SetLayerOn(l.acceso);
    }
    auto& stile = db.TextStyles().Add(QStringLiteral("KykloCAD"));
    stile.SetFontFile(QStringLiteral("romans.shx"));
    stile.SetWidth(0.8);
    // Dimensions sized for a drawing in metres (a ring of 30-60 m, lanes of
    // 3-4 m): texts of 1 m stay readable without covering each other.
    auto& quote = db.DimStyles().Add(QStringLiteral("KykloCAD"));
    quote.SetTextHeight(1.0);
    quote.SetArrowSize(0.8);
    quote.SetExtensionOffset(0.3);
    quote.SetExtensionExtend(0.5);
    quote.SetTextGap(0.25);
    // Refers to the text style added above, which shares its name with this dimension style but
    // sits in another table.
    quote.SetTextStyleName(QStringLiteral("KykloCAD"));
    quote.SetDecimalSeparator(QChar(u','));
    db.SetActiveDimStyle(quote);
    // 1 selects the metric linetype and hatch definitions.
    db.Variables().Set(QStringLiteral("MEASUREMENT"), 1);
}

} // namespace

void PreparaModello(cadhost::Database& db) {
    Stili(db);
    db.SetName(QStringLiteral("KykloCAD 2014.Dwt"));
}

void PreparaDisegnoSistema(cadhost::Database& db) {
    Stili(db);
    // A north arrow, a direction arrow and a centre mark, on layer 0 so that
    // they take the layer they are inserted on.
    auto& nord = db.Blocks().Add(QStringLiteral("KykloCAD_Nord"));
    nord.AddCircle({0, 0, 0}, 5.0);
    // The numbers are x, y pairs: the vertices (0, 5), (-2, -3), (0, -1.5) and (2, -3), with the
    // tip touching the circle of radius 5. Closing the polyline draws the last side back to the
    // tip.
    auto& tri = nord.AddLightWeightPolyline({0, 5, -2, -3, 0, -1.5, 2, -3});
    tri.SetClosed(true);
    auto& n = nord.AddText(QStringLiteral("N"), {-1.0, 6.0, 0}, 2.5);
    n.SetStyleName(QStringLiteral("KykloCAD"));

    auto& freccia = db.Blocks().Add(QStringLiteral("KykloCAD_Freccia"));
    // Seven vertices: a shaft one unit wide from x 0 to 4, then a head with its tip at (6, -0.5).
    // The block's origin is a corner of the shaft, not a point on its axis at y -0.5.
    auto& f = freccia.AddLightWeightPolyline({0, 0, 4, 0, 4, 1, 6, -0.5, 4, -2, 4, -1, 0, -1});
    f.SetClosed(true);

    auto& centro = db.Blocks().Add(QStringLiteral("KykloCAD_Centro"));
    centro.AddLine({-1, 0, 0}, {1, 0, 0});
    centro.AddLine({0, -1, 0}, {0, 1, 0});
    centro.AddCircle({0, 0, 0}, 0.5);
    db.SetName(QStringLiteral("_000_KykloCAD_sys.dwg"));
}

void ScriviModello(const QString& path) {
    cadhost::Database db;
    PreparaModello(db);
    dxf::WriteDrawingFile(db, path);
}

void ScriviDisegnoSistema(const QString& path) {
    cadhost::Database db;
    PreparaDisegnoSistema(db);
    dxf::WriteDrawingFile(db, path);
}

} // namespace kyklocad
