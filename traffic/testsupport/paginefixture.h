#pragma once
// The traffic program started on a new four-leg project, with the data pages
// registered, for the pages' tests.

#include "platform/forms/buttons.h"
#include "platform/forms/treeview.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/testsupport/shellfixture.h"

namespace paginetest {

class Pagine : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegistraFinestreDati();
        ASSERT_TRUE(Avvia());
        mdi = pubMDI();
        ASSERT_NE(mdi, nullptr);
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami"))))
                d->cmdOk->Press();
        });
        mdi->NewRotonda();
        shelltest::Pump();
        ASSERT_TRUE(pubProgettoAperto);
        ASSERT_EQ(ObjRotonda().NumeroRami(), 4);
        box.Clear();
    }
    // The page of a role, loaded.
    template <class F>
    F* Pagina(const char* nome) {
        return qobject_cast<F*>(Finestra(QString::fromLatin1(nome)));
    }
    // The text of the tree node of a key; "?" when there is none.
    QString TestoNodo(const QString& key) const {
        auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
        if (!tree) return QStringLiteral("?");
        forms::Node* n = tree->ctlTree()->Find(key);
        return n ? n->Text() : QStringLiteral("?");
    }
    FileDialogResult Scelta(const QString& path) {
        FileDialogResult r;
        r.accepted = true;
        r.fileName = path;
        r.fileTitle = QFileInfo(path).fileName();
        return r;
    }
    MDI_Form* mdi = nullptr;
};

} // namespace paginetest
