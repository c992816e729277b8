#pragma once
// The drawing files the program brings to the CAD, made at build time by the
// drawing engine: the template "Dwt\KykloCAD 2014.Dwt" (the program's layers,
// the text style "KykloCAD", linetypes, metric units) and the system drawing
// "support\_000_KykloCAD_sys.dwg" (every program layer, the text style and
// the system blocks). Both hold DXF R2000, as every drawing of KykloDraw.

#include <QString>
#include <QStringList>

namespace cadhost {
class Database;
}

namespace kyklocad {

struct LayerProgramma {
    const char* nome;
    int colore;
    const char* tipoLinea; // "" continuous
    bool acceso;
};
// The program's layers.
const std::vector<LayerProgramma>& LayerKykloCAD();
QStringList NomiBlocchiSistema();

void PreparaModello(cadhost::Database& db);
void PreparaDisegnoSistema(cadhost::Database& db);

// Write the two files (through a temporary file); throw on failure.
void ScriviModello(const QString& path);
void ScriviDisegnoSistema(const QString& path);

} // namespace kyklocad
