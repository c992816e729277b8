/*
 * Sorts addresses into local pages, shown in a QTextBrowser, and remote ones, handed to an opener
 * function that all panes share. Navigate takes addresses from code and Link takes clicks in a
 * page; both pass local targets to ShowLocal. ShowLocal loads the file, scrolls to the anchor,
 * stores the location and only then raises the two completion signals, so handlers read the new
 * state.
 */
#include "platform/forms/browserpane.h"

#include "common/logger.h"
#include "common/paths.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>

namespace forms {

namespace {
// Built at first use and returned by reference, so an assignment through it changes the opener for
// every pane.
WebBrowser::Opener& ExternalOpener() {
    static WebBrowser::Opener o = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return o;
}

// The comparison is case-sensitive: callers must pass the scheme in lower case.
bool IsRemote(const QString& scheme) {
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto") ||
           scheme == QLatin1String("ftp");
}
} // namespace

// An empty function puts the desktop opener back.
void WebBrowser::SetExternalOpenerForTests(Opener o) {
    ExternalOpener() = o ? std::move(o) : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

WebBrowser::WebBrowser(QWidget* container, const QString& name) : Control(ControlKind::WebBrowser, container, name) {
    browser_ = new QTextBrowser(this);
    // With its own link handling off, the text browser still emits anchorClicked but loads nothing
    // itself, so Link decides where a click goes.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    SetInner(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this, &WebBrowser::Link);
}

QString WebBrowser::LocationName() const { return browser_->documentTitle(); }

void WebBrowser::Navigate(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty() || a.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        browser_->clear();
        location_ = QStringLiteral("about:blank");
        fragment_.clear();
        emit NavigateComplete2(location_);
        emit DocumentComplete(location_);
        return;
    }
    // A path with a drive letter is neither remote nor a file URL, so it goes on below as a plain
    // path.
    const QUrl url(a);
    const QString scheme = url.scheme().toLower();
    if (IsRemote(scheme) || (a.startsWith(QLatin1String("www."), Qt::CaseInsensitive))) {
        const QUrl remote = IsRemote(scheme) ? url : QUrl(QStringLiteral("http://") + a);
        if (!ExternalOpener()(remote)) traceLog(QStringLiteral("Pagina non aperta nel browser: ") + remote.toString());
        return;
    }
    QString path = a, fragment;
    if (scheme == QLatin1String("file")) {
        // toLocalFile leaves the fragment out, so it is fetched separately.
        path = url.toLocalFile();
        fragment = url.fragment();
    } else {
        // The last # splits the address: "a#b.htm#x" gives the path "a#b.htm" and the fragment
        // "x".
        const int hash = a.lastIndexOf(QLatin1Char('#'));
        if (hash >= 0) {
            fragment = a.mid(hash + 1);
            path = a.left(hash);
        }
    }
    ShowLocal(path, fragment);
}

void WebBrowser::ShowLocal(const QString& path, const QString& fragment) {
    const QString file = ResolvePath(path);
    const QUrl src = QUrl::fromLocalFile(file);
    fragment_ = fragment;
    // A folder fails this test too and gets the "not found" page, which still raises both signals.
    if (!QFileInfo(file).isFile()) {
        // The path is escaped so that characters such as < and & appear as text instead of being
        // read as markup.
        browser_->setHtml(QStringLiteral("<html><body style=\"font-family:sans-serif\"><h3>Pagina non trovata</h3>"
                                         "<p>%1</p></body></html>")
                              .arg(path.toHtmlEscaped()));
        location_ = path;
        emit NavigateComplete2(location_);
        emit DocumentComplete(location_);
        return;
    }
    // A page already loaded is read again, so changes to the file on disk show up.
    if (browser_->source() != src)
        browser_->setSource(src);
    else
        browser_->reload();
    // Must follow the loading, since the anchor is looked up in the current document.
    if (!fragment.isEmpty()) browser_->scrollToAnchor(fragment);
    location_ = file + (fragment.isEmpty() ? QString() : QLatin1Char('#') + fragment);
    emit NavigateComplete2(location_);
    emit DocumentComplete(location_);
}

void WebBrowser::Link(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (IsRemote(scheme)) {
        ExternalOpener()(url);
        return;
    }
    // A bare "#Art135" stays in the page shown: it scrolls without loading and raises no signal.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        fragment_ = url.fragment();
        browser_->scrollToAnchor(fragment_);
        return;
    }
    // A relative link counts from the folder of the page shown, not from the program's working
    // folder.
    const QUrl resolved = browser_->source().resolved(url);
    ShowLocal(resolved.toLocalFile(), resolved.fragment());
}

} // namespace forms
