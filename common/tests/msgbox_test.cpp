/*
 * Checks how a style number turns into buttons and a default answer, how the scoped answerer
 * stands in for the user, and how VB file filters become Qt ones. Queued answers are used first;
 * once they run out, the default button replies.
 */
#include "common/msgbox.h"

#include <gtest/gtest.h>

TEST(MsgBox, ButtonSetsAndDefaults) {
    struct {
        int style;
        std::vector<int> offered;
        int def;
    } cases[] = {
        {vbOKOnly, {vbOK}, vbOK},
        {vbYesNo | vbQuestion, {vbYes, vbNo}, vbYes},
        {vbYesNo | vbDefaultButton2, {vbYes, vbNo}, vbNo},
        {vbYesNoCancel | vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel},
        {vbRetryCancel | vbExclamation, {vbRetry, vbCancel}, vbRetry},
        {vbAbortRetryIgnore, {vbAbort, vbRetry, vbIgnore}, vbAbort},
    };
    for (const auto& c : cases) {
        MsgBoxRequest r{"p", c.style, kTitoloRichiesta};
        EXPECT_EQ(r.Offered(), c.offered);
        EXPECT_EQ(r.DefaultAnswer(), c.def);
    }
}

TEST(MsgBox, AnswererQueuesAndRestores) {
    {
        ScopedMsgBoxAnswerer a({vbNo});
        EXPECT_EQ(MsgBox("Salvare?", vbYesNo, kTitoloRichiesta), vbNo);
        // The only queued answer went to the first box, so this No comes from vbDefaultButton2.
        EXPECT_EQ(MsgBox("Ancora?", vbYesNo | vbDefaultButton2, kTitoloRichiesta), vbNo);
        a.PushFile({true, "/tmp/x.kyk", "x.kyk"});
        EXPECT_EQ(ShowFileDialog({}).fileName, "/tmp/x.kyk");
        // With no file left in the queue the dialog counts as cancelled.
        EXPECT_FALSE(ShowFileDialog({}).accepted);
        Beep();
        EXPECT_EQ(a.Shown().size(), 2u);
        EXPECT_EQ(a.Shown()[0].title, " Richiesta");
        EXPECT_EQ(a.Beeps(), 1);
    }
    // Without a handler the default button answers.
    EXPECT_EQ(MsgBox("x", vbOKCancel | vbDefaultButton2), vbCancel);
}

TEST(MsgBox, VbFilterToQt) {
    EXPECT_EQ(VbFilterToQt("Progetti (*.kyk)|*.kyk|Tutti i file (*.*)|*.*"), "Progetti (*.kyk);;Tutti i file (*.*)");
    // A description that already shows its patterns stays as it is; otherwise they are appended,
    // with semicolons turned into spaces.
    EXPECT_EQ(VbFilterToQt("Immagini|*.png;*.jpg"), "Immagini (*.png *.jpg)");
}
