#include "utilities/KYKLO_Wizard/modAvvio.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/system/shell.h"

#include <QCoreApplication>

namespace wizard {

namespace {
Avviatore gAvviatore;
std::function<void()> gFine;
} // namespace

QString CartellaPannello() {
    QString c = ProgramFolder();
    while (c.size() > 1 && c.endsWith(u'/')) c.chop(1);
    return c;
}

QString PercorsoPannello(const QString& letterale) {
    // The literal follows the folder: its leading separator joins, it does not restart at the root.
    QString relativo = letterale;
    while (relativo.startsWith(u'\\') || relativo.startsWith(u'/')) relativo.remove(0, 1);
    return JoinProgramPath(CartellaPannello(), relativo);
}

bool EsisteEseguibile(const QString& percorso) {
    if (EsisteFile(percorso)) return true;
    return percorso.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) &&
           EsisteFile(ResolvePath(percorso.chopped(4)));
}

Avviatore SetAvviatoreForTests(Avviatore a) {
    std::swap(gAvviatore, a);
    return a;
}

StartResult AvviaProgramma(const QString& programma, const QString& nomeFileKyk) {
    // One argument, however many blanks the path holds; none for a new project.
    const QStringList argomenti = nomeFileKyk.isEmpty() ? QStringList() : QStringList{nomeFileKyk};
    if (gAvviatore) return gAvviatore(programma, argomenti);
    return StartProgram(programma, argomenti, ShowStyle::Normal);
}

void ApriDocumento(const QString& letterale) {
    const QString percorso = PercorsoPannello(letterale);
    if (EsisteFile(percorso)) {
        // What the desktop answers is not examined.
        ShellOpenDocument(percorso);
        return;
    }
    MsgBox(QStringLiteral("Attenzione!\r\nFile non trovato.\r\nUna nuova installazione dovrebbe risolvere il "
                          "problema, altrimenti contattare il rivenditore."),
           vbCritical | vbSystemModal, kTitoloInformazione);
}

void FinePannello() {
    if (gFine)
        gFine();
    else
        QCoreApplication::exit(0);
}

std::function<void()> SetFinePannelloForTests(std::function<void()> f) {
    std::swap(gFine, f);
    return f;
}

} // namespace wizard
