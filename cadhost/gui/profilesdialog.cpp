/*
 * Shows the profiles in a list and lets the user make one current, copy it or delete it. The
 * buttons pass the selected name to MakeCurrent, CopyTo and Remove, which can also be called
 * directly. Each of them changes the store through the Profiles object, then rebuilds the list
 * with Fill, or reports through Refuse and leaves the list alone. An empty name is ignored without
 * a message.
 */
#include "cadhost/gui/profilesdialog.h"

#include "common/msgbox.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kyklodraw {

ProfilesDialog::ProfilesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Profili"));
    list_ = new QListWidget(this);
    auto* current = new QPushButton(QStringLiteral("Imposta corrente"), this);
    auto* copy = new QPushButton(QStringLiteral("Copia..."), this);
    auto* del = new QPushButton(QStringLiteral("Elimina"), this);
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(current);
    buttons->addWidget(copy);
    buttons->addWidget(del);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list_, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Profili disponibili (★ il profilo corrente):"), this));
    layout->addLayout(row);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(460, 300);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(current, &QPushButton::clicked, this, [this] { MakeCurrent(Selected()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { MakeCurrent(Selected()); });
    connect(del, &QPushButton::clicked, this, [this] { Remove(Selected()); });
    // The source is read before the prompt opens. Cancelling does nothing, and a name of blanks
    // only is trimmed to nothing, which CopyTo ignores.
    connect(copy, &QPushButton::clicked, this, [this] {
        const QString from = Selected();
        if (from.isEmpty()) return;
        bool ok = false;
        const QString to =
            QInputDialog::getText(this, QStringLiteral("Copia profilo"), QStringLiteral("Nome del nuovo profilo:"),
                                  QLineEdit::Normal, from + QStringLiteral(" - Copia"), &ok);
        if (ok) CopyTo(from, to.trimmed());
    });
    Fill();
}

// Rebuilding the list also drops the selection.
void ProfilesDialog::Fill() {
    const QString active = profiles_.Active();
    list_->clear();
    for (const QString& n : profiles_.Names()) {
        auto* it =
            new QListWidgetItem(n.compare(active, Qt::CaseInsensitive) == 0 ? QStringLiteral("★ ") + n : n, list_);
        // The plain name is kept beside the label, because the current profile's label carries a
        // star that the store does not know.
        it->setData(Qt::UserRole, n);
    }
}

QString ProfilesDialog::Selected() const {
    const QListWidgetItem* it = list_->currentItem();
    return it ? it->data(Qt::UserRole).toString() : QString();
}

// The text stays in lastError_ until the next refusal; a later success does not clear it.
void ProfilesDialog::Refuse(const QString& text) {
    lastError_ = text;
    MsgBox(text, vbExclamation, QStringLiteral(" Attenzione"));
}

bool ProfilesDialog::MakeCurrent(const QString& name) {
    if (name.isEmpty()) return false;
    if (!profiles_.Activate(name)) {
        Refuse(QStringLiteral("Il profilo \"%1\" non può diventare corrente.").arg(name));
        return false;
    }
    Fill();
    // Called after the store and the list are up to date, and also when the chosen profile was
    // current already. The test is needed because calling an empty std::function throws.
    if (activated) activated(name);
    return true;
}

bool ProfilesDialog::CopyTo(const QString& from, const QString& to) {
    if (to.isEmpty()) return false;
    // Copy would refuse an existing target as well; asking first gives the user the exact reason.
    if (profiles_.Exists(to)) {
        Refuse(QStringLiteral("Il profilo \"%1\" esiste già.").arg(to));
        return false;
    }
    if (!profiles_.Copy(from, to)) {
        Refuse(QStringLiteral("Il profilo \"%1\" non può essere copiato in \"%2\".").arg(from, to));
        return false;
    }
    Fill();
    return true;
}

bool ProfilesDialog::Remove(const QString& name) {
    if (name.isEmpty()) return false;
    // Delete refuses the current profile too, but could not say why. Case is ignored, as in the
    // marking of the list.
    if (name.compare(profiles_.Active(), Qt::CaseInsensitive) == 0) {
        Refuse(QStringLiteral("Il profilo corrente non può essere eliminato."));
        return false;
    }
    if (!profiles_.Delete(name)) {
        Refuse(QStringLiteral("Il profilo \"%1\" non può essere eliminato.").arg(name));
        return false;
    }
    Fill();
    return true;
}

} // namespace kyklodraw
