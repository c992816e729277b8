#include "platform/system/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
QClipboard* Board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

namespace Clipboard {

void Clear() {
    if (QClipboard* c = Board()) c->clear();
}

void SetText(const QString& text) {
    if (QClipboard* c = Board()) c->setText(text);
}

QString GetText() {
    QClipboard* c = Board();
    return c ? c->text() : QString();
}

} // namespace Clipboard
