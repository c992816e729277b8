#pragma once
// The pop-up legend of the result colours and the level-of-service bands.
// It closes when it loses the focus or its picture is clicked.

#include "platform/forms/form.h"

namespace forms {
class Frame;
class Label;
class Image;
class ListBox;
} // namespace forms

class frmLEGENDA : public forms::Form {
    Q_OBJECT
public:
    frmLEGENDA();
    // The options page's "Analizzatore risultati (marker)" is ticked.
    static bool MarkerAttivo();
    forms::Image* Picture1 = nullptr;
    forms::Frame* frameLEGENDA = nullptr;
    forms::Label *LMAX = nullptr, *LMIN = nullptr, *LCRI = nullptr, *LINF = nullptr, *LSUP = nullptr;
    forms::ListBox* lstLOS = nullptr;

protected:
    void OnActivate() override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
