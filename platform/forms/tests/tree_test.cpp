/*
 * Checks the keyed tree: where nodes land, which adds fail, how clicks and hit tests find nodes,
 * and how drags are judged. Each test builds its own TreeForm and reaches nodes by key, while the
 * mouse and drag events go straight to the inner widget's viewport. Tests that depend on screen
 * positions first expand the parent and show the form, because a node's rectangle is needed to aim
 * at it. Failed operations must leave both the key table and the visible tree as they were.
 */
#include "common/vbnum.h"
#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/treeview.h"
#include "platform/forms/twips.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace forms;

namespace {

// A form with one tree and a list of four pictures, which the tree is given by address. The tree
// is created with the form as its parent, so the tests never delete it.
class TreeForm : public Form {
public:
    TreeForm() : Form(QStringLiteral("frmTreeView")) {
        SetClientSize(5000, 5000);
        images.Add("Progetto", SamplePicture(Qt::darkBlue, "P"));
        images.Add("GeometriaFolder", SamplePicture(Qt::darkGreen, "G"));
        images.Add("Geometria", SamplePicture(Qt::green, "g"));
        images.Add("DatiTraffico", SamplePicture(Qt::red, "T"));
        tree = new TreeView(this, QStringLiteral("ctlTree"));
        tree->Move(0, 0, 4500, 4500);
        tree->SetImageList(&images);
    }
    ImageList images;
    TreeView* tree;
};

using formtest::ErrorOf;

// Follows Next from the given node, so passing Child() lists all the children in order; a null
// start gives an empty list.
QStringList Keys(Node* first) {
    QStringList v;
    for (Node* n = first; n; n = n->Next()) v << n->Key();
    return v;
}

// Sends a press and a release to the middle of the node's row. The node must be visible, with its
// parents expanded, or its rectangle is empty and the click misses. sendEvent returns after
// delivery, so callers can check results at once.
void Click(TreeView& t, Node* n, Qt::MouseButton b = Qt::LeftButton) {
    QTreeWidget* w = t.Tree();
    const QPoint p = w->visualItemRect(n->Item()).center();
    QWidget* vp = w->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), b, b, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
}

TEST(TreeView, KeyedNodesInOrderOfAdding) {
    TreeForm f;
    TreeView& t = *f.tree;
    // The order of these rows matters: each one names a relative that an earlier row has added.
    struct Row {
        QString rel;
        int how;
        QString key, text, image;
    } rows[] = {
        {"", tvwLast, "keyMyProject", "Progetto", "Progetto"},
        {"keyMyProject", tvwChild, "keyRami", "Geometria", "GeometriaFolder"},
        {"keyRami", tvwChild, "keyRamo1", "Nord", "Geometria"},
        {"keyRami", tvwChild, "keyRamo3", "Sud", "Geometria"},
        {"keyRamo3", tvwPrevious, "keyRamo2", "Est", "Geometria"},
        {"keyRamo1", tvwFirst, "keyToponomasticaIntersezione", "Toponomastica Intersezione", "Geometria"},
        {"keyRamo3", tvwNext, "keyRamo4", "", ""},
        {"keyRami", tvwNext, "keyDatiTraffico", "Dati di traffico", ""},
    };
    // An empty name becomes an invalid QVariant, meaning no picture, instead of a key that would
    // be looked up and fail.
    for (const auto& r : rows) t.Add(r.rel, r.how, r.key, r.text, r.image.isEmpty() ? QVariant() : QVariant(r.image));
    EXPECT_EQ(t.Count(), 8);
    Node* rami = t.Item("keyRami");
    // Traced: Ramo1 and Ramo3 are appended, Ramo2 goes before Ramo3, Toponomastica goes to the
    // front of Ramo1's siblings, and Ramo4 follows Ramo3.
    EXPECT_EQ(Keys(rami->Child()),
              (QStringList{"keyToponomasticaIntersezione", "keyRamo1", "keyRamo2", "keyRamo3", "keyRamo4"}));
    // Added as next to keyRami, the node becomes its sibling and so a child of the project.
    EXPECT_EQ(Keys(t.Item("keyMyProject")->Child()), (QStringList{"keyRami", "keyDatiTraffico"}));
    EXPECT_EQ(t.Item("keyRamo2")->Parent(), rami);
    EXPECT_EQ(t.Item("keyRamo2")->Text(), "Est");
    EXPECT_EQ(t.Item("keyRamo4")->Text(), ""); // an empty leg name keeps its key
    EXPECT_EQ(rami->Children(), 5);
    EXPECT_EQ(t.Item("keyRamo1")->FirstSibling()->Key(), "keyToponomasticaIntersezione");
    EXPECT_EQ(t.Item("keyRamo1")->LastSibling()->Key(), "keyRamo4");
    rami->SetExpanded(true);
    EXPECT_TRUE(rami->Expanded());
    rami->SetExpanded(false);
    EXPECT_FALSE(rami->Expanded());
    // A node never coloured reads the window-text colour.
    EXPECT_EQ(t.Item("keyRamo1")->ForeColor(), vbWindowText);
    // Removing a folder removes its branch and frees the keys.
    t.Remove("keyRami");
    // Of eight nodes, the folder and its five children go, which leaves two.
    EXPECT_EQ(t.Count(), 2);
    EXPECT_FALSE(t.Exists("keyRamo2"));
    // This would raise kErrKeyNotUnique if the removed branch still held its keys.
    t.Add("keyMyProject", tvwChild, "keyRamo2", "di nuovo");
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    t.Add("", tvwLast, "keyMyProject", "Progetto", "Progetto");
    EXPECT_EQ(t.Count(), 1);
}

TEST(TreeView, BadAddsRaiseAndAddNothing) {
    TreeForm f;
    TreeView& t = *f.tree;
    t.Add("", tvwLast, "keyMyProject", "Progetto", "Progetto");
    // Each case has a single fault: a used key, an unknown relative, an unknown picture key, and a
    // picture number beyond the four in the list.
    struct Case {
        QString rel, key;
        QVariant image;
        int error;
    } cases[] = {
        {"keyMyProject", "keyMyProject", QVariant(), kErrKeyNotUnique},
        {"keyNessuno", "keyRamo1", QVariant(), kErrElementNotFound},
        {"keyMyProject", "keyRamo1", QVariant("ImmagineMancante"), kErrElementNotFound},
        {"keyMyProject", "keyRamo1", QVariant(99), kErrElementNotFound},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(ErrorOf([&] { t.Add(k.rel, tvwChild, k.key, "x", k.image); }), k.error) << k.key.toStdString();
        EXPECT_EQ(t.Count(), 1);
        // The widget is checked as well as the count, since a node could be left in one and not in
        // the other.
        EXPECT_EQ(t.Tree()->topLevelItem(0)->childCount(), 0);
    }
    EXPECT_EQ(ErrorOf([&] { t.Item("keyRamo1"); }), kErrElementNotFound);
    // Without an image list any image is an error of its own.
    t.SetImageList(nullptr);
    EXPECT_EQ(ErrorOf([&] { t.Add("keyMyProject", tvwChild, "keyRamo1", "x", "Progetto"); }), 35617);
    // ErrorOf gives 0 when nothing is raised. The same key is accepted now, so the failed add just
    // before did not keep it.
    EXPECT_EQ(ErrorOf([&] { t.Add("keyMyProject", tvwChild, "keyRamo1", "x"); }), 0);
}

TEST(TreeView, GreyNodesIgnoreLeftClicksOnly) {
    TreeForm f;
    TreeView& t = *f.tree;
    t.Add("", tvwLast, "keyMyProject", "Progetto", "Progetto");
    t.Add("keyMyProject", tvwChild, "keyAnalisiMarginale1", "Nord");
    t.Add("keyMyProject", tvwChild, "keyOpzioni", "Opzioni");
    t.Item("keyMyProject")->SetExpanded(true);
    // A node never coloured reads as vbWindowText, so it goes on taking clicks without being set
    // up.
    t.IgnoreClicksUnlessColor(vbWindowText);
    t.Item("keyAnalisiMarginale1")->SetForeColor(RGB(192, 192, 192));
    formtest::ShowActive(f);
    QStringList clicks;
    int rightDowns = 0;
    QObject::connect(&t, &TreeView::NodeClick, [&](Node* n) { clicks << n->Key(); });
    // The handler passes the event's x and y straight to HitTest, so both must use the same units
    // and origin. Right presses on empty space are not counted.
    QObject::connect(&t, &Control::MouseDown, [&](int b, int, float x, float y) {
        if (b == vbRightButton && t.HitTest(x, y)) ++rightDowns;
    });
    Click(t, t.Item("keyAnalisiMarginale1"));
    EXPECT_TRUE(clicks.isEmpty());
    // The ignored click must not select the node either.
    EXPECT_EQ(t.SelectedItem(), nullptr);
    Click(t, t.Item("keyOpzioni"));
    EXPECT_EQ(clicks, QStringList{"keyOpzioni"});
    EXPECT_EQ(t.SelectedItem()->Key(), "keyOpzioni");
    // The right button reaches the tree on a grey node.
    Click(t, t.Item("keyAnalisiMarginale1"), Qt::RightButton);
    EXPECT_EQ(rightDowns, 1);
    // Enabled again, it takes clicks; selecting from code raises nothing.
    t.Item("keyAnalisiMarginale1")->SetForeColor(vbWindowText);
    Click(t, t.Item("keyAnalisiMarginale1"));
    t.Item("keyOpzioni")->SetSelected(true);
    // The final selection from code added no entry; the second key comes from the click.
    EXPECT_EQ(clicks, (QStringList{"keyOpzioni", "keyAnalisiMarginale1"}));
    EXPECT_EQ(t.SelectedItem()->Key(), "keyOpzioni");
    t.Item("keyOpzioni")->SetSelected(false);
    EXPECT_EQ(t.SelectedItem(), nullptr);
}

TEST(TreeView, HitTestInTwips) {
    TreeForm f;
    TreeView& t = *f.tree;
    t.Add("", tvwLast, "keyMyProject", "Progetto", "Progetto");
    t.Add("keyMyProject", tvwChild, "keyRamo1", "Nord");
    t.Item("keyMyProject")->SetExpanded(true);
    formtest::ShowActive(f);
    for (const QString key : {"keyMyProject", "keyRamo1"}) {
        // CentreTwips and HitTest must agree on origin and scale, so each node's centre has to
        // lead back to that node.
        const QPoint c = t.Item(key)->CentreTwips();
        Node* hit = t.HitTest(float(c.x()), float(c.y()));
        ASSERT_NE(hit, nullptr) << key.toStdString();
        EXPECT_EQ(hit->Key(), key);
    }
    // Only two rows fill the top of the tree; 4000 is far below them but still inside its height
    // of 4500.
    EXPECT_EQ(t.HitTest(2000.f, 4000.f), nullptr);
}

TEST(TreeView, DropsOnlyOurDataAndNeverMovesNodes) {
    TreeForm f;
    TreeView& t = *f.tree;
    t.Add("", tvwLast, "keyDatiTraffico", "Dati di traffico");
    t.Add("keyDatiTraffico", tvwChild, "keyDatiTraffico1", "Nord");
    t.Add("keyDatiTraffico", tvwChild, "keyDatiTraffico2", "Sud");
    t.Item("keyDatiTraffico")->SetExpanded(true);
    t.SetOLEDragAutomatic(true);
    formtest::ShowActive(f);
    QString over, dropped;
    // The handler refuses empty space and the dragged node itself by setting the effect to none;
    // otherwise it leaves the effect as it came.
    QObject::connect(&t, &TreeView::OLEDragOver, [&](DataObject& d, int& effect, int, int, float x, float y, int) {
        over = d.GetData();
        Node* n = t.HitTest(x, y);
        if (!n || n->Key() == d.GetData()) effect = vbDropEffectNone;
    });
    QObject::connect(&t, &TreeView::OLEDragDrop, [&](DataObject& d, int&, int, int, float x, float y) {
        dropped = d.GetData() + "->" + t.HitTest(x, y)->Key();
    });
    QWidget* vp = t.Tree()->viewport();
    auto at = [&](const QString& key) { return QPointF(t.Tree()->visualItemRect(t.Item(key)->Item()).center()); };
    QMimeData ours;
    ours.setData(kTreeDragMime, QByteArray("keyDatiTraffico1"));
    QMimeData foreign;
    // The text equals the key in our own data, so only the format tells the two apart.
    foreign.setText("keyDatiTraffico1");
    struct Case {
        QMimeData* data;
        QString target;
        bool accepted;
    } cases[] = {
        {&ours, "keyDatiTraffico2", true},
        {&ours, "keyDatiTraffico1", false},
        {&foreign, "keyDatiTraffico2", false},
    };
    for (const auto& k : cases) {
        QDragEnterEvent enter(at(k.target).toPoint(), Qt::MoveAction, k.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &enter);
        QDragMoveEvent move(at(k.target).toPoint(), Qt::MoveAction, k.data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so an accepted state afterwards must come from handling the move.
        move.setAccepted(false);
        QApplication::sendEvent(vp, &move);
        EXPECT_EQ(move.isAccepted(), k.accepted) << k.target.toStdString();
    }
    QDropEvent drop(at("keyDatiTraffico2"), Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drop);
    EXPECT_EQ(over, "keyDatiTraffico1");
    EXPECT_EQ(dropped, "keyDatiTraffico1->keyDatiTraffico2");
    // The drop only reports source and target: both nodes keep their places although the action
    // was a move.
    EXPECT_EQ(Keys(t.Item("keyDatiTraffico")->Child()), (QStringList{"keyDatiTraffico1", "keyDatiTraffico2"}));
}

} // namespace
