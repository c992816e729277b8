#pragma once
// Drawing files: the drawing database written to and read from DXF R2000
// (AC1015). A ".dwg" or ".dwt" name holds DXF text as well; a real DWG is
// refused. Reading keeps the file's handles where the database can, and
// tolerates what other programs write: entity and object kinds the
// database does not model are skipped and counted.

#include "cadhost/dxf/dxfstream.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace cadhost {
class Database;
}

namespace dxf {

// What a read left out.
struct ReadReport {
    int skippedEntities = 0; // kinds we do not model, or entities the database refused
    QMap<QString, int> skippedByType; // by DXF type ("SPLINE": 3)
    int skippedBlocks = 0; // anonymous blocks whose content is lost (a dimension's picture is drawn again)
    QStringList skippedSections; // sections of names we do not read
    QString version; // $ACADVER of the file

    // What was left out, in words for the user; empty when nothing was.
    QString Summary() const;
};

// The DXF text of a drawing.
std::string DrawingToDxf(const cadhost::Database& db);
// Writes the drawing to `path` through a temporary file; throws DxfError
// when the file cannot be written (the old file is left as it was).
void WriteDrawingFile(const cadhost::Database& db, const QString& path);

// Reads DXF text into a fresh database; throws DxfError (with the line)
// on a broken file.
std::unique_ptr<cadhost::Database> DrawingFromDxf(QByteArray data, ReadReport* report = nullptr);
// Reads a drawing file; throws DxfError when it cannot be read, is a real
// DWG, or is broken. The database takes the file's name and path.
std::unique_ptr<cadhost::Database> ReadDrawingFile(const QString& path, ReadReport* report = nullptr);

// Makes BlockRecord::InsertBlock with a file path read drawings through
// ReadDrawingFile.
void InstallDrawingReader();

// Application that keeps what a DXF entity cannot hold by itself (the
// boundary of a region); the reader removes it again.
inline constexpr const char* kPrivateApplication = "KYKLODRAW";

} // namespace dxf
