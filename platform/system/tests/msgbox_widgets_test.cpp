#include "platform/system/msgbox_widgets.h"
#include "common/msgbox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Presses the button captioned `caption` on the message box once it is up.
static void PressLater(const QString& caption, QString* seenTitle) {
    QTimer::singleShot(50, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            *seenTitle = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption) {
                    b->click();
                    return;
                }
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

// Qt's own texts of the file dialog, its question before replacing a file
// among them, speak Italian as the rest of the programs.
TEST(WidgetDialogs, FileDialogTextsAreItalian) {
    InstallWidgetDialogs();
    const char* const testi[] = {"%1 already exists.\nDo you want to replace it?", "&Save", "Look in:"};
    for (const char* t : testi) {
        const QString tradotto = QCoreApplication::translate("QFileDialog", t);
        EXPECT_NE(tradotto.toStdString(), std::string(t));
    }
    EXPECT_TRUE(QCoreApplication::translate("QFileDialog", testi[0]).contains(QStringLiteral("esiste")));
    SetMsgBoxHandler(nullptr);
    SetFileDialogHandler(nullptr);
    SetBeepHandler(nullptr);
}
