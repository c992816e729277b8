#pragma once
// The browser pane: shows local HTML pages and jumps to their anchors
// ("page.htm#Art135" scrolls to <a name="Art135">). Remote addresses
// (http, https, mailto) are handed to the desktop's browser and the pane
// keeps what it shows; so are remote links clicked in a page. Paths may be
// written with backslashes and any case. "about:blank" empties the pane.

#include "platform/forms/control.h"

#include <QUrl>
#include <functional>

class QTextBrowser;

namespace forms {

class WebBrowser : public Control {
    Q_OBJECT
public:
    WebBrowser(QWidget* container, const QString& name);
    void Navigate(const QString& address);
    // The address shown now ("" before the first page).
    QString LocationURL() const { return location_; }
    QString LocationName() const;
    // The anchor the pane was last asked to show.
    QString Fragment() const { return fragment_; }
    QTextBrowser* Browser() const { return browser_; }

    // Who opens remote addresses: the desktop, or a test.
    using Opener = std::function<bool(const QUrl&)>;
    static void SetExternalOpenerForTests(Opener o);

signals:
    void NavigateComplete2(const QString& URL);
    void DocumentComplete(const QString& URL);

private:
    void ShowLocal(const QString& path, const QString& fragment);
    void Link(const QUrl& url);
    QTextBrowser* browser_;
    QString location_;
    QString fragment_;
};

} // namespace forms
