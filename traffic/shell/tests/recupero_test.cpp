// The end on a signal: what counts as unsaved, the recovery file that takes
// it (with what the page shows), its offer at the next start, and the
// program itself ended by kill -TERM.

#include "traffic/testsupport/shellfixture.h"

#include "platform/forms/buttons.h"
#include "platform/forms/textbox.h"
#include "platform/system/shutdown.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/modRecupero.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>
#include <csignal>
#include <filesystem>

using namespace shelltest;

namespace {

FileDialogResult Scelta(const QString& path) {
    FileDialogResult r;
    r.accepted = true;
    r.fileName = path;
    r.fileTitle = QFileInfo(path).fileName();
    return r;
}

class PaginaTitolo : public forms::Form {
public:
    PaginaTitolo() : forms::Form(QStringLiteral("frmAnagraficaRotonda")) {
        txtTitolo = new forms::TextBox(this, QStringLiteral("txtTitolo"));
    }
    void ReadData() override { txtTitolo->SetText(ObjRotonda().Titolo()); }
    void OnActivate() override { ReadData(); }
    void SaveData() override { ObjRotonda().Titolo(txtTitolo->Text()); }
    forms::TextBox* txtTitolo;
};

const QString kProgramma = QStringLiteral("Kyklo 2014");

class FineSuSegnale : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const QString& p : PendingRecoveryFiles(kProgramma)) ForgetRecoveryFile(kProgramma, p);
        RegistraFinestra("frmAnagraficaRotonda", [] { return new PaginaTitolo(); });
        InstallaFineSuSegnale();
        clsRotonda r;
        r.NumeroRami(4);
        r.NomeProgetto(QStringLiteral("Via Roma"));
        r.Titolo(QStringLiteral("Titolo salvato"));
        progetto = dir.Write(QStringLiteral("altrove/Via Roma.kyk"));
        ASSERT_TRUE(r.Salva(progetto));
    }
    void TearDown() override {
        for (const QString& p : PendingRecoveryFiles(kProgramma)) ForgetRecoveryFile(kProgramma, p);
        ShellTest::TearDown();
    }
    QString progetto;
};

TEST_F(FineSuSegnale, OnlyWorkThatNoFileHoldsCountsAsUnsaved) {
    ASSERT_TRUE(Avvia({progetto}));
    EXPECT_FALSE(ProgettoDaSalvare()); // just opened
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    auto* pagina = static_cast<PaginaTitolo*>(FinestraCaricata("frmAnagraficaRotonda"));
    EXPECT_FALSE(ProgettoDaSalvare()); // looked at
    pagina->txtTitolo->SetText(QStringLiteral("Titolo battuto"));
    EXPECT_TRUE(ProgettoDaSalvare()); // typed, not yet stored
    const QString copia = dir.path() + QStringLiteral("/altrove/Copia.kyk");
    box.PushFile(Scelta(copia));
    ASSERT_TRUE(pubMDI()->SaveRotonda());
    EXPECT_FALSE(ProgettoDaSalvare());
    box.Push(vbNo);
    pubMDI()->CloseRotonda();
    EXPECT_FALSE(ProgettoDaSalvare()); // nothing open
}

TEST_F(FineSuSegnale, TheTypedWorkIsReopenedFromBesideTheProjectAndSavedBackThere) {
    ASSERT_TRUE(Avvia({progetto}));
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    static_cast<PaginaTitolo*>(FinestraCaricata("frmAnagraficaRotonda"))
        ->txtTitolo->SetText(QStringLiteral("Titolo battuto"));
    const int prima = int(box.Shown().size());
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    EXPECT_EQ(int(box.Shown().size()), prima); // nothing asked on the way out
    const QString recupero = dir.path() + QStringLiteral("/altrove/Via Roma.recupero.kyk");
    ASSERT_TRUE(QFileInfo::exists(recupero));
    clsRotonda originale;
    ASSERT_TRUE(originale.Carica(progetto));
    EXPECT_EQ(originale.Titolo(), QStringLiteral("Titolo salvato"));

    // The next start.
    ChiudiTutto();
    RegistraFinestreShell();
    ImpostaFinestreAvvio({});
    RegistraFinestra("frmAnagraficaRotonda", [] { return new PaginaTitolo(); });
    box.Clear();
    box.Push(vbYes);
    ASSERT_TRUE(Avvia());
    ASSERT_FALSE(box.Shown().empty());
    EXPECT_TRUE(box.Shown().back().prompt.contains(QDir::toNativeSeparators(recupero)));
    ASSERT_TRUE(pubProgettoAperto);
    EXPECT_EQ(ObjRotonda().Titolo(), QStringLiteral("Titolo battuto"));
    EXPECT_EQ(pubMDI()->Caption(), QStringLiteral("KYKLO 2014 - [Via Roma.kyk]"));
    EXPECT_TRUE(PendingRecoveryFiles(kProgramma).isEmpty());

    // "Salva con nome" proposes the project's own folder and name; once saved,
    // the recovery file goes.
    box.PushFile(Scelta(progetto));
    ASSERT_TRUE(pubMDI()->SaveRotonda());
    EXPECT_EQ(QFileInfo(box.Dialogs().back().initDir).absoluteFilePath(), QFileInfo(progetto).absolutePath());
    EXPECT_EQ(box.Dialogs().back().fileName, QStringLiteral("Via Roma.kyk"));
    EXPECT_FALSE(QFileInfo::exists(recupero));
    ASSERT_TRUE(originale.Carica(progetto));
    EXPECT_EQ(originale.Titolo(), QStringLiteral("Titolo battuto"));
}

TEST_F(FineSuSegnale, ANewProjectGoesToTheStateFolder) {
    ASSERT_TRUE(Avvia());
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami"))))
            d->cmdOk->Press();
    });
    pubMDI()->NewRotonda();
    Pump();
    ASSERT_TRUE(pubProgettoAperto);
    EXPECT_FALSE(ProgettoDaSalvare());
    ObjRotonda().Comune(QStringLiteral("Lodi"));
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    const QStringList pending = PendingRecoveryFiles(kProgramma);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(QFileInfo(pending.front()).absolutePath(), RecoveryFolder() + QStringLiteral("/Kyklo 2014"));
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(pending.front()));
    EXPECT_EQ(letto.Comune(), QStringLiteral("Lodi"));

    // Reopened at the next start, it is saved through the dialog, which
    // does not start in the hidden recovery folder.
    ChiudiTutto();
    RegistraFinestreShell();
    ImpostaFinestreAvvio({});
    RegistraFinestra("frmAnagraficaRotonda", [] { return new PaginaTitolo(); });
    box.Clear();
    box.Push(vbYes);
    ASSERT_TRUE(Avvia());
    ASSERT_TRUE(pubProgettoAperto);
    EXPECT_EQ(ObjRotonda().Comune(), QStringLiteral("Lodi"));
    const QString salvato = dir.path() + QStringLiteral("/Progetti/Lodi.kyk");
    box.PushFile(Scelta(salvato));
    ASSERT_TRUE(pubMDI()->SaveRotonda());
    ASSERT_FALSE(box.Dialogs().empty());
    EXPECT_FALSE(box.Dialogs().back().initDir.startsWith(RecoveryFolder()))
        << box.Dialogs().back().initDir.toStdString();
    EXPECT_TRUE(QFileInfo::exists(salvato));
}

// Processes: the shell as the program starts it, and the program itself,
// ended by kill -TERM.
#if defined(KYKLO_FINE_PROBE) && defined(KYKLO_PROGRAM)
struct Fine {
    bool inTempo = false;
    int codice = -1;
    QByteArray uscita;
};

Fine AvviaETermina(const QString& programma, const QString& cartella, const QStringList& args,
                   const QString& titolo = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KYKLO_PROGRAM_FOLDER"), cartella);
    if (!titolo.isEmpty()) env.insert(QStringLiteral("KYKLO_PROBE_TITOLO"), titolo);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programma, args);
    Fine f;
    if (!p.waitForStarted(5000)) return f;
    // The probe says when its loop runs; the program is given the time of its start-up.
    QElapsedTimer attesa;
    attesa.start();
    if (programma == QStringLiteral(KYKLO_FINE_PROBE)) {
        while (!f.uscita.contains("pronto") && attesa.elapsed() < 15000) {
            p.waitForReadyRead(100);
            f.uscita += p.readAllStandardOutput();
        }
    } else {
        p.waitForFinished(3000);
    }
    if (p.state() != QProcess::Running) return f;
    QElapsedTimer t;
    t.start();
    ::kill(pid_t(p.processId()), SIGTERM);
    f.inTempo = p.waitForFinished(2000);
    if (!f.inTempo) {
        p.kill();
        p.waitForFinished();
        return f;
    }
    f.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    f.uscita += p.readAllStandardOutput();
    return f;
}

TEST_F(FineSuSegnale, KillTermEndsTheProgramAtOnceAndTheNextStartReopensTheWork) {
    // Unsaved work: written beside the project within the two seconds.
    Fine f = AvviaETermina(QStringLiteral(KYKLO_FINE_PROBE), programma, {progetto}, QStringLiteral("Titolo battuto"));
    ASSERT_TRUE(f.inTempo);
    EXPECT_EQ(f.codice, 0);
    const QString recupero = dir.path() + QStringLiteral("/altrove/Via Roma.recupero.kyk");
    EXPECT_EQ(PendingRecoveryFiles(kProgramma), QStringList{recupero});
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(progetto));
    EXPECT_EQ(letto.Titolo(), QStringLiteral("Titolo salvato"));

    // The next start offers it (answered with its default, Sì) and opens it;
    // ended again with nothing new to save, it leaves no file.
    f = AvviaETermina(QStringLiteral(KYKLO_FINE_PROBE), programma, {});
    ASSERT_TRUE(f.inTempo);
    EXPECT_EQ(f.codice, 0);
    EXPECT_TRUE(f.uscita.contains("pronto titolo=Titolo battuto")) << f.uscita.toStdString();
    EXPECT_TRUE(PendingRecoveryFiles(kProgramma).isEmpty());

    // The program itself, ended while its start-up pictures are up, and once
    // the project is open; nothing to save.
    const QString exe = programma + QStringLiteral("/Kyklo 2014");
    std::error_code ec;
    std::filesystem::create_hard_link(KYKLO_PROGRAM, exe.toStdString(), ec);
    if (ec) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLO_PROGRAM), exe));
    }
    for (const QStringList& args : {QStringList{}, QStringList{progetto}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        f = AvviaETermina(exe, programma, args);
        EXPECT_TRUE(f.inTempo);
        EXPECT_EQ(f.codice, 0);
        EXPECT_TRUE(PendingRecoveryFiles(kProgramma).isEmpty());
    }
}
#endif

} // namespace
