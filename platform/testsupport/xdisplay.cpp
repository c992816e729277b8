/*
 * Starts an Xvfb server and acts on it as an X client through xcb. XDisplay opens a short-lived
 * connection for each query or close request, while Pointer holds one connection for its whole
 * life and injects input through XTest. Everything hangs on the display name, which the
 * constructor sets once the server has reported its number; callers check Name() or Valid() before
 * relying on the rest. Input events and close requests each wait for an answer from the server, so
 * their effect there is in place when the call returns.
 */
#include "platform/testsupport/xdisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace xtest {

namespace {

// Owns one connection and the root window of its screen. Use it in place and do not copy it, since
// the destructor disconnects.
struct Connessione {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    explicit Connessione(const QString& display) {
        int schermo = 0;
        // xcb_connect returns a connection object even on failure, and that too must be
        // disconnected. So the early return below leaves c set for the destructor and root at 0.
        c = xcb_connect(display.toLocal8Bit().constData(), &schermo);
        if (xcb_connection_has_error(c)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        // Steps to the screen named after the dot: ":5.1" gives schermo 1 and one step. If the
        // server has fewer screens, rem reaches 0 and root stays 0.
        for (int i = 0; i < schermo && it.rem; ++i) xcb_screen_next(&it);
        if (it.rem) root = it.data->root;
    }
    ~Connessione() {
        if (c) xcb_disconnect(c);
    }
    // Asks xcb afresh at each call, because a connection that opened well can break later.
    bool Valida() const { return c && !xcb_connection_has_error(c) && root; }

    // The 0 means the atom is created if the server does not know the name yet, so XCB_ATOM_NONE
    // stands for a failed request, not for an unknown name.
    xcb_atom_t Atomo(const char* nome) const {
        const xcb_intern_atom_cookie_t k = xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome);
        // xcb hands replies over as malloc'd memory, hence std::free as the deleter here and
        // below.
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(xcb_intern_atom_reply(c, k, nullptr),
                                                                         &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Reads a property as 32-bit items. The 64 is a length in 32-bit units, so at most 64 items
    // (256 bytes) come back and a longer value is cut.
    std::vector<uint32_t> Proprieta(xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo) const {
        const xcb_get_property_cookie_t k = xcb_get_property(c, 0, w, nome, tipo, 0, 64);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(xcb_get_property_reply(c, k, nullptr),
                                                                          &std::free);
        std::vector<uint32_t> v;
        // A property the window does not have comes back with format 0. One of another type has a
        // value length of 0 and ends as an empty vector too.
        if (!r || r->format != 32) return v;
        const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        // The length is in bytes: 8 bytes make 2 items.
        v.assign(d, d + xcb_get_property_value_length(r.get()) / 4);
        return v;
    }
};

} // namespace

XDisplay::XDisplay() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    // The server picks a free display and writes its number on its output.
    // No reset when its last client goes: a reset closes and reopens the
    // listening sockets, and a program started in that moment cannot connect.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    // Descriptor 1 is standard output, read below; with separate channels, what the server prints
    // on standard error cannot mix with the number.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x1024x24")});
    if (!server_.waitForStarted(5000)) return;
    QByteArray uscita;
    QElapsedTimer t;
    t.start();
    // The number may arrive in pieces, so it counts as complete at the newline: "9" read early
    // from "99\n" would name another display. The loop also ends when the server exits or after
    // about 10 s.
    while (!uscita.contains('\n') && t.elapsed() < 10000 && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(200);
        uscita += server_.readAllStandardOutput();
    }
    bool ok = false;
    // "99\n" becomes ":99". Empty or other output fails the conversion and leaves name_ empty.
    const int numero = uscita.trimmed().toInt(&ok);
    if (ok) name_ = QStringLiteral(":%1").arg(numero);
}

XDisplay::~XDisplay() {
    if (server_.state() == QProcess::NotRunning) return;
    // Asked to end first, so that the server can remove its lock and socket; killed if it is still
    // there after 3 s.
    server_.terminate();
    if (!server_.waitForFinished(3000)) {
        server_.kill();
        server_.waitForFinished(3000);
    }
}

QProcessEnvironment XDisplay::Environment() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    e.insert(QStringLiteral("DISPLAY"), name_);
    // Inherited from the session the tests run in, it would point programs at the authority file
    // of another display.
    e.remove(QStringLiteral("XAUTHORITY"));
    return e;
}

// Looks at the direct children of the root, which is where a program's top-level windows are when
// no window manager puts frames around them. A window without _NET_WM_PID cannot be matched and is
// skipped.
std::vector<uint32_t> XDisplay::WindowsOf(qint64 pid) const {
    std::vector<uint32_t> out;
    Connessione x(name_);
    if (!x.Valida()) return out;
    const xcb_atom_t pidAtom = x.Atomo("_NET_WM_PID");
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> albero(
        xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.root), nullptr), &std::free);
    if (!albero) return out;
    // Points into the reply's memory, so albero must live as long as the loop.
    const xcb_window_t* figli = xcb_query_tree_children(albero.get());
    for (int i = 0; i < xcb_query_tree_children_length(albero.get()); ++i) {
        const xcb_window_t w = figli[i];
        const std::vector<uint32_t> p = x.Proprieta(w, pidAtom, XCB_ATOM_CARDINAL);
        if (p.empty() || qint64(p[0]) != pid) continue;
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
            xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, w), nullptr), &std::free);
        // A window destroyed since the tree was read has no attributes reply and is left out.
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) out.push_back(w);
    }
    return out;
}

// Looks at least once, even with ms 0, then every 50 ms. The result is empty when time runs out.
std::vector<uint32_t> XDisplay::WaitForWindows(qint64 pid, int ms) const {
    QElapsedTimer t;
    t.start();
    for (;;) {
        std::vector<uint32_t> w = WindowsOf(pid);
        if (!w.empty() || t.elapsed() > ms) return w;
        QThread::msleep(50);
    }
}

// True means that the server took the event, not that the window has closed: the program may still
// ask the user or refuse. With no event mask, the server hands the event to the client that
// created the window.
bool XDisplay::RequestClose(uint32_t window) const {
    Connessione x(name_);
    if (!x.Valida()) return false;
    const xcb_atom_t protocolli = x.Atomo("WM_PROTOCOLS"), chiudi = x.Atomo("WM_DELETE_WINDOW");
    bool accetta = false;
    for (uint32_t a : x.Proprieta(window, protocolli, XCB_ATOM_ATOM)) accetta = accetta || a == chiudi;
    if (!accetta) return false;
    xcb_client_message_event_t ev;
    // The whole 32-byte event is sent, so the fields left unset below must be zero and not stack
    // contents.
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = protocolli;
    ev.data.data32[0] = chiudi;
    ev.data.data32[1] = XCB_CURRENT_TIME;
    // Checked: the answer is a round trip, so the request has reached the
    // server before the connection goes.
    const xcb_void_cookie_t k =
        xcb_send_event_checked(x.c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    // No error object means success; a window that vanished in the meantime ends here as false.
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> errore(xcb_request_check(x.c, k), &std::free);
    return !errore;
}

struct Pointer::Stato {
    Connessione x;
    bool xtest = false;
    explicit Stato(const QString& display) : x(display) {
        if (!x.Valida()) return;
        std::unique_ptr<xcb_test_get_version_reply_t, decltype(&std::free)> v(
            xcb_test_get_version_reply(x.c, xcb_test_get_version(x.c, 2, 2), nullptr), &std::free);
        // Any answer to the version query will do: it shows that the extension is there.
        xtest = v != nullptr;
    }
    // dettaglio is a button number or a keycode; for motion it is 0, which makes px and py
    // absolute positions on the root window.
    void Evento(uint8_t tipo, uint8_t dettaglio, int16_t px = 0, int16_t py = 0) {
        xcb_test_fake_input(x.c, tipo, dettaglio, XCB_CURRENT_TIME, tipo == XCB_MOTION_NOTIFY ? x.root : XCB_NONE, px,
                            py, 0);
        // A round trip: the server has it before the next one comes.
        std::free(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
    }
};

Pointer::Pointer(const QString& display)
    : s_(std::make_unique<Stato>(display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display)) {}

Pointer::~Pointer() = default;

bool Pointer::Valid() const { return s_->x.Valida() && s_->xtest; }

void Pointer::MoveTo(int x, int y) {
    // X coordinates are 16-bit, so x and y must lie within -32768 to 32767.
    if (Valid()) s_->Evento(XCB_MOTION_NOTIFY, 0, int16_t(x), int16_t(y));
}

void Pointer::Button(int button, bool down) {
    if (Valid()) s_->Evento(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, uint8_t(button));
}

// XTest takes keycodes, not symbols, so the server's keyboard map is searched for the first key
// that carries the symbol. No modifier is held, so pass a symbol that its key gives on its own. A
// symbol on no key does nothing.
void Pointer::Key(uint32_t keysym) {
    if (!Valid()) return;
    const xcb_setup_t* setup = xcb_get_setup(s_->x.c);
    const uint8_t primo = setup->min_keycode, ultimo = setup->max_keycode;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> m(
        xcb_get_keyboard_mapping_reply(s_->x.c, xcb_get_keyboard_mapping(s_->x.c, primo, uint8_t(ultimo - primo + 1)),
                                       nullptr),
        &std::free);
    if (!m) return;
    const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(m.get());
    const int n = xcb_get_keyboard_mapping_keysyms_length(m.get());
    const int perTasto = m->keysyms_per_keycode;
    for (int i = 0; perTasto > 0 && i < n; ++i) {
        if (simboli[i] != keysym) continue;
        // The map is a flat list with perTasto symbols for each key. With primo 8 and perTasto 7,
        // index 198 belongs to key 8 + 28 = 36.
        const uint8_t tasto = uint8_t(primo + i / perTasto);
        s_->Evento(XCB_KEY_PRESS, tasto);
        // Without the release the key would stay down on the server.
        s_->Evento(XCB_KEY_RELEASE, tasto);
        return;
    }
}

} // namespace xtest
