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
// edge of their own place or of a container they stand in, or a line lost
// at the bottom), as "object name: text": labels, wrapped or not, push,
// option, check and tool buttons, frame titles, title bands, tabs, the
// choice of a drop-down list, read-only text boxes without scroll bars, the
// entries of lists, and the buttons a toolbar has no room for. Only what is
// visible counts: a control that lies wholly outside its container is out
// of view on purpose, with what it holds; what a scroll bar brings into
// view is not cut.
QStringList CutTexts(const QWidget& root);

// The screen of the offscreen platform for the whole test program, from a
// platform configuration file (its screens in pixels at 96 dpi). Called
// from the initialiser of a global, before the application is made; a
// platform other than the offscreen one asked for by the environment (a
// real display) is left as it is. True when the file is used.
bool UseOffscreenScreen(const char* configFile);

using testsupport::ErrorOf;

} // namespace formtest
