/*
 * Shows a drawing file, or one block of it, as a picture the user can zoom with the wheel and pan
 * by dragging. Loading or choosing a block resets the view; painting then asks Cache for the
 * rendered picture and copies out the visible part. zoom_ is relative to the whole picture fitting
 * the widget, and offset_ is the view's top left corner in pixels of the zoomed picture. Changes
 * of content, zoom or size go through Invalidate, while a pan only repaints.
 */
#include "platform/forms/blockpreview.h"
#include "platform/forms/imagelist.h"

#include "cadhost/dxf/drawingfile.h"
#include "cadhost/dxf/dxfstream.h"
#include "cadhost/engine/database.h"
#include "cadhost/render/drawingrenderer.h"
#include "common/paths.h"
#include "common/vbnum.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {
constexpr double kMaxZoom = 64.0;
constexpr double kStep = 1.25; // one wheel notch
constexpr int kMaxPicture = 6000; // longest side drawn; larger zooms scale that picture
} // namespace

BlockPreview::BlockPreview(QWidget* container, const QString& name) : Control(ControlKind::BlockView, container, name) {
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer erases the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    resize(200, 150);
}

BlockPreview::~BlockPreview() = default;

void BlockPreview::SetSrc(const QString& path) {
    const QString file = ResolvePath(path);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw vb::Error(kErrFileNotFound, QStringLiteral("File not found"));
    // Read into a local first, so a failed read leaves the present drawing, block and view
    // untouched.
    std::unique_ptr<cadhost::Database> db;
    try {
        db = dxf::ReadDrawingFile(file);
    } catch (const std::exception& e) {
        throw vb::Error(kErrInvalidFileFormat, QStringLiteral("Invalid file format: ") + QString::fromUtf8(e.what()));
    }
    db_ = std::move(db);
    src_ = file;
    block_.clear();
    ZoomAll();
}

// An empty name selects the whole drawing. An unknown name throws before anything changes.
void BlockPreview::SetBlock(const QString& blockName) {
    if (!db_) throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    if (!blockName.isEmpty() && !db_->Blocks().Find(blockName))
        throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    block_ = blockName;
    ZoomAll();
}

void BlockPreview::Clear() {
    db_.reset();
    src_.clear();
    block_.clear();
    ZoomAll();
}

// Looks for the word anywhere in the text; a call without it turns the menu back on.
void BlockPreview::SetUserInterface(const QString& restrictions) {
    rightMenu_ = !restrictions.contains(QLatin1String("DisableRightClickMenu"), Qt::CaseInsensitive);
}

void BlockPreview::SetZoom(const QString& zoom) {
    if (zoom.trimmed().compare(QLatin1String("ZoomAll"), Qt::CaseInsensitive) == 0) ZoomAll();
}

void BlockPreview::SetBorderStyle(int s) {
    border_ = s;
    update();
}

// At least 1 x 1, so Cache never divides by zero for a collapsed widget.
QSize BlockPreview::ViewSize() const { return size().expandedTo(QSize(1, 1)); }

void BlockPreview::ZoomAll() {
    zoom_ = 1.0;
    offset_ = QPointF();
    Invalidate();
}

// At zoom 1 the offset can only be 0. A view 200 wide at zoom 2 allows x from 0 to 400 - 200 =
// 200.
void BlockPreview::ClampOffset() {
    const QSizeF full = QSizeF(ViewSize()) * zoom_;
    offset_.setX(std::clamp(offset_.x(), 0.0, std::max(0.0, full.width() - ViewSize().width())));
    offset_.setY(std::clamp(offset_.y(), 0.0, std::max(0.0, full.height() - ViewSize().height())));
}

// Keeps the point under the pointer in place, unless clamping at an edge shifts it. From zoom 1
// and offset 0, one notch at x = 100 gives zoom 1.25 and offset 125 - 100 = 25.
void BlockPreview::ZoomAt(QPointF pos, double notches) {
    const double next = std::clamp(zoom_ * std::pow(kStep, notches), 1.0, kMaxZoom);
    if (next == zoom_) return;
    const QPointF base = (offset_ + pos) / zoom_; // the point under the pointer, at zoom 1
    zoom_ = next;
    offset_ = base * zoom_ - pos;
    ClampOffset();
    Invalidate();
}

const QImage& BlockPreview::Cache() {
    if (!cache_.isNull() || !db_) return cache_;
    const QSizeF full = QSizeF(ViewSize()) * zoom_;
    // A 200 x 150 view at zoom 64 would need 12800 x 9600 pixels; the scale 6000 / 12800 = 0.46875
    // makes it 6000 x 4500.
    cacheScale_ = std::min(1.0, kMaxPicture / std::max(full.width(), full.height()));
    const QSize size = (full * cacheScale_).toSize().expandedTo(QSize(1, 1));
    try {
        cache_ = block_.isEmpty() ? render::RenderDrawing(*db_, size) : render::RenderBlock(*db_, block_, size);
    } catch (const std::exception&) {
        // A blank picture is not null, so a failed render is not tried again at every paint.
        cache_ = QImage(size, QImage::Format_RGB32);
        cache_.fill(Qt::white);
    }
    return cache_;
}

void BlockPreview::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Qt::white);
    const QImage& pic = Cache();
    if (!pic.isNull()) {
        // offset_ counts pixels of the full zoomed picture, so it is scaled down to the pixels of
        // the cached one.
        const QRectF source(offset_ * cacheScale_, QSizeF(ViewSize()) * cacheScale_);
        g.setRenderHint(QPainter::SmoothPixmapTransform, cacheScale_ < 1.0);
        g.drawImage(QRectF(QPointF(0, 0), QSizeF(ViewSize())), pic, source);
    }
    if (border_) {
        g.setPen(palette().color(QPalette::Mid));
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QImage BlockPreview::Picture() { return grab().toImage(); }

void BlockPreview::resizeEvent(QResizeEvent* e) {
    Control::resizeEvent(e);
    ClampOffset();
    Invalidate();
}

void BlockPreview::wheelEvent(QWheelEvent* e) {
    // Qt reports 120 per notch; finer wheels give fractions, which ZoomAt accepts.
    const double notches = e->angleDelta().y() / 120.0;
    if (notches != 0) ZoomAt(e->position(), notches);
    e->accept();
}

void BlockPreview::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton) {
        panning_ = true;
        panFrom_ = e->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void BlockPreview::mouseMoveEvent(QMouseEvent* e) {
    if (!panning_) return;
    offset_ -= e->position() - panFrom_;
    // Moves the start point along, so each event adds only the distance since the last one.
    panFrom_ = e->position();
    ClampOffset();
    update();
}

void BlockPreview::mouseReleaseEvent(QMouseEvent*) {
    panning_ = false;
    unsetCursor();
}

void BlockPreview::contextMenuEvent(QContextMenuEvent* e) {
    if (!rightMenu_) return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Zoom tutto"), this, [this] { ZoomAll(); });
    menu.exec(e->globalPos());
}

} // namespace forms
