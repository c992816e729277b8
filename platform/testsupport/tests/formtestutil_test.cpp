// The checker of cut texts: what it finds and what it leaves alone, each
// case a small window of its own.

#include "platform/testsupport/formtestutil.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/toolbar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Too long for the narrow controls below, while its spaces let the wrapped labels break it into
// lines.
const QString kLungo = QStringLiteral("Variabile prestazionale della rotatoria");

// One row of the table: a name for the failure message, a function that fills the window, and the
// expected answer.
struct Caso {
    const char* nome;
    // Puts its controls on a window of 300 × 200 pixels.
    std::function<void(QWidget&)> prepara;
    // Whether at least one text must be reported; which one, and how many, is not compared.
    bool tagliato;
};

// Rows come largely in contrasts, a cut text beside a similar one that must be left alone, so a
// checker that reports too much fails as surely as one that reports too little.
TEST(TestiTagliati, TrovaITestiCheNonStannoDoveStannoENonAltri) {
    const Caso casi[] = {
        {"label that fits", [](QWidget& w) { (new QLabel(QStringLiteral("Corto"), &w))->setGeometry(10, 10, 200, 20); },
         false},
        {"label cut at its own edge", [](QWidget& w) { (new QLabel(kLungo, &w))->setGeometry(10, 10, 60, 20); }, true},
        {"wrapped label whose lines fit",
         [](QWidget& w) {
             auto* l = new QLabel(kLungo, &w);
             l->setWordWrap(true);
             l->setGeometry(10, 10, 120, 80);
         },
         false},
        {"wrapped label with a line lost at the bottom",
         [](QWidget& w) {
             auto* l = new QLabel(kLungo, &w);
             l->setWordWrap(true);
             // Same text and width as the row before; only the height drops from 80 to 16, so the
             // width is not what makes the difference.
             l->setGeometry(10, 10, 120, 16);
         },
         true},
        {"hidden label",
         [](QWidget& w) {
             auto* l = new QLabel(kLungo, &w);
             l->setGeometry(10, 10, 60, 20);
             // An explicit hide() holds when the window is shown later. The label is too narrow
             // for its text, so only the visibility test keeps it out of the report.
             l->hide();
         },
         false},
        {"frame whose title runs past the window's edge",
         [](QWidget& w) {
             auto* g = new QGroupBox(kLungo, &w);
             // The frame is 280 wide, but from x = 200 only 100 pixels lie inside the window. The
             // title fits the frame and is cut by the window.
             g->setGeometry(200, 10, 280, 80);
         },
         true},
        {"option in a frame cut by the window's edge",
         [](QWidget& w) {
             auto* g = new QGroupBox(QStringLiteral("Scelta"), &w);
             // The button starts at 210 in the window, so 90 of its 260 pixels show and its
             // centred text runs past them. The cut comes from a container two levels up.
             g->setGeometry(200, 10, 280, 80);
             (new QPushButton(kLungo, g))->setGeometry(10, 30, 260, 30);
         },
         true},
        {"button wholly below the window, out of view on purpose",
         [](QWidget& w) { (new QPushButton(kLungo, &w))->setGeometry(10, 260, 60, 25); }, false},
        {"what a frame wholly outside the window holds",
         [](QWidget& w) {
             auto* g = new QGroupBox(QStringLiteral("Fuori"), &w);
             // The frame's top at 320 is below the window's 200. The label would be too narrow by
             // itself, and is excused because its frame is out of view.
             g->setGeometry(10, 320, 100, 80);
             (new QLabel(kLungo, g))->setGeometry(5, 20, 40, 20);
         },
         false},
        {"label half out of a scroll area's view, the rest a scroll away",
         [](QWidget& w) {
             auto* area = new QScrollArea(&w);
             area->setGeometry(10, 10, 200, 100);
             auto* dentro = new QWidget();
             // Larger than the 200 by 100 area, so the label, from x = 150 to 390, begins in view
             // and ends outside it. The area takes ownership of this widget in setWidget.
             dentro->resize(600, 400);
             (new QLabel(kLungo, dentro))->setGeometry(150, 40, 240, 20);
             area->setWidget(dentro);
         },
         false},
        {"one-line read-only text beside its bar",
         [](QWidget& w) {
             auto* e = new QPlainTextEdit(&w);
             e->setReadOnly(true);
             // Without wrapping the long line brings up the horizontal bar, which excuses the
             // width.
             e->setLineWrapMode(QPlainTextEdit::NoWrap);
             e->setPlainText(kLungo.repeated(6));
             e->setGeometry(10, 10, 200, 80);
         },
         false},
        {"tab past its bar's end",
         [](QWidget& w) {
             auto* t = new QTabBar(&w);
             // With scroll buttons the tabs may run on past the bar's end, where the check must
             // find them.
             t->setUsesScrollButtons(true);
             for (int i = 0; i < 6; ++i) t->addTab(kLungo);
             t->setGeometry(10, 10, 280, 30);
         },
         true},
        {"choice of a drop-down list cut beside its arrow",
         [](QWidget& w) {
             auto* c = new QComboBox(&w);
             c->addItem(kLungo);
             c->setGeometry(10, 10, 90, 24);
         },
         true},
        {"title band too short for its title",
         [](QWidget& w) {
             auto* b = new forms::HeaderPanel(&w, QStringLiteral("ctlPanel"), kLungo.repeated(2));
             // The title would have 284 of the 300 pixels, less than the doubled text needs.
             b->setGeometry(0, 0, 300, 34);
         },
         true},
        {"toolbar without room for its buttons",
         [](QWidget& w) {
             auto* t = new forms::Toolbar(&w, QStringLiteral("ctlToolbar"));
             for (const char* k : {"keyCalcola", "keyAnteprima", "keyRelazione", "keyExcel"})
                 t->Add(QString::fromLatin1(k), QString::fromLatin1(k));
             // Text only makes each button as wide as its caption, so four of them cannot share
             // 120 pixels and some go behind the extension arrow.
             t->Bar()->setToolButtonStyle(Qt::ToolButtonTextOnly);
             t->setGeometry(0, 40, 120, 32);
         },
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new window for each row, so nothing carries over; it deletes the controls it was given
        // as their parent.
        auto finestra = std::make_unique<QWidget>();
        finestra->setObjectName(QStringLiteral("finestra"));
        finestra->resize(300, 200);
        c.prepara(*finestra);
        // Shown only after the controls are in, because children added to a window already visible
        // stay hidden until shown themselves. Pumping then lets layouts and scroll bars settle
        // before the texts are measured.
        finestra->show();
        formtest::Pump(3);
        const QStringList tagliati = formtest::CutTexts(*finestra);
        EXPECT_EQ(!tagliati.isEmpty(), c.tagliato) << tagliati.join(u'\n').toStdString();
    }
}

} // namespace
