#pragma once
// The geographic-location page: a local page of the program's Support folder.

#include "platform/forms/form.h"

namespace forms {
class WebBrowser;
}

class frmGoogle : public forms::Form {
    Q_OBJECT
public:
    frmGoogle();
    forms::WebBrowser* WebGoogle = nullptr;

protected:
    void OnLoad() override;
    void OnActivate() override;
};
