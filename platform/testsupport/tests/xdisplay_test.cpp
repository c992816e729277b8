#include "platform/testsupport/xdisplay.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

struct Stato {
    int x = -1, y = -1;
    bool sinistro = false;
};

// Where the server has the pointer, and whether its left button is down, as
// any client of the display asks it.
Stato Puntatore(const QString& display) {
    Stato s;
    xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> r(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr), &std::free);
        if (r) s = {r->root_x, r->root_y, (r->mask & XCB_BUTTON_MASK_1) != 0};
    }
    xcb_disconnect(c);
    return s;
}

} // namespace

// The pointer moves and its button goes down and up as the server sees it
// from a device: another client of the display reads where it is and what
// is pressed.
TEST(XPointer, MovesAndButtonsReachTheServer) {
    xtest::XDisplay x;
    ASSERT_FALSE(x.Name().isEmpty()) << "Xvfb did not start";
    xtest::Pointer p(x.Name());
    ASSERT_TRUE(p.Valid()) << "no XTest on the display";
    p.MoveTo(321, 123);
    Stato s = Puntatore(x.Name());
    EXPECT_EQ(s.x, 321);
    EXPECT_EQ(s.y, 123);
    EXPECT_FALSE(s.sinistro);
    p.Button(1, true);
    p.MoveTo(400, 200);
    s = Puntatore(x.Name());
    EXPECT_EQ(s.x, 400);
    EXPECT_EQ(s.y, 200);
    EXPECT_TRUE(s.sinistro);
    p.Button(1, false);
    EXPECT_FALSE(Puntatore(x.Name()).sinistro);
    // A key by its symbol: Return is on every keyboard map.
    p.Key(0xff0d);
    EXPECT_TRUE(p.Valid());
    // A display that is not there.
    EXPECT_FALSE(xtest::Pointer(QStringLiteral(":999")).Valid());
}
