/*
 * Drives screenshot::Execute with hand-built command lines and Programs whose set-ups, steps and
 * end handlers are lambdas. The lambdas write into counters, a log and clock readings held by the
 * test, which are then compared with the exit code and with the PNG files found in a temporary
 * folder. They capture those locals by reference, so a Program must not outlive the test that
 * builds it. Counters run on across the Execute calls of one test, so adding or moving a call
 * changes the numbers expected after it.
 */
#include "platform/testsupport/screenshotdriver.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

using screenshot::Program;
using Corsa = screenshot::Run;
using screenshot::Scene;

namespace {

// Element 0 stands where a command line has the program's name, so a case lists just what follows
// it.
QStringList Riga(const QStringList& resto) { return QStringList{QStringLiteral("schermate")} + resto; }

} // namespace

TEST(ScreenshotDriver, RefusesAWrongCommandLineBeforeAnySetUp) {
    testsupport::TempDir dir;
    // Both scenes and the later one-scene Program share the one set-up lambda, so a single counter
    // tells whether any set-up ran.
    int preparazioni = 0, fine = 0;
    const auto prepara = [&](Corsa&) {
        ++preparazioni;
        return true;
    };
    Program due;
    due.scenes = {{QStringLiteral("menu"),
                   QStringLiteral("a menu"),
                   {QStringLiteral("<key>"), QStringLiteral("[sub]")},
                   prepara,
                   {}},
                  {QStringLiteral("nuovo"), QStringLiteral("the dialog"), {}, prepara, {}}};
    due.end = [&] { ++fine; };
    const QString p = dir.path();
    const struct {
        QStringList riga;
        int codice;
    } casi[] = {
        {{"--program", p}, 2}, // two scenes: one must be named
        {{"--program", p, "vecchio"}, 2}, // no such scene
        {{"--program", p, "menu"}, 2}, // its <key> is missing
        {{"menu", "mnuFile"}, 2}, // no --program
        {{"--program", p, "--bogus", "nuovo"}, 2}, // an option it does not know
        {{"--help"}, 0},
    };
    for (const auto& c : casi) {
        // The joined line is printed on failure, since all cases fail at this same place.
        EXPECT_EQ(screenshot::Execute(Riga(c.riga), due), c.codice) << qPrintable(c.riga.join(u' '));
    }
    // Checked after five refused lines and --help: neither the set-up nor the end handler may have
    // run by then.
    EXPECT_EQ(preparazioni, 0);
    EXPECT_EQ(fine, 0);

    // The optional argument may be left out; one scene needs no name.
    EXPECT_EQ(screenshot::Execute(Riga({"--program", p, "menu", "mnuFile"}), due), 0);
    Program una;
    // Without this flag the line below would need --program, as the fourth case above shows.
    una.needsProgramFolder = false;
    una.scenes = {{QStringLiteral("sola"), QStringLiteral("the only one"), {}, prepara, {}}};
    EXPECT_EQ(screenshot::Execute(Riga({"--out", p}), una), 0);
    // One set-up from "menu" and one from "sola".
    EXPECT_EQ(preparazioni, 2);
    // una has no end handler, so two successful runs add 1, not 2.
    EXPECT_EQ(fine, 1);
}

TEST(ScreenshotDriver, RunsTheStepsInOrderAfterTheirWaitsAndWritesThePictures) {
    testsupport::TempDir dir;
    // Two levels that do not exist yet: the check for finestra.png at the end holds only if the
    // run creates them.
    const QString out = dir.path() + QStringLiteral("/nuova/cartella");
    QStringList visto;
    QElapsedTimer orologio;
    // -1 marks a step that did not run; the lower bounds at the end then fail.
    qint64 primo = -1, secondo = -1;
    QLabel finestra(QStringLiteral("Rotatoria"));
    Program p;
    p.needsProgramFolder = false;
    p.scenes = {{QStringLiteral("passi"),
                 {},
                 {QStringLiteral("<nome>")},
                 [&](Corsa& run) {
                     // Logs the scene's argument, and just the file name of the project, so the
                     // folder it lies in is left open.
                     visto << QStringLiteral("set-up ") + run.Argument(0) + u' ' +
                                  QFileInfo(run.Project(QStringLiteral("p.kyk"))).fileName();
                     finestra.show();
                     // Started last in the set-up, so that showing the window does not count
                     // towards the first wait.
                     orologio.start();
                     return true;
                 },
                 {{60,
                   {},
                   [&](Corsa& run) {
                       // Read before the picture is taken: the time that takes belongs to the
                       // second interval.
                       primo = orologio.elapsed();
                       visto << QStringLiteral("primo");
                       run.Picture(finestra, run.Argument(0));
                   }},
                  {60, QStringLiteral("schermo"), [&](Corsa& run) {
                       secondo = orologio.elapsed();
                       // The screen of this step is taken before its action.
                       visto << QStringLiteral("secondo ") + (QFile::exists(run.Path(QStringLiteral("schermo")))
                                                                  ? QStringLiteral("dopo la foto")
                                                                  : QStringLiteral("prima"));
                   }}}}};
    p.end = [&] { visto << QStringLiteral("fine"); };
    ASSERT_EQ(screenshot::Execute(Riga({"--out", out, "passi", "finestra"}), p), 0);
    // One log for set-up, steps and end handler, so a change in their order shows as well as a
    // missing call.
    EXPECT_EQ(visto, (QStringList{"set-up finestra p.kyk", "primo", "secondo dopo la foto", "fine"}));
    // Lower bounds only, because a timer may fire late on a busy machine but must not fire early.
    EXPECT_GE(primo, 60);
    // The second wait counts from the first step. Were both counted from the set-up, the two steps
    // would come at about 60 ms each and the difference would be near 0.
    EXPECT_GE(secondo - primo, 60);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/finestra.png")));
}

TEST(ScreenshotDriver, AFailedSetUpOrAStopEndsTheSceneWithItsCode) {
    testsupport::TempDir dir;
    int passi = 0, fine = 0;
    // Counts just the steps built from it; the step that calls Stop is not among them.
    const auto conta = [&](Corsa&) { ++passi; };
    Program p;
    p.needsProgramFolder = false;
    p.end = [&] { ++fine; };
    p.scenes = {
        {QStringLiteral("non-parte"), {}, {}, [](Corsa&) { return false; }, {{0, {}, conta}}},
        {QStringLiteral("ferma"),
         {},
         {},
         {},
         {{0, {}, conta}, {0, {}, [](Corsa& run) { run.Stop(3); }}, {0, {}, conta}}},
        // With no steps no event loop runs: the set-up's own timer never fires.
        {QStringLiteral("senza-passi"),
         {},
         {},
         [&](Corsa& run) {
             run.ScreenAfter(0, QStringLiteral("mai"));
             return true;
         },
         {}},
    };
    // A set-up that returns false gives code 1, and the step waiting at 0 ms does not run.
    EXPECT_EQ(screenshot::Execute(Riga({"--out", dir.path(), "non-parte"}), p), 1);
    EXPECT_EQ(passi, 0);
    EXPECT_EQ(screenshot::Execute(Riga({"--out", dir.path(), "ferma"}), p), 3);
    // The step before the stop ran and the one after it did not: 1, where a run that went on would
    // give 2.
    EXPECT_EQ(passi, 1);
    EXPECT_EQ(screenshot::Execute(Riga({"--out", dir.path(), "senza-passi"}), p), 0);
    // The scene's timers went with it: nothing left fires later.
    QElapsedTimer t;
    // 100 ms of event handling leaves a forgotten 0 ms timer ample time to fire and write mai.png.
    t.start();
    while (t.elapsed() < 100) QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/mai.png")));
    // The end handler ran once in each of the three runs: after the failed set-up, after the stop
    // and after the plain end.
    EXPECT_EQ(fine, 3);
}
