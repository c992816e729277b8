#pragma once
// The drawing view of KykloDraw's window: the model space drawn by the
// renderer, panned with the middle button or the arrow keys, zoomed with
// the wheel about the cursor; the cross-hair with its pick box, object snap
// markers, a rubber band from the base point of a request and the window of
// a selection.

#include "cadhost/gui/osnap.h"
#include "cadhost/gui/viewstate.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <set>

namespace kyklodraw {

class DrawingView : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Select, Point, Entity };

    explicit DrawingView(QWidget* parent = nullptr);

    // The drawing shown; its changes are drawn as they come (a burst of
    // them, a client drawing, at most every few hundredths of a second).
    void SetDatabase(cadhost::Database* db);
    cadhost::Database* Database() const { return db_; }

    ViewState& View() { return view_; }
    const ViewState& View() const { return view_; }
    // Redraws from the database (after a change of the drawing or of the view).
    void Regen();
    void ZoomExtents();
    void ZoomCenter(const cadhost::Point3& c, double height);
    void ZoomWindow(const cadhost::Point3& a, const cadhost::Point3& b);
    void ZoomBy(double factor); // about the middle of the view

    void SetMode(Mode m);
    Mode CurrentMode() const { return mode_; }
    // The base of a rubber band (GetPoint with a base, GetDistance...).
    void SetBase(std::optional<cadhost::Point3> base);

    unsigned SnapModes() const { return snapModes_; }
    void SetSnapModes(unsigned modes);
    bool SnapOn() const { return snapOn_; }
    void SetSnapOn(bool on);
    int PickBoxPixels() const { return pickBox_; }

    // The point a click at a widget position gives: the snap point when a
    // snap is found there, else the cursor's point.
    cadhost::Point3 PointAt(const QPointF& pos, std::optional<SnapHit>* snap = nullptr) const;
    std::optional<SnapHit> CurrentSnap() const { return snap_; }
    std::optional<cadhost::Point3> Cursor() const;

    // Selected entities (by handle), drawn highlighted.
    const std::set<quint64>& Selection() const { return selection_; }
    void SetSelection(std::set<quint64> handles);
    void ClearSelection() { SetSelection({}); }

    QImage Grab(); // what the view shows, for tests

signals:
    void CursorMoved(double x, double y);
    // A click in Point or Entity mode, snapped.
    void PointClicked(double x, double y);
    void EntityClicked(quint64 handle, double x, double y);
    // A window in Select mode: left to right is a window, right to left a crossing.
    void WindowSelected(double x1, double y1, double x2, double y2, bool crossing);
    void EscapePressed();
    // Keys typed in the drawing go to the command line, as in a CAD.
    void TextTyped(const QString& text);
    void EnterPressed();
    void ViewMoved();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void Click(const QPointF& pos);
    void UpdateSnap();
    void DrawSnapMarker(QPainter& p, const SnapHit& hit) const;
    void DrawHighlight(QPainter& p) const;
    double WorldPerPixel() const { return 1.0 / view_.Scale(); }

    cadhost::Database* db_ = nullptr;
    QTimer changes_;
    ViewState view_;
    QImage cache_;
    bool cacheValid_ = false;
    quint64 cacheRevision_ = 0;
    Mode mode_ = Mode::Select;
    std::optional<cadhost::Point3> base_;
    unsigned snapModes_ = SnapEnd | SnapMid | SnapCenter | SnapIntersection;
    bool snapOn_ = true;
    int pickBox_ = 5; // half the side, pixels
    int aperture_ = 10; // snap aperture, pixels
    std::optional<QPointF> mouse_;
    std::optional<SnapHit> snap_;
    bool panning_ = false;
    QPointF panFrom_;
    QPointF panOffset_; // how far the cached picture moved while panning
    std::optional<QPointF> windowFrom_; // first corner of a selection window
    QPointF pressAt_;
    std::set<quint64> selection_;
};

} // namespace kyklodraw
