#pragma once
// The new-project dialog: the number of legs (3 to 7, fixed for the life of
// the project). "Ok" builds the new project apart and swaps it in only when
// every step worked; "Annulla" leaves whatever was open as it was.

#include "platform/forms/form.h"

#include <QPixmap>

namespace forms {
class CommandButton;
class Image;
class Label;
class TextBox;
class UpDown;
} // namespace forms

// The sketch of a roundabout with n legs lettered A, B, C... counter-clockwise.
QPixmap SchizzoRotatoria(int n, int lato = 300);

class frmInputNumeroRami : public forms::Form {
    Q_OBJECT
public:
    frmInputNumeroRami();

    // True once "Ok" made the new project.
    bool Creato() const { return creato_; }

    void cmdOk_Click();
    void cmdCancel_Click();
    void txtNumeroRami_Change();

    forms::TextBox* txtNumeroRami = nullptr;
    forms::UpDown* UpDown1 = nullptr;
    forms::Image* ctlPicture = nullptr;
    forms::CommandButton* cmdOk = nullptr;
    forms::CommandButton* cmdCancel = nullptr;

protected:
    void OnActivate() override;

private:
    bool creato_ = false;
};
