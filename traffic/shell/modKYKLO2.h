#pragma once
// The file name the save dialog proposes, taken from the main window's caption.

#include <QString>

// "Rotatoria_001" while the caption is "KYKLO 2014"; else the caption less
// "KYKLO 2014 - [" and the final "]". A shorter caption raises vb::Error 5.
QString NomeFileProgettoDefault(const QString& caption);
// The same on the main window's caption.
QString NomeFileProgettoDefault();
