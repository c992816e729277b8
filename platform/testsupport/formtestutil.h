#pragma once
// Small helpers for driving forms without a person: the test support of the
// platform layers, linked by every folder's form tests.

#include "common/testsupport/errorof.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "common/vbnum.h"

namespace formtest {

// Hands the posted events (deferred deletes first) to their receivers.
void Pump(int rounds = 3);

// Shows a form and makes it the active window, as a click on it would.
void ShowActive(forms::Form& f);

// Types one key into the widget that has the focus, through the
// application as a keyboard would.
void Key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier);
void Type(const QString& s);

// The texts shown under `root` that do not fit where they stand (cut at an
// edge, or a line lost at the bottom), as "object name: text": labels,
// wrapped or not, push, option and check buttons, frame titles, read-only
// text boxes without scroll bars and the entries of lists. Only what is
// visible counts.
QStringList CutTexts(const QWidget& root);

using testsupport::ErrorOf;

} // namespace formtest
