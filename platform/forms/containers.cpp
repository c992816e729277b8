/*
 * Wraps Qt widgets as controls with VB-style members and events. Line paints itself; the other
 * controls create one Qt widget, hand it to SetInner and forward their members to it. Clicks on
 * labels and pictures come through ClickLabel's callback, while MultiPage listens to its tab
 * widget and uses a flag to tell its own page changes from the user's. Two free functions enlarge
 * labels, and what surrounds them, when a caption does not fit.
 */
#include "platform/forms/containers.h"

#include <QFontMetrics>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/twips.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

namespace forms {

namespace {
// A label that reports clicks to its control.
class ClickLabel : public QLabel {
public:
    explicit ClickLabel(Control* owner) : QLabel(owner), owner_(owner) {}
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        // A click needs the left button released inside the label; dragging off before letting go
        // cancels it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked) clicked();
    }

private:
    Control* owner_;
};

// Values other than right and centre fall back to left, and the text stays at the top in each
// case.
Qt::Alignment QtAlign(int a) {
    switch (a) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}
} // namespace

// ----------------------------------------------------------------- Label

Label::Label(QWidget* container, const QString& name, const QString& caption)
    : Control(ControlKind::Label, container, name) {
    auto* l = new ClickLabel(this);
    l->clicked = [this] { RaiseClick(); };
    label_ = l;
    label_->setText(caption);
    label_->setAlignment(QtAlign(alignment_));
    // Plain text keeps Qt from reading a caption such as "<b>x</b>" as markup.
    label_->setTextFormat(Qt::PlainText);
    SetInner(label_);
    setFocusPolicy(Qt::NoFocus);
}

QString Label::Caption() const { return label_->text(); }
void Label::SetCaption(const QString& c) {
    label_->setText(c);
    // The size hint depends on the text, so the resize has to follow setText.
    if (autoSize_) resize(label_->sizeHint());
}
void Label::SetAlignment(int a) {
    alignment_ = a;
    label_->setAlignment(QtAlign(a));
}
void Label::SetWordWrap(bool on) { label_->setWordWrap(on); }
int Label::MissingTextHeight() const {
    if (!label_->wordWrap() || width() <= 0) return 0;
    const QFontMetrics fm(label_->font());
    // The rectangle is made very tall so that only the width limits the wrapping. Text needing 48
    // pixels in a label 32 high gives 16.
    const int need = fm.boundingRect(QRect(0, 0, width(), 1 << 20), Qt::TextWordWrap, label_->text()).height();
    return std::max(0, need - height());
}
int Label::MissingTextWidth() const {
    if (label_->wordWrap() || width() <= 0) return 0;
    const QFontMetrics fm(label_->font());
    const QMargins m = label_->contentsMargins();
    // Text 96 wide with side margins of 2 and 2 and a label margin of 1 needs 102 pixels; a width
    // of 90 then gives 12.
    const int need =
        fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, label_->text()).width() +
        m.left() + m.right() + 2 * label_->margin();
    return std::max(0, need - width());
}
void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on) resize(label_->sizeHint());
}
void Label::SetBackStyle(int s) {
    // Remembered so that SetForeColor can restore the same fill.
    fill_ = s != 0;
    label_->setAutoFillBackground(fill_);
}
void Label::SetBorderStyle(int s) { label_->setFrameShape(s ? QFrame::Box : QFrame::NoFrame); }
void Label::SetBackColor(long c) {
    Control::SetBackColor(c);
    // A back colour makes the label opaque, even after SetBackStyle(0).
    fill_ = true;
    label_->setAutoFillBackground(true);
}
// A new text colour leaves the background as it was: see-through unless a
// back colour or an opaque style was set.
void Label::SetForeColor(long c) {
    Control::SetForeColor(c);
    label_->setAutoFillBackground(fill_);
}

// ----------------------------------------------------------------- Frame

Frame::Frame(QWidget* container, const QString& name, const QString& caption)
    : Control(ControlKind::Frame, container, name), box_(new QGroupBox(caption, this)) {
    SetInner(box_);
    setFocusPolicy(Qt::NoFocus);
}

QString Frame::Caption() const { return box_->title(); }
void Frame::SetCaption(const QString& c) { box_->setTitle(c); }
void Frame::SetBorderStyle(int s) { box_->setFlat(s == 0); }
int Frame::MissingCaptionWidth() const {
    if (box_->title().isEmpty()) return 0;
    QStyleOptionGroupBox opt;
    opt.initFrom(box_);
    opt.rect = QRect(QPoint(0, 0), size());
    opt.text = box_->title();
    opt.subControls = QStyle::SC_GroupBoxLabel;
    // The style decides where the caption starts, so it is asked rather than assuming an offset.
    const QRect label = box_->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box_);
    // The caption whole from where the style starts it, with as much room
    // again (a few pixels at the least) before the right edge.
    const int need = QFontMetrics(box_->font()).horizontalAdvance(QString(box_->title()).remove(u'&'));
    // With the caption starting at 9 and 100 wide, 9 + 100 + 9 = 118 pixels are needed; a width of
    // 110 gives 8. Ampersands are not measured because a single one marks a shortcut key and is
    // not drawn.
    return std::max(0, label.left() + need + std::max(label.left(), 4) - width());
}

void WidenToShowText(Label& label, std::initializer_list<Control*> after) {
    const int more = label.MissingTextWidth();
    if (more <= 0) return;
    label.resize(label.width() + more, label.height());
    // Moving all by the same amount keeps the gaps between them. The list must hold no null, and a
    // control listed twice would move twice.
    for (Control* c : after) c->move(c->x() + more, c->y());
}

// The holder must be an ancestor of the label, as mapTo requires. Its height is checked even when
// the label already fits.
void GrowToShowText(Label& label, Control& holder) {
    const int more = label.MissingTextHeight();
    if (more > 0) label.resize(label.width(), label.height() + more);
    // The holder keeps below the label the margin it keeps at its left.
    const int bottom = label.mapTo(&holder, QPoint(0, label.height())).y() + label.mapTo(&holder, QPoint(0, 0)).x();
    // A label at x 8, y 20 and 40 high needs 20 + 40 + 8 = 68, so a holder 50 high grows to 68; a
    // taller one is never shrunk.
    if (bottom > holder.height()) holder.resize(holder.width(), bottom);
    holder.GrowFormToBottom();
}

// ----------------------------------------------------------------- Image

Image::Image(QWidget* container, const QString& name) : Control(ControlKind::Image, container, name) {
    auto* l = new ClickLabel(this);
    l->clicked = [this] { RaiseClick(); };
    label_ = l;
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetInner(label_);
    setFocusPolicy(Qt::NoFocus);
}

bool Image::LoadPicture(const QString& path) {
    if (path.isEmpty()) {
        SetPicture(QPixmap());
        path_.clear();
        return true;
    }
    QImageReader r(path);
    // Reads a single image, so an animated GIF shows as a still picture.
    const QImage img = r.read();
    if (img.isNull()) return false;
    SetPicture(QPixmap::fromImage(img));
    // SetPicture does not touch the path, so it is recorded here, and only after a successful
    // read.
    path_ = path;
    return true;
}

void Image::SetPicture(const QPixmap& p) {
    pixmap_ = p;
    // Without Stretch the control takes the picture's size; clearing the picture keeps the size it
    // had.
    if (!stretch_ && !p.isNull()) resize(p.size());
    // Needed besides the resize, which brings no resize event when the size stays the same.
    Refresh();
}

void Image::SetStretch(bool on) {
    stretch_ = on;
    Refresh();
}

// The proportions matter only while Stretch is on; the centring applies either way.
void Image::SetKeepAspect(bool on) {
    keepAspect_ = on;
    label_->setAlignment(on ? Qt::AlignCenter : Qt::Alignment());
    Refresh();
}

void Image::SetBorderStyle(int s) { label_->setFrameShape(s ? QFrame::Box : QFrame::NoFrame); }

void Image::resizeEvent(QResizeEvent* e) {
    Control::resizeEvent(e);
    // A stretched picture was scaled for the old size and has to be made again.
    Refresh();
}

// Scales from the stored original each time, so repeated resizing does not add up losses. A 200 x
// 100 picture in a 100 x 100 control becomes 100 x 50 with the aspect kept, and 100 x 100 without.
void Image::Refresh() {
    if (pixmap_.isNull())
        label_->clear();
    else if (stretch_)
        label_->setPixmap(pixmap_.scaled(size(), keepAspect_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation));
    else
        label_->setPixmap(pixmap_);
}

// ------------------------------------------------------------- MultiPage

MultiPage::MultiPage(QWidget* container, const QString& name)
    : Control(ControlKind::MultiPage, container, name), tabs_(new QTabWidget(this)) {
    SetInner(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
        // Page changes made under quiet_ are skipped here; the method that set the flag looks
        // after Value and any events itself.
        if (quiet_) return;
        if (i != value_) {
            // Stored before Change is raised, so that handlers already read the new Value.
            value_ = i;
            RaiseChange();
        }
        RaiseClick();
    });
}

QWidget* MultiPage::AddPage(const QString& caption, const QString& tip) {
    auto* page = new QWidget;
    // Qt selects the first page added by itself, which would otherwise raise Change and Click
    // while the form is being built.
    quiet_ = true;
    const int i = tabs_->addTab(page, caption);
    if (!tip.isEmpty()) tabs_->setTabToolTip(i, tip);
    // The first page moves Value from -1 to 0 without an event; later pages leave the shown one in
    // place.
    if (value_ < 0) value_ = 0;
    tabs_->setCurrentIndex(value_);
    quiet_ = false;
    return page;
}

// Null when the index is out of range.
QWidget* MultiPage::Page(int i) const { return tabs_->widget(i); }
int MultiPage::Count() const { return tabs_->count(); }

bool MultiPage::SetValue(int i) {
    // A refused index changes nothing and raises no event.
    if (i < 0 || i >= tabs_->count() || !tabs_->isTabEnabled(i)) return false;
    // Qt signals only a real change of page, so the events are raised below instead, which also
    // gives Click for the page already shown.
    quiet_ = true;
    tabs_->setCurrentIndex(i);
    quiet_ = false;
    if (i != value_) {
        value_ = i;
        RaiseChange();
    }
    RaiseClick();
    return true;
}

QString MultiPage::PageCaption(int i) const { return tabs_->tabText(i); }
void MultiPage::SetPageCaption(int i, const QString& c) { tabs_->setTabText(i, c); }
bool MultiPage::PageEnabled(int i) const { return tabs_->isTabEnabled(i); }
void MultiPage::SetPageEnabled(int i, bool on) {
    quiet_ = true;
    tabs_->setTabEnabled(i, on);
    // Qt moves off a page it disables; keep Value what the control shows.
    if (tabs_->currentIndex() != value_ && value_ >= 0) {
        // If the page of Value was the one disabled, Value follows Qt to the page it chose;
        // otherwise the shown page is put back. Neither way raises an event.
        const bool was = tabs_->isTabEnabled(value_);
        if (!was)
            value_ = tabs_->currentIndex();
        else
            tabs_->setCurrentIndex(value_);
    }
    quiet_ = false;
}
// quiet_ is not set here: when hiding the shown page makes Qt move to another, Value follows and
// Change and Click are raised.
void MultiPage::SetPageVisible(int i, bool on) { tabs_->setTabVisible(i, on); }
void MultiPage::SetTabsVertical(bool on) { tabs_->setTabPosition(on ? QTabWidget::West : QTabWidget::North); }

// ------------------------------------------------------------------ Line

Line::Line(QWidget* container, const QString& name) : Control(ControlKind::Line, container, name) {
    setFocusPolicy(Qt::NoFocus);
    // The box of a slanting line covers much more than the line, so mouse events pass through to
    // what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetEnds(0, 0, 0, 0);
}

void Line::SetEnds(int x1, int y1, int x2, int y2) {
    // The ends are kept in twips as given, so changing one of them does not round the others
    // again.
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The box holds both ends and the pen's width.
    const int pad = borderWidth_;
    const QPoint a(TwipsToPixelsX(x1), TwipsToPixelsY(y1)), b(TwipsToPixelsX(x2), TwipsToPixelsY(y2));
    // The ends may come in any order, hence normalized; the padding gives a level or upright line
    // room for a thick pen.
    setGeometry(QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad));
    // Exchanging Y1 and Y2 keeps the box but turns the line to the other diagonal, so a repaint is
    // asked for even when the geometry is unchanged.
    update();
}

void Line::SetBorderColor(long c) {
    borderColor_ = c;
    update();
}

void Line::SetBorderWidth(int w) {
    borderWidth_ = std::max(1, w);
    // The padding follows the pen's width, so the box is worked out again.
    SetEnds(x1_, y1_, x2_, y2_);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(ToQColor(borderColor_), borderWidth_));
    // The ends are measured from the container but painting starts at the control's own corner. An
    // end at pixel 40 in a box starting at 39 is drawn at 1.
    const QPoint origin = pos();
    p.drawLine(QPoint(TwipsToPixelsX(x1_), TwipsToPixelsY(y1_)) - origin,
               QPoint(TwipsToPixelsX(x2_), TwipsToPixelsY(y2_)) - origin);
}

// ----------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(QWidget* container, const QString& name)
    : Control(ControlKind::ProgressBar, container, name), bar_(new QProgressBar(this)) {
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    SetInner(bar_);
    setFocusPolicy(Qt::NoFocus);
}

int ProgressBar::Min() const { return bar_->minimum(); }
int ProgressBar::Max() const { return bar_->maximum(); }
int ProgressBar::Value() const { return bar_->value(); }
// Qt raises the maximum when the minimum passes it, and SetMax lowers the minimum likewise, so the
// range stays valid for the clamp in SetValue.
void ProgressBar::SetMin(int v) { bar_->setMinimum(v); }
void ProgressBar::SetMax(int v) { bar_->setMaximum(v); }
// QProgressBar ignores a value outside its range; clamped, 120 of 100 shows a full bar instead of
// leaving the old value.
void ProgressBar::SetValue(int v) { bar_->setValue(std::clamp(v, bar_->minimum(), bar_->maximum())); }

} // namespace forms
