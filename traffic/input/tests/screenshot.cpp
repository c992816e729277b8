// Looks at the data pages as a user would: starts the program from a staged
// folder on a four-leg project (written to --project), opens each page from
// the tree and writes the screen to one PNG file per page.

#include "common/regional.h"
#include "platform/testsupport/screenshotdriver.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>

namespace {

// A project worth looking at: named legs, a composition, traffic per segment.
void ScriviProgetto(const QString& path) {
    clsRotonda r;
    r.NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r.Titolo(QStringLiteral("Rotatoria tra la SP12 e la SS20"));
    r.Comune(QStringLiteral("Cuneo"));
    r.Provincia(QStringLiteral("CN"));
    r.Localita(QStringLiteral("Borgo San Giuseppe"));
    r.StatoAvanzamento(QStringLiteral("Progetto Definitivo"));
    r.Professionista(QStringLiteral("Ing. Maria Rossi"));
    r.IndirizzoProfessionista(QStringLiteral("Via Roma 12"));
    r.CAPProfessionista(QStringLiteral("12100"));
    r.CittaProfessionista(QStringLiteral("Cuneo"));
    r.ProvinciaProfessionista(QStringLiteral("CN"));
    r.TelProfessionista(QStringLiteral("0171 123456"));
    r.EMailProfessionista(QStringLiteral("m.rossi@example.org"));
    const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
    r.ModoTraffico(2);
    for (int L = 1; L <= 4; ++L) {
        clsRamo& ramo = r.Ramo(L);
        ramo.NomeRamo(QString::fromLatin1(nomi[L - 1]));
        const float quote[7] = {3.5f, 2, 1.5f, 1, 0.5f, 6, 85.5f};
        for (int k = 0; k < 7; ++k) ramo.ComposizioneTraffico().Percentuale(k, quote[k]);
        clsDatiTraffico& dt = ramo.theDatiTraffico();
        for (int s = 0; s < dt.NumSegmentiTempo(); ++s) {
            dt.ImpostaFlussoSegmento(float(100 + 20 * s + 10 * L), s, 0);
            const float v[7] = {3, 2, 1, 1, 0, 5, 0};
            for (int k = 0; k < 6; ++k) ramo.ComposizioneTraffico().ImpostaValoreSegmento(v[k], s, k);
            ramo.ComposizioneTraffico().ImpostaValoreSegmento(float(100 + 20 * s + 10 * L - 12), s, 6);
        }
    }
    r.Salva(path);
}

bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreDati();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = run.Project(QStringLiteral("schermate.kyk"));
    ScriviProgetto(progetto);
    // Whatever stands in the way of the start (a question) is on the first picture.
    run.ScreenAfter(3000, QStringLiteral("avvio"));
    return Main({progetto});
}

// The page of the tree node `key`, and the picture of the page before it.
screenshot::Step Apri(const char* prima, const char* key, bool perSegmenti = false) {
    return {prima ? 900 : 1500, prima ? QString::fromLatin1(prima) : QString(), [key, perSegmenti](screenshot::Run&) {
                if (perSegmenti) {
                    ObjRotonda().ModoComposizione(1);
                    pubMDI()->SetUpOpzioni();
                }
                if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
                    tree->UserClick(QString::fromLatin1(key));
            }};
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The data pages on a four-leg project.");
    programma.scenes = {{QStringLiteral("pagine"),
                         QStringLiteral("Each data page opened from the tree, and the start."),
                         {},
                         Avvia,
                         {Apri(nullptr, "keyAnagraficaRotonda"),
                          Apri("anagrafica", "keyAnagraficaProfessionista"),
                          Apri("professionista", "keyToponomasticaIntersezione"),
                          Apri("toponomastica", "keyTempoModellazione"),
                          Apri("tempo", "keyComposizioneTraffico2"),
                          Apri("composizione", "keyComposizioneTraffico3", true),
                          {900, QStringLiteral("composizione-st"), {}}}}};
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
