#pragma once
// The renderer of drawings: a drawing's model space, one block, or a DXF
// file drawn onto an image of a given size with zoom extents, in the
// colours and linetypes of the layers; layers that are off or frozen are
// not drawn.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

namespace cadhost {
class Database;
class BlockRecord;
} // namespace cadhost

namespace render {

struct RenderOptions {
    QColor background = Qt::white;
    int margin = 8; // pixels around the extents
    double lineWidth = 1.0; // pixels
};

// The box of what a block shows (visible entities only); empty when it
// shows nothing.
QRectF VisibleExtents(const cadhost::Database& db, const cadhost::BlockRecord& block);

QImage RenderDrawing(const cadhost::Database& db, const QSize& size, const RenderOptions& options = {});
// A block definition as it stands (its attribute definitions show their tags).
QImage RenderBlock(const cadhost::Database& db, const QString& blockName, const QSize& size,
                   const RenderOptions& options = {});
// Draws the model space onto a painter whose device of `size` pixels shows
// the world window `world` (drawing units, y up), as an interactive view does.
void DrawModelSpace(QPainter& painter, const cadhost::Database& db, const QRectF& world, const QSize& size,
                    const RenderOptions& options = {});
// Reads and draws a DXF file; throws dxf::DxfError when it cannot be read.
QImage RenderDxfFile(const QString& path, const QSize& size, const RenderOptions& options = {});

} // namespace render
