/*
 * Checks how CommonDialog and MsgBox turn their settings into a dialog and read back the outcome.
 * Most tests use ScopedMsgBoxAnswerer, which records the request and takes its answer from a
 * queue, so answers must be pushed before the Show call. The last two tests install the real Qt
 * widgets instead. There the call blocks in its own event loop, so a timer started beforehand has
 * to find the visible dialog and operate it from inside that loop.
 */
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"
#include "common/vbnum.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/system/msgbox_widgets.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>

using namespace forms;
using formtest::Pump;

namespace {
// Restores the handlers that the widget dialogs replace.
struct WidgetDialogs {
    // Installing and resetting are tied to the scope because a failed ASSERT returns from the test
    // early; the destructor still runs then, and later tests do not meet real dialogs that wait
    // for a person.
    WidgetDialogs() { InstallWidgetDialogs(); }
    ~WidgetDialogs() {
        SetMsgBoxHandler(nullptr);
        SetFileDialogHandler(nullptr);
        SetBeepHandler(nullptr);
    }
};

// The project save dialog as the traffic program sets it up.
void SetUpSave(CommonDialog& cd) {
    // Makes a cancelled Show call throw vb::Error instead of returning false.
    cd.SetCancelError(true);
    cd.SetDefaultExt(QStringLiteral("kyk"));
    cd.SetFilter(QStringLiteral("File definizione rotonda (*.kyk)|*.kyk|Tutti i files(*.*)|*.*"));
    cd.SetFlags(2054);
    cd.SetInitDir(QStringLiteral("/progetti"));
}
} // namespace

TEST(CommonDialogTest, SaveDialogPassesItsSettingsAndReadsTheAnswer) {
    ScopedMsgBoxAnswerer answers;
    CommonDialog cd;
    SetUpSave(cd);
    cd.SetFileName(QStringLiteral("Rotonda"));
    // With no answer queued the dialog ends as a cancel, which the cancel test relies on.
    answers.PushFile({true, QStringLiteral("/progetti/Via Roma"), QString()});
    ASSERT_TRUE(cd.ShowSave());
    // An ASSERT, since the reference below would be invalid on an empty list.
    ASSERT_EQ(answers.Dialogs().size(), 1u);
    const FileDialogRequest& r = answers.Dialogs()[0];
    EXPECT_TRUE(r.save);
    EXPECT_TRUE(r.overwritePrompt); // 2054 holds the overwrite prompt
    EXPECT_EQ(r.initDir, "/progetti");
    EXPECT_EQ(r.fileName, "Rotonda");
    EXPECT_EQ(r.defaultExt, "kyk");
    // The pattern in brackets is rebuilt, not appended: "Tutti i files(*.*)" with the pattern *.*
    // gives "Tutti i files (*.*)", with one space and one pattern.
    EXPECT_EQ(VbFilterToQt(r.filter), "File definizione rotonda (*.kyk);;Tutti i files (*.*)");
    // A name typed without extension takes the default one.
    EXPECT_EQ(cd.FileName(), "/progetti/Via Roma.kyk");
    // The title is the last part of the completed path, so it carries the added extension too.
    EXPECT_EQ(cd.FileTitle(), "Via Roma.kyk");
}

TEST(CommonDialogTest, FlagsDecideTheOverwritePromptAndTheMustExistRule) {
    struct Case {
        bool save;
        int flags;
        bool prompt;
        bool mustExist;
    };
    const Case cases[] = {
        {true, 2054, true, false},
        {true, cdlOFNHideReadOnly, false, false},
        {false, 2054, true, false}, // an open dialog with 2054 takes a new name too
        {false, cdlOFNFileMustExist | cdlOFNPathMustExist, false, true},
    };
    for (const Case& c : cases) {
        // A fresh answerer for each row keeps the request count at one and index 0 on the current
        // row.
        ScopedMsgBoxAnswerer answers;
        CommonDialog cd;
        cd.SetFlags(c.flags);
        // The results are ignored: no answer is queued, so each call ends as a cancel, and without
        // CancelError it returns normally.
        if (c.save)
            cd.ShowSave();
        else
            cd.ShowOpen();
        ASSERT_EQ(answers.Dialogs().size(), 1u);
        EXPECT_EQ(answers.Dialogs()[0].overwritePrompt, c.prompt) << c.flags;
        EXPECT_EQ(answers.Dialogs()[0].fileMustExist, c.mustExist) << c.flags;
        EXPECT_EQ(answers.Dialogs()[0].flags, c.flags);
    }
}

TEST(CommonDialogTest, CancelRaisesTheCancelErrorOnlyWhenAsked) {
    ScopedMsgBoxAnswerer answers;
    CommonDialog cd;
    SetUpSave(cd);
    cd.SetFileName(QStringLiteral("/progetti/Vecchio.kyk"));
    try {
        cd.ShowSave();
        // Reached only if ShowSave returns; the catch block is the expected way on.
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 32755);
    }
    EXPECT_EQ(cd.FileName(), "/progetti/Vecchio.kyk"); // the last name stays
    // A full name opens the dialog in its folder.
    EXPECT_EQ(answers.Dialogs()[0].initDir, "/progetti");
    // The request gets the bare name, while the control keeps the full path.
    EXPECT_EQ(answers.Dialogs()[0].fileName, "Vecchio.kyk");

    // The same cancel now comes back as a plain false.
    cd.SetCancelError(false);
    EXPECT_FALSE(cd.ShowOpen());
    cd.SetCancelError(true);
    // The number thrown on cancel can be chosen: 32755 above was the default, this constant gives
    // 20001.
    cd.SetCancelErrorNumber(cdlCancelEvents);
    try {
        cd.ShowOpen();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 20001);
    }
}

TEST(CommonDialogTest, PreviewEventsAndARefusedOk) {
    ScopedMsgBoxAnswerer answers;
    CommonDialog cd;
    QWidget panel;
    cd.SetPreviewPanel(&panel);
    QStringList events;
    QObject::connect(&cd, &CommonDialog::InitDialog, [&] { events << "init"; });
    QObject::connect(&cd, &CommonDialog::FileChange, [&](const QString& p) { events << "change " + p; });
    // Cancel is a reference that the dialog reads after the signal, so the handler has to run
    // directly within the emit.
    QObject::connect(&cd, &CommonDialog::DialogOK, [&](bool& Cancel) {
        events << "ok";
        // "ok" is added before counting: the first OK counts 1 and is refused, the second counts 2
        // and passes.
        Cancel = events.count("ok") == 1; // the first OK is refused
    });
    QObject::connect(&cd, &CommonDialog::DialogClose, [&] { events << "close"; });
    // Two answers for one ShowOpen: the refused OK on a.txt makes the same dialog take the next
    // one, b.kyk.
    answers.PushFile({true, QStringLiteral("/p/a.txt"), QString()});
    answers.PushFile({true, QStringLiteral("/p/b.kyk"), QString()});
    ASSERT_TRUE(cd.ShowOpen());
    EXPECT_EQ(cd.FileName(), "/p/b.kyk");
    EXPECT_EQ(events, QStringList({"init", "change /p/a.txt", "ok", "change /p/b.kyk", "ok", "close"}));
    EXPECT_EQ(answers.Dialogs()[0].panel, &panel);

    // Every OK refused: the dialog ends as a cancel, and DialogClose still comes.
    events.clear();
    cd.SetFileName(QString());
    // Drops the earlier DialogOK handler, which would otherwise run beside the new one; the
    // FileChange and DialogClose handlers stay connected.
    QObject::disconnect(&cd, &CommonDialog::DialogOK, nullptr, nullptr);
    QObject::connect(&cd, &CommonDialog::DialogOK, [&](bool& Cancel) { Cancel = true; });
    // A single answer: once it is refused the queue is empty, and that ends the dialog.
    answers.PushFile({true, QStringLiteral("/p/c.kyk"), QString()});
    EXPECT_FALSE(cd.ShowOpen());
    EXPECT_EQ(events.last(), "close");
}

TEST(CommonDialogTest, FolderChooser) {
    ScopedMsgBoxAnswerer answers;
    CommonDialog cd;
    answers.PushFile({true, QStringLiteral("/home/utente/Supporto"), QString()});
    ASSERT_TRUE(cd.ShowFolder());
    EXPECT_TRUE(answers.Dialogs()[0].folder);
    EXPECT_EQ(cd.FileName(), "/home/utente/Supporto");
}

TEST(WidgetFileDialog, PanelBesideTheListCaseBlindFilterAndVetoableOk) {
    WidgetDialogs installed;
    testsupport::TempDir dir;
    // Keeps the full path, because the dialog's selection is compared with it below.
    const QString lower = dir.Write(QStringLiteral("minuscolo.kyk"), "<x/>");
    dir.Write(QStringLiteral("altro.txt"), "x");
    QWidget home;
    // The panel belongs to home. The dialog only borrows it, and must hand it back before it goes,
    // or the panel would be destroyed with it.
    auto* panel = new QLabel(QStringLiteral("Anteprima"), &home);
    CommonDialog cd;
    // The pattern is in capitals and the file on disk in small letters, so only a filter that
    // ignores case shows the file.
    cd.SetFilter(QStringLiteral("File di definizione Kyklo (*.KYK)|*.KYK|All Files (*.*)|*.*"));
    cd.SetInitDir(dir.path());
    cd.SetFlags(cdlOFNHideReadOnly | cdlOFNPathMustExist | cdlOFNFileMustExist | cdlOFNExplorer | cdlOFNEnableSizing);
    cd.SetPreviewPanel(panel);
    int oks = 0;
    QStringList changes;
    bool panelInside = false, caseBlind = false;
    QObject::connect(&cd, &CommonDialog::FileChange, [&](const QString& p) { changes << p; });
    QObject::connect(&cd, &CommonDialog::DialogOK, [&](bool& Cancel) { Cancel = ++oks == 1; });
    // Steps a person would take, each once the dialog is ready for it;
    // after a few seconds it gives up and cancels, so the test cannot hang.
    int tries = 0;
    // A std::function, so that the lambda can schedule itself again by name. The steps are: 0
    // looks and types the name, 1 presses OK and is refused, 2 presses OK again.
    std::function<void(int)> drive = [&](int step) {
        QFileDialog* dlg = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dlg = d;
        // The step is captured by value, because the call that schedules the retry has returned by
        // the time the timer fires.
        const auto again = [&, step] { QTimer::singleShot(20, [&, step] { drive(step); }); };
        // The count is shared by all steps: 200 tries at 20 ms are about 4 seconds. The reject
        // makes ShowOpen return false, which fails the test.
        if (++tries > 200) {
            if (dlg) dlg->reject();
            return;
        }
        if (!dlg) return again();
        if (step == 0) {
            panelInside = dlg->isAncestorOf(panel);
            caseBlind = !(dlg->filter() & QDir::CaseSensitive);
            // The name typed into the dialog's name box.
            if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(QStringLiteral("minuscolo.kyk"));
            QTimer::singleShot(20, [&] { drive(1); });
        } else if (dlg->selectedFiles().value(0) != lower) {
            // The typed name has not become the selection yet, so the same step is tried again.
            again();
        } else if (step == 1) {
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dlg, "accept"); // refused by DialogOK: it stays
            QTimer::singleShot(20, [&] { drive(2); });
        } else {
            EXPECT_TRUE(dlg->isVisible());
            QMetaObject::invokeMethod(dlg, "accept");
        }
    };
    // Must be scheduled before ShowOpen, which does not return until the dialog ends.
    QTimer::singleShot(20, [&] { drive(0); });
    ASSERT_TRUE(cd.ShowOpen());
    EXPECT_EQ(oks, 2);
    EXPECT_TRUE(panelInside);
    EXPECT_TRUE(caseBlind);
    EXPECT_EQ(QFileInfo(cd.FileName()).fileName(), "minuscolo.kyk");
    EXPECT_FALSE(changes.isEmpty());
    EXPECT_EQ(panel->parentWidget(), &home); // back in its own window afterwards
}

TEST(WidgetMessageBox, StaysAboveATopmostFormItBelongsTo) {
    WidgetDialogs installed;
    auto* f = new Form(QStringLiteral("frmInPrimoPiano"));
    formtest::ShowActive(*f);
    f->SetOnTop(true);
    QApplication::setActiveWindow(f); // the window manager gives it back the activation
    bool onTop = false;
    QWidget* parent = nullptr;
    // Fires inside the box's own event loop, while MsgBox below is still waiting.
    QTimer::singleShot(30, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                // Copied out now, because the box is no longer there to ask once MsgBox has
                // returned.
                onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                parent = box->parentWidget();
                // Found by its caption, so the test also needs the Italian button text; without a
                // match nothing would close the box.
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == "Annulla") b->click();
            }
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Continuare?"), vbOKCancel | vbQuestion, kTitoloRichiesta), vbCancel);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(parent, f);
    f->Unload();
    Pump();
}
