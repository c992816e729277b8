#include "PosizioneForm.h"

#include "cad/session/KykloCAD_Stato.h"

#include "common/logger.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace kyklocad {

QPoint PosizioneAccantoAlDisegno(const QRect& schermo, const QRect& disegno, const QSize& form) {
    const auto dentro = [&](int x, int y) {
        return QPoint(std::max(schermo.left(), std::min(x, schermo.right() + 1 - form.width())),
                      std::max(schermo.top(), std::min(y, schermo.bottom() + 1 - form.height())));
    };
    if (!disegno.isValid())
        return dentro(schermo.center().x() + 1 - form.width() / 2, schermo.center().y() + 1 - form.height() / 2);
    int x;
    if (disegno.right() + 1 + form.width() <= schermo.right() + 1)
        x = disegno.right() + 1;
    else if (disegno.left() - form.width() >= schermo.left())
        x = disegno.left() - form.width();
    else
        x = std::min(disegno.right(), schermo.right()) + 1 - form.width();
    return dentro(x, disegno.top());
}

namespace {

// The drawing's window, asked of the CAD; empty when it cannot tell.
QRect FinestraDisegno() {
    if (!AppCAD) return {};
    try {
        return AppCAD->WindowGeometry();
    } catch (const std::exception& e) {
        // A CAD without the members (or gone): the form is kept on screen all the same.
        traceLog(QStringLiteral("PosizionaAccantoAlDisegno: ") + QString::fromUtf8(e.what()));
        return {};
    }
}

// The free area of the screen that shows the drawing (or the form).
QRect AreaSchermo(const QRect& disegno, const QWidget& w) {
    QScreen* s = disegno.isValid() ? QGuiApplication::screenAt(disegno.center()) : nullptr;
    if (!s) s = w.screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// The form's size with its frame: the real one once framed; before, the
// frame of another framed window of ours stands in for the one to come.
QSize DimensioneEsterna(const QWidget& w) {
    if (w.isVisible()) return w.frameGeometry().size();
    for (QWidget* altra : QApplication::topLevelWidgets())
        if (altra != &w && altra->isVisible() && altra->isWindow() && altra->frameGeometry() != altra->geometry())
            return w.size() + altra->frameGeometry().size() - altra->size();
    return w.size();
}

// Places the form; the outer size it reckoned with.
QSize Posiziona(QWidget& w, const QRect& disegno) {
    const QRect area = AreaSchermo(disegno, w);
    const QSize misura = DimensioneEsterna(w);
    if (!area.isEmpty()) w.move(PosizioneAccantoAlDisegno(area, disegno, misura));
    return misura;
}

// The form's first moments on screen: once the window manager has framed it
// (at once, or a moment later) with a frame of another size than reckoned,
// it is placed again by its real frame. The CAD is not asked again: a pick
// may be waiting on it by then.
class AlPrimoInquadramento : public QObject {
public:
    AlPrimoInquadramento(QWidget& w, const QRect& disegno, const QSize& misura)
        : QObject(&w), w_(w), disegno_(disegno), misura_(misura) {
        w.installEventFilter(this);
        QTimer::singleShot(2000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Move || e->type() == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { Controlla(); });
        return false;
    }

private:
    void Controlla() {
        if (!w_.isVisible() || volte_ >= 4 || w_.frameGeometry().size() == misura_) return;
        ++volte_;
        misura_ = Posiziona(w_, disegno_);
    }
    QWidget& w_;
    QRect disegno_;
    QSize misura_;
    int volte_ = 0;
};

} // namespace

void PosizionaAccantoAlDisegno(forms::Form& form) {
    QWidget* w = form.FrameWindow();
    if (!w->isWindow()) return;
    const QRect disegno = FinestraDisegno();
    new AlPrimoInquadramento(*w, disegno, Posiziona(*w, disegno));
}

} // namespace kyklocad
