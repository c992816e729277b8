#pragma once
// The look of an input field while it has the focus: light yellow, its
// whole text selected; back to its colour, selection cleared, when the focus
// leaves. A text box or numeric box that gets the focus also shows its help
// page (its Tag, in the program's Support folder, else "EmptyHelp.htm") in
// the form's help browser "ctlHelp", where the form has one.

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace forms {
class ComboBox;
class Control;
class DTPicker;
class Form;
class MaskEdBox;
class SmartTextBox;
class TextBox;
} // namespace forms

class tBox : public QObject {
    Q_OBJECT
public:
    // Watches the control when it is one of the five kinds of field.
    explicit tBox(forms::Control* control);
    bool InUso() const { return controllo_ != nullptr; }

    QPointer<forms::TextBox> textbox;
    QPointer<forms::ComboBox> combobox;
    QPointer<forms::MaskEdBox> maskedit;
    QPointer<forms::DTPicker> dtpicker;
    QPointer<forms::SmartTextBox> objSmartTextBox;

    // The help page a field's Tag names (full path).
    static QString PaginaAiuto(const QString& tag);

private:
    void GotFocus();
    void LostFocus();
    void MostraAiuto(forms::Control& c);

    QPointer<forms::Control> controllo_;
    long coloreSalvato_ = 0;
};

// The fields of a form, watched anew each time the form is placed.
void CollegaCampi(forms::Form& form);
const std::vector<std::unique_ptr<tBox>>& pubTBox();
