// Picks answered from the prepared queue, and the three distinct failures.

#include "cadhost/automation/loopback.h"
#include "cadhost/automation/server.h"
#include "platform/cad/acad.h"
#include "platform/cad/errors.h"

#include <gtest/gtest.h>

#include "common/testsupport/errorof.h"

using namespace cad;
using namespace cadserver;

namespace {

// A host whose user answers (as the window will).
struct UserHost : HostWindow {
    // Handed out from the front, one per call; when the list runs dry, AskUser returns nullopt.
    std::vector<PickAnswer> answers;
    // Filled even when there is no answer to give, so a test can tell whether the user was asked
    // at all.
    std::vector<PickRequest> asked;
    std::optional<PickAnswer> AskUser(const PickRequest& r) override {
        asked.push_back(r);
        if (answers.empty()) return std::nullopt;
        PickAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// Members are built in declaration order and each needs the one before it: server, application,
// document, utility. Reordering them would use an object not yet built.
struct Picks : ::testing::Test {
    AutomationServer server;
    AcadApplication app = LoopbackApplication(server);
    AcadDocument doc = app.ActiveDocument();
    AcadUtility util = doc.Utility();
};

} // namespace

TEST_F(Picks, AnswersComeInOrderThenTheQueueIsEmpty) {
    util.QueueAnswers(
        "# a comment\n"
        "point 10,20\n"
        "\n"
        "point 1.5,2,3   # with z\n"
        "distance 7.25\n"
        "angle 90\n"
        "point 3,4\n"
        "point 0,5\n");
    // Eight script lines, six answers: the comment line and the blank one do not count.
    EXPECT_EQ(util.AnswerCount(), 6);
    // A point given without z gets z = 0.
    EXPECT_EQ(util.GetPoint({}, "Primo punto: "), Point3(10, 20, 0));
    EXPECT_EQ(util.GetPoint(Variant(Point3(0, 0, 0)), "Secondo punto: "), Point3(1.5, 2, 3));
    EXPECT_DOUBLE_EQ(util.GetDistance(), 7.25);
    // The script gives degrees, the call returns radians: 90 comes back as pi/2.
    EXPECT_DOUBLE_EQ(util.GetAngle(), cadhost::kPi / 2);
    // A point answers a distance or an angle from the base.
    EXPECT_DOUBLE_EQ(util.GetDistance(Variant(Point3(0, 0, 0))), 5);
    // The base is the origin: 3,4 lies 5 away (the call above), and 0,5 lies straight up, so pi/2.
    EXPECT_DOUBLE_EQ(util.GetAngle(Variant(Point3(0, 0, 0))), cadhost::kPi / 2);
    EXPECT_EQ(ErrorOf([&] { util.GetPoint(); }), err::kNoAnswer);
    EXPECT_EQ(ErrorOf([&] { util.GetPoint(); }), err::kNoAnswer); // and stays so: no loop can spin on a stale answer
    // The prompts reach the command line.
    EXPECT_TRUE(server.Host().PromptLog().contains("Primo punto: "));
}

TEST_F(Picks, CancelEmptyQueueAndLostHostAreThreeErrors) {
    util.QueueAnswers("cancel\n");
    const int cancel = ErrorOf([&] { util.GetPoint(); });
    // The first call used up the cancel, so this one meets an empty queue.
    const int empty = ErrorOf([&] { util.GetPoint(); });
    EXPECT_EQ(cancel, err::kUserCancel);
    EXPECT_EQ(empty, err::kNoAnswer);
    EXPECT_NE(err::kHostLost, cancel);
    EXPECT_NE(err::kHostLost, empty);
    // An answer of the wrong kind is refused and used up.
    util.QueueAnswers("distance 3\n");
    EXPECT_EQ(ErrorOf([&] { util.GetPoint(); }), err::kInvalidInput);
    EXPECT_EQ(util.AnswerCount(), 0);
}

TEST_F(Picks, ABadScriptLineAddsNothing) {
    for (const char* bad :
         {"point 1", "point a,b", "distance", "angle x", "entity ZZ", "window 0,0", "jump 1,2", "cancel now"}) {
        try {
            util.QueueAnswers(QString("point 1,1\n%1\n").arg(bad));
            ADD_FAILURE() << bad;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), err::kInvalidInput) << bad;
            EXPECT_TRUE(e.Description().contains("line 2")) << e.Description().toStdString();
        }
        EXPECT_EQ(util.AnswerCount(), 0) << bad;
    }
}

TEST_F(Picks, EntitiesAndSelectionsFromTheQueue) {
    AcadBlock ms = doc.ModelSpace();
    AcadCircle c = ms.AddCircle({0, 0, 0}, 5);
    AcadLine l = ms.AddLine({20, 0, 0}, {30, 0, 0});
    AcadLine far = ms.AddLine({100, 100, 0}, {110, 100, 0});
    // Answers are used in this order by the calls below. 25,0 lies on the line from 20,0 to 30,0,
    // and 500,500 is far from every entity.
    util.QueueAnswers(QString("entity %1 5,0\n"
                              "point 25,0\n"
                              "point 500,500\n"
                              "select %2 %3\n"
                              "window 90,90 120,110\n")
                          .arg(c.Handle(), l.Handle(), far.Handle()));
    AcadEntity picked;
    Point3 at;
    util.GetEntity(picked, at, "Seleziona: ");
    EXPECT_TRUE(picked == c);
    EXPECT_EQ(at, Point3(5, 0, 0));
    util.GetEntity(picked, at);
    EXPECT_TRUE(picked == l);
    // The failed pick still uses up its point, otherwise the selection below would not find its
    // own answer next.
    EXPECT_EQ(ErrorOf([&] { util.GetEntity(picked, at); }), err::kKeyNotFound); // nothing there

    AcadSelectionSet set = doc.SelectionSets().Add("S");
    // Group code 0 filters on the entity type; both entities named in the script are lines, so
    // both stay.
    set.SelectOnScreen({0}, {Variant("LINE")});
    EXPECT_EQ(set.Count(), 2);
    // Emptied so that the next count comes from the window alone.
    set.Clear();
    // The window from 90,90 to 120,110 holds only the line at y = 100.
    set.SelectOnScreen();
    ASSERT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.Item(0) == far);
    EXPECT_EQ(ErrorOf([&] { set.SelectOnScreen(); }), err::kNoAnswer);
}

TEST(PicksUser, TheUserAnswersWhenTheQueueIsEmpty) {
    // Declared before the server, which gets its address, so that it is destroyed after it.
    UserHost host;
    AutomationServer server(&host);
    AcadUtility util = LoopbackApplication(server).ActiveDocument().Utility();
    PickAnswer a;
    a.point = {7, 8, 0};
    host.answers.push_back(a);
    PickAnswer esc;
    esc.kind = PickAnswer::Kind::Cancel;
    host.answers.push_back(esc);
    util.QueueAnswers("point 1,2\n");
    EXPECT_EQ(util.GetPoint(), Point3(1, 2, 0)); // the queue first
    EXPECT_TRUE(host.asked.empty());
    // The queue is used up by now, so the request goes to the host, with its base point and
    // prompt.
    EXPECT_EQ(util.GetPoint(Variant(Point3(1, 1, 0)), "P2: "), Point3(7, 8, 0));
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_TRUE(host.asked[0].hasBase);
    EXPECT_EQ(host.asked[0].prompt, "P2: ");
    // A cancel from the user gives the same error as a cancel line in the script.
    EXPECT_EQ(ErrorOf([&] { util.GetPoint(); }), err::kUserCancel);
    // AskUser now returns nullopt, which counts as no answer, not as a cancel.
    EXPECT_EQ(ErrorOf([&] { util.GetPoint(); }), err::kNoAnswer);
}
