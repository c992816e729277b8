#pragma once
// The page of the project's root node: a child window with its title band.

#include "platform/forms/form.h"

class frmEmptyForm : public forms::Form {
    Q_OBJECT
public:
    frmEmptyForm();

protected:
    void OnActivate() override;
};
