/*
 * Gives the suite's small programs their common start-up and look: the help option, the
 * process-wide set-up, the emblem icon and window centring. RichiestaAiuto works without a
 * QApplication, whereas PreparaProgramma and the drawing functions need one.
 */
#include "utilities/comune/ProgrammaUtilita.h"

#include "platform/system/msgbox_widgets.h"
#include "platform/system/shutdown.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace utilita {

bool RichiestaAiuto(int argc, char** argv, const QString& uso) {
    // Starts at 1 to skip the program's own name; the option counts in any position and other
    // arguments are ignored.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(uso.toLocal8Bit().constData(), stdout);
            if (!uso.endsWith(u'\n')) std::fputc('\n', stdout);
            return true;
        }
    return false;
}

void PreparaProgramma(const QString& nome, std::function<void()> pulizia) {
    QApplication::setApplicationName(nome);
    // Only the exact value "1" keeps the widget dialogs from being installed.
    if (qEnvironmentVariable("KYKLO_NO_DIALOGS") != u"1") InstallWidgetDialogs();
    QApplication::setWindowIcon(IconaSuite());
    // None of the small programs holds work that no file has: a request to
    // end ends it, without a question.
    TerminateHandling fine;
    fine.beforeEnd = std::move(pulizia);
    EndOnTerminate(nome, QStringLiteral("kyk"), std::move(fine));
}

QPixmap DisegnaEmblema(int pixel) {
    QPixmap pm(pixel, pixel);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below use a 64-unit grid. At 16 pixels the scale is 0.25, so the radius of 26
    // becomes 6.5 pixels; dividing by 64 as an integer would give 0.
    p.scale(pixel / 64.0, pixel / 64.0);
    const QPointF c(32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 75));
    p.drawRect(QRectF(26, 0, 12, 64));
    p.drawRect(QRectF(0, 26, 64, 12));
    p.drawEllipse(c, 26, 26);
    p.setBrush(QColor(110, 160, 90));
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 19, 19);
    return pm;
}

QIcon IconaSuite() {
    QIcon icona;
    for (int px : {16, 32, 48, 64}) icona.addPixmap(DisegnaEmblema(px));
    return icona;
}

void CentraSulloSchermo(QWidget* finestra) {
    QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    // Uses the frame's rectangle because move() places the frame's corner, not the client area's.
    // With no screen at all the window stays where it was.
    QRect r = finestra->frameGeometry();
    r.moveCenter(schermo->availableGeometry().center());
    finestra->move(r.topLeft());
}

} // namespace utilita
