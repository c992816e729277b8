/*
 * Opens files through one replaceable function and picks names for new ones. OpenWithDesktop, and
 * ShowExported through it, call the function held by Opener(), which SetDesktopOpener swaps.
 * ChooseExportPath makes the folder and settles the path but writes no file: the caller writes it,
 * unless the path is empty, and can then call ShowExported.
 */
#include "platform/office/desktopopen.h"

#include "common/msgbox.h"
#include "common/paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace office {

namespace {

bool DefaultOpener(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

// Built on first use, so a call made during static initialisation still finds the default opener.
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
    // The number follows base directly: "Cartel" and ".xlsx" try Cartel1.xlsx, then Cartel2.xlsx.
    // The name is tested, not reserved.
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1%2%3").arg(base).arg(n).arg(extension));
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

QString ChooseExportPath(const QString& folder, const QString& fileName, const QString& title) {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName);
    if (!QFileInfo::exists(path)) return path;
    const QFileInfo info(path);
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString other;
    // The free name is found before asking, because the message shows it. For Conti.xlsx the first
    // try is "Conti (2).xlsx".
    for (int n = 2; other.isEmpty() || QFileInfo::exists(other); ++n)
        other = QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(extension));
    const int answer =
        MsgBox(QStringLiteral("Il file") + QStringLiteral("\r\r") + QDir::toNativeSeparators(path) +
                   QStringLiteral("\r\r") + QStringLiteral("esiste già. Sostituirlo?") + QStringLiteral("\r\r") +
                   QStringLiteral("Sì: lo sostituisce.\rNo: lo lascia com'è e salva come ") + FileNameOf(other) +
                   QStringLiteral(".\rAnnulla: non salva nulla."),
               vbYesNoCancel | vbQuestion, title);
    if (answer == vbYes) return path;
    if (answer == vbNo) return other;
    return QString();
}

bool ShowExported(const QString& path, const QString& lead, const QString& title) {
    const bool opened = OpenWithDesktop(path);
    QString text = lead + QStringLiteral("\r\r") + QDir::toNativeSeparators(path);
    if (!opened)
        text +=
            QStringLiteral("\r\r") +
            QStringLiteral("Nessun programma del desktop apre questo tipo di file: lo si trova in quella cartella.");
    MsgBox(text, opened ? vbInformation : vbExclamation, title);
    return opened;
}

} // namespace office
