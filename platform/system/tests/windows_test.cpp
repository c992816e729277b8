/*
 * Exercises the window functions on real widgets and on a fake provider, then the clipboard, the
 * starter's show style and the request to close. Widgets and provider windows are both reached
 * through handles, positive for widgets and negative for the provider. Several tests change state
 * of the whole process, such as the provider list, KYKLO_SHOW_STYLE, the wait scale and the quit
 * setting, and put it back at their end so that the next test starts from the usual state.
 */
#include "platform/system/windows.h"
#include "platform/system/clipboard.h"
#include "platform/system/waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <unistd.h>
#include <csignal>

namespace {

// The drawing host's window as its automation would publish it.
class FakeHost : public WindowProvider {
public:
    // Returns a copy, so TopLevelWindows can move the titles out of the result without emptying
    // this list.
    std::vector<WindowInfo> Windows() override { return windows; }
    // Accepts whatever handle it gets: refusing an unknown one is left to the lookup that comes
    // before this call.
    bool Activate(WindowHandle h) override {
        activated.push_back(h);
        return true;
    }
    // Changes the record that Windows() publishes, which is where IsWindowEnabled reads the state
    // back.
    bool Enable(WindowHandle h, bool e) override {
        for (WindowInfo& w : windows)
            if (w.handle == h) w.enabled = e;
        return true;
    }
    bool SetTopmost(WindowHandle h, bool t) override {
        topmost[h] = t;
        return true;
    }
    std::vector<WindowInfo> windows{{-7, QStringLiteral("KykloDraw - [Disegno1.dxf]"), 4242, true, true}};
    std::vector<WindowHandle> activated;
    std::map<WindowHandle, bool> topmost;
};

// The caller owns the widget; destroying it ends the window and makes its handle stale.
std::unique_ptr<QWidget> Shown(const QString& title) {
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(title);
    w->resize(320, 200);
    w->show();
    return w;
}

TEST(Windows, HandlesTitlesAndEnumeration) {
    auto a = Shown(QStringLiteral("Kyklo 2014"));
    // 3 blanks and 300 letters make 303 characters, more than the 255 that GetWindowText returns
    // by default.
    auto b = Shown(QStringLiteral("   ") + QString(300, u'x'));
    QWidget hidden;
    hidden.setWindowTitle(QStringLiteral("nascosta"));

    const WindowHandle ha = HandleOf(a.get());
    EXPECT_GT(ha, 0);
    EXPECT_EQ(HandleOf(a.get()), ha);
    EXPECT_EQ(WidgetOf(ha), a.get());
    EXPECT_EQ(GetWindowText(ha), QStringLiteral("Kyklo 2014"));
    EXPECT_EQ(GetWindowText(HandleOf(b.get())).size(), 255);

    std::vector<QString> titles;
    EXPECT_TRUE(EnumWindows([&](WindowHandle h) {
        titles.push_back(GetWindowText(h));
        return true;
    }));
    // Only presence is checked, not position, because the active window is listed first and which
    // one that is depends on the desktop.
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("Kyklo 2014")), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), QStringLiteral("nascosta")), titles.end());

    int visited = 0;
    EnumWindows([&](WindowHandle) {
        ++visited;
        return false;
    });
    EXPECT_EQ(visited, 1);

    // A closed window's handle is no window any more.
    const WindowHandle hb = HandleOf(b.get());
    // The handle's number outlives the widget, so the calls below must each notice that nothing
    // stands behind it.
    b.reset();
    EXPECT_FALSE(IsWindow(hb));
    EXPECT_TRUE(GetWindowText(hb).isEmpty());
    EXPECT_FALSE(SetForegroundWindow(hb));
    EXPECT_FALSE(EnableWindow(hb, false));
    EXPECT_FALSE(IsWindow(0));
}

TEST(Windows, ActivationByTitleAndEnabling) {
    auto main = Shown(QStringLiteral("KykloCAD 2014 - Progetto"));
    auto other = Shown(QStringLiteral("Opzioni"));
    // Differs from the title only in case, so the comparison of whole titles finds it.
    EXPECT_TRUE(AppActivate(QStringLiteral("kyklocad 2014 - progetto")));
    EXPECT_TRUE(AppActivate(QStringLiteral("KykloCAD"))); // the start of a title
    // The word stands at the end of a title. Only whole titles and beginnings count, so it finds
    // nothing.
    EXPECT_FALSE(AppActivate(QStringLiteral("Progetto")));
    EXPECT_FALSE(AppActivate(QString()));

    const WindowHandle h = HandleOf(main.get());
    EXPECT_TRUE(EnableWindow(h, false));
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_TRUE(EnableWindow(h, true));
    EXPECT_TRUE(IsWindowEnabled(h));
}

TEST(Windows, TopmostNeitherMovesNorHidesTheWindow) {
    auto w = Shown(QStringLiteral("Guida"));
    w->move(140, 90);
    // Lets the move take effect first; otherwise a late move could look like a change made by the
    // topmost call.
    QApplication::processEvents();
    const QRect before = w->geometry();
    const WindowHandle h = HandleOf(w.get());

    EXPECT_TRUE(SetWindowTopmost(h, true));
    EXPECT_TRUE(IsTopmost(w.get()));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), before);
    // Showing the widget created its native window. This stops the test if it did not, since the
    // next lines use the pointer.
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_TRUE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

    SetTopmost(w.get(), true); // no change asked: nothing happens
    EXPECT_TRUE(w->isVisible());
    SetTopmost(w.get(), false);
    EXPECT_FALSE(IsTopmost(w.get()));
    EXPECT_FALSE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), before);

    // A window not shown yet simply keeps the flag for when it is.
    QWidget later;
    // Without a native window the flag goes through the widget's own setWindowFlags, which must
    // not show it.
    SetTopmost(&later, true);
    EXPECT_TRUE(IsTopmost(&later));
    EXPECT_FALSE(later.isVisible());
}

TEST(Windows, AnotherProgramsWindowsComeFromItsProvider) {
    FakeHost host;
    RegisterWindowProvider(&host);
    RegisterWindowProvider(&host); // once only
    auto ours = Shown(QStringLiteral("Kyklo 2014"));

    std::vector<WindowHandle> seen;
    EnumWindows([&](WindowHandle h) {
        seen.push_back(h);
        return true;
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WindowHandle(-7)), 1);
    EXPECT_EQ(seen.back(), -7); // after ours
    EXPECT_EQ(GetWindowText(-7), QStringLiteral("KykloDraw - [Disegno1.dxf]"));

    // None of our titles begins with this text, so the search goes on to the provider's window and
    // ends in its Activate.
    EXPECT_TRUE(AppActivate(QStringLiteral("KykloDraw")));
    EXPECT_EQ(host.activated, std::vector<WindowHandle>{-7});
    EXPECT_TRUE(EnableWindow(-7, false));
    EXPECT_FALSE(IsWindowEnabled(-7));
    EXPECT_TRUE(SetWindowTopmost(-7, true));
    EXPECT_TRUE(host.topmost[-7]);
    // The provider lists no -8, so its Activate, which would answer true, is not reached.
    EXPECT_FALSE(SetForegroundWindow(-8));

    // The list keeps a plain pointer to the host, which must be out of it before the host goes out
    // of scope.
    UnregisterWindowProvider(&host);
    EXPECT_FALSE(IsWindow(-7));
    EXPECT_FALSE(AppActivate(QStringLiteral("KykloDraw")));
}

TEST(Windows, TheStartersShowStyleIsApplied) {
    QWidget hidden;
    ShowWindowAs(&hidden, ShowStyle::Hidden);
    EXPECT_FALSE(hidden.isVisible());
    QWidget big;
    ShowWindowAs(&big, ShowStyle::Maximized);
    EXPECT_TRUE(big.isVisible());
    EXPECT_TRUE(big.windowState().testFlag(Qt::WindowMaximized));
    QWidget small;
    ShowWindowAs(&small, ShowStyle::Minimized);
    EXPECT_TRUE(small.windowState().testFlag(Qt::WindowMinimized));

    qputenv("KYKLO_SHOW_STYLE", "0");
    EXPECT_EQ(RequestedShowStyle(), ShowStyle::Hidden);
    qputenv("KYKLO_SHOW_STYLE", "3");
    EXPECT_EQ(RequestedShowStyle(), ShowStyle::Maximized);
    // Text that is no number falls back to the normal style, as does a missing variable.
    qputenv("KYKLO_SHOW_STYLE", "zzz");
    EXPECT_EQ(RequestedShowStyle(), ShowStyle::Normal);
    qunsetenv("KYKLO_SHOW_STYLE");
    EXPECT_EQ(RequestedShowStyle(), ShowStyle::Normal);
}

TEST(Clipboard, HoldsExactlyTheTextPutOnIt) {
    Clipboard::SetText(QStringLiteral("vecchio"));
    Clipboard::Clear();
    EXPECT_TRUE(Clipboard::GetText().isEmpty());
    // Quotes, blanks and backslashes must come back unchanged, as a command line would break
    // otherwise.
    const QString line = QStringLiteral("\"/opt/KykloDraw\" /nologo /p \"Kyklo Profilo\" /t \"C:\\dwt\\Kyklo.dwt\"");
    Clipboard::SetText(line);
    EXPECT_EQ(Clipboard::GetText(), line);
}

} // namespace

namespace {

// A window that asks its question on close: the answer decides.
class AskingWindow : public QWidget {
public:
    bool refuse = false;
    // Counts the close events, whether refused or accepted, so a test can tell that the question
    // was put.
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++asked;
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

TEST(Windows, ARequestToCloseClosesTheWindowsAsTheUserWould) {
    SetWaitScaleForTests(1.0);
    // Otherwise closing the last window would ask the whole test application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallCloseOnTerminate();
    AskingWindow keeps, closes;
    keeps.refuse = true;
    keeps.show();
    closes.show();
    // The user answers "no" to the question: the program goes on.
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    ASSERT_TRUE(WaitUntil([&] { return keeps.asked > 0; }, 10000, 5));
    // The other window is not checked here: closeAllWindows stops at the first refusal, so it may
    // have been closed already or not.
    EXPECT_TRUE(keeps.isVisible());
    // Asked again, the user agrees: every window closes.
    keeps.refuse = false;
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    EXPECT_TRUE(WaitUntil([&] { return !keeps.isVisible() && !closes.isVisible(); }, 10000, 5));
    // At least one question for each of the two signals.
    EXPECT_GE(keeps.asked, 2);
    HandleTerminateRequests(nullptr);
    QApplication::setQuitOnLastWindowClosed(true);
    SetWaitScaleForTests(-1.0);
}

TEST(Windows, TheShowStyleIsUsedOnceAndNotPassedOn) {
    qputenv("KYKLO_SHOW_STYLE", "3");
    QWidget main;
    ShowMainWindow(&main);
    EXPECT_TRUE(main.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(qgetenv("KYKLO_SHOW_STYLE").isEmpty());
}

} // namespace
