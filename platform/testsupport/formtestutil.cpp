/*
 * Drives widgets with synthetic events and measures whether their texts have room to be read. Key
 * presses go to the widget in focus, so a form is shown and made active before anything is typed
 * into it. The text check walks the widgets under a root, works out which part of each one shows
 * through its containers, and compares that with the space its text needs in its own font. Show
 * the window and pump its events before measuring, because the scroll bars asked about count as
 * visible only on a shown window. Comparisons of rectangles allow one pixel of slack.
 */
#include "platform/testsupport/formtestutil.h"

#include "platform/forms/commonctls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace formtest {

// Deferred deletes are sent by name because processEvents alone leaves waiting those posted
// outside a running event loop. Handling one event may post others, such as a layout request after
// a show, hence several rounds; zero rounds do nothing.
void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void ShowActive(forms::Form& f) {
    f.Show();
    // Without an active window QApplication::focusWidget() may be null, and Key would then drop
    // what is typed.
    QApplication::setActiveWindow(f.window());
    Pump();
}

void Key(int qtKey, const QString& text, Qt::KeyboardModifiers m) {
    // The focus is read once, so press and release reach the same widget even when the press moves
    // the focus. With no focus the key is dropped silently. Both events are delivered before the
    // call returns.
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, m, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, m, text);
    QApplication::sendEvent(w, &release);
}

void Type(const QString& s) {
    for (QChar c : s) {
        // Qt's codes for Latin letters and digits equal the upper-case character code: 'a' gives
        // 0x41, which is Qt::Key_A. The text sent along keeps its own case, and no Shift modifier
        // is set for a capital.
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

bool UseOffscreenScreen(const char* configFile) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Goes on only when the variable is unset, empty or exactly "offscreen"; a value that already
    // carries options, such as "offscreen:...", is kept and gives false.
    if (!platform.isEmpty() && platform != "offscreen") return false;
    return qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + configFile);
}

namespace {

// Starts at the widget itself and climbs to the nearest ancestor with a name: an unnamed label in
// a window named "finestra" is reported under "finestra". The class name serves when nobody on the
// way up has one.
QString Name(const QWidget* w) {
    for (const QObject* o = w; o; o = o->parent())
        if (!o->objectName().isEmpty()) return o->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

// Gives a caption as it is drawn, without mnemonic marks. Doubled ampersands are parked as \x01
// first, or the removal would take them too: "Save && E&xit" becomes "Save & Exit".
QString Plain(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Whether `text` in `font` fits `box`, on one line per paragraph or
// wrapped at words.
bool Fits(const QFont& font, const QString& text, const QRect& box, bool wrap) {
    // INT_MAX / 2 stands for no limit and leaves room for the rectangle arithmetic to add to it
    // without overflowing. Only the width is limited when wrapping; the height stays free, so that
    // lines lost at the bottom show up as a height larger than the box.
    const QFontMetrics fm(font);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    const QRect need = fm.boundingRect(QRect(0, 0, wrap ? box.width() : INT_MAX / 2, INT_MAX / 2), flags, text);
    // A word longer than the line is cut even when wrapped.
    return need.width() <= box.width() + 1 && need.height() <= box.height() + 1;
}

// A visible bar excuses its own direction only. A document 120 pixels high in a view of 80 fits
// with a vertical bar and does not without one, whatever the horizontal bar does.
bool TextEditFits(QAbstractScrollArea* area, const QSizeF& doc) {
    const QWidget* view = area->viewport();
    const bool vertical = area->verticalScrollBar() && area->verticalScrollBar()->isVisible();
    const bool horizontal = area->horizontalScrollBar() && area->horizontalScrollBar()->isVisible();
    return (vertical || doc.height() <= view->height() + 1) && (horizontal || doc.width() <= view->width() + 1);
}

// A widget without a parent gives false, since qobject_cast passes a null pointer through.
bool IsViewport(const QWidget* w) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w;
}

// What of `w` shows inside `root`, in `w`'s own coordinates: its rectangle
// cut by each container's on the way up. Empty and `away` set when `w` or
// a container of it lies wholly outside its own container: placed out of
// view on purpose (a button below a window's client area), it shows
// nothing and cuts nothing. A scrolled area's viewport cuts nothing: its
// bars bring the rest into view.
QRect Shown(const QWidget* w, const QWidget& root, bool& away) {
    away = false;
    QRect shown = w->rect();
    QPoint at(0, 0); // w's origin in the coordinates of `c`'s container
    // Stops at `root`, whose own containers do not matter, or at a separate window, which its
    // parent does not clip.
    for (const QWidget* c = w; c != &root && !c->isWindow(); c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        if (!p || IsViewport(p)) break;
        at += c->pos();
        if (!p->rect().intersects(c->geometry())) {
            away = true;
            return QRect();
        }
        // Moves the container's rectangle into the widget's coordinates before cutting. For a
        // label at (5, 20) in a frame at (200, 10) of a window 300 wide, `at` is (205, 30) by the
        // second turn, so the window's right edge cuts the label after x = 94.
        shown &= p->rect().translated(-at);
    }
    return shown;
}

// Whether `need` (in the widget's coordinates) lies in what shows of it.
bool InView(const QRect& shown, const QRect& need) { return shown.adjusted(-1, -1, 1, 1).contains(need); }

// The rectangle a one-line text of `width` takes in `box`, aligned as `a`.
QRect Placed(const QWidget* w, Qt::Alignment a, int width, int height, const QRect& box) {
    // The size is held to the box, so the result never leaves it: it tells where the text stands,
    // not whether it is too long. The layout direction mirrors left and right alignment.
    return QStyle::alignedRect(w->layoutDirection(), a,
                               QSize(std::min(width, box.width()), std::min(height, box.height())), box);
}

} // namespace

// Looks at the descendants of `root`, not at `root` itself. Each widget goes to the first branch
// its type matches and is measured there in its own coordinates, the ones `shown` uses; types
// without a branch add nothing. A widget may add several entries, one for each list item, tab or
// toolbar button.
QStringList CutTexts(const QWidget& root) {
    QStringList out;
    auto cut = [&](const QWidget* w, const QString& text) { out << Name(w) + QStringLiteral(": ") + text; };
    const QList<QWidget*> all = root.findChildren<QWidget*>();
    for (QWidget* w : all) {
        // isVisibleTo asks whether the widget would show if `root` did, so pages and controls
        // hidden on their own are passed over.
        if (!w->isVisibleTo(&root) || w->width() <= 0 || w->height() <= 0) continue;
        bool away = false;
        const QRect shown = Shown(w, root, away);
        if (away) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Rich text is skipped because the font metrics would measure its tags as if they were
            // words.
            if (l->text().trimmed().isEmpty() || Qt::mightBeRichText(l->text())) continue;
            const QRect box =
                l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
            // Size and place are both checked. If only the left 100 pixels of a 200 pixel label
            // show, a text 40 wide passes when aligned left, but aligned right it starts at x =
            // 160 and is reported.
            const QFontMetrics fm(l->font());
            const QRect need =
                fm.boundingRect(QRect(0, 0, l->wordWrap() ? box.width() : INT_MAX / 2, INT_MAX / 2),
                                Qt::AlignLeft | Qt::AlignTop | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
            if (!Fits(l->font(), l->text(), box, l->wordWrap()) ||
                !InView(shown, Placed(l, l->alignment(), need.width(), need.height(), box)))
                cut(l, l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().trimmed().isEmpty()) continue;
            // The style decides where the title stands, so it is asked for the label's rectangle;
            // only the left edge, top and height are used, and the width comes from the text. With
            // the label starting at 8 in a frame 100 wide, a title may take 92 pixels.
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel;
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            const int need = QFontMetrics(g->font()).horizontalAdvance(Plain(g->title()));
            if (need > g->width() - label.left() ||
                !InView(shown, QRect(label.left(), label.top(), need, label.height())))
                cut(g, g->title());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().trimmed().isEmpty()) continue;
            const int line = QFontMetrics(b->font()).height();
            QRect need;
            if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
                // The mark and the text from the left edge.
                need = QRect(0, (b->height() - line) / 2, b->sizeHint().width(), line);
            else
                // The text in the middle.
                need = Placed(b, Qt::AlignCenter, QFontMetrics(b->font()).horizontalAdvance(Plain(b->text())) + 8, line,
                              b->rect());
            if (need.width() > b->width() || !InView(shown, need)) cut(b, b->text());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            // Editable boxes are left out: their text is the user's and moves with the cursor.
            if (!t->isReadOnly() || t->toPlainText().trimmed().isEmpty()) continue;
            // Laid out as the box lays it out: wrapped at its width, or each
            // line whole beside a bar.
            if (t->lineWrapMode() == QTextEdit::WidgetWidth) t->document()->setTextWidth(t->viewport()->width());
            const QSizeF doc = t->document()->size();
            // The part of the viewport the text really covers, moved by the viewport's offset into
            // the box's coordinates. Empty space below a short text may be hidden without a
            // report.
            const QRect used(t->viewport()->pos(), QSize(std::min(int(doc.width()), t->viewport()->width()),
                                                         std::min(int(doc.height()), t->viewport()->height())));
            if (!TextEditFits(t, doc) || !InView(shown, used)) cut(t, t->toPlainText());
        } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
            if (!e->isReadOnly() || e->toPlainText().trimmed().isEmpty()) continue;
            // The text is measured with the font because the document layout of QPlainTextEdit
            // gives its height in lines, not pixels. The document margin is taken off both sides
            // before wrapping and added back after: a view of 200 with a margin of 4 wraps at 192.
            const QFontMetrics fm(e->font());
            const int margin = int(e->document()->documentMargin());
            const bool wrap = e->lineWrapMode() != QPlainTextEdit::NoWrap;
            const QRect need =
                fm.boundingRect(QRect(0, 0, wrap ? e->viewport()->width() - 2 * margin : INT_MAX / 2, INT_MAX / 2),
                                wrap ? Qt::TextWordWrap : 0, e->toPlainText());
            const QSize doc(need.width() + 2 * margin, need.height() + 2 * margin);
            const QRect used(e->viewport()->pos(), doc.boundedTo(e->viewport()->size()));
            if (!TextEditFits(e, doc) || !InView(shown, used)) cut(e, e->toPlainText());
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const QFontMetrics fm(list->font());
            const int wide = list->viewport()->width() - 6;
            // Entries wider than the list are reached by its bar.
            const bool scrolls = list->horizontalScrollBar() && list->horizontalScrollBar()->isVisible();
            for (int i = 0; i < list->count(); ++i) {
                const QString text = list->item(i)->text();
                // Without word wrap an entry stays on one line, so only its width can fail, and a
                // visible horizontal bar excuses that.
                if (!list->wordWrap()) {
                    if (!scrolls && fm.horizontalAdvance(text) > wide) cut(list, text);
                    continue;
                }
                // Wrapped: the entry's row must be as tall as its lines.
                const QRect need = fm.boundingRect(QRect(0, 0, wide, INT_MAX / 2), Qt::TextWordWrap, text);
                // Two lines of 14 pixels need 28, so a row 16 high is reported. The width is
                // tested as well, since a single word longer than the line does not wrap.
                if (need.width() > wide || need.height() > list->visualItemRect(list->item(i)).height() + 1)
                    cut(list, text);
            }
            // The whole viewport must show, or rows could lie behind a container's edge where the
            // list's own bars do not reach. The first entry then stands for the list in the
            // report.
            const QRect view(list->viewport()->pos(), list->viewport()->size());
            if (list->count() > 0 && !InView(shown, view)) cut(list, list->item(0)->text());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // Every tab in sight, its caption whole.
            const QFontMetrics fm(tabs->font());
            // The remaining shapes put the tabs at the west or east side, where they follow one
            // another downwards and the caption runs along the tab's height.
            const bool across = tabs->shape() == QTabBar::RoundedNorth || tabs->shape() == QTabBar::RoundedSouth ||
                                tabs->shape() == QTabBar::TriangularNorth || tabs->shape() == QTabBar::TriangularSouth;
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i)) continue;
                // Along the bar the whole tab; across it, its middle.
                const QRect r = tabs->tabRect(i);
                // A strip one pixel thick through the tab's middle, so a tab that slightly
                // overlaps the bar's edge crosswise is not reported. The strip is held against the
                // bar, which finds tabs scrolled past its end, and against `shown`, which finds a
                // bar cut by its container.
                const QRect need = across ? QRect(r.left(), r.center().y(), r.width(), 1)
                                          : QRect(r.center().x(), r.top(), 1, r.height());
                const int along = across ? r.width() : r.height();
                if (fm.horizontalAdvance(Plain(tabs->tabText(i))) > along || !InView(tabs->rect(), need) ||
                    !InView(shown, need))
                    cut(tabs, tabs->tabText(i));
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // An editable box is passed over, as its text can be scrolled with the cursor.
            if (combo->isEditable() || combo->currentText().trimmed().isEmpty()) continue;
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            // The style's edit field leaves out the arrow and the frame, so it is narrower than
            // the widget.
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            const QFontMetrics fm(combo->font());
            const int need = fm.horizontalAdvance(combo->currentText());
            if (need > field.width() || !InView(shown, QRect(field.left(), field.top(), need, field.height())))
                cut(combo, combo->currentText());
        } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
            // Buttons that do not fit go behind the bar's extension arrow.
            const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            // No extension button in sight means that every button found room. Those behind it are
            // hidden, so the visibility test at the top of the loop skips them and the bar has to
            // report them itself.
            if (!more || !more->isVisibleTo(bar)) continue;
            for (QAction* a : bar->actions())
                if (a->isVisible() && !a->isSeparator())
                    if (QWidget* b = bar->widgetForAction(a); b && !b->isVisibleTo(bar))
                        cut(bar, a->text().isEmpty() ? a->toolTip() : a->text());
        } else if (auto* band = qobject_cast<forms::HeaderPanel*>(w)) {
            // The title, on one line from 8 pixels in.
            const QFontMetrics fm(band->font());
            // Eight pixels stay free at each side: a band 300 wide has 284 for its title.
            const int need = fm.horizontalAdvance(band->Caption());
            const QRect line(8, 0, need, std::min(band->height(), std::max(band->TitleHeight(), 1)));
            if (!band->Caption().isEmpty() && (need > band->width() - 16 || !InView(shown, line)))
                cut(band, band->Caption());
        }
    }
    return out;
}

} // namespace formtest
