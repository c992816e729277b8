/*
 * Finds the viewer's folder, tests it and copies the component into it, with no windows of its
 * own. Failures come back as a number and a text, which the setup window puts in its message.
 */
#include "utilities/InfoViewer64/modInstallazione.h"

#include "common/paths.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace infoviewer {

namespace {
constexpr int kErrPermessoNegato = 70;
// Visual Basic's number for a path or file access error. Here it covers the copy errors that are
// not a refused permission.
constexpr int kErrAccessoFile = 75;
constexpr int kErrPercorsoNonTrovato = 76;
} // namespace

QString CartellaVisualizzatorePredefinita() {
    QString prefisso = qEnvironmentVariable("WINEPREFIX");
    // An empty WINEPREFIX counts as unset. The joined result has forward slashes, so it ends in
    // "drive_c/Programmi/Volo View Express".
    if (prefisso.isEmpty()) prefisso = QDir::homePath() + QStringLiteral("/.wine");
    return JoinProgramPath(prefisso, QStringLiteral("drive_c\\Programmi\\Volo View Express"));
}

bool VisualizzatorePresente(const QString& cartella) {
    if (cartella.trimmed().isEmpty()) return false;
    return EsisteFile(JoinProgramPath(cartella, QStringLiteral("voloview.exe")));
}

QString CartellaComponente() { return JoinProgramPath(ProgramFolder(), QStringLiteral("support")); }
QString FileIstruzioni() {
    return JoinProgramPath(ProgramFolder(), QStringLiteral("Istruzioni installazione VVE 64bit.txt"));
}

bool CopiaCartella(const QString& sorgente, const QString& destinazione, int* numero, QString* descrizione) {
    namespace fs = std::filesystem;
    // Returns false so that a failing step can report and leave in one statement. Either pointer
    // may be null.
    auto fallisce = [&](int n, const QString& d) {
        if (numero) *numero = n;
        if (descrizione) *descrizione = d;
        return false;
    };
    // Both folders are tested before the copy, so a missing one is reported as 76 with its own
    // path and not as a general copy error.
    if (!QFileInfo(sorgente).isDir())
        return fallisce(kErrPercorsoNonTrovato, QStringLiteral("Impossibile trovare il percorso: ") + sorgente);
    if (!QFileInfo(destinazione).isDir())
        return fallisce(kErrPercorsoNonTrovato, QStringLiteral("Impossibile trovare il percorso: ") + destinazione);
    std::error_code ec;
    // With an error_code the copy reports file system errors in ec instead of throwing them.
    fs::copy(fs::path(sorgente.toStdString()), fs::path(destinazione.toStdString()),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        // These three conditions give 70, the rest 75: a plain file standing where the component
        // has a folder ends up as 75.
        const bool negato = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                            ec == std::errc::read_only_file_system;
        return fallisce(negato ? kErrPermessoNegato : kErrAccessoFile,
                        (negato ? QStringLiteral("Autorizzazione negata")
                                : QStringLiteral("Errore di accesso al percorso/file (%1)")
                                      .arg(QString::fromLocal8Bit(ec.message().c_str()))) +
                            QStringLiteral(": ") + destinazione);
    }
    return true;
}

} // namespace infoviewer
