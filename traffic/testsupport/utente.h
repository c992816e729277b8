#pragma once
// What a user does on the traffic pages, as the window system delivers it:
// text typed key by key (each key handled, with what it posts, before the
// next) and a click of the mouse.

#include "platform/testsupport/formtestutil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace utente {

inline void Scrivi(const QString& testo) {
    for (QChar c : testo) {
        formtest::Type(QString(c));
        formtest::Pump(1);
    }
}

// A left click at a point of a widget.
inline void Clicca(QWidget* w, QPoint p) {
    const QPointF g = w->mapToGlobal(QPointF(p));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    formtest::Pump(1);
}

} // namespace utente
