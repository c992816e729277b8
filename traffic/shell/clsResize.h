#pragma once
// Keeps a form's controls in proportion to its inner size: records once
// where each control stands, then scales those records by the ratio of the
// form's current inner size to the recorded one. A control's Tag that
// begins with "@" names the values to scale (L, T, W, H in any order and
// case); any other Tag scales all four.

#include <QPointer>

#include <cstdint>
#include <vector>

namespace forms {
class Control;
class Form;
} // namespace forms

class clsResize {
public:
    forms::Form* SourceForm() const { return form_.data(); }
    // Stores the form; records nothing.
    void SourceForm(forms::Form* New_SourceForm) { form_ = New_SourceForm; }
    // Records the form's current layout, replacing the old records.
    void ReInitialise();
    // Sizes the form to a share of the screen (height first, then width),
    // then scales the controls.
    void SizeFormToScreen(uint8_t Percent);
    // The first call records and moves nothing; later calls scale.
    void ResizeControls();

    int RecordedWidth() const { return larghezza_; }
    int RecordedHeight() const { return altezza_; }
    size_t Records() const { return record_.size(); }

private:
    struct Record {
        QPointer<forms::Control> control;
        int valori[4] = {0, 0, 0, 0};
    };
    void RecordControls();

    QPointer<forms::Form> form_;
    int larghezza_ = 0;
    int altezza_ = 0;
    std::vector<Record> record_;
    bool daRegistrare_ = true;
};
