/*
 * Implements a tab strip, a slider, a gradient title panel, the screen-wide mouse pointer and the
 * placing of MDI child forms. The tab strip and slider turn Qt signals into form events, with
 * flags that tell user actions, code changes and internal changes apart. Tabs are numbered from 1
 * for callers and from 0 in Qt, and every index is checked before it is converted. The pointer is
 * kept in one static value that mirrors Qt's override cursor. MDI requests are stored and applied
 * once the form has its sub-window, so they may come earlier.
 */
#include "platform/forms/commonctls.h"

#include "common/vbnum.h"
#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTabBar>

namespace forms {

namespace {
constexpr int kErrIndexOutOfBounds = 35600;
}

// ------------------------------------------------------------------ TabStrip

TabStrip::TabStrip(QWidget* container, const QString& name) : Control(ControlKind::TabStrip, container, name) {
    bar_ = new QTabBar(this);
    bar_->setExpanding(false);
    bar_->setDrawBase(true);
    SetInner(bar_);
    // Comes on the mouse press, before Qt changes the tab; i is -1 when the press missed every
    // tab. Changes made by code don't come this way, so they raise no BeforeClick.
    connect(bar_, &QTabBar::tabBarClicked, this, [this](int i) {
        if (quiet_ || i < 0) return;
        int cancel = 0;
        // cancel is passed by reference: a handler that sets it to a nonzero value keeps the old
        // tab.
        RunGuarded(Name() + QStringLiteral(":BeforeClick"), [&] { emit BeforeClick(cancel); });
        if (cancel) {
            // Qt switches right after this signal: stay quiet through it and
            // put the old tab back.
            const int keep = last_;
            quiet_ = true;
            // The queued call runs from the event loop, after Qt has finished the switch. Until
            // then quiet_ suppresses both handlers, so neither the unwanted switch nor the return
            // to the old tab raises Click.
            QMetaObject::invokeMethod(
                this,
                [this, keep] {
                    bar_->setCurrentIndex(keep);
                    last_ = keep;
                    quiet_ = false;
                },
                Qt::QueuedConnection);
            return;
        }
        // A click on the tab already chosen changes nothing in Qt; VB still
        // raises Click.
        if (i == bar_->currentIndex()) RaiseClick();
    });
    // Serves user clicks and SetSelectedItem alike. last_ is recorded before Click is raised, and
    // an index of -1, meaning no current tab, raises nothing.
    connect(bar_, &QTabBar::currentChanged, this, [this](int i) {
        if (quiet_) return;
        last_ = i;
        if (i >= 0) RaiseClick();
    });
}

int TabStrip::Add(const QString& key, const QString& caption, const QVariant& image) {
    // Only keys that aren't empty must be unique; any number of tabs may go without one.
    if (!key.isEmpty() && IndexOf(key))
        throw vb::Error(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    // Qt makes the first tab current as it is added; muted, this raises no Click.
    quiet_ = true;
    const int i = bar_->addTab(caption);
    quiet_ = false;
    // Each tab's data is a list with the key at 0 and the tag at 1; Key, IndexOf and TabTag rely
    // on that order.
    bar_->setTabData(i, QStringList{key, QString()});
    if (images_ && image.isValid()) {
        const int pic = images_->Resolve(image);
        // Resolve's 0 is taken as no picture, and the tab then stays without an icon.
        if (pic) bar_->setTabIcon(i, images_->Icon(pic));
    }
    // currentChanged was muted above, so the first tab is recorded here; a later cancelled click
    // needs it as the tab to return to.
    if (last_ < 0) last_ = bar_->currentIndex();
    return i + 1;
}

void TabStrip::Clear() {
    // Removing the current tab makes Qt choose another, which would raise Click for each one if
    // not muted.
    quiet_ = true;
    while (bar_->count()) bar_->removeTab(0);
    quiet_ = false;
    last_ = -1;
}

int TabStrip::Count() const { return bar_->count(); }
// With no current tab Qt gives -1, so this returns 0.
int TabStrip::SelectedItem() const { return bar_->currentIndex() + 1; }
void TabStrip::Check(int index) const {
    // With three tabs, 1 to 3 pass, while 0 and 4 raise 35600.
    if (index < 1 || index > Count()) throw vb::Error(kErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
}
void TabStrip::SetSelectedItem(int index) {
    Check(index);
    // Qt emits no currentChanged for the tab already current, so Click is raised here.
    if (index - 1 == bar_->currentIndex()) {
        RaiseClick();
        return;
    }
    bar_->setCurrentIndex(index - 1); // raises Click through currentChanged
}
// Returns the 1-based index of the first match, or 0 when there is none. Case matters, and an
// empty key finds the first tab without one.
int TabStrip::IndexOf(const QString& key) const {
    for (int i = 0; i < bar_->count(); ++i)
        if (bar_->tabData(i).toStringList().value(0) == key) return i + 1;
    return 0;
}
QString TabStrip::Key(int index) const {
    Check(index);
    return bar_->tabData(index - 1).toStringList().value(0);
}
QString TabStrip::Caption(int index) const {
    Check(index);
    return bar_->tabText(index - 1);
}
void TabStrip::SetCaption(int index, const QString& c) {
    Check(index);
    bar_->setTabText(index - 1, c);
}
QString TabStrip::TabTag(int index) const {
    Check(index);
    return bar_->tabData(index - 1).toStringList().value(1);
}
void TabStrip::SetTabTag(int index, const QString& tag) {
    Check(index);
    QStringList d = bar_->tabData(index - 1).toStringList();
    while (d.size() < 2) d << QString();
    d[1] = tag;
    bar_->setTabData(index - 1, d);
}
void TabStrip::SetPlacement(int p) {
    placement_ = p;
    switch (p) {
    case tabPlacementBottom: bar_->setShape(QTabBar::RoundedSouth); break;
    case tabPlacementLeft: bar_->setShape(QTabBar::RoundedWest); break;
    case tabPlacementRight: bar_->setShape(QTabBar::RoundedEast); break;
    // Any other value draws the tabs at the top, while placement_ keeps the number given.
    default: bar_->setShape(QTabBar::RoundedNorth); break;
    }
}

// ------------------------------------------------------------------ Slider

Slider::Slider(QWidget* container, const QString& name, bool vertical) : Control(ControlKind::Slider, container, name) {
    slider_ = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, this);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setRange(0, 10);
    slider_->setPageStep(5);
    SetInner(slider_);
    // For a key, wheel or drag, Qt emits actionTriggered before valueChanged, whereas setValue
    // emits only valueChanged. The flag thus marks the next change as the user's.
    connect(slider_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderNoAction) userAction_ = true;
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int) {
        const bool user = userAction_;
        // Cleared before any event is raised, so a change made inside a handler doesn't count as
        // the user's. Scroll comes first, then Change.
        userAction_ = false;
        if (user) RunGuarded(Name() + QStringLiteral(":Scroll"), [&] { emit Scroll(); });
        RaiseChange();
    });
}
int Slider::Min() const { return slider_->minimum(); }
int Slider::Max() const { return slider_->maximum(); }
int Slider::Value() const { return slider_->value(); }
void Slider::SetMin(int v) {
    // A key pressed at the end of the range sets the flag but changes no value. Clearing it keeps
    // the next change made by code from raising Scroll.
    userAction_ = false;
    // Moving a bound can move the value: with value 0, a minimum of 3 makes it 3 and raises
    // Change.
    slider_->setMinimum(v);
}
void Slider::SetMax(int v) {
    userAction_ = false;
    slider_->setMaximum(v);
}
void Slider::SetValue(int v) {
    userAction_ = false;
    slider_->setValue(v);
}
void Slider::SetSmallChange(int v) { slider_->setSingleStep(v); }
void Slider::SetLargeChange(int v) { slider_->setPageStep(v); }
void Slider::SetTickFrequency(int v) { slider_->setTickInterval(v); }
void Slider::SetTickStyle(int s) {
    switch (s) {
    case 1: slider_->setTickPosition(QSlider::TicksAbove); break;
    case 2: slider_->setTickPosition(QSlider::TicksBothSides); break;
    case 3: slider_->setTickPosition(QSlider::NoTicks); break;
    // Zero and any unlisted style put the ticks below.
    default: slider_->setTickPosition(QSlider::TicksBelow); break;
    }
}

// ------------------------------------------------------------------ HeaderPanel

HeaderPanel::HeaderPanel(QWidget* container, const QString& name, const QString& caption)
    : Control(ControlKind::HeaderPanel, container, name), caption_(caption) {
    setFocusPolicy(Qt::NoFocus);
    // Tells Qt not to erase the background first; this holds only while paintEvent covers the
    // whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Control::SetForeColor(vbWhite);
}
void HeaderPanel::SetCaption(const QString& c) {
    caption_ = c;
    update();
}
void HeaderPanel::SetTitleHeight(int px) {
    titleHeight_ = px;
    update();
}
void HeaderPanel::SetGradientColors(long s, long e) {
    start_ = s;
    end_ = e;
    update();
}
void HeaderPanel::SetAlignment(int a) {
    alignment_ = a;
    update();
}
void HeaderPanel::SetForeColor(long c) {
    Control::SetForeColor(c);
    update();
}

void HeaderPanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    QLinearGradient grad(0, 0, width(), 0);
    grad.setColorAt(0, ToQColor(start_));
    grad.setColorAt(1, ToQColor(end_));
    // The gradient fills the entire panel, not just the title band, as the opaque attribute
    // requires.
    g.fillRect(rect(), grad);
    g.setPen(ToQColor(ForeColor()));
    g.setFont(font());
    // The caption is centred vertically in a band at the top, at least 1 pixel high and no higher
    // than the panel: a title height of 40 in a panel of 24 gives 24.
    const int band = std::min(height(), std::max(titleHeight_, 1));
    const Qt::Alignment h = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // Leaves 8 pixels free on each side, so a panel 200 wide has 184 for the text.
    g.drawText(QRect(8, 0, width() - 16, band), int(h | Qt::AlignVCenter) | Qt::TextSingleLine, caption_);
}

// ------------------------------------------------------------------ Screen.MousePointer

namespace {
int& CurrentPointer() {
    static int p = vbDefault;
    return p;
}
Qt::CursorShape ShapeOf(int pointer) {
    switch (pointer) {
    case vbArrow: return Qt::ArrowCursor;
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbSizeAll: return Qt::SizeAllCursor;
    // The hourglass and any unlisted value give the wait cursor. vbDefault doesn't get here, since
    // the caller handles it first.
    default: return Qt::WaitCursor;
    }
}
} // namespace

int ScreenMousePointer() { return CurrentPointer(); }

// Keeps at most one entry of its own on Qt's override stack: leaving the default pushes it, going
// from one pointer to another changes it, and returning to the default pops it. Repeated calls
// with one value do nothing, so a single return to vbDefault undoes them all. Other code that
// pushes an override cursor must pop it before the next call here, because Qt changes and pops the
// topmost entry.
void SetScreenMousePointer(int pointer) {
    int& cur = CurrentPointer();
    if (pointer == cur) return;
    if (pointer == vbDefault)
        QApplication::restoreOverrideCursor();
    else if (cur == vbDefault)
        QApplication::setOverrideCursor(QCursor(ShapeOf(pointer)));
    else
        QApplication::changeOverrideCursor(QCursor(ShapeOf(pointer)));
    cur = pointer;
}

// ------------------------------------------------------------------ MDI placement

int MdiClientWidthTwips(const QMdiArea* area) { return area ? PixelsToTwipsX(area->viewport()->width()) : 0; }
// The viewport leaves out the frame and any visible scroll bars; a null area gives 0.
int MdiClientHeightTwips(const QMdiArea* area) { return area ? PixelsToTwipsY(area->viewport()->height()) : 0; }

namespace {
// Applies a kept place, and the fixed frame, once the form has its MDI window.
class MdiPlacer : public QObject {
public:
    // The form is the parent, so the placer is destroyed along with it.
    explicit MdiPlacer(Form* f) : QObject(f), form_(f) { f->installEventFilter(this); }
    static MdiPlacer* Of(Form& f) {
        if (auto* p = f.findChild<MdiPlacer*>(QString(), Qt::FindDirectChildrenOnly)) return p;
        return new MdiPlacer(&f);
    }
    void SetPlace(const QRect& twips) {
        // Kept in twips and converted to pixels each time it is applied.
        place_ = twips;
        hasPlace_ = true;
        Apply();
    }
    void SetFixed() {
        fixed_ = true;
        Apply();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Queued so that the form's move into its sub-window, or its showing, is complete when
        // Apply looks for it. A kept place is set again each time the form is shown.
        if (o == form_ && (e->type() == QEvent::Show || e->type() == QEvent::ParentChange))
            QMetaObject::invokeMethod(
                this, [this] { Apply(); }, Qt::QueuedConnection);
        // The event is only watched and must go on to the form.
        return false;
    }
    void Apply() {
        if (!form_) return;
        QMdiSubWindow* sub = form_->SubWindow();
        // Without a sub-window the request just stays stored until a later event calls Apply
        // again.
        if (!sub) return;
        // Testing the hint first keeps repeated calls from resetting the flags. setWindowFlags
        // hides the window, so one that was visible has to be shown again.
        if (fixed_ && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
            const bool shown = sub->isVisible();
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
            sub->setOption(QMdiSubWindow::RubberBandMove, false);
            sub->setOption(QMdiSubWindow::RubberBandResize, false);
            if (shown) sub->show();
        }
        // Comes last, so the kept place applies to the window with its final frame.
        if (hasPlace_) sub->setGeometry(TwipsToPixels(place_.x(), place_.y(), place_.width(), place_.height()));
    }

private:
    QPointer<Form> form_;
    QRect place_;
    bool hasPlace_ = false, fixed_ = false;
};
} // namespace

void PlaceMdiChild(Form& form, int left, int top, int width, int height) {
    // Negative sizes become 0, while left and top may be negative.
    MdiPlacer::Of(form)->SetPlace(QRect(left, top, std::max(0, width), std::max(0, height)));
}

// Nothing clears the fixed mark, so the form stays frameless from then on.
void MakeFixedMdiChild(Form& form) { MdiPlacer::Of(form)->SetFixed(); }

} // namespace forms
