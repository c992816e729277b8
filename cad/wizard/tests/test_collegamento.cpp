// The leg step's "Salva dati" and its link to the traffic program, against a
// drawing host in this process and a starter that records what it is asked.

#include "ringtest.h"

#include "cad/ring/KykloCAD_Anello.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/CollegamentoKyklo.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "common/msgbox.h"
#include "platform/forms/commondialog.h"
#include "platform/system/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

// Texts in the tests' messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

using namespace kyklocad;

namespace {

class Collegamento : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        AppCAD = ApplicazioneDaAutomazione(app);
        progetti = dir.Mkdir(QStringLiteral("progetti"));
        ufKykGen& g = FormufKykGen.Get();
        g.tbNomeProg->SetText(QStringLiteral("Rotatoria Nord"));
        NumRami = 3;
        FormufKykGEN1.Get().tbDi->SetText(QStringLiteral("40"));
        // The ring drawn under the project's name.
        Etichetta(QStringLiteral("Rotatoria Nord"), QStringLiteral("R"));
        CentroRotatoria = {0, 0, 0};
        RaggioEsterno = 20;
        LargCorsiaAnello = 6;
        LargFasciaVal = 1;
        DisegnaAnello();
        ASSERT_GT(Cerchi(), 0);
        FileProgetto = QStringLiteral("prima.kyk");
        // A traffic program of this test only: tests running beside it may
        // start their own.
        immagine = QStringLiteral("Kyklo 2014 prova %1").arg(QCoreApplication::applicationPid());
        primaImmagine = ImpostaImmagineKyklo(immagine);
        prima = ImpostaAvvioKyklo([this](const QString& p, const QStringList& a) {
            avvii.push_back({p, a});
            return avvioRiesce;
        });
        f.owner = nullptr;
        f.dialogo = &dialogo;
        f.memorizzaEControlla = [this] {
            ++controlli;
            return legOk;
        };
        f.titolo = [this](const QString& n) { titolo = TitoloFase3(false, n); };
        f.chiudi = [this] { ++chiusure; };
    }
    void TearDown() override {
        ImpostaAvvioKyklo(prima);
        ImpostaImmagineKyklo(primaImmagine);
        RingTest::TearDown();
    }
    int Cerchi(const QString& nome = QStringLiteral("Rotatoria Nord")) {
        int n = 0;
        for (const cad::AcadEntity& e : Entita())
            if (e.ObjectName() == u"AcDbCircle" && TagDi(e, nome) == u"R") ++n;
        return n;
    }
    void Scegli(const QString& file) { box.PushFile({true, progetti + u'/' + file, file}); }
    QStringList Testi() const {
        QStringList t;
        for (const MsgBoxRequest& r : box.Shown()) t << r.prompt;
        return t;
    }
    QString progetti;
    forms::CommonDialog dialogo;
    FormRamiCollegamento f;
    AvvioProgramma prima;
    QString immagine, primaImmagine;
    struct Avvio {
        QString programma;
        QStringList argomenti;
    };
    std::vector<Avvio> avvii;
    bool avvioRiesce = true, legOk = true;
    int controlli = 0, chiusure = 0;
    QString titolo;
    ScopedMsgBoxAnswerer box;
};

TEST_F(Collegamento, IlCollegamentoSalvaConIlNuovoNomeCancellaPerIlVecchioEAvviaKykloSulFile) {
    box.Push(vbYes); // save now
    Scegli(QStringLiteral("Via Roma.kyk"));
    box.Push(vbOK); // the saver's outcome
    box.Push(vbYes); // erase the drawn roundabout
    EXPECT_TRUE(CollegaKyklo(f));

    const QString percorso = progetti + QStringLiteral("/Via Roma.kyk");
    ASSERT_EQ(box.Dialogs().size(), 1u);
    EXPECT_TRUE(box.Dialogs()[0].save);
    EXPECT_TRUE(box.Dialogs()[0].overwritePrompt);
    EXPECT_EQ(box.Dialogs()[0].fileName, "Rotatoria Nord.kyk");
    EXPECT_TRUE(box.Dialogs()[0].initDir.endsWith(u"/progetti")) << box.Dialogs()[0].initDir;
    EXPECT_EQ(controlli, 1);
    EXPECT_EQ(FormufKykGen.Get().tbNomeProg->Text(), "Via Roma");
    EXPECT_TRUE(titolo.endsWith(u"[Via Roma.kyk]")) << titolo;
    EXPECT_EQ(FileProgetto, percorso);
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(percorso));
    EXPECT_EQ(letto.NomeProgetto(), "Via Roma");
    EXPECT_EQ(letto.NumeroRami(), 3);
    // Erased by the name it was drawn under.
    EXPECT_EQ(Cerchi(), 0);
    ASSERT_EQ(avvii.size(), 1u);
    EXPECT_EQ(avvii[0].programma, EseguibileKyklo());
    EXPECT_TRUE(avvii[0].programma.endsWith(u"/KYKLO 2014/Kyklo 2014")) << avvii[0].programma;
    EXPECT_EQ(avvii[0].argomenti, QStringList{percorso}); // one argument, no quotes
    EXPECT_EQ(chiusure, 1);
    const QStringList t = Testi();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], "Attenzione! Per continuare è necessario salvare il progetto. Salvare adesso?");
    EXPECT_TRUE(t[1].contains(u"Dati rotonda salvati in: ")) << t[1];
    EXPECT_EQ(t[2], "Cancellare la rotonda disegnata e passare a KYKLO? ");
    EXPECT_EQ(box.Shown()[0].title, "AutoCAD --> Kyklo");
}

// The project name is the file title less its last four characters,
// whatever they are.
TEST_F(Collegamento, IlNomeDelProgettoPerdeGliUltimiQuattroCaratteriDelFile) {
    box.Push(vbYes);
    Scegli(QStringLiteral("prova.dat"));
    box.Push(vbOK);
    box.Push(vbNo);
    EXPECT_TRUE(CollegaKyklo(f));
    EXPECT_EQ(FormufKykGen.Get().tbNomeProg->Text(), "prova");
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(progetti + QStringLiteral("/prova.dat")));
    EXPECT_EQ(letto.NomeProgetto(), "prova");
    ASSERT_EQ(avvii.size(), 1u);
    EXPECT_EQ(avvii[0].argomenti, QStringList{progetti + QStringLiteral("/prova.dat")});
}

TEST_F(Collegamento, UnSalvataggioFallitoFermaIlCollegamentoERestituisceIlNome) {
    NumRami = 4; // the project holds three legs: nothing may be written
    box.Push(vbYes);
    Scegli(QStringLiteral("Via Roma.kyk"));
    EXPECT_FALSE(CollegaKyklo(f));
    EXPECT_FALSE(QFile::exists(progetti + QStringLiteral("/Via Roma.kyk")));
    EXPECT_EQ(FormufKykGen.Get().tbNomeProg->Text(), "Rotatoria Nord");
    EXPECT_TRUE(titolo.endsWith(u"[Rotatoria Nord.kyk]")) << titolo;
    EXPECT_EQ(FileProgetto, "prima.kyk");
    EXPECT_GT(Cerchi(), 0);
    EXPECT_TRUE(avvii.empty());
    EXPECT_EQ(chiusure, 0);
    const QStringList t = Testi();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[1].contains(u"dati non salvati")) << t[1];
}

TEST_F(Collegamento, CiòCheFermaIlCollegamentoPrimaDelSalvataggio) {
    struct Caso {
        const char* nome;
        int risposta;
        bool scegli; // the dialog is reached and answered
        bool ramoValido;
        const char* file;
    };
    const Caso casi[] = {
        {"No to saving", vbNo, false, true, ""},
        {"leg refused", vbYes, false, false, ""},
        {"dialog cancelled", vbYes, false, true, ""},
        {"title too short", vbYes, true, true, ".kyk"},
        {"name no application can carry", vbYes, true, true, "Via:Roma.kyk"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        box.Clear();
        box.Push(c.risposta);
        if (c.scegli) Scegli(QString::fromUtf8(c.file));
        legOk = c.ramoValido;
        EXPECT_FALSE(CollegaKyklo(f));
        EXPECT_EQ(FormufKykGen.Get().tbNomeProg->Text(), "Rotatoria Nord");
        EXPECT_EQ(FileProgetto, "prima.kyk");
        EXPECT_GT(Cerchi(), 0);
        EXPECT_TRUE(avvii.empty());
        EXPECT_EQ(chiusure, 0);
        EXPECT_EQ(box.Dialogs().size(), c.risposta == vbYes && c.ramoValido ? 1u : 0u);
    }
    EXPECT_EQ(controlli, 4); // "No" checks nothing
    EXPECT_TRUE(QDir(progetti).entryList(QDir::Files).isEmpty());
}

TEST_F(Collegamento, NoAllaCancellazioneTieneLaRotatoriaEUnAvvioFallitoLoDice) {
    avvioRiesce = false;
    box.Push(vbYes);
    Scegli(QStringLiteral("Rotatoria Nord.kyk"));
    box.Push(vbOK);
    box.Push(vbNo);
    const int regen = host->regens;
    EXPECT_FALSE(CollegaKyklo(f));
    EXPECT_GT(Cerchi(), 0);
    EXPECT_GT(host->regens, regen);
    ASSERT_EQ(avvii.size(), 1u);
    const QStringList t = Testi();
    ASSERT_EQ(t.size(), 4);
    EXPECT_TRUE(t[3].startsWith(u"Impossibile avviare il programma Kyklo 2014")) << t[3];
    EXPECT_EQ(chiusure, 1); // the wizard closes all the same
}

TEST_F(Collegamento, SalvaDatiScriveIlFileETieneNomeTitoloEFileProgetto) {
    titolo = QStringLiteral("invariato");
    Scegli(QStringLiteral("Altro nome.kyk"));
    EXPECT_TRUE(SalvaDatiRami(f));
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(progetti + QStringLiteral("/Altro nome.kyk")));
    EXPECT_EQ(letto.NomeProgetto(), "Rotatoria Nord");
    EXPECT_EQ(FormufKykGen.Get().tbNomeProg->Text(), "Rotatoria Nord");
    EXPECT_EQ(titolo, "invariato");
    EXPECT_EQ(FileProgetto, "prima.kyk");
    EXPECT_EQ(controlli, 1);
    EXPECT_GT(Cerchi(), 0);

    legOk = false;
    box.Clear();
    EXPECT_FALSE(SalvaDatiRami(f));
    EXPECT_TRUE(box.Dialogs().empty()); // a refused leg opens no dialog
}

// The ring step's "Salva dati" saves the same way as the leg step's.
TEST_F(Collegamento, SalvaDatiDelPassoAnelloScriveIlFileETieneFileProgetto) {
    ufKykGEN1& a = FormufKykGEN1.Get();
    a.tbDi->SetText(QStringLiteral("40"));
    a.tbLargCorsiaAnello->SetText(QStringLiteral("6"));
    a.tbLargFasciaVal->SetText(QStringLiteral("1"));
    a.tbLargBanchina->SetText(QStringLiteral("0,5"));
    Scegli(QStringLiteral("Anello.kyk"));
    a.btSalva_Click();
    ASSERT_EQ(box.Dialogs().size(), 1u) << Testi().join(" | ");
    EXPECT_TRUE(box.Dialogs()[0].overwritePrompt);
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(progetti + QStringLiteral("/Anello.kyk")));
    EXPECT_EQ(letto.NomeProgetto(), "Rotatoria Nord");
    EXPECT_EQ(FileProgetto, "prima.kyk");
    EXPECT_EQ(FormufKykGen.Get().tbNomeProg->Text(), "Rotatoria Nord");
}

// A traffic program already running: asked before anything ends it.
TEST_F(Collegamento, UnKykloInEsecuzioneSiChiudeSoloSeLUtenteLoVuole) {
    const QString finto = dir.Mkdir(QStringLiteral("bin")) + u'/' + immagine;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), finto));
    StartResult r = StartProgram(finto, {QStringLiteral("30")});
    ASSERT_TRUE(r.started);
    for (int i = 0; i < 100 && FindProcessesByImageName(immagine).empty(); ++i) QThread::msleep(20);
    ASSERT_FALSE(FindProcessesByImageName(immagine).empty());

    box.Push(vbYes);
    Scegli(QStringLiteral("Via Roma.kyk"));
    box.Push(vbOK);
    box.Push(vbNo); // leave it running
    EXPECT_FALSE(CollegaKyklo(f));
    EXPECT_TRUE(ProcessRunning(r.pid));
    EXPECT_TRUE(QFile::exists(progetti + QStringLiteral("/Via Roma.kyk"))); // saved before
    EXPECT_GT(Cerchi(), 0);
    EXPECT_TRUE(avvii.empty());
    EXPECT_EQ(chiusure, 0);
    const QStringList t = Testi();
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t[2].startsWith(u"Il programma Kyklo 2014 è già in esecuzione.")) << t[2];

    // Yes: it is asked to close (sleep ends on it) and the link goes on.
    box.Clear();
    FormufKykGen.Get().tbNomeProg->SetText(QStringLiteral("Via Roma"));
    box.Push(vbYes);
    Scegli(QStringLiteral("Via Roma.kyk"));
    box.Push(vbOK);
    box.Push(vbYes); // close it
    box.Push(vbNo); // keep the drawing
    EXPECT_TRUE(CollegaKyklo(f));
    EXPECT_TRUE(WaitForProcessEnd(r.pid, 5000));
    EXPECT_EQ(avvii.size(), 1u);
    if (ProcessRunning(r.pid)) EndProcess(r.pid, {0, true});
}

// A traffic program that does not close at once (it asks its own save
// question): the second question, "Terminarlo?", answered No. While it still
// runs the link stops; once the user has closed it meanwhile, the link goes on.
TEST_F(Collegamento, NoATerminareUnKykloGiàChiusoProsegueIlCollegamento) {
    const QString finto = dir.Mkdir(QStringLiteral("bin")) + u'/' + immagine;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/bash"), finto));
    struct Caso {
        bool chiusoNelFrattempo;
        bool avviato;
    };
    for (const Caso c : {Caso{false, false}, Caso{true, true}}) {
        SCOPED_TRACE(c.chiusoNelFrattempo);
        // Deaf to the request to close, as while its own question stands.
        StartResult r =
            StartProgram(finto, {QStringLiteral("-c"), QStringLiteral("trap '' TERM; while :; do sleep 0.2; done")});
        ASSERT_TRUE(r.started);
        struct Fine {
            qint64 pid;
            ~Fine() {
                if (ProcessRunning(pid)) EndProcess(pid, {0, true});
            }
        } fine{r.pid};
        for (int i = 0; i < 100 && FindProcessesByImageName(immagine).empty(); ++i) QThread::msleep(20);
        ASSERT_FALSE(FindProcessesByImageName(immagine).empty());
        // The user closes it while the question is on the screen.
        MsgBoxHandler sotto;
        sotto = SetMsgBoxHandler([&](const MsgBoxRequest& q) {
            if (c.chiusoNelFrattempo && q.prompt.startsWith(u"Il programma Kyklo 2014 non si è chiuso")) {
                EndProcess(r.pid, {0, true});
                for (int i = 0; i < 100 && !FindProcessesByImageName(immagine).empty(); ++i) QThread::msleep(20);
            }
            return sotto(q);
        });
        box.Clear();
        avvii.clear();
        box.Push(vbYes);
        Scegli(QStringLiteral("Via Roma.kyk"));
        box.Push(vbOK);
        box.Push(vbYes); // close it
        box.Push(vbNo); // do not end it
        if (c.avviato) box.Push(vbNo); // keep the drawing
        EXPECT_EQ(CollegaKyklo(f), c.avviato);
        SetMsgBoxHandler(sotto);
        const QStringList t = Testi();
        ASSERT_GE(t.size(), 4);
        EXPECT_TRUE(t[3].startsWith(u"Il programma Kyklo 2014 non si è chiuso")) << t[3];
        EXPECT_EQ(avvii.size(), c.avviato ? 1u : 0u);
        EXPECT_EQ(chiusure, c.avviato ? 1 : 0);
        EXPECT_EQ(ProcessRunning(r.pid), !c.chiusoNelFrattempo);
        chiusure = 0;
        FormufKykGen.Get().tbNomeProg->SetText(QStringLiteral("Rotatoria Nord"));
    }
}

// A Kyklo 2014 the same user runs on another desktop (another display and
// runtime folder) is not this session's: no question about it, nothing ends
// it, and the link goes on.
TEST_F(Collegamento, UnKykloDiUnAltraSessioneNonVieneNemmenoNominato) {
    const QString finto = dir.Mkdir(QStringLiteral("bin")) + u'/' + immagine;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), finto));
    QProcessEnvironment altrove = QProcessEnvironment::systemEnvironment();
    altrove.insert(QStringLiteral("DISPLAY"), QStringLiteral(":95"));
    altrove.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.Mkdir(QStringLiteral("altra-sessione")));
    QProcess altro;
    altro.setProcessEnvironment(altrove);
    altro.start(finto, {QStringLiteral("30")});
    ASSERT_TRUE(altro.waitForStarted(5000));
    const qint64 pid = altro.processId();
    struct Fine {
        qint64 pid;
        ~Fine() {
            if (ProcessRunning(pid)) EndProcess(pid, {0, true});
        }
    } fine{pid};
    ASSERT_TRUE(ProcessRunning(pid));

    box.Push(vbYes);
    Scegli(QStringLiteral("Via Roma.kyk"));
    box.Push(vbOK);
    box.Push(vbNo); // keep the drawing
    EXPECT_TRUE(CollegaKyklo(f));
    const QStringList t = Testi();
    for (const QString& testo : t) EXPECT_FALSE(testo.contains(u"Kyklo 2014 è già in esecuzione")) << testo;
    EXPECT_EQ(t.size(), 3) << t.join(" | ");
    EXPECT_EQ(avvii.size(), 1u);
    EXPECT_TRUE(ProcessRunning(pid));
}

} // namespace
