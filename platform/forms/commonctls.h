#pragma once
// Tab strips, the slider, the header panel and the placement of pages in a
// multiple-document window.

#include "platform/forms/control.h"

#include <QVariant>
#include <memory>
#include <vector>

class QMdiArea;
class QSlider;
class QTabBar;

namespace forms {

class Form;
class ImageList;

// ------------------------------------------------------------------ TabStrip
// Tabs only (the pages are the form's own controls). Choosing a tab, by the
// user or by setting SelectedItem from code, raises Click each time, also
// for the tab already chosen; BeforeClick may refuse a user's choice.
constexpr int tabPlacementTop = 0, tabPlacementBottom = 1, tabPlacementLeft = 2, tabPlacementRight = 3;

class TabStrip : public Control {
    Q_OBJECT
public:
    TabStrip(QWidget* container, const QString& name);
    void SetImageList(ImageList* list) { images_ = list; }
    int Add(const QString& key = QString(), const QString& caption = QString(), const QVariant& image = QVariant());
    void Clear();
    int Count() const;
    // 1-based index; 0 when no tab.
    int SelectedItem() const;
    void SetSelectedItem(int index);
    int IndexOf(const QString& key) const; // 0 when missing
    QString Key(int index) const;
    QString Caption(int index) const;
    void SetCaption(int index, const QString& caption);
    QString TabTag(int index) const;
    void SetTabTag(int index, const QString& tag);
    int Placement() const { return placement_; }
    void SetPlacement(int p);
    QTabBar* Bar() const { return bar_; }

signals:
    void BeforeClick(int& Cancel);

private:
    void Check(int index) const;
    QTabBar* bar_;
    ImageList* images_ = nullptr;
    int placement_ = tabPlacementTop;
    int last_ = -1;
    bool quiet_ = false;
};

// ------------------------------------------------------------------ Slider
// Scroll is raised only while the user moves the slider (mouse or keys);
// Change for every change of Value, by the user or by code.
class Slider : public Control {
    Q_OBJECT
public:
    Slider(QWidget* container, const QString& name, bool vertical = false);
    int Min() const;
    int Max() const;
    int Value() const;
    void SetMin(int v);
    void SetMax(int v);
    void SetValue(int v);
    void SetSmallChange(int v);
    void SetLargeChange(int v);
    void SetTickFrequency(int v);
    // 0 ticks below or right, 1 above or left, 2 both, 3 none.
    void SetTickStyle(int s);
    QSlider* Bar() const { return slider_; }

signals:
    void Scroll();

private:
    QSlider* slider_;
    bool userAction_ = false;
};

// ------------------------------------------------------------------ header panel
// The title band of a page: a horizontal gradient between two colours and
// the caption in the panel's font and fore colour, vertically centred in the
// title height.
class HeaderPanel : public Control {
    Q_OBJECT
public:
    HeaderPanel(QWidget* container, const QString& name, const QString& caption = QString());
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    int TitleHeight() const { return titleHeight_; } // pixels
    void SetTitleHeight(int pixels);
    void SetGradientColors(long start, long end);
    long GradientStart() const { return start_; }
    long GradientEnd() const { return end_; }
    // 0 left, 1 right, 2 centre.
    void SetAlignment(int a);
    void SetForeColor(long vbColor) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    int titleHeight_ = 28;
    long start_ = 0x7B7B7B, end_ = 0x7B7B7B;
    int alignment_ = 0;
};

// ------------------------------------------------------------------ Screen.MousePointer
// One pointer for the whole program, as VB's Screen.MousePointer: setting
// the hourglass twice needs one reset, and setting the default when it is
// already the default does nothing, so every way out of a procedure may set
// it. An override pushed before the screen pointer was set (a
// ScopedHourglass around the call) stays until its own scope ends.
constexpr int vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbHourglass = 11, vbArrowHourglass = 13,
              vbNoDrop = 12, vbSizeAll = 15;
int ScreenMousePointer();
void SetScreenMousePointer(int pointer);
// Sets the default pointer when the scope ends, however it ends.
class MousePointerReset {
public:
    MousePointerReset() = default;
    ~MousePointerReset() { SetScreenMousePointer(vbDefault); }
    MousePointerReset(const MousePointerReset&) = delete;
    MousePointerReset& operator=(const MousePointerReset&) = delete;
};

// ------------------------------------------------------------------ MDI placement
// The inner size of a multiple-document window's client area, in twips (what
// a page may fill; no system metrics involved).
int MdiClientWidthTwips(const QMdiArea* area);
int MdiClientHeightTwips(const QMdiArea* area);
// Places an MDI child form's window in twips from the client area's corner;
// before the form is first shown the place is kept and applied on showing.
void PlaceMdiChild(Form& form, int left, int top, int width, int height);
// A child without a frame or title bar, which the user cannot move or size
// (the project tree beside the pages).
void MakeFixedMdiChild(Form& form);

} // namespace forms
