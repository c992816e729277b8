#include "platform/testsupport/formtestutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QWidget>

#include <climits>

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

namespace {

QString Name(const QWidget* w) {
    for (const QObject* o = w; o; o = o->parent())
        if (!o->objectName().isEmpty()) return o->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

QString Plain(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Whether `text` in `font` fits `box`, on one line per paragraph or
// wrapped at words.
bool Fits(const QFont& font, const QString& text, const QRect& box, bool wrap) {
    const QFontMetrics fm(font);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    const QRect need = fm.boundingRect(QRect(0, 0, wrap ? box.width() : INT_MAX / 2, INT_MAX / 2), flags, text);
    // A word longer than the line is cut even when wrapped.
    return need.width() <= box.width() + 1 && need.height() <= box.height() + 1;
}

bool TextEditFits(QAbstractScrollArea* area, const QSizeF& doc) {
    const QWidget* view = area->viewport();
    const bool vertical = area->verticalScrollBar() && area->verticalScrollBar()->isVisible();
    const bool horizontal = area->horizontalScrollBar() && area->horizontalScrollBar()->isVisible();
    return (vertical || doc.height() <= view->height() + 1) && (horizontal || doc.width() <= view->width() + 1);
}

} // namespace

QStringList CutTexts(const QWidget& root) {
    QStringList out;
    auto cut = [&](const QWidget* w, const QString& text) { out << Name(w) + QStringLiteral(": ") + text; };
    QList<QWidget*> all = root.findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(&root) || w->width() <= 0 || w->height() <= 0) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().trimmed().isEmpty() || Qt::mightBeRichText(l->text())) continue;
            if (!Fits(l->font(), l->text(),
                      l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin())),
                      l->wordWrap()))
                cut(l, l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().trimmed().isEmpty()) continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel;
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            if (QFontMetrics(g->font()).horizontalAdvance(Plain(g->title())) > g->width() - label.left())
                cut(g, g->title());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().trimmed().isEmpty()) continue;
            int need = 0;
            if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
                need = b->sizeHint().width();
            else
                need = QFontMetrics(b->font()).horizontalAdvance(Plain(b->text())) + 8;
            if (need > b->width()) cut(b, b->text());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (!t->isReadOnly() || t->toPlainText().trimmed().isEmpty()) continue;
            t->document()->setTextWidth(t->viewport()->width());
            if (!TextEditFits(t, t->document()->size())) cut(t, t->toPlainText());
        } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
            if (!e->isReadOnly() || e->toPlainText().trimmed().isEmpty()) continue;
            const QFontMetrics fm(e->font());
            const QRect need = fm.boundingRect(
                QRect(0, 0, e->viewport()->width() - 2 * int(e->document()->documentMargin()), INT_MAX / 2),
                Qt::TextWordWrap, e->toPlainText());
            if (!TextEditFits(e, QSizeF(need.width(), need.height() + 2 * e->document()->documentMargin())))
                cut(e, e->toPlainText());
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const QFontMetrics fm(list->font());
            const int wide = list->viewport()->width() - 6;
            for (int i = 0; i < list->count(); ++i) {
                const QString text = list->item(i)->text();
                if (!list->wordWrap()) {
                    if (fm.horizontalAdvance(text) > wide) cut(list, text);
                    continue;
                }
                // Wrapped: the entry's row must be as tall as its lines.
                const QRect need = fm.boundingRect(QRect(0, 0, wide, INT_MAX / 2), Qt::TextWordWrap, text);
                if (need.width() > wide || need.height() > list->visualItemRect(list->item(i)).height() + 1)
                    cut(list, text);
            }
        }
    }
    return out;
}

} // namespace formtest
