#include "platform/testsupport/formtestutil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace formtest {

void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void ShowActive(forms::Form& f) {
    f.Show();
    QApplication::setActiveWindow(f.window());
    Pump();
}

void Key(int qtKey, const QString& text, Qt::KeyboardModifiers m) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, m, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, m, text);
    QApplication::sendEvent(w, &release);
}

void Type(const QString& s) {
    for (QChar c : s) {
        int k = c.toUpper().unicode();
        if (c == ',')
            k = Qt::Key_Comma;
        else if (c == '.')
            k = Qt::Key_Period;
        else if (c == '-')
            k = Qt::Key_Minus;
        Key(k, QString(c));
    }
}

} // namespace formtest
