// Looks at the report as a user would: starts the program on a project,
// opens the report options from the menu, writes the screen to a PNG file,
// then presses the complete report and keeps the saved document.
//   traffic_report_esempio <program folder> <output folder> <legs> <traffic mode> [fallito]
// With "fallito" leg B's geometry cannot be computed: the results-only report
// is pressed instead, and the screen is written with each box the user
// meets (the warning on opening, the report's question, the failure after
// "Sì") and after the last; no report is written.
// The program folder holds "Modelli" with the four templates and the chart
// template; the chart report of every leg is kept beside the report.

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/vbnum.h"
#include "platform/forms/buttons.h"
#include "platform/office/desktopopen.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/modCalcoloCorsiaDX.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/input/CurvaTraffico.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/report/RegistraFinestreRelazione.h"
#include "traffic/report/frmOPZrelazione.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/progetti.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <iostream>

// Returns 2 when arguments are missing, 1 when the program does not start on the project, and
// otherwise the exit code of the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    SetProgramSeparators(NumberSeparators{',', '.'});
    SetProgramFolderForTests(QString::fromLocal8Bit(argv[1]));
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    RegistraFinestreRisultati();
    RegistraFinestreRelazione();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    office::SetDesktopOpener([](const QString&) { return true; });
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    // At most seven legs: the name table below has seven entries and is indexed by leg.
    const int rami = QString::fromLocal8Bit(argv[3]).toInt();
    const int modo = QString::fromLocal8Bit(argv[4]).toInt();
    const bool fallito = argc > 5 && QString::fromLocal8Bit(argv[5]) == QLatin1String("fallito");
    QDir().mkpath(uscita);
    const QString documento = QDir(uscita).filePath(QStringLiteral("Relazione_%1_rami.docx").arg(rami));
    const QString grafici = QDir(uscita).filePath(QStringLiteral("Grafici_%1_rami.docx").arg(rami));
    // The complete report first, then the charts of every leg.
    SetFileDialogHandler([documento, grafici](const FileDialogRequest&) {
        // The counter lives as long as the process: the first save dialogue gets the report's path
        // and every later one the charts' path. The complete report must therefore be pressed
        // before the charts.
        static int volte = 0;
        const QString dove = volte++ == 0 ? documento : grafici;
        return FileDialogResult{true, dove, QFileInfo(dove).fileName()};
    });
    // The failing run needs real message boxes, because they are what gets photographed; the
    // normal run answers them in code and logs each one to the error stream.
    if (fallito)
        InstallWidgetDialogs();
    else
        SetMsgBoxHandler([](const MsgBoxRequest& m) {
            std::cerr << m.title.toStdString() << ": " << m.prompt.toStdString() << "\n";
            // Each question gets its default answer except the offer to open the file, which is
            // always declined.
            return m.prompt == QLatin1String("Aprire il file ora?") ? vbNo : m.DefaultAnswer();
        });

    // From 450 to 570 in steps of 15 gives 120 / 15 = 8 segments, matching the loops over s and
    // the 120 passed on for the totals.
    auto r = analisitest::Progetto(rami, modo, 450, 570, 15);
    const char* nomi[7] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini", "Via Roma", "Via Po", "Viale Europa"};
    for (int i = 1; i <= rami; ++i) {
        clsRamo& g = r->Ramo(i);
        g.NomeRamo(QString::fromLatin1(nomi[i - 1]));
        g.AttraversamentoPedonale(i % 2 == 1);
        float totale = 0;
        for (int s = 0; s < 8; ++s) {
            // The flow climbs for four segments and falls back in mirror order. Leg 1 gets 190,
            // 225, 260, 295, 295, 260, 225 and 190, in sum 1940.
            const float q = 150.0f + 40.0f * i + 35.0f * (s < 4 ? s : 7 - s);
            g.DatiTraffico().ImpostaFlussoSegmento(q, s, 0);
            totale += q;
        }
        // The leg's totals as its traffic page works them out.
        const CurvaTraffico::Riepilogo somme = CurvaTraffico::Riassumi(totale, 120);
        double t = 0, medio = 0, orario = 0;
        // The summary comes as text, so it is parsed back into numbers; the three values are
        // stored together or, if one does not parse, not at all.
        if (vb::TryParse(somme.totale, t) && vb::TryParse(somme.medio, medio) && vb::TryParse(somme.orario, orario)) {
            g.DatiTraffico().FlussoTotale(float(t));
            g.DatiTraffico().FlussoMedio(float(medio));
            g.DatiTraffico().FlussoOrario(float(orario));
        }
        // The seven shares add up to 100.
        const float quote[7] = {2, 3, 1, 4, 0.5f, 2, 87.5f};
        for (int k = 0; k < 7; ++k) g.ComposizioneTraffico().Percentuale(k, quote[k]);
        // Every segment repeats the shares of the whole period, so the report shows the same mix
        // whether composition is given as a whole or by segment.
        for (int s = 0; s < 8; ++s)
            for (int k = 0; k < 7; ++k) g.ComposizioneTraffico().ImpostaPercentualeSegmento(quote[k], s, k);
    }
    r->Ramo(2).AnalisiMarginale().DescrizioneCondizioniEsterne(QStringLiteral("Fermata autobus"));
    r->Ramo(2).AnalisiMarginale().CondizioniEsterne(5);
    r->ModoComposizione(modo == 2 ? 1 : 0);
    if (modo == 2) {
        r->MatricePercentuale(1);
        // Each origin spreads its traffic evenly over the other legs: with four legs, 100 / 3 or
        // about 33.33 to each and 0 to itself.
        for (int o = 0; o < rami; ++o)
            for (int d = 0; d < rami; ++d) r->MatriceSvolteImposta(o == d ? 0.0f : 100.0f / float(rami - 1), o, d);
    }
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r->Titolo(QStringLiteral("Nuova rotatoria all'incrocio tra la SP12 e la SS20"));
    r->Comune(QStringLiteral("Castelnuovo Rangone"));
    r->Provincia(QStringLiteral("MO"));
    r->Localita(QStringLiteral("Montale"));
    r->StatoAvanzamento(QStringLiteral("Progetto definitivo"));
    r->NomeProfessionista(QStringLiteral("Ing. Maria Rossi"));
    r->IndirizzoProfessionista(QStringLiteral("Via Emilia Est 10"));
    r->CapProfessionista(QStringLiteral("41121"));
    r->ComuneProfessionista(QStringLiteral("Modena"));
    r->ProvinciaProfessionista(QStringLiteral("MO"));
    r->TelefonoProfessionista(QStringLiteral("059 123456"));
    r->EmailProfessionista(QStringLiteral("m.rossi@example.it"));
    // Bypass lanes are set for four legs only, the one case in which the report builder exports
    // them.
    if (rami == 4) {
        r->CorsiaDX(1, true);
        r->CorsiaDX(3, true);
    }
    if (fallito) {
        // Spoils leg 2 before the project is saved, so the program meets the bad geometry when it
        // loads the file. The setter counts measures from 1, hence m + 1.
        const float rotta[6] = {2, 5, 0, 30, 0, 5};
        for (int m = 0; m < 6; ++m) r->Ramo(2).MisuraRamo(m + 1, rotta[m]);
    }
    const QString progetto = QDir(uscita).filePath(QStringLiteral("esempio.kyk"));
    // The program reads the project back from this file; from Main onwards the code works on
    // ObjRotonda() and no longer on r.
    r->Salva(progetto);
    if (fallito) {
        // A modal box holds up the code that opened it, but its own event loop still serves
        // timers, so a repeating timer can find the box and answer it.
        auto* guarda = new QTimer(&app);
        QObject::connect(guarda, &QTimer::timeout, [uscita] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The property marks a box already dealt with; without it the next tick, 200 ms later,
            // would schedule a second picture and a second click on the same box.
            if (!m || m->property("visto").toBool()) return;
            m->setProperty("visto", true);
            const QString t = m->text();
            // The box is recognised by its wording, and whatever matches neither phrase is taken
            // for the final error, which ends the run.
            const QString nome = t.contains(QStringLiteral("Geometria Ingresso"))  ? QStringLiteral("fallito-apertura")
                                 : t.contains(QString::fromUtf8("non è riuscito")) ? QStringLiteral("fallito-domanda")
                                                                                   : QStringLiteral("fallito-errore");
            // The wait gives the box time to be painted. Passing m as context drops the shot if
            // the box is destroyed first.
            QTimer::singleShot(600, m, [uscita, m, nome] {
                QApplication::primaryScreen()->grabWindow(0).save(uscita + QLatin1Char('/') + nome +
                                                                  QStringLiteral(".png"));
                // Only the question is answered with yes, which sets off the calculation that will
                // fail; the other boxes are just closed.
                if (nome == QLatin1String("fallito-domanda"))
                    m->button(QMessageBox::Yes)->click();
                else
                    m->close();
                // The last picture is taken 800 ms after the error box is closed, so it shows the
                // screen without it. This timer has no box as context, since the box may be gone
                // by then.
                if (nome == QLatin1String("fallito-errore"))
                    QTimer::singleShot(800, [uscita] {
                        QApplication::primaryScreen()->grabWindow(0).save(uscita + QStringLiteral("/fallito-dopo.png"));
                        QCoreApplication::exit(0);
                    });
            });
        });
        // Must be running before Main, because the warning on opening can already appear in there.
        guarda->start(200);
    }
    if (!Main({progetto})) return 1;
    // Computed ahead so that, in the normal run, the report finds current results and does not ask
    // for them.
    modCalcolo::CalcolaSimulazione(ObjRotonda(), pubVeicoliEquivalenti);
    if (fallito) {
        // Queued before exec() and run once the loop is turning. The button press blocks for as
        // long as the report's boxes are open, and the watching timer answers them meanwhile.
        QTimer::singleShot(1000, [] {
            MostraPagina(QStringLiteral("frmOPZrelazione"));
            if (auto* f = qobject_cast<frmOPZrelazione*>(FinestraCaricata(QStringLiteral("frmOPZrelazione"))))
                QTimer::singleShot(800, f, [f] { f->cmd2->Press(); });
        });
        const int rc = QApplication::exec();
        // Released while app still exists, as app is only destroyed when main returns.
        RilasciaIstanza();
        return rc;
    }
    if (rami == 4) {
        // The bypass comparison as the lanes' page leaves it for the report:
        // the run with the chosen lanes, then the plain one.
        StatoCorsiaDX& st = StatoDX(ObjRotonda());
        st.griglia = GrigliaDXVuota();
        modCalcolo::Calcola_Tempo_Flusso_ST_DX(ObjRotonda(), QStringLiteral("1"), pubVeicoliEquivalenti);
        // The figures of the run with lanes are kept here because the plain run that follows
        // replaces the project's results. Running the plain one last also leaves its results as
        // the current ones for the report.
        const RiepilogoDX con = RiepilogaRisultati(ObjRotonda());
        modCalcolo::CalcolaSimulazione(ObjRotonda(), pubVeicoliEquivalenti);
        const RiepilogoDX senza = RiepilogaRisultati(ObjRotonda());
        ScriviRigheDX(st.griglia, senza, false);
        ScriviRigheDX(st.griglia, con, true);
        // Needs both summaries, so it comes after the two runs.
        CalcolaVariazioni(st.griglia, senza, con);
        // esporta is what makes the complete report fill the bypass section instead of hiding it.
        st.calcolato = st.esporta = true;
    }
    QTimer::singleShot(1000, [uscita] {
        MostraPagina(QStringLiteral("frmOPZrelazione"));
        // The delay lets the form be painted before the screen is saved.
        QTimer::singleShot(800, [uscita] {
            QApplication::primaryScreen()->grabWindow(0).save(uscita + QStringLiteral("/opzioni.png"));
            if (auto* f = qobject_cast<frmOPZrelazione*>(FinestraCaricata(QStringLiteral("frmOPZrelazione"))))
                f->cmd4->Press();
            // The form is looked up again instead of reusing the earlier pointer, since a whole
            // report has been built and saved in between.
            if (auto* f = qobject_cast<frmOPZrelazione*>(FinestraCaricata(QStringLiteral("frmOPZrelazione"))))
                f->cmdGrafici->Press();
            QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
        });
    });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
