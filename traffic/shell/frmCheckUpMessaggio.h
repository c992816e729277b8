#pragma once
// The message window of the design check list: the analyser fills it and
// shows it modally; its close picture closes it.

#include "platform/forms/form.h"

namespace forms {
class Image;
class TextBox;
} // namespace forms

class frmCheckUpMessaggio : public forms::Form {
    Q_OBJECT
public:
    frmCheckUpMessaggio();
    forms::Image* imgMSG = nullptr;
    forms::TextBox* txtMSG = nullptr;
    forms::TextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    forms::Image* ImageCHIUDI = nullptr;

protected:
    void OnActivate() override;
};
