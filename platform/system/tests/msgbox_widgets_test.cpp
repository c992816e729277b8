#include "common/msgbox.h"
#include "platform/system/msgbox_widgets.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// Presses the button captioned `caption` on the message box once it is up.
static void PressLater(const QString& caption, QString* seenTitle) {
    QTimer::singleShot(50, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            *seenTitle = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption) { b->click(); return; }
        }
    });
}

TEST(WidgetDialogs, BoxShowsTitleAndReturnsPressedButton) {
    InstallWidgetDialogs();
    QString title;
    PressLater("No", &title);
    EXPECT_EQ(MsgBox("Salvare il progetto?", vbYesNoCancel | vbQuestion, kTitoloRichiesta), vbNo);
    EXPECT_EQ(title, " Richiesta");
    PressLater("OK", &title);
    EXPECT_EQ(MsgBox("Fatto", vbOKOnly | vbInformation, kTitoloInformazione), vbOK);
    EXPECT_EQ(title, " Informazione");
    SetMsgBoxHandler(nullptr);
    SetFileDialogHandler(nullptr);
    SetBeepHandler(nullptr);
}
