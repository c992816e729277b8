#pragma once
// The detail of one check-up message: the check-up window fills it and
// shows it modally, borderless and centred; its close picture unloads it.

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
