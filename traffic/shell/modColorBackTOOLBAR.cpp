/*
 * Paints a toolbar's background for modes 1 and 2; other modes change nothing.
 */
#include "traffic/shell/modColorBackTOOLBAR.h"

#include "platform/forms/toolbar.h"

void ImpostaSfondoToolbar(forms::Toolbar& toolbar, long pennello, int modo) {
    if (modo != 1 && modo != 2) return;
    toolbar.SetBackColor(pennello);
}
