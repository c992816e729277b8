#pragma once
// Small helpers for driving forms without a person.

#include "platform/forms/form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "common/vbnum.h"

namespace formtest {

inline void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Shows a form and makes it the active window, as a click on it would.
inline void ShowActive(forms::Form& f) {
    f.Show();
    QApplication::setActiveWindow(f.window());
    Pump();
}

// Types one key into the widget that has the focus, through the
// application as a keyboard would.
inline void Key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, m, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, m, text);
    QApplication::sendEvent(w, &release);
}

inline void Type(const QString& s) {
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

// The number of the VB error a call raises, 0 when it raises none.
inline int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

} // namespace formtest
