#include "platform/testsupport/xdisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace xtest {

namespace {

struct Connessione {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    explicit Connessione(const QString& display) {
        int schermo = 0;
        c = xcb_connect(display.toLocal8Bit().constData(), &schermo);
        if (xcb_connection_has_error(c)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < schermo && it.rem; ++i) xcb_screen_next(&it);
        if (it.rem) root = it.data->root;
    }
    ~Connessione() {
        if (c) xcb_disconnect(c);
    }
    bool Valida() const { return c && !xcb_connection_has_error(c) && root; }

    xcb_atom_t Atomo(const char* nome) const {
        const xcb_intern_atom_cookie_t k = xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(xcb_intern_atom_reply(c, k, nullptr),
                                                                         &std::free);
        return r ? r->atom : XCB_ATOM_NONE;
    }

    std::vector<uint32_t> Proprieta(xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo) const {
        const xcb_get_property_cookie_t k = xcb_get_property(c, 0, w, nome, tipo, 0, 64);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(xcb_get_property_reply(c, k, nullptr),
                                                                          &std::free);
        std::vector<uint32_t> v;
        if (!r || r->format != 32) return v;
        const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        v.assign(d, d + xcb_get_property_value_length(r.get()) / 4);
        return v;
    }
};

} // namespace

XDisplay::XDisplay() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    // The server picks a free display and writes its number on its output.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start(
        xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
               QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
    if (!server_.waitForStarted(5000)) return;
    QByteArray uscita;
    QElapsedTimer t;
    t.start();
    while (!uscita.contains('\n') && t.elapsed() < 10000 && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(200);
        uscita += server_.readAllStandardOutput();
    }
    bool ok = false;
    const int numero = uscita.trimmed().toInt(&ok);
    if (ok) name_ = QStringLiteral(":%1").arg(numero);
}

XDisplay::~XDisplay() {
    if (server_.state() == QProcess::NotRunning) return;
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
    e.remove(QStringLiteral("XAUTHORITY"));
    return e;
}

std::vector<uint32_t> XDisplay::WindowsOf(qint64 pid) const {
    std::vector<uint32_t> out;
    Connessione x(name_);
    if (!x.Valida()) return out;
    const xcb_atom_t pidAtom = x.Atomo("_NET_WM_PID");
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> albero(
        xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.root), nullptr), &std::free);
    if (!albero) return out;
    const xcb_window_t* figli = xcb_query_tree_children(albero.get());
    for (int i = 0; i < xcb_query_tree_children_length(albero.get()); ++i) {
        const xcb_window_t w = figli[i];
        const std::vector<uint32_t> p = x.Proprieta(w, pidAtom, XCB_ATOM_CARDINAL);
        if (p.empty() || qint64(p[0]) != pid) continue;
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
            xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, w), nullptr), &std::free);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) out.push_back(w);
    }
    return out;
}

std::vector<uint32_t> XDisplay::WaitForWindows(qint64 pid, int ms) const {
    QElapsedTimer t;
    t.start();
    for (;;) {
        std::vector<uint32_t> w = WindowsOf(pid);
        if (!w.empty() || t.elapsed() > ms) return w;
        QThread::msleep(50);
    }
}

bool XDisplay::RequestClose(uint32_t window) const {
    Connessione x(name_);
    if (!x.Valida()) return false;
    const xcb_atom_t protocolli = x.Atomo("WM_PROTOCOLS"), chiudi = x.Atomo("WM_DELETE_WINDOW");
    bool accetta = false;
    for (uint32_t a : x.Proprieta(window, protocolli, XCB_ATOM_ATOM)) accetta = accetta || a == chiudi;
    if (!accetta) return false;
    xcb_client_message_event_t ev;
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
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> errore(xcb_request_check(x.c, k), &std::free);
    return !errore;
}

} // namespace xtest
