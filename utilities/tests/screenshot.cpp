// Shows one window of the small programs in a given state and writes the
// screen to <scene>.png (see --help).

#include "utilities/InfoViewer64/Form1.h"
#include "utilities/InfoViewer64/Form2.h"
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO.h"
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO_2.h"
#include "utilities/KykloFilesUtility/frmMain.h"
#include "utilities/KykloSUITE2014_INTRO/Form1.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/system/msgbox_widgets.h"
#include "platform/system/shell.h"
#include "platform/testsupport/screenshotdriver.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Whatever a window asks is answered, as a person clicking the default would.
std::unique_ptr<ScopedMsgBoxAnswerer> risposte;

// Drives the form through its own click handlers, with the file path taken from the scene's first
// argument. The form is made with new and must outlive this call, because the conversion and the
// picture both come after the return.
bool Utility(screenshot::Run& run, bool converti) {
    auto* f = new kfu::frmMain();
    f->LoadForm();
    f->Show();
    const QString file = run.Argument(0);
    // Queued before cmdAPRI_Click, which asks for the file while it runs; the answer carries the
    // full path and the bare name.
    risposte->PushFile({true, file, FileNameOf(file)});
    f->cmdAPRI_Click();
    f->cmdDettaglio_Click();
    if (converti) {
        // The real message box, over the window, until the grab.
        SetMsgBoxHandler({});
        // Comes only after the file has been opened, since that step still needs the queued answer
        // from risposte.
        InstallWidgetDialogs();
        // The zero timer lets this function return first. Called directly, Command1_Click would
        // sit in the modal box and the set-up would not finish. With f as context, Qt drops the
        // call if the form is destroyed before it fires.
        QTimer::singleShot(0, f, [f] { f->Command1_Click(); });
    }
    return true;
}

// Each scene's picture is taken 1.5 s after its set-up, under its own name.
screenshot::Scene Scena(const char* nome, const char* aiuto, std::function<bool(screenshot::Run&)> prepara,
                        QStringList argomenti = {}) {
    // The name serves both as the scene's name and as its picture's, in a single step at 1500 ms
    // with no further action.
    return {QString::fromLatin1(nome),
            QString::fromUtf8(aiuto),
            argomenti,
            [prepara](screenshot::Run& run) {
                // Must exist before prepara runs: Utility queues its file answer on it, and
                // another scene reads the messages it collected.
                risposte = std::make_unique<ScopedMsgBoxAnswerer>();
                return prepara(run);
            },
            {{1500, QString::fromLatin1(nome), {}}}};
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The small programs' windows, each in a given state.");
    programma.scenes = {
        Scena("pannello-esistente", "The panel's second screen, a project chosen.",
              [](screenshot::Run&) {
                  wizard::FrmKykloAvvio->Show();
                  wizard::FrmKykloAvvio->Image3_Click();
                  auto& s = *wizard::FrmKykloAvvio2;
                  // With an empty list nothing is selected, and the scene still goes on to its
                  // picture.
                  if (s.FileKYK->ListCount() > 0) s.FileKYK->SetListIndex(0);
                  s.optKYKLOCAD->SetValue(true);
                  return true;
              }),
        {QStringLiteral("pannello-apri"),
         QStringLiteral("The panel's second screen after \"Apri\", the list focused and nothing chosen; then "
                        "\"Inizia\" and its message."),
         {},
         [](screenshot::Run&) {
             // This scene has two steps and so is not built by Scena; it has to create its own
             // answerer.
             risposte = std::make_unique<ScopedMsgBoxAnswerer>();
             wizard::FrmKykloAvvio->Show();
             wizard::FrmKykloAvvio->Image3_Click();
             auto& s = *wizard::FrmKykloAvvio2;
             // Qt gives keyboard focus only within the active window, so activation comes before
             // SetFocus.
             QApplication::setActiveWindow(&s);
             s.FileKYK->SetFocus();
             return true;
         },
         {{1500, QStringLiteral("pannello-apri"),
           [](screenshot::Run& run) {
               // The real message box, over the screen, until the grab.
               SetMsgBoxHandler({});
               InstallWidgetDialogs();
               // Requested before the click, whose handler does not return while its modal box is
               // open.
               run.ScreenAfter(1000, QStringLiteral("pannello-apri-inizia"));
               QTimer::singleShot(0, [] { wizard::FrmKykloAvvio2->Image1_Click(); });
           }},
          {2000, {}, {}}}},
        Scena("utility-aperta", "The files utility on a project, its detail view shown.",
              [](screenshot::Run& run) { return Utility(run, false); }, {QStringLiteral("<file.kyk>")}),
        Scena("utility-convertita", "The same, then converted: the success message shows.",
              [](screenshot::Run& run) { return Utility(run, true); }, {QStringLiteral("<file.kyk>")}),
        Scena("pannello-documenti", "The panel's guide and local page: what opens, or the message, is printed.",
              [](screenshot::Run&) {
                  // Replaced before the clicks, so that they print the path and the application's
                  // id instead of opening anything; true reports a successful launch.
                  SetDocumentLauncher([](const DesktopApplication& app, const QString& p) {
                      std::printf("apre %s con %s\n", qPrintable(p), qPrintable(app.id));
                      return true;
                  });
                  wizard::FrmKykloAvvio->Show();
                  wizard::FrmKykloAvvio->Image4_Click();
                  wizard::FrmKykloAvvio->Image9_Click();
                  for (const MsgBoxRequest& r : risposte->Shown()) std::printf("messaggio: %s\n", qPrintable(r.prompt));
                  return true;
              }),
        Scena("introduzione", "The introduction screen on the local copy of the site.",
              [](screenshot::Run&) {
                  // Set before Show, so that whatever the window opens through this hook does
                  // nothing.
                  intro::SetAperturaForTests([](const QString&) {});
                  intro::FrmIntro->Show();
                  return true;
              }),
        Scena("viewer", "The viewer set-up's first window.",
              [](screenshot::Run&) {
                  infoviewer::FrmForm1->Show();
                  return true;
              }),
        Scena("viewer-cartelle", "The viewer set-up's folder chooser.",
              [](screenshot::Run&) {
                  infoviewer::FrmForm1->Show();
                  infoviewer::FrmForm2->Show();
                  return true;
              }),
    };
    // Otherwise the answerer, held at namespace scope, would be destroyed only after main had
    // returned.
    programma.end = [] { risposte.reset(); };
    return screenshot::Main(argc, argv, programma);
}
