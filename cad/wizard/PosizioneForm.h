#pragma once
// Where the wizard's forms stand: beside the drawing's window, wholly on the
// screen that shows the drawing, so that neither hides the other and no
// part of a form is out of reach.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace forms {
class Form;
}

namespace kyklocad {

// The top-left corner of a form of outer size `form` beside the drawing's
// window `disegno` on the screen's free area `schermo`: to the right of the
// drawing when it fits there, else to the left, else over the drawing's
// right edge; level with the drawing's top. The form always lies inside the
// area (at its top-left corner when larger). Without a drawing window the
// form stands in the middle of the area.
QPoint PosizioneAccantoAlDisegno(const QRect& schermo, const QRect& disegno, const QSize& form);

// Places the form so, by the CAD's main window, before it shows; once the
// window manager has framed it, a form that then reaches off the screen is
// placed again with its real frame.
void PosizionaAccantoAlDisegno(forms::Form& form);

} // namespace kyklocad
