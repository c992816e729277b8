/*
 * Adds the program's menu and toolbar to the running CAD and keeps track of where the toolbar
 * stands. CaricaMenuKykloCAD builds both from two tables, kMenu and kPulsanti, passing each
 * command through MacroComando, and then places the toolbar from the settings in section ToolBar.
 * From then on a timer calls AggiornaPosizioneBarra, which stores the latest complete reading in
 * gPosizione for UltimaPosizioneBarra. DocCAD and AppCAD must be bound first, otherwise nothing is
 * built.
 */
#include "cad/session/KykloCAD_Menu.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/system/waits.h"

#include <QCoreApplication>
#include <QTimer>

namespace kyklocad {

namespace {

// The row number is the position in the menu, so the empty rows, which become separators, count
// too: Opzioni is row 13.
const VoceMenuCAD kMenu[] = {
    {QStringLiteral("Inserisci rotatoria"), QStringLiteral("KykloInserisci "), 4},
    {QString(), QString(), 0},
    {QStringLiteral("Modifica rotatoria"), QStringLiteral("KykloModifica "), 9},
    {QStringLiteral("Recupera rotatoria"), QStringLiteral("KykloRipristina "), 10},
    {QString(), QString(), 0},
    {QStringLiteral("Archivio segnaletica"), QStringLiteral("KykloSegnaletica "), 5},
    {QStringLiteral("Computo segnaletica"), QStringLiteral("KykloComputo "), 6},
    {QString(), QString(), 0},
    {QStringLiteral("Archivio particolari"), QStringLiteral("KykloParticolari "), 7},
    {QString(), QString(), 0},
    {QStringLiteral("Verifiche D.M. 19.04.06"), QStringLiteral("KykloVerifiche "), 8},
    {QStringLiteral("Informazioni"), QStringLiteral("KykloInfo "), 1},
    {QStringLiteral("Guida PDF"), QStringLiteral("KykloPdf "), 3},
    {QStringLiteral("Opzioni"), QStringLiteral("KykloOpzioni "), 2},
};

struct Pulsante {
    int posizione;
    const char* etichetta;
    const char* comando;
    const char* piccola;
    const char* grande;
};

// posizione counts the separators as well, which leaves 1, 4, 7 and 9 free; these are the indexes
// CaricaMenuKykloCAD passes to AddSeparator, so the two must change together.
const Pulsante kPulsanti[] = {
    {0, "Inserisci rotatoria", "KykloInserisci ", "Support\\Icona_01.bmp", "Support\\Icona_01.bmp"},
    {2, "Modifica rotatoria", "KykloModifica ", "Support\\Icona_10.bmp", "Support\\Icona_01.bmp"},
    {3, "Recupera rotatoria", "KykloRecupera ", "Support\\Icona_11.bmp", "Support\\Icona_01.bmp"},
    {5, "Archivio segnaletica", "KykloSegnaletica ", "Support\\Icona_02.bmp", "Support\\Icona_02.bmp"},
    {6, "Computo segnaletica", "KykloComputo ", "Support\\Icona_03.bmp", "Support\\Icona_03.bmp"},
    {8, "Archivio particolari", "KykloParticolari ", "Support\\Icona_04.bmp", "Support\\Icona_04.bmp"},
    {10, "Verifiche D.M. 19.04.06", "KykloVerifiche ", "Support\\Icona_05.bmp", "Support\\Icona_05.bmp"},
    {11, "Informazioni", "KykloInfo ", "Support\\Icona_07.bmp", "Support\\Icona_07.bmp"},
    {12, "Guida PDF", "KykloPdf ", "Support\\Icona_08.bmp", "Support\\Icona_08.bmp"},
    {13, "Opzioni", "KykloOpzioni ", "Support\\Icona_09.bmp", "Support\\Icona_09.bmp"},
};

// Text that is no number gives 0 and not -999, so an unreadable Left or Top setting still counts
// as a saved position.
double Numero(const QString& testo) {
    double d = 0;
    return vb::TryParse(testo.trimmed(), d, vb::ParseMode::DotOrComma) ? d : 0;
}

PosizioneBarra gPosizione;

} // namespace

const PosizioneBarra& UltimaPosizioneBarra() { return gPosizione; }
void AzzeraPosizioneBarra() { gPosizione = {}; }

bool AggiornaPosizioneBarra() {
    if (!BarraStrumentiCAD) return false;
    try {
        // The values are gathered in a local copy and stored only when every read has succeeded,
        // so a CAD that fails halfway leaves the last full reading untouched.
        PosizioneBarra p;
        p.left = BarraStrumentiCAD->Left();
        p.top = BarraStrumentiCAD->Top();
        p.dock = BarraStrumentiCAD->DockStatus();
        p.valida = true;
        gPosizione = p;
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

const VoceMenuCAD* VociMenu(int* count) {
    *count = int(std::size(kMenu));
    return kMenu;
}

QString MacroComando(const QString& comando) {
    return ProdottoProgramma().macroConAnnullo ? QString(QChar(3)) + QChar(3) + comando : comando;
}

void CaricaMenuKykloCAD() {
    if (!DocCAD || !AppCAD) return;
    const QString nome = QStringLiteral("KykloCAD 2014");
    try {
        auto gruppo = AppCAD->MenuGroup(0);
        auto menu = gruppo->AddMenu(nome);
        for (int i = 0; i < int(std::size(kMenu)); ++i) {
            if (kMenu[i].etichetta.isEmpty())
                menu->AddSeparator(i);
            else
                menu->AddMenuItem(i, kMenu[i].etichetta, MacroComando(kMenu[i].comando));
        }
        menu->InsertInMenuBar(AppCAD->MenuBarCount() + 1);

        BarraStrumentiCAD = gruppo->AddToolbar(nome);
        BarraStrumentiCAD->SetVisible(true);
        // -999 stands for a setting never saved; in that case the toolbar keeps the place the CAD
        // gave it.
        if (Numero(LeggiImpostazione(QStringLiteral("Left"), QStringLiteral("-999"), QStringLiteral("ToolBar"))) !=
            -999)
            BarraStrumentiCAD->SetLeft(int(vb::CLng(
                Numero(LeggiImpostazione(QStringLiteral("Left"), QStringLiteral("40"), QStringLiteral("ToolBar"))))));
        if (Numero(LeggiImpostazione(QStringLiteral("Top"), QStringLiteral("-999"), QStringLiteral("ToolBar"))) != -999)
            BarraStrumentiCAD->SetTop(int(vb::CLng(
                Numero(LeggiImpostazione(QStringLiteral("Top"), QStringLiteral("40"), QStringLiteral("ToolBar"))))));

        const bool inCoda = ProdottoProgramma().pulsantiInCoda;
        int n = 0;
        for (const Pulsante& p : kPulsanti) {
            // Either the buttons are simply numbered 0 to 9, or they go straight to their final
            // positions with gaps for the separators: Computo segnaletica is 4 in the first case
            // and 6 in the second.
            const int pos = inCoda ? n : p.posizione;
            const QString etichetta = QString::fromUtf8(p.etichetta);
            const int dove = BarraStrumentiCAD->AddToolbarButton(pos, etichetta, etichetta,
                                                                 MacroComando(QString::fromLatin1(p.comando)), false);
            BarraStrumentiCAD->SetBitmaps(dove, JoinProgramPath(PercorsoProgramma, QString::fromLatin1(p.piccola)),
                                          JoinProgramPath(PercorsoProgramma, QString::fromLatin1(p.grande)));
            ++n;
        }
        // Ascending order matters, because each index counts the separators already placed: 4
        // takes the one at 1 into account.
        for (int s : {1, 4, 7, 9}) BarraStrumentiCAD->AddSeparator(s);
    } catch (const vb::Error&) {
        DoEvents();
        return;
    }
    AggiornaPosizioneBarra();
    // Where the user moves it while the CAD runs.
    static QTimer* sorveglia = nullptr;
    // Created once and owned by the application object; a later call only starts it again.
    if (!sorveglia) {
        sorveglia = new QTimer(QCoreApplication::instance());
        sorveglia->setInterval(3000);
        QObject::connect(sorveglia, &QTimer::timeout, [] { AggiornaPosizioneBarra(); });
    }
    sorveglia->start();
    const double dock =
        Numero(LeggiImpostazione(QStringLiteral("DockStatus"), QStringLiteral("-1"), QStringLiteral("ToolBar")));
    // Never placed by the user (the first start): docked at the top, where it
    // covers none of the CAD's own menus, instead of floating over them.
    const bool maiSalvata =
        Numero(LeggiImpostazione(QStringLiteral("Left"), QStringLiteral("-999"), QStringLiteral("ToolBar"))) == -999 &&
        Numero(LeggiImpostazione(QStringLiteral("Top"), QStringLiteral("-999"), QStringLiteral("ToolBar"))) == -999;
    // A dock status of -1 with a saved position leaves the toolbar where Left and Top put it. When
    // neither was saved, the code goes on with lato 0. A saved 2 docks at side 2, and a value
    // outside 0 to 4, such as 7, falls back to 0.
    if (dock == -1 && !maiSalvata) return;
    int lato = 0;
    if (dock == 0 || dock == 1 || dock == 2 || dock == 3 || dock == 4) lato = int(dock);
    try {
        BarraStrumentiCAD->Dock(lato);
    } catch (const vb::Error&) {
    }
    // Docking moves the toolbar, so it is read again at once instead of waiting up to three
    // seconds for the timer.
    AggiornaPosizioneBarra();
}

} // namespace kyklocad
