#pragma once
// The background of a toolbar, painted in the colour the program keeps for
// every toolbar (pubPennelloToolbar).

namespace forms {
class Toolbar;
}

// Mode 1 paints the toolbar; mode 2 the same (our toolbar is one window,
// with no inner one of its own); any other mode does nothing.
void ImpostaSfondoToolbar(forms::Toolbar& toolbar, long pennello, int modo);
