#include "traffic/shell/frmTreeView.h"

#include "common/logger.h"
#include "platform/forms/twips.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRuoloChiave = Qt::UserRole + 1;
constexpr int kLarghezzaTwips = 3600;
}

frmTreeView::frmTreeView() : forms::Form(QStringLiteral("frmTreeView")) {
    SetCaption(QStringLiteral("Explorer"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("ctlTree"));
    tree_->header()->hide();
    tree_->setFrameShape(QFrame::StyledPanel);
    l->addWidget(tree_);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        if (!it || it->isDisabled()) return;
        const QString key = it->data(0, kRuoloChiave).toString();
        forms::RunGuarded(QStringLiteral("frmTreeView:NodeClick"), [&] { UserClick(key); });
    });
}

QString frmTreeView::FinestraDiChiave(const QString& key) {
    static const QList<std::pair<QString, QString>> fisse{
        {"keyMyProject", "frmEmptyForm"},
        {"keyAnagraficaRotonda", "frmAnagraficaRotonda"},
        {"keyAnagraficaProfessionista", "frmCommittenteProfessionista"},
        {"keyTempoModellazione", "frmTempoModellazione"},
        {"keyToponomasticaIntersezione", "frmToponomasticaIntersezione"},
        {"keyMatriceSvolte", "frmMatriceSvolte"},
        {"keyOpzioni", "frmOpzioni"},
        {"keyCodeRitardi_Out", "frmCapacitaCodeRitardi"},
        {"keyCapacitaUltima_Out", "frmCapacitaUltima"},
        {"keyCorsiaDX", "frmDX"},
        {"keyConfronti", "frmConfronti"},
        {"keyAnalizzatore", "frmANALIZZATORE"},
        {"keyterra", "frmGoogle"}};
    for (const auto& [k, f] : fisse)
        if (key == k) return f;
    // Per-leg keys end with the leg's number.
    static const QList<std::pair<QString, QString>> perRamo{
        {"keyRamo", "frmParametriRamo"},
        {"keyDatiTraffico", QString()},
        {"keyComposizioneTraffico", QString()},
        {"keyAnalisiMarginale", "frmAnalisiMarginale"},
        {"keyCodeRitardi_Out", "frmCapacitaCodeRitardiRamo"},
        {"keyOttimizzazioneGeometrica", "frmRisultatiAnalisiMarginale"}};
    for (const auto& [k, f] : perRamo) {
        if (key.size() != k.size() + 1 || !key.startsWith(k) || !key.back().isDigit()) continue;
        if (k == QLatin1String("keyDatiTraffico")) return pubFormDatiTraffico;
        if (k == QLatin1String("keyComposizioneTraffico")) return pubFormComposizione;
        return f;
    }
    return {};
}

QTreeWidgetItem* frmTreeView::Nodo(const QString& key) const {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->data(0, kRuoloChiave).toString() == key) return *it;
    return nullptr;
}

void frmTreeView::LoadTreeView() {
    traceLog(QStringLiteral("Entro in LoadTreeView()"));
    try {
        const int layout = LeggiRamiExplorer();
        tree_->clear();
        const clsRotonda& r = ObjRotonda();
        auto* root = new QTreeWidgetItem(tree_, {r.NomeProgetto().isEmpty() ? QStringLiteral("Rotatoria_001") : r.NomeProgetto()});
        root->setData(0, kRuoloChiave, QStringLiteral("keyMyProject"));
        auto* rami = new QTreeWidgetItem(root, {QStringLiteral("Geometria")});
        rami->setData(0, kRuoloChiave, QStringLiteral("keyRami"));
        for (int i = 1; i <= r.NumeroRami(); ++i) {
            auto* n = new QTreeWidgetItem(rami, {r.Ramo(i).Descrizione()});
            n->setData(0, kRuoloChiave, QStringLiteral("keyRamo") + QString::number(i));
        }
        tree_->expandAll();
        if (MDI_Form* mdi = pubMDI()) {
            if (layout == 0) mdi->Handle_Menu_OPZ_raggruppa_tree();
            else if (layout == 1) mdi->Handle_Menu_normale();
            mdi->SetUpOpzioni();
        }
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("frmTreeView:LoadTreeView()"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("frmTreeView:LoadTreeView()"), QString::fromUtf8(e.what()), true);
    }
    traceLog(QStringLiteral("Esco da LoadTreeView()"));
}

void frmTreeView::UserClick(const QString& key) {
    if (key.startsWith(QLatin1String("mnu"))) return;
    const QString prima = ChiaveSelezionata();
    if (Nodo(key)) SelezionaNodo(key);
    const QString nome = FinestraDiChiave(key);
    const bool mostrata = !nome.isEmpty() && MostraPagina(nome);
    // A page that was refused or is missing leaves the previous node selected.
    if (!mostrata && !prima.isEmpty()) SelezionaNodo(prima);
}

bool frmTreeView::SelezionaNodo(const QString& key) {
    QTreeWidgetItem* n = Nodo(key);
    if (!n) return false;
    tree_->setCurrentItem(n);
    return true;
}

QString frmTreeView::ChiaveSelezionata() const {
    QTreeWidgetItem* n = tree_->currentItem();
    return n ? n->data(0, kRuoloChiave).toString() : QString();
}

void frmTreeView::AbilitaNodo(const QString& key, bool enabled) {
    if (QTreeWidgetItem* n = Nodo(key)) n->setDisabled(!enabled);
}

void frmTreeView::Mostra() {
    Show(forms::vbModeless);
    if (QMdiSubWindow* sub = SubWindow(); sub && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->show();
    }
    ResizeMe();
}

void frmTreeView::ResizeMe() {
    traceLog(QStringLiteral("Entro in ResizeMe()"));
    if (QMdiArea* area = AreaMdi())
        Move(0, 0, kLarghezzaTwips, std::max(forms::PixelsToTwipsY(area->viewport()->height()), 1500));
    traceLog(QStringLiteral("Esco da ResizeMe()"));
}

void frmTreeView::OnActivate() { ImpostaAspettoFinestra(*this); }
