#pragma once
// The block preview: a drawing file, or one block of it, drawn by the
// drawing host's renderer to fit the control ("ZoomAll"); the mouse wheel
// zooms about the pointer, dragging pans, and unless the right-click menu
// is disabled a right click offers "Zoom tutto".
//
// The viewer settings the forms give are taken by name: the drawing
// (SetSrc), the layout shown (only the model, "0"), the user-interface
// restrictions, the zoom ("ZoomAll"), the font folder (our renderer has its
// own fonts, so it is kept and not used) and the view, of which only the
// plain view "View=( 1, 0)( 0, 1)" exists here.

#include "platform/forms/control.h"

#include <QImage>
#include <memory>

namespace cadhost {
class Database;
}

namespace forms {

constexpr int kErrFileNotFound = 53;
constexpr int kErrInvalidFileFormat = 321;

class BlockPreview : public Control {
    Q_OBJECT
public:
    BlockPreview(QWidget* container, const QString& name);
    ~BlockPreview() override;

    QString Src() const { return src_; }
    // Shows a drawing file. Raises 53 when it does not exist and 321 when
    // it cannot be read; the preview then keeps what it showed.
    void SetSrc(const QString& path);
    // Shows one block of the drawing last given to SetSrc (35601 when the
    // drawing has no such block); an empty name shows the whole drawing.
    void SetBlock(const QString& blockName);
    QString Block() const { return block_; }
    // Empties the preview.
    void Clear();
    bool HasDrawing() const { return db_ != nullptr; }

    void SetLayout(const QString& layout) { layout_ = layout; }
    void SetUserInterface(const QString& restrictions);
    bool RightClickMenu() const { return rightMenu_; }
    void SetZoom(const QString& zoom);
    void SetFontPath(const QString& folder) { fontPath_ = folder; }
    void SetView(const QString& view) { view_ = view; }
    void SetBorderStyle(int s);

    void ZoomAll();
    // Zoom about a point of the control (pixels), by wheel notches.
    void ZoomAt(QPointF pos, double notches);
    double Zoom() const { return zoom_; }
    // What the control shows now.
    QImage Picture();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QSize ViewSize() const;
    void ClampOffset();
    const QImage& Cache();
    void Invalidate() {
        cache_ = QImage();
        update();
    }

    std::unique_ptr<cadhost::Database> db_;
    QString src_, block_, layout_ = QStringLiteral("0"), fontPath_, view_;
    bool rightMenu_ = true;
    double zoom_ = 1.0;
    QPointF offset_; // the view's corner in the zoomed picture, pixels
    QImage cache_;
    double cacheScale_ = 1.0;
    bool panning_ = false;
    QPointF panFrom_;
    int border_ = 1;
};

} // namespace forms
