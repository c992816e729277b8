// Where a wizard form stands beside the drawing's window, on the screen.

#include "cad/wizard/PosizioneForm.h"

#include <gtest/gtest.h>

using kyklocad::PosizioneAccantoAlDisegno;

// The expected corners follow one order: right of the drawing if the form fits there, else left of
// it, else against the drawing's own right edge, and at last pulled back inside the screen. An
// exact fit counts: 1420 + 500 = 1920 still goes right. At x 500 and 1421 wide there is no room on
// the right, so the form goes left, to 500 - 500 = 0.
TEST(PosizioneForm, AccantoAlDisegnoESempreSulloSchermo) {
    const QRect hd(0, 0, 1920, 1080);
    // A second screen right of the first, under a 30-pixel panel.
    const QRect secondo(1920, 30, 1280, 994);
    struct Caso {
        const char* cosa;
        // An empty drawing rectangle means there is no window, and the form is centred: (1920 -
        // 500) / 2 = 710 and (1080 - 400) / 2 = 340.
        QRect schermo, disegno;
        QSize form;
        QPoint attesa;
    } casi[] = {
        {"room to the right", hd, {0, 0, 1200, 900}, {500, 400}, {1200, 0}},
        {"just room to the right", hd, {0, 100, 1420, 900}, {500, 400}, {1420, 100}},
        {"room to the left only", hd, {700, 100, 1220, 900}, {500, 400}, {200, 100}},
        {"just room to the left", hd, {500, 100, 1421, 900}, {500, 400}, {0, 100}},
        {"no room on either side: over the drawing's right edge", hd, {300, 0, 1400, 1080}, {400, 300}, {1300, 0}},
        {"a maximised drawing", hd, hd, {500, 400}, {1420, 0}},
        {"a drawing reaching off the right: beside it on the left",
         hd,
         {1500, 100, 1000, 800},
         {500, 400},
         {1000, 100}},
        {"a drawing wider than the screen: at the screen's right edge",
         hd,
         {-100, 0, 2200, 900},
         {500, 400},
         {1420, 0}},
        {"a drawing low on the screen: the form kept above the bottom",
         hd,
         {0, 900, 1000, 600},
         {500, 400},
         {1000, 680}},
        {"a drawing above the top of the screen", hd, {0, -50, 1000, 600}, {500, 400}, {1000, 0}},
        {"a form larger than the screen", hd, {0, 0, 1000, 600}, {2000, 1200}, {0, 0}},
        {"on the second screen, under its panel", secondo, {1920, 30, 800, 600}, {400, 300}, {2720, 30}},
        {"on the second screen, no room to the right", secondo, {2000, 0, 1200, 700}, {400, 300}, {2800, 30}},
        {"no drawing window: in the middle", hd, {}, {500, 400}, {710, 340}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        const QPoint p = PosizioneAccantoAlDisegno(c.schermo, c.disegno, c.form);
        EXPECT_EQ(p, c.attesa) << p.x() << "," << p.y();
        const QRect form(p, c.form);
        // A 2000 x 1200 form cannot lie inside a 1920 x 1080 screen, so for it only the corner is
        // checked.
        if (c.form.width() <= c.schermo.width() && c.form.height() <= c.schermo.height()) {
            EXPECT_TRUE(c.schermo.contains(form));
        }
    }
}
