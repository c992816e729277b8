// Looks at the main window as a user would: starts the program from a staged
// folder on a project, drops a menu down and writes the screen to a PNG file.
//   traffic_shell_screenshot <program folder> <project.kyk> <menu key> <out.png> [submenu caption]

#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/menucontrol.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    InstallWidgetDialogs();
    SetProgramSeparators(NumberSeparators{',', '.'});
    SetProgramFolderForTests(QString::fromLocal8Bit(argv[1]));
    RegistraFinestreShell();
    ImpostaFinestreAvvio({});
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString menu = QString::fromLocal8Bit(argv[3]);
    const QString out = QString::fromLocal8Bit(argv[4]);
    const QString sotto = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    if (!Main({QString::fromLocal8Bit(argv[2])})) return 1;
    QTimer::singleShot(1500, [&] {
        MDI_Form* mdi = pubMDI();
        QString prima = out;
        prima.replace(QStringLiteral(".png"), QStringLiteral("-finestra.png"));
        QApplication::primaryScreen()->grabWindow(0).save(prima);
        if (menu == QLatin1String("nuovo")) {
            // The new-project dialog, one step up from its four legs.
            QTimer::singleShot(800, [&] {
                auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami")));
                d->UpDown1->ClickUp();
                QTimer::singleShot(500, [&, d] {
                    QApplication::primaryScreen()->grabWindow(0).save(out);
                    d->cmdCancel->Press();
                    QCoreApplication::exit(0);
                });
            });
            mdi->NewRotonda();
            return;
        }
        QMenu* m = mdi->Menu().MenuOf(mdi->Menu().IndexOf(menu));
        QMenuBar* bar = mdi->findChild<QMenuBar*>();
        bar->setActiveAction(m->menuAction());
        QTimer::singleShot(700, [&, m] {
            // Open a submenu too (the first, or the one named), as a user pointing at it would.
            for (QAction* a : m->actions())
                if (a->menu() && (sotto.isEmpty() || a->text() == sotto)) {
                    m->setActiveAction(a);
                    break;
                }
            QTimer::singleShot(700, [&] {
                QApplication::primaryScreen()->grabWindow(0).save(out);
                QCoreApplication::exit(0);
            });
        });
    });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
