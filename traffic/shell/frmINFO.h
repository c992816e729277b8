#pragma once
// The program-information window: title picture, legal notice, maker and
// the program's version.

#include "platform/forms/form.h"

namespace forms {
class TextBox;
class CommandButton;
} // namespace forms

class frmINFO : public forms::Form {
    Q_OBJECT
public:
    frmINFO();
    // "major.minor.revision".
    static QString TestoVersione(int major, int minor, int revision);
    forms::TextBox* txtVersione = nullptr;
    forms::CommandButton* cmdCHIUDI = nullptr;

protected:
    void OnActivate() override;
};
