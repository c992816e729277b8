#include "traffic/input/EditorCella.h"

#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/forms/control.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

bool Cifra(int k) { return k >= '0' && k <= '9'; }
bool Separatore(int k) { return k == ',' || k == '.'; }

// The editing keys of a line (Ctrl+A, C, V, X, Z) are the box's own.
bool TastoModifica(int k) { return k == 1 || k == 3 || k == 22 || k == 24 || k == 26; }

} // namespace

EditorCella::EditorCella(forms::TextBox* box, forms::MSFlexGrid* griglia, std::function<bool(int, int)> decimali,
                         std::function<void()> conferma, std::function<bool()> apri)
    : QObject(box),
      box_(box),
      griglia_(griglia),
      decimali_(std::move(decimali)),
      conferma_(std::move(conferma)),
      apri_(std::move(apri)) {
    if (box_->LineEdit()) box_->LineEdit()->installEventFilter(this);
    // Tab commits and moves on, as Enter does, instead of leaving the grid.
    connect(box_, &forms::Control::KeyDown, this, [this](int& KeyCode, int Shift) {
        if (KeyCode != forms::vbKeyTab || Shift != 0 || !box_->Visible() || !conferma_) return;
        KeyCode = 0;
        conferma_();
    });
    // A number typed on the grid opens the current cell and replaces its text.
    if (griglia_)
        connect(griglia_, &forms::Control::KeyPress, this, [this](int& KeyAscii) {
            if (!griglia_ || !apri_) return;
            const bool separatore = Separatore(KeyAscii) && Decimali(griglia_->Row(), griglia_->Col());
            if (!Cifra(KeyAscii) && !separatore) return;
            const QChar c = separatore ? ProgramSeparators().decimal : QChar(KeyAscii);
            if (!apri_() || !box_ || !box_->Visible() || !box_->LineEdit()) return;
            KeyAscii = 0;
            nuovo_ = false;
            // The box may take the focus only once the grid has let it go
            // (and its focus look selects the text again): type after it.
            const auto scrivi = [this, c] {
                if (box_ && box_->Visible() && box_->LineEdit()) box_->LineEdit()->insert(QString(c));
            };
            if (box_->LineEdit()->hasFocus())
                scrivi();
            else
                QTimer::singleShot(0, this, scrivi);
        });
}

void EditorCella::Apri(const QString& testo, int left, int top, int width, int height) {
    box_->Move(left, top, width, height);
    box_->SetVisible(true);
    box_->raise();
    if (griglia_) {
        box_->SetFontName(griglia_->FontName());
        box_->SetFontBold(griglia_->FontBold());
        box_->SetFontSize(griglia_->FontSize());
    }
    box_->SetText(testo);
    box_->SetFocus();
    SelezionaTutto();
}

void EditorCella::SelezionaTutto() {
    box_->SetSelStart(0);
    box_->SetSelLength(int(box_->Text().size()));
    nuovo_ = true;
}

EditorCella::Tasto EditorCella::Classifica(int& KeyAscii) {
    if (KeyAscii == forms::vbKeyBack || Cifra(KeyAscii) || TastoModifica(KeyAscii)) {
        nuovo_ = false;
        return Tasto::Scrive;
    }
    if (Separatore(KeyAscii) && griglia_ && Decimali(griglia_->Row(), griglia_->Col())) {
        // One decimal comma: a second one is refused unless it types over the first.
        const QChar sep = ProgramSeparators().decimal;
        const QString t = box_->Text();
        const int at = int(t.indexOf(sep));
        const int s = box_->SelStart(), l = box_->SelLength();
        if (at < 0 || (at >= s && at < s + l)) {
            KeyAscii = sep.unicode();
            nuovo_ = false;
            return Tasto::Scrive;
        }
    } else if (KeyAscii < 32) {
        return Tasto::Conferma;
    }
    KeyAscii = 0;
    Beep();
    return Tasto::Rifiutato;
}

bool EditorCella::eventFilter(QObject* o, QEvent* e) {
    if (!box_ || o != box_->LineEdit()) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // The first click into a box just opened keeps its text selected.
        if (nuovo_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            nuovo_ = false;
            mangiaRilascio_ = true;
            box_->LineEdit()->setFocus(Qt::MouseFocusReason);
            box_->LineEdit()->selectAll();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (mangiaRilascio_) {
            mangiaRilascio_ = false;
            return true;
        }
        return false;
    default: return false;
    }
}
