#pragma once
// Labels, frames, pictures, the multi-page control and the progress bar.

#include "platform/forms/control.h"

#include <QPixmap>

#include <initializer_list>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTabWidget;

namespace forms {

class Label : public Control {
    Q_OBJECT
public:
    Label(QWidget* container, const QString& name, const QString& caption = QString());
    QString Caption() const;
    void SetCaption(const QString& c);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    void SetWordWrap(bool on);
    // Pixels a word-wrapped label lacks to show its whole caption at its
    // width with its font (0 when it has enough).
    int MissingTextHeight() const;
    // Pixels a one-line label lacks to show its whole caption with its font
    // (0 when it has enough, and for a word-wrapped label).
    int MissingTextWidth() const;
    // The label grows or shrinks to its text.
    void SetAutoSize(bool on);
    // 0 transparent, 1 opaque.
    void SetBackStyle(int s);
    void SetBorderStyle(int s);
    QLabel* LabelWidget() const { return label_; }
    void SetBackColor(long c) override;
    // A new text colour leaves the background as it was.
    void SetForeColor(long c) override;

private:
    QLabel* label_;
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
    bool fill_ = false; // paints its background
};

// Controls whose container is the frame lie inside it, at twips from its
// top left corner.
class Frame : public Control {
    Q_OBJECT
public:
    Frame(QWidget* container, const QString& name, const QString& caption = QString());
    QString Caption() const;
    void SetCaption(const QString& c);
    void SetBorderStyle(int s);
    QGroupBox* Box() const { return box_; }
    // Pixels the frame lacks to show its whole caption on its top edge with
    // its font (0 when it has enough).
    int MissingCaptionWidth() const;

private:
    QGroupBox* box_;
};

// Fixed texts laid out for other fonts, shown whole with the fonts at hand;
// nothing changes when the text fits.
// A one-line label widens by what its caption lacks; the controls after it
// on its line (`after`) move right by as much.
void WidenToShowText(Label& label, std::initializer_list<Control*> after = {});
// A word-wrapped label grows down by what its caption lacks; the control
// holding it (a frame) grows as far as the label's bottom needs, and the
// form under both as far as the holder's bottom needs.
void GrowToShowText(Label& label, Control& holder);

// Picture control (VB Image, also the forms' picture boxes used for
// pictures): GIF, PNG, BMP or JPG; Stretch scales the picture to the control.
class Image : public Control {
    Q_OBJECT
public:
    Image(QWidget* container, const QString& name);
    // False (and the picture stays as it was) when the file is missing or
    // unreadable. An empty path clears the picture.
    bool LoadPicture(const QString& path);
    void SetPicture(const QPixmap& p);
    QPixmap Picture() const { return pixmap_; }
    bool HasPicture() const { return !pixmap_.isNull(); }
    QString PicturePath() const { return path_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    // A stretched picture keeps its proportions (centred, the rest left
    // blank): for drawings, whose circles must stay round.
    void SetKeepAspect(bool on);
    void SetBorderStyle(int s);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Refresh();
    QLabel* label_;
    QPixmap pixmap_;
    QString path_;
    bool stretch_ = false;
    bool keepAspect_ = false;
};

// Pages are the containers of their controls. Value is the page shown
// (0-based); choosing a page, by the user or by code, raises Change when it
// differs and Click every time. A disabled page cannot be chosen.
class MultiPage : public Control {
    Q_OBJECT
public:
    MultiPage(QWidget* container, const QString& name);
    QWidget* AddPage(const QString& caption, const QString& tip = QString());
    QWidget* Page(int index) const;
    int Count() const;
    int Value() const { return value_; }
    bool SetValue(int index);
    QString PageCaption(int index) const;
    void SetPageCaption(int index, const QString& c);
    bool PageEnabled(int index) const;
    void SetPageEnabled(int index, bool on);
    void SetPageVisible(int index, bool on);
    // Tabs along the left edge (a vertical tab strip).
    void SetTabsVertical(bool on);
    QTabWidget* Tabs() const { return tabs_; }

private:
    QTabWidget* tabs_;
    int value_ = -1;
    bool quiet_ = false;
};

// A straight line between two points of its container, in twips. The
// control's own rectangle is the line's bounding box, so Left, Top, Width
// and Height follow the ends.
class Line : public Control {
    Q_OBJECT
public:
    Line(QWidget* container, const QString& name);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void SetX1(int t) { SetEnds(t, y1_, x2_, y2_); }
    void SetY1(int t) { SetEnds(x1_, t, x2_, y2_); }
    void SetX2(int t) { SetEnds(x1_, y1_, t, y2_); }
    void SetY2(int t) { SetEnds(x1_, y1_, x2_, t); }
    void SetEnds(int x1, int y1, int x2, int y2);
    long BorderColor() const { return borderColor_; }
    void SetBorderColor(long c);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    long borderColor_ = vbWindowText;
    int borderWidth_ = 1;
};

class ProgressBar : public Control {
    Q_OBJECT
public:
    ProgressBar(QWidget* container, const QString& name);
    int Min() const;
    int Max() const;
    int Value() const;
    void SetMin(int v);
    void SetMax(int v);
    // Kept within Min..Max.
    void SetValue(int v);
    QProgressBar* Bar() const { return bar_; }

private:
    QProgressBar* bar_;
};

} // namespace forms
