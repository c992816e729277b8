/*
 * Shows a drawing's model space and turns mouse and keyboard input into signals, with positions in
 * drawing units. The drawing is painted into cache_, which is rebuilt only after Regen, a new size
 * or a new revision. Highlight, rubber band, selection window and cross-hair go over it at every
 * paint, so moving the mouse does not redraw the entities. view_ converts between pixels and
 * drawing units for both painting and picking, and mode_ decides what a click means.
 */
#include "cadhost/gui/drawingview.h"

#include "cadhost/render/drawingrenderer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace kyklodraw {

using cadhost::Point3;

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events would come only while a button is held, and the cross-hair
    // would stand still.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The cross-hair drawn in paintEvent stands in for the system cursor.
    setCursor(Qt::BlankCursor);
    setMinimumSize(200, 150);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    view_.size = size();
    // A burst of changes within 30 ms leads to one repaint. The revision test at the end skips it
    // when a paint in between has already caught up.
    changes_.setSingleShot(true);
    changes_.setInterval(30);
    connect(&changes_, &QTimer::timeout, this, [this] {
        if (db_ && db_->Revision() != cacheRevision_) update();
    });
}

void DrawingView::SetDatabase(cadhost::Database* db) {
    db_ = db;
    if (db_) {
        // The drawing may outlive the view (or the other way round).
        QPointer<DrawingView> self(this);
        // A running timer is left alone: starting it again would push the repaint back for as long
        // as changes keep coming.
        db_->SetChangeObserver([self] {
            if (self && !self->changes_.isActive()) self->changes_.start();
        });
    }
    // Handles and snap belong to the former drawing and mean nothing in the new one.
    selection_.clear();
    snap_.reset();
    Regen();
}

void DrawingView::Regen() {
    cacheValid_ = false;
    update();
}

void DrawingView::ZoomExtents() {
    Point3 lo, hi;
    // One side is enough: a level line from 0,0 to 10,0 has no height but can be fitted. A single
    // point has neither, so it is only centred at the present height. With no extents the view
    // stays as it is.
    if (db_ && db_->Extents(lo, hi) && (hi.x > lo.x || hi.y > lo.y))
        view_.ZoomWindow(lo, hi, 0.03);
    else if (db_ && db_->Extents(lo, hi))
        view_.ZoomCenter(lo, view_.height);
    Regen();
    emit ViewMoved();
}

void DrawingView::ZoomCenter(const Point3& c, double height) {
    view_.ZoomCenter(c, height);
    Regen();
    emit ViewMoved();
}

void DrawingView::ZoomWindow(const Point3& a, const Point3& b) {
    view_.ZoomWindow(a, b);
    Regen();
    emit ViewMoved();
}

void DrawingView::ZoomBy(double factor) {
    view_.ZoomAbout(QPointF(width() / 2.0, height() / 2.0), factor);
    Regen();
    emit ViewMoved();
}

void DrawingView::SetMode(Mode m) {
    mode_ = m;
    // A window begun in the former mode is dropped, and the snap is worked out anew because it
    // exists only in Point mode.
    windowFrom_.reset();
    UpdateSnap();
    update();
}

void DrawingView::SetBase(std::optional<Point3> base) {
    base_ = base;
    update();
}

void DrawingView::SetSnapModes(unsigned modes) {
    snapModes_ = modes;
    UpdateSnap();
    update();
}

void DrawingView::SetSnapOn(bool on) {
    snapOn_ = on;
    UpdateSnap();
    update();
}

void DrawingView::SetSelection(std::set<quint64> handles) {
    selection_ = std::move(handles);
    update();
}

Point3 DrawingView::PointAt(const QPointF& pos, std::optional<SnapHit>* snap) const {
    std::optional<SnapHit> hit;
    // The aperture is in pixels and is converted to drawing units, so the reach looks the same at
    // any zoom: 10 pixels at 0.5 units each search 5 units around the mouse.
    if (db_ && snapOn_ && snapModes_) hit = FindSnap(*db_, view_.ToWorld(pos), aperture_ * WorldPerPixel(), snapModes_);
    // Written on a miss too, so the caller does not keep an old hit.
    if (snap) *snap = hit;
    return hit ? hit->point : view_.ToWorld(pos);
}

std::optional<Point3> DrawingView::Cursor() const {
    if (!mouse_) return std::nullopt;
    // The plain mouse position, without snap.
    return view_.ToWorld(*mouse_);
}

QImage DrawingView::Grab() {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    render(&img);
    return img;
}

void DrawingView::UpdateSnap() {
    snap_.reset();
    // Cleared first, so leaving Point mode or the widget also takes the marker away.
    if (!mouse_ || mode_ != Mode::Point) return;
    PointAt(*mouse_, &snap_);
}

void DrawingView::resizeEvent(QResizeEvent*) {
    view_.size = size();
    Regen();
}

void DrawingView::paintEvent(QPaintEvent*) {
    view_.size = size();
    const quint64 rev = db_ ? db_->Revision() : 0;
    // During a pan the old picture is kept and only shifted, even if the drawing changes. Letting
    // the button go calls Regen, which catches up.
    if (!panning_ && (!cacheValid_ || cache_.size() != size() || rev != cacheRevision_)) {
        cache_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::white);
        if (db_) {
            QPainter cp(&cache_);
            cp.setRenderHint(QPainter::Antialiasing);
            render::DrawModelSpace(cp, *db_, view_.WorldRect(), size());
        }
        cacheValid_ = true;
        cacheRevision_ = rev;
    }
    QPainter p(this);
    // The shifted picture leaves bare strips at the edges, which must be filled because Qt does
    // not clear them.
    if (!panOffset_.isNull()) p.fillRect(rect(), Qt::white);
    p.drawImage(panOffset_, cache_);
    p.setRenderHint(QPainter::Antialiasing);
    DrawHighlight(p);

    // Everything from here on follows the mouse and is left out while it is outside the widget.
    if (!mouse_) return;
    const QPointF m = *mouse_;
    // Rubber band from the base point.
    if (base_ && mode_ == Mode::Point) {
        p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        // The band ends at the snap when there is one, since a click would give that point.
        p.drawLine(view_.ToScreen(*base_), snap_ ? view_.ToScreen(snap_->point) : m);
    }
    // Selection window.
    if (windowFrom_) {
        // Dragging to the left means crossing. Click uses the same test, so the colours match what
        // the signal will report.
        const bool crossing = m.x() < windowFrom_->x();
        QRectF r = QRectF(*windowFrom_, m).normalized();
        p.setPen(QPen(crossing ? QColor(0, 140, 60) : QColor(0, 70, 200), 1, crossing ? Qt::DashLine : Qt::SolidLine));
        p.setBrush(crossing ? QColor(0, 160, 60, 40) : QColor(0, 80, 220, 40));
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
    }
    // Cross-hair and pick box.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    const int arm = mode_ == Mode::Select ? 20 : 40;
    p.drawLine(QPointF(m.x() - arm, m.y()), QPointF(m.x() + arm, m.y()));
    p.drawLine(QPointF(m.x(), m.y() - arm), QPointF(m.x(), m.y() + arm));
    // The box has the same half-width in pixels as the tolerance Click picks with, so it shows the
    // real reach.
    if (mode_ != Mode::Point) p.drawRect(QRectF(m.x() - pickBox_, m.y() - pickBox_, 2 * pickBox_, 2 * pickBox_));
    p.setRenderHint(QPainter::Antialiasing);
    if (snap_) DrawSnapMarker(p, *snap_);
}

void DrawingView::DrawHighlight(QPainter& p) const {
    if (!db_ || selection_.empty()) return;
    p.setPen(QPen(QColor(0, 120, 255), 2, Qt::DashLine));
    for (quint64 h : selection_) {
        // Handles are looked up at each paint, so an entity erased since it was selected is simply
        // passed over. The cast also gives null for an object that is not an entity.
        auto* e = dynamic_cast<cadhost::Entity*>(db_->Find(h));
        if (!e || e->IsErased()) continue;
        const auto curves = e->Curves();
        if (curves.empty()) {
            Point3 lo, hi;
            // An entity without curves is marked by its bounding box. The corners may change
            // places on the screen, hence normalized().
            if (e->GetBoundingBox(lo, hi)) p.drawRect(QRectF(view_.ToScreen(lo), view_.ToScreen(hi)).normalized());
            continue;
        }
        for (const cadhost::Curve& c : curves) {
            if (c.type == cadhost::Curve::Type::Segment) {
                p.drawLine(view_.ToScreen(c.p0), view_.ToScreen(c.p1));
                continue;
            }
            // Radius in pixels, for the box that circles and arcs are drawn in.
            const double r = c.radius * view_.Scale();
            const QPointF ctr = view_.ToScreen(c.center);
            const QRectF box(ctr.x() - r, ctr.y() - r, 2 * r, 2 * r);
            if (c.type == cadhost::Curve::Type::Circle)
                p.drawEllipse(box);
            else
                p.drawArc(box, int(std::lround(c.a0 * 180 / cadhost::kPi * 16)),
                          int(std::lround(cadhost::SweepAngle(c.a0, c.a1) * 180 / cadhost::kPi * 16)));
        }
    }
}

void DrawingView::DrawSnapMarker(QPainter& p, const SnapHit& hit) const {
    const QPointF c = view_.ToScreen(hit.point);
    // In pixels, so the marker keeps its size at any zoom.
    const double s = 6;
    p.setPen(QPen(QColor(230, 140, 0), 2));
    p.setBrush(Qt::NoBrush);
    QString label;
    switch (hit.mode) {
    case SnapEnd:
        p.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        label = QStringLiteral("Fine");
        break;
    case SnapMid: {
        QPainterPath t;
        t.moveTo(c.x(), c.y() - s);
        t.lineTo(c.x() + s, c.y() + s);
        t.lineTo(c.x() - s, c.y() + s);
        t.closeSubpath();
        p.drawPath(t);
        label = QStringLiteral("Medio");
        break;
    }
    case SnapCenter:
        p.drawEllipse(c, s, s);
        label = QStringLiteral("Centro");
        break;
    case SnapIntersection:
        p.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
        label = QStringLiteral("Intersezione");
        break;
    case SnapNearest:
        // Top edge, diagonal, bottom edge and the other diagonal make an hourglass.
        p.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() - s));
        p.drawLine(QPointF(c.x() + s, c.y() - s), QPointF(c.x() - s, c.y() + s));
        p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() + s));
        p.drawLine(QPointF(c.x() + s, c.y() + s), QPointF(c.x() - s, c.y() - s));
        label = QStringLiteral("Vicino");
        break;
    default: break;
    }
    // The snap's name beside the marker, as a tip.
    const QFontMetrics fm(font());
    // The box is 8 pixels wider than the text, which leaves 4 on either side of the centred label.
    const QRectF tip(c.x() + 12, c.y() + 10, fm.horizontalAdvance(label) + 8, fm.height() + 4);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(tip);
    p.setPen(Qt::black);
    p.drawText(tip, Qt::AlignCenter, label);
}

void DrawingView::mousePressEvent(QMouseEvent* e) {
    setFocus();
    if (e->button() == Qt::MiddleButton) {
        panning_ = true;
        panFrom_ = e->position();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (e->button() == Qt::LeftButton) {
        // Kept for the release, which measures from here how far the mouse was dragged.
        pressAt_ = e->position();
        Click(e->position());
    }
}

// A window can be made by two clicks or by one drag. The limit of 4 pixels, across plus down,
// tells them apart: a release 2 across and 1 down leaves the window open for a second click, while
// 3 and 2 close it.
void DrawingView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && panning_) {
        panning_ = false;
        // The offset goes back to zero together with the redraw, since the new picture already
        // contains the shift.
        panOffset_ = QPointF();
        Regen();
        setCursor(Qt::BlankCursor);
        return;
    }
    // A dragged window ends where the button is let go.
    if (e->button() == Qt::LeftButton && windowFrom_ && (e->position() - pressAt_).manhattanLength() > 4)
        Click(e->position());
}

void DrawingView::Click(const QPointF& pos) {
    if (!db_) return;
    if (mode_ == Mode::Point) {
        // The snap is searched again at the click itself, so the point sent does not depend on the
        // last mouse move.
        const Point3 pt = PointAt(pos);
        emit PointClicked(pt.x, pt.y);
        return;
    }
    const Point3 w = view_.ToWorld(pos);
    // An open window is closed before any picking, so its second corner may fall on an entity
    // without selecting it.
    if (windowFrom_) {
        const Point3 a = view_.ToWorld(*windowFrom_);
        const bool crossing = pos.x() < windowFrom_->x();
        // Reset before the signal, so a slot that changes the mode or repaints finds no window
        // still open.
        windowFrom_.reset();
        update();
        emit WindowSelected(a.x, a.y, w.x, w.y, crossing);
        return;
    }
    // Reached in each mode but Point. On a miss only Select goes on to open a window.
    cadhost::Entity* hit = PickEntity(*db_, w, pickBox_ * WorldPerPixel());
    if (hit) {
        emit EntityClicked(hit->handle(), w.x, w.y);
        return;
    }
    if (mode_ == Mode::Select) {
        windowFrom_ = pos;
        update();
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* e) {
    if (panning_) {
        // The picture follows the mouse; it is drawn again when the button is let go.
        const QPointF d = e->position() - panFrom_;
        // View and picture move by the same step, so highlight and rubber band stay in register
        // with the shifted image.
        view_.Pan(d);
        panOffset_ += d;
        panFrom_ = e->position();
        emit ViewMoved();
    }
    mouse_ = e->position();
    // Needs the new mouse_, so it comes after the assignment.
    UpdateSnap();
    const Point3 w = view_.ToWorld(e->position());
    // The position sent is the unsnapped one, even while a snap marker shows.
    emit CursorMoved(w.x, w.y);
    update();
}

void DrawingView::leaveEvent(QEvent*) {
    mouse_.reset();
    snap_.reset();
    update();
}

void DrawingView::wheelEvent(QWheelEvent* e) {
    // A usual wheel notch is 120, so one notch zooms by 1.25, two by 1.5625 and one back by 0.8.
    // Finer wheels give fractions of a step.
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0) return;
    // Zooming about the mouse keeps the spot under it in place.
    view_.ZoomAbout(e->position(), std::pow(1.25, steps));
    Regen();
    emit ViewMoved();
}

void DrawingView::keyPressEvent(QKeyEvent* e) {
    // An eighth of the shorter side: 75 pixels in a view of 800 by 600. The picture moves against
    // the arrow, so the view travels with it.
    const double step = std::min(width(), height()) / 8.0;
    switch (e->key()) {
    case Qt::Key_Left: view_.Pan(QPointF(step, 0)); break;
    case Qt::Key_Right: view_.Pan(QPointF(-step, 0)); break;
    case Qt::Key_Up: view_.Pan(QPointF(0, step)); break;
    case Qt::Key_Down: view_.Pan(QPointF(0, -step)); break;
    case Qt::Key_Plus:
    case Qt::Key_PageUp: view_.ZoomAbout(QPointF(width() / 2.0, height() / 2.0), 1.25); break;
    case Qt::Key_Minus:
    // 0.8 is 1 / 1.25, so one step out undoes one step in.
    case Qt::Key_PageDown: view_.ZoomAbout(QPointF(width() / 2.0, height() / 2.0), 0.8); break;
    case Qt::Key_Escape:
        windowFrom_.reset();
        update();
        emit EscapePressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit EnterPressed(); return;
    default:
        if (!e->text().isEmpty() && e->text()[0].isPrint() &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Printable keys are passed on, so typing can begin while the drawing has the focus.
            // With Ctrl or Alt held the key goes to QWidget instead.
            emit TextTyped(e->text());
            return;
        }
        QWidget::keyPressEvent(e);
        return;
    }
    // Only the pan and zoom keys get here, the other cases having returned.
    Regen();
    emit ViewMoved();
}

} // namespace kyklodraw
