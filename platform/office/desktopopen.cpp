#include "platform/office/desktopopen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace office {

namespace {

bool DefaultOpener(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

DesktopOpener& Opener() {
    static DesktopOpener opener = DefaultOpener;
    return opener;
}

} // namespace

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    DesktopOpener previous = Opener();
    Opener() = opener ? std::move(opener) : DesktopOpener(DefaultOpener);
    return previous;
}

bool OpenWithDesktop(const QString& path) { return Opener()(path); }

QString UniqueFileName(const QString& folder, const QString& base, const QString& extension) {
    QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1%2%3").arg(base).arg(n).arg(extension));
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

} // namespace office
