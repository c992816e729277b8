#pragma once
// The start of each small program: the command line's --help, the
// desktop's dialogs, the suite's icon and the end on a request to close.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QApplication;
class QWidget;

namespace utilita {

// True when the command line asks for help; the usage has then been written
// to standard output and the program ends with 0 (no window, no display needed).
bool RichiestaAiuto(int argc, char** argv, const QString& uso);

// Application name, dialogs (not with KYKLO_NO_DIALOGS=1, for scripted
// runs), window icon and the end on SIGTERM, SIGINT or SIGHUP; `pulizia`
// runs just before that end (the program's temporary files).
void PreparaProgramma(const QString& nome, std::function<void()> pulizia = {});

// The suite's emblem: a roundabout seen from above.
QPixmap DisegnaEmblema(int pixel);
QIcon IconaSuite();

// Places a window in the middle of the screen it is on.
void CentraSulloSchermo(QWidget* finestra);

} // namespace utilita
