#include "platform/forms/form.h"
#include "common/logger.h"
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "platform/system/msgbox_widgets.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include "common/vbnum.h"

using namespace forms;
using formtest::Pump;

namespace {

std::vector<QString>& Log() {
    static std::vector<QString> log;
    return log;
}
int& Instances() {
    static int n = 0;
    return n;
}

// A form that writes each of its events to the log.
class frmLog : public Form {
public:
    frmLog() : Form(QStringLiteral("frmLog")) {
        ++Instances();
        SetClientSize(4500, 3000);
        txtA = new TextBox(this, QStringLiteral("txtA"));
        txtA->Move(120, 120, 2000, 315);
        cmdChiudi = new CommandButton(this, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"));
        cmdChiudi->Move(120, 600, 1200, 375);
        QObject::connect(cmdChiudi, &Control::Click, this, [this] {
            Log().push_back(QStringLiteral("cmdChiudi_Click"));
            Unload();
            // Nothing of the form is touched after the unload.
        });
    }
    int cancelQuery = 0;
    int cancelUnload = 0;
    int lastMode = -1;
    TextBox* txtA;
    CommandButton* cmdChiudi;

protected:
    void OnInitialize() override { Log().push_back(QStringLiteral("Initialize")); }
    void OnLoad() override { Log().push_back(QStringLiteral("Load")); }
    void OnActivate() override { Log().push_back(QStringLiteral("Activate")); }
    void OnQueryClose(int& Cancel, int UnloadMode) override {
        Log().push_back(QStringLiteral("QueryClose"));
        lastMode = UnloadMode;
        Cancel = cancelQuery;
    }
    void OnUnload(int& Cancel) override {
        Log().push_back(QStringLiteral("Unload"));
        Cancel = cancelUnload;
    }
    void OnTerminate() override { Log().push_back(QStringLiteral("Terminate")); }
};

class FormModel : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Instances() = 0;
    }
    void TearDown() override {
        ref.Unload();
        Pump();
    }
    static QStringList Events() {
        QStringList l;
        for (const auto& e : Log()) l << e;
        return l;
    }
    FormRef<frmLog> ref;
};

} // namespace

TEST_F(FormModel, FirstAccessLoadsAndAReferenceOutlivesItsUnload) {
    EXPECT_FALSE(ref.IsLoaded());
    ref->txtA->SetText(QStringLiteral("uno")); // first use loads the form, hidden
    EXPECT_EQ(Events(), QStringList({"Initialize", "Load"}));
    EXPECT_TRUE(ref.IsLoaded());
    EXPECT_FALSE(ref->Visible());
    // Hidden forms keep their values.
    ref->Show();
    ref->Hide();
    EXPECT_EQ(ref->txtA->Text(), "uno");

    QPointer<frmLog> first = ref.Peek();
    ASSERT_TRUE(ref.Unload());
    EXPECT_FALSE(ref.IsLoaded());
    EXPECT_EQ(ref.Peek(), nullptr);
    Pump();
    EXPECT_TRUE(first.isNull()); // the old window is gone

    // The next access loads a new instance, with the designed values.
    EXPECT_EQ(ref->txtA->Text(), "");
    EXPECT_EQ(Instances(), 2);
    EXPECT_EQ(Events().count("Initialize"), 2);
}

TEST_F(FormModel, ShowHideUnloadCycleRaisesEachEventInOrder) {
    ref->Show();
    ref->Hide();
    ref->Show();
    ref->Show(); // already shown: no second Activate
    ref.Unload();
    EXPECT_EQ(Events(),
              QStringList({"Initialize", "Load", "Activate", "Activate", "QueryClose", "Unload", "Terminate"}));
}

TEST_F(FormModel, QueryCloseOrUnloadCancelKeepsTheFormLoaded) {
    formtest::ShowActive(*ref);
    ref->cancelQuery = 1;
    EXPECT_FALSE(ref.Unload());
    EXPECT_EQ(ref->lastMode, vbFormCode);
    // The close box takes the same road and is refused the same way.
    ref->close();
    Pump();
    EXPECT_EQ(ref->lastMode, vbFormControlMenu);
    EXPECT_TRUE(ref.IsLoaded());
    EXPECT_TRUE(ref->Visible());
    EXPECT_EQ(Events().count("Unload"), 0);

    ref->cancelQuery = 0;
    ref->cancelUnload = 1;
    EXPECT_FALSE(ref.Unload());
    EXPECT_TRUE(ref.IsLoaded());
    ref->cancelUnload = 0;
    EXPECT_TRUE(ref.Unload());
    EXPECT_FALSE(ref.IsLoaded());
}

TEST_F(FormModel, UnloadFromTheFormsOwnClickIsSafe) {
    formtest::ShowActive(*ref);
    QPointer<frmLog> f = ref.Peek();
    f->cmdChiudi->Button()->click();
    EXPECT_FALSE(ref.IsLoaded());
    Pump();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(Events().mid(3), QStringList({"cmdChiudi_Click", "QueryClose", "Unload", "Terminate"}));
    // And the reference loads again afterwards.
    ref->Show();
    EXPECT_EQ(Instances(), 2);
}

// The program's event loop with these windows alone on the screen, ended by
// the window system's close request of each in turn (unless `chiudi` is
// false), or by the guard (7) when nothing ends it.
int ChiudiNelCiclo(const std::vector<QWidget*>& finestre, bool chiudi = true) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && std::find(finestre.begin(), finestre.end(), w) == finestre.end()) w->hide();
    int passo = 0;
    QTimer chiusure;
    QObject::connect(&chiusure, &QTimer::timeout, [&] {
        if (chiudi && passo < int(finestre.size())) finestre[size_t(passo++)]->windowHandle()->close();
    });
    chiusure.start(50);
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guardia.start(1500);
    return QApplication::exec();
}

TEST_F(FormModel, ClosingTheLastWindowEndsTheProgramAfterItsUnload) {
    ASSERT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    // Two windows: the program ends with the second, each unloaded first.
    auto* altra = new frmLog;
    ref->Show();
    altra->Show();
    QPointer<frmLog> prima = ref.Peek(), seconda = altra;
    Log().clear();
    EXPECT_EQ(ChiudiNelCiclo({prima, seconda}), 0);
    EXPECT_EQ(Events(), QStringList({"QueryClose", "Unload", "Terminate", "QueryClose", "Unload", "Terminate"}));
    EXPECT_TRUE(prima.isNull());
    EXPECT_TRUE(seconda.isNull());

    // A window that refuses to close keeps the program running; code that
    // unloads the last one ends it too.
    ref->Show();
    ref->cancelQuery = 1;
    EXPECT_EQ(ChiudiNelCiclo({ref.Peek()}), 7);
    EXPECT_TRUE(ref->isVisible());
    ref->cancelQuery = 0;
    QTimer::singleShot(50, ref->cmdChiudi->Button(), &QPushButton::click);
    EXPECT_EQ(ChiudiNelCiclo({ref.Peek()}, false), 0);
    EXPECT_FALSE(ref.IsLoaded());

    // A program that lives without windows says so.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ref->Show();
    EXPECT_EQ(ChiudiNelCiclo({ref.Peek()}), 7);
    EXPECT_FALSE(ref.IsLoaded());
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(FormModel, UnloadWhileUnloadingDoesNothingMore) {
    class frmTwice : public frmLog {
    protected:
        void OnUnload(int& Cancel) override {
            frmLog::OnUnload(Cancel);
            EXPECT_TRUE(Form::Unload()); // a handler that unloads again
        }
    };
    FormRef<frmTwice> twice;
    twice->Show();
    EXPECT_TRUE(twice.Unload());
    EXPECT_EQ(Events().count("Unload"), 1);
    EXPECT_EQ(Events().count("Terminate"), 1);
    Pump();
}

TEST_F(FormModel, AMessageBoxDoesNotActivateTheFormAgain) {
    InstallWidgetDialogs();
    formtest::ShowActive(*ref);
    ASSERT_EQ(Events().count("Activate"), 1);
    // A real box, closed by a timer as a person would.
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->buttons().first()->click();
    });
    MsgBox(QStringLiteral("Dato non valido"), vbOKOnly | vbExclamation, kTitoloAttenzione);
    QApplication::setActiveWindow(ref.Peek());
    Pump();
    EXPECT_EQ(Events().count("Activate"), 1);
    SetMsgBoxHandler(nullptr);
    SetFileDialogHandler(nullptr);
    SetBeepHandler(nullptr);
}

TEST_F(FormModel, AnMdiChildShownModalHoldsTheOtherChildrenUntilItGoes) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    FormRef<frmLog> other;
    other->SetMdiParent(&area);
    other->Show();
    ref->SetMdiParent(&area);
    bool fermo = false, tornato = false;
    QTimer::singleShot(0, [&] {
        fermo = !other->SubWindow()->isEnabled() && ref->SubWindow()->isEnabled();
        ref->Hide();
    });
    ref->Show(vbModal);
    tornato = true;
    EXPECT_TRUE(fermo);
    EXPECT_TRUE(tornato);
    EXPECT_TRUE(other->SubWindow()->isEnabled());
    // Unloaded while modal: the same.
    QTimer::singleShot(0, [&] { ref.Unload(); });
    ref->Show(vbModal);
    EXPECT_TRUE(other->SubWindow()->isEnabled());
    other.Unload();
    Pump();
}

TEST_F(FormModel, MdiChildrenActivateWhenTheyBecomeTheActiveChildOnly) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QApplication::setActiveWindow(&area);
    FormRef<frmLog> other;
    ref->SetMdiParent(&area);
    other->SetMdiParent(&area);
    ref->Show();
    other->Show();
    Pump();
    EXPECT_EQ(Events().count("Activate"), 2);
    // Back to the first child: it is activated again.
    area.setActiveSubWindow(ref->SubWindow());
    Pump();
    EXPECT_EQ(Events().count("Activate"), 3);
    // A box over the main window, then the same child comes back: nothing.
    {
        QMessageBox box;
        box.show();
        QApplication::setActiveWindow(&box);
        Pump();
        box.hide();
    }
    QApplication::setActiveWindow(&area);
    Pump();
    EXPECT_EQ(Events().count("Activate"), 3);
    // A focus change inside the active child: nothing.
    ref->txtA->SetFocus();
    ref->cmdChiudi->SetFocus();
    Pump();
    EXPECT_EQ(Events().count("Activate"), 3);
    other.Unload();
    ref.Unload();
    Pump();
}

TEST_F(FormModel, ModalShowReturnsWhenTheFormHidesItself) {
    auto* owner = new Form(QStringLiteral("frmOwner"));
    owner->Show();
    QTimer::singleShot(30, [this] {
        EXPECT_TRUE(ref->isModal());
        ref->Hide();
    });
    ref->Show(vbModal, owner);
    // Code after a modal Show runs once the form is gone from the screen.
    EXPECT_FALSE(ref->Visible());
    EXPECT_TRUE(ref.IsLoaded());
    EXPECT_EQ(ref->parentWidget(), owner);

    // Unloading ends the modal loop too, and the form may unload itself.
    QTimer::singleShot(30, [this] { ref->cmdChiudi->Button()->click(); });
    ref->Show(vbModal, owner);
    EXPECT_FALSE(ref.IsLoaded());
    owner->Unload();
    Pump();
}

TEST_F(FormModel, ModelessFormShownModalFromItsOwnHandler) {
    ref->Show();
    bool returned = false;
    QObject::connect(ref->txtA, &Control::Change, ref.Peek(), [&] {
        QTimer::singleShot(30, [this] { ref->Hide(); });
        ref->Show(vbModal);
        returned = true;
    });
    ref->txtA->SetText(QStringLiteral("x"));
    EXPECT_TRUE(returned);
    EXPECT_FALSE(ref->Visible());
}

TEST_F(FormModel, OnTopKeepsGeometryAndVisibilityAndIsIdempotent) {
    ref->Move(1500, 1500, 6000, 4500);
    ref->Show();
    Pump();
    const QRect before = ref->geometry();
    ref->SetOnTop(true);
    Pump();
    EXPECT_TRUE(ref->IsTopmost());
    EXPECT_TRUE(ref->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ref->Visible());
    EXPECT_EQ(ref->geometry(), before);
    const WId id = ref->winId();
    ref->SetOnTop(true); // the state it has: the window is not touched
    EXPECT_EQ(ref->winId(), id);
    EXPECT_EQ(ref->geometry(), before);
    ref->SetOnTop(false);
    Pump();
    EXPECT_FALSE(ref->IsTopmost());
    EXPECT_TRUE(ref->OnTop()); // reading always answers True
    EXPECT_TRUE(ref->Visible());
    EXPECT_EQ(ref->geometry(), before);
    EXPECT_EQ(Events().count("Activate"), 1); // no Show events either
}

// Hidden and shown again (a hand-over to the drawing), the form comes back
// where it stood: a window manager that places the window mapped anew a
// little off (by its frame) has it put back; a move by code is kept.
TEST_F(FormModel, HiddenAndShownAgainItComesBackWhereItStood) {
    ref->Move(1500, 1500, 6000, 4500);
    ref->Show();
    Pump();
    const QRect before = ref->geometry();
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        ref->Hide();
        Pump();
        ref->Show();
        // What the window manager does a moment after the map.
        ref->move(ref->pos() - QPoint(0, 20));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 400) Pump();
        EXPECT_EQ(ref->geometry(), before);
    }
    ref->Hide();
    ref->Show();
    ref->Move(3000, 3000);
    const QRect moved = ref->geometry();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400) Pump();
    EXPECT_EQ(ref->geometry(), moved);
    EXPECT_NE(moved.topLeft(), before.topLeft());
}

TEST_F(FormModel, SettingOnTopIsAFirstUse) {
    ref->SetOnTop(true);
    EXPECT_EQ(Events(), QStringList({"Initialize", "Load"}));
    EXPECT_FALSE(ref->Visible());
}

TEST_F(FormModel, GeometryIsInTwipsFromTheLogicalDpi) {
    const double tppX = TwipsPerPixelX();
    EXPECT_GT(tppX, 0);
    // Offscreen screens report 96 dpi: 15 twips a pixel.
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() == 96) {
        EXPECT_DOUBLE_EQ(tppX, 15.0);
    }
    ref->txtA->Move(1500, 300, 3000, 450);
    EXPECT_EQ(ref->txtA->geometry(), TwipsToPixels(1500, 300, 3000, 450));
    EXPECT_EQ(ref->txtA->Left(), 1500);
    EXPECT_EQ(ref->txtA->Width(), 3000);
    ref->SetClientSize(6000, 3000);
    EXPECT_EQ(ref->ScaleWidth(), 6000);
    EXPECT_EQ(ref->ScaleHeight(), 3000);
    EXPECT_EQ(ScreenWidthTwips(), PixelsToTwipsX(QGuiApplication::primaryScreen()->geometry().width()));
}

TEST_F(FormModel, ControlsInDesignOrderWithTheirKinds) {
    class frmDesign : public Form {
    public:
        frmDesign() : Form(QStringLiteral("frmDesign")) {
            auto* fra = new Frame(this, QStringLiteral("Frame1"), QStringLiteral(" Dati "));
            new TextBox(fra, QStringLiteral("txtNome"));
            new Label(this, QStringLiteral("lblNome"), QStringLiteral("Nome"));
            auto* mp = new MultiPage(this, QStringLiteral("MultiPage1"));
            new CheckBox(mp->AddPage(QStringLiteral("Pagina 1")), QStringLiteral("chkUno"));
            new ComboBox(this, QStringLiteral("cbScelta"));
        }
    };
    FormRef<frmDesign> d;
    QStringList names;
    for (Control* c : d->Controls()) names << c->Name();
    EXPECT_EQ(names, QStringList({"Frame1", "txtNome", "lblNome", "MultiPage1", "chkUno", "cbScelta"}));
    EXPECT_EQ(d->ControlByName(QStringLiteral("TXTNOME"))->Kind(), ControlKind::TextBox);
    EXPECT_EQ(d->Controls()[4]->Kind(), ControlKind::CheckBox);
    EXPECT_EQ(d->Controls()[4]->ParentForm(), d.Peek());
    EXPECT_NE(d->Find<ComboBox>(QStringLiteral("cbScelta")), nullptr);
    EXPECT_EQ(d->Find<ComboBox>(QStringLiteral("txtNome")), nullptr);
    EXPECT_EQ(d->ControlByName(QStringLiteral("manca")), nullptr);
    d->SetTag(QStringLiteral("keyRamo3"));
    EXPECT_EQ(d->Tag(), "keyRamo3");
    d.Unload();
    Pump();
}

TEST_F(FormModel, MembersCalledByNameHaveEmptyDefaults) {
    Form plain(QStringLiteral("frmVuoto"));
    Form* f = &plain;
    f->ReadData();
    f->SaveData();
    f->UserClick(QStringLiteral("keyRamo1"));
    f->LoadTreeView();
    f->EnableNode(nullptr, QStringLiteral("keyRamo1"));
    f->DisableNode(nullptr, QStringLiteral("keyRamo1"));
    SUCCEED();
}

TEST_F(FormModel, ChangeRaisedByCodeOnceAndNotAgainFromItsOwnHandler) {
    int changes = 0;
    TextBox* t = ref->txtA;
    QObject::connect(t, &Control::Change, t, [&] {
        ++changes;
        t->SetText(t->Text().toUpper()); // sets its own control again
    });
    t->SetText(QStringLiteral("abc"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(t->Text(), "ABC");
    t->SetText(QStringLiteral("ABC")); // the same text: no Change
    EXPECT_EQ(changes, 1);
}

// The insert command of a tool form: hide, work, come back modal from inside
// the button's own Click. Every click and Enter the user gives the form that
// came back runs the command again, however deep the handlers are nested.
TEST_F(FormModel, AFormShownAgainFromItsOwnClickTakesEveryClick) {
    frmLog& f = *ref;
    auto* cmd = new CommandButton(&f, QStringLiteral("cbInserisci"), QStringLiteral("Inserisci"));
    cmd->Move(1500, 600, 1200, 375);
    cmd->SetDefault(true);
    constexpr int kVolte = 10;
    int inserimenti = 0;
    std::vector<bool> visibileDurante;
    // The user's next action once the form is back: a click, or Enter in the
    // text box (the default button); the last one closes the form.
    const auto prossima = [&] {
        QTimer::singleShot(0, &f, [&] {
            if (!f.isVisible()) return;
            if (inserimenti >= kVolte) {
                f.Unload();
            } else if (inserimenti % 2 == 0) {
                QTest::mouseClick(cmd->Button(), Qt::LeftButton);
            } else {
                f.txtA->SetFocus();
                QTest::keyClick(f.txtA->Inner(), Qt::Key_Return);
            }
        });
    };
    QObject::connect(cmd, &Control::Click, &f, [&] {
        ++inserimenti;
        f.Hide();
        visibileDurante.push_back(f.isVisible());
        prossima();
        f.Show(vbModal);
    });
    // A dropped click would leave the modal form up for ever.
    QTimer::singleShot(5000, &f, [&] {
        if (f.IsLoaded()) f.Unload();
    });
    formtest::ShowActive(f);
    QTest::mouseClick(cmd->Button(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(inserimenti, kVolte);
    EXPECT_EQ(visibileDurante, std::vector<bool>(kVolte, false));
    EXPECT_FALSE(ref.IsLoaded());
}

TEST_F(FormModel, AnErrorInAHandlerGoesToTheLogNotThroughTheToolkit) {
    testsupport::TempDir dir;
    const QString log = dir.path() + QStringLiteral("/FileLogError.txt");
    const LoggerConfig prima = GetLoggerConfig();
    SetLoggerConfig({log, false, QStringLiteral("KYKLO 2014")});
    ref->Show();
    QObject::connect(ref->txtA, &Control::Change, ref.Peek(),
                     [] { throw vb::Error(13, QStringLiteral("Tipo non corrispondente")); });
    ScopedMsgBoxAnswerer answers;
    EXPECT_NO_THROW(ref->txtA->SetText(QStringLiteral("x")));
    SetLoggerConfig(prima);
    EXPECT_EQ(ref->txtA->Text(), "x");
    // The error is told once, with the control and event it came from, and
    // its record is in the log.
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].Icon(), vbCritical);
    EXPECT_EQ(answers.Shown()[0].title, "KYKLO 2014txtA:Change");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(righe.size(), 4);
    EXPECT_EQ(righe[2], "13");
    EXPECT_TRUE(righe[3].endsWith(QStringLiteral("Metodo: txtA:Change - Descrizione: Tipo non corrispondente")))
        << righe[3].toStdString();
}

// ------------------------------------------------------------ validation

namespace {

// Two numeric fields and a button; the first refuses an entry width not
// larger than the second, the way a data page does.
class frmValida : public Form {
public:
    frmValida() : Form(QStringLiteral("frmValida")) {
        SetClientSize(5000, 3000);
        txtE = new TextBox(this, QStringLiteral("txtE"));
        txtE->Move(120, 120, 1500, 315);
        txtV = new TextBox(this, QStringLiteral("txtV"));
        txtV->Move(120, 600, 1500, 315);
        cmdNoVal = new CommandButton(this, QStringLiteral("cmdNoVal"), QStringLiteral("Aiuto"));
        cmdNoVal->Move(120, 1100, 1500, 375);
        cmdNoVal->SetCausesValidation(false);
        connect(txtE, &Control::Validate, this, [this](bool& Cancel) {
            ++validations;
            if (txtE->Text().toInt() <= txtV->Text().toInt()) {
                Cancel = true;
                SetValidationError(true);
                MsgBox(QStringLiteral("Il valore deve essere maggiore"), vbExclamation, kTitoloAttenzione);
            }
        });
        connect(txtE, &Control::LostFocus, this, [this] { ++lostFocus; });
    }
    void SaveData() override {
        ++saves;
        if (refuseSave) SetValidationError(true);
    }
    TextBox* txtE;
    TextBox* txtV;
    CommandButton* cmdNoVal;
    int validations = 0, lostFocus = 0, saves = 0;
    bool refuseSave = false;
};

class Validation : public ::testing::Test {
protected:
    void SetUp() override {
        SetValidationError(false);
        formtest::ShowActive(*f);
        f->txtE->SetFocus();
        Pump();
        ASSERT_EQ(f->ActiveControl(), f->txtE);
    }
    void TearDown() override {
        SetValidationError(false);
        f.Unload();
        Pump();
    }
    FormRef<frmValida> f;
    ScopedMsgBoxAnswerer answers;
};

} // namespace

TEST_F(Validation, ARefusedValueKeepsTheFocusAndRaisesTheFlag) {
    f->txtE->SetText(QStringLiteral("3"));
    f->txtV->SetText(QStringLiteral("5"));
    f->txtV->SetFocus();
    Pump();
    EXPECT_EQ(f->validations, 1);
    EXPECT_EQ(QApplication::focusWidget(), f->txtE->Inner());
    EXPECT_EQ(f->ActiveControl(), f->txtE);
    EXPECT_EQ(f->lostFocus, 0); // LostFocus only once it is let go
    EXPECT_TRUE(ValidationError());
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].title, " Attenzione");

    // Mended, the focus moves and LostFocus follows the validation.
    SetValidationError(false);
    f->txtE->SetText(QStringLiteral("7"));
    f->txtV->SetFocus();
    Pump();
    EXPECT_EQ(f->validations, 2);
    EXPECT_EQ(QApplication::focusWidget(), f->txtV->Inner());
    EXPECT_EQ(f->lostFocus, 1);
    EXPECT_FALSE(ValidationError());
}

TEST_F(Validation, AControlThatDoesNotCauseValidationTakesTheFocusUnchecked) {
    f->txtE->SetText(QStringLiteral("1"));
    f->txtV->SetText(QStringLiteral("5"));
    f->cmdNoVal->SetFocus();
    Pump();
    EXPECT_EQ(f->validations, 0);
    EXPECT_EQ(QApplication::focusWidget(), f->cmdNoVal->Inner());
}

TEST_F(Validation, ValidateControlsChecksTheFocusedFieldOfAForm) {
    f->txtE->SetText(QStringLiteral("1"));
    f->txtV->SetText(QStringLiteral("5"));
    // The window manager leaving the page: refused, the flag is cleared,
    // nothing is saved.
    EXPECT_FALSE(ValidateAndSave(*f));
    EXPECT_FALSE(ValidationError());
    EXPECT_EQ(f->saves, 0);
    EXPECT_EQ(f->validations, 1);

    f->txtE->SetText(QStringLiteral("9"));
    EXPECT_TRUE(f->ValidateControls());
    EXPECT_TRUE(ValidateAndSave(*f));
    EXPECT_EQ(f->saves, 1);
    // A flag raised by some other check also keeps the page.
    SetValidationError(true);
    EXPECT_FALSE(ValidateForm(*f));
    EXPECT_FALSE(ValidationError());
}

TEST_F(Validation, ASaveDataThatRefusesKeepsThePage) {
    f->txtE->SetText(QStringLiteral("9"));
    f->txtV->SetText(QStringLiteral("5"));
    f->refuseSave = true;
    EXPECT_FALSE(ValidateAndSave(*f));
    EXPECT_EQ(f->saves, 1);
    EXPECT_FALSE(ValidationError()); // cleared: the next try starts afresh
    f->refuseSave = false;
    EXPECT_TRUE(ValidateAndSave(*f));
}

TEST_F(Validation, FocusLeavingTheWindowValidatesNothing) {
    f->txtE->SetText(QStringLiteral("1"));
    f->txtV->SetText(QStringLiteral("5"));
    auto* other = new Form(QStringLiteral("frmAltro"));
    auto* t = new TextBox(other, QStringLiteral("txtAltro"));
    formtest::ShowActive(*other);
    t->SetFocus();
    Pump();
    EXPECT_EQ(f->validations, 0);
    EXPECT_EQ(f->lostFocus, 0);
    other->Unload();
    Pump();
}

TEST_F(Validation, AClickOnAButtonWhileTheFieldRefusesDoesNotPressIt) {
    auto* cmd = new CommandButton(f.Peek(), QStringLiteral("cbAvanti"), QStringLiteral("Avanti >"));
    cmd->Move(2000, 1100, 1500, 375);
    cmd->show();
    cmd->Button()->setFocusPolicy(Qt::StrongFocus);
    int clicks = 0;
    QObject::connect(cmd, &Control::Click, cmd, [&] { ++clicks; });
    f->txtE->SetText(QStringLiteral("1"));
    f->txtV->SetText(QStringLiteral("5"));
    // A real press and release, as the window system delivers them.
    const auto click = [&] {
        QTest::mouseClick(cmd->Button(), Qt::LeftButton);
        Pump();
    };
    click();
    EXPECT_EQ(f->validations, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), f->txtE->Inner());
    SetValidationError(false);
    f->txtE->SetText(QStringLiteral("9"));
    click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), cmd->Button());
}

TEST_F(FormModel, AnOwnerUnloadsTheFormsItOwnsFirst) {
    auto* owner = new frmLog;
    owner->Show();
    ref->Show(vbModeless, owner);
    Log().clear();
    ref->cancelQuery = 1; // the owned form refuses: the owner stays too
    EXPECT_FALSE(owner->Unload());
    EXPECT_EQ(ref->lastMode, vbFormOwner);
    EXPECT_TRUE(owner->IsLoaded());
    ref->cancelQuery = 0;
    Log().clear();
    EXPECT_TRUE(owner->Unload());
    EXPECT_FALSE(ref.IsLoaded());
    EXPECT_EQ(Events(), QStringList({"QueryClose", "QueryClose", "Unload", "Terminate", "Unload", "Terminate"}));
    Pump();
}

TEST_F(FormModel, HourglassComesBackOnEveryWayOut) {
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        ScopedHourglass wait;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw vb::Error(6, QStringLiteral("Overflow"));
    } catch (const vb::Error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FormModel, OnTopWhileModalKeepsTheModalLoop) {
    bool stillUp = false;
    QTimer::singleShot(30, [&] {
        ref->SetOnTop(true);
        Pump();
        stillUp = ref->Visible() && ref->isModal();
        ref->Hide();
    });
    ref->Show(vbModal);
    EXPECT_TRUE(stillUp);
    EXPECT_TRUE(ref->IsTopmost());
}
