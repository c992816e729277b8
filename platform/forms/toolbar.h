#pragma once
// The toolbar: keyed buttons with pictures from an image list and, while
// disabled, from a second list of greyed twins. A button takes no focus, so
// a click never moves the focus away from the field being edited.

#include "platform/forms/control.h"

#include <QVariant>
#include <memory>
#include <vector>

class QToolBar;
class QToolButton;
class QAction;

namespace forms {

class ImageList;
class Toolbar;

// Button styles.
constexpr int tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4;

class ToolButton {
public:
    int Index() const { return index_; }
    QString Key() const { return key_; }
    int Style() const { return style_; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    QString ToolTipText() const { return tip_; }
    void SetToolTipText(const QString& t);
    QString Description() const { return description_; }
    void SetDescription(const QString& d) { description_ = d; }
    QString Tag() const { return tag_; }
    void SetTag(const QString& t) { tag_ = t; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    // Pressed state of a check button (tbrPressed 1, tbrUnpressed 0).
    int Value() const { return value_; }
    void SetValue(int v);
    QVariant Image() const { return image_; }
    void SetImage(const QVariant& image);
    QAction* Action() const { return action_; }

private:
    friend class Toolbar;
    Toolbar* bar_ = nullptr;
    int index_ = 0, style_ = tbrDefault, value_ = 0;
    QString key_, caption_, tip_, description_, tag_;
    bool enabled_ = true, visible_ = true;
    QVariant image_;
    QAction* action_ = nullptr;
};

class Toolbar : public Control {
    Q_OBJECT
public:
    Toolbar(QWidget* container, const QString& name);
    ~Toolbar() override;

    void SetImageList(ImageList* list);
    void SetDisabledImageList(ImageList* list);
    // Adds at the end (or before the 1-based `before`); a key is unique.
    ToolButton* Add(const QString& key = QString(), const QString& caption = QString(), int style = tbrDefault,
                    const QVariant& image = QVariant(), int before = 0);
    int Count() const { return int(buttons_.size()); }
    ToolButton* Buttons(int index) const; // 1-based; raises 35600
    ToolButton* Buttons(const QString& key) const; // raises 35601
    ToolButton* Find(const QString& key) const;
    void Clear();
    // Pictures at this size; the toolbar's height follows.
    void SetButtonSize(int widthPx, int heightPx);
    void SetBackColor(long vbColor) override;
    QToolBar* Bar() const { return bar_; }
    QToolButton* WidgetOf(const ToolButton* b) const;
    // As a click of the user on an enabled button.
    void Press(const QString& key);

signals:
    void ButtonClick(forms::ToolButton* Button);

private:
    friend class ToolButton;
    void Refresh(ToolButton* b);
    void Renumber();
    QToolBar* bar_;
    ImageList* images_ = nullptr;
    ImageList* disabled_ = nullptr;
    std::vector<std::unique_ptr<ToolButton>> buttons_;
};

} // namespace forms
