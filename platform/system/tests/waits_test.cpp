/*
 * Checks the wait functions in real time and under a shortened scale, with single-shot timers as
 * proof that the event loop turned meanwhile. The scale is state of the whole process, so a test
 * that needs real milliseconds sets 1.0 first. Lower time bounds sit one millisecond under the
 * requested wait, while upper ones leave ample room for a loaded machine.
 */
#include "platform/system/waits.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

class Waits : public ::testing::Test {
protected:
    // A negative scale drops the override. It happens here so that a test stopped by a failed
    // assertion cannot leave its scale to the next one.
    void TearDown() override { SetWaitScaleForTests(-1.0); }
};

TEST_F(Waits, TestsShortenEveryWait) {
    SetWaitScaleForTests(-1.0); // KYKLO_FAST_WAITS=1 in the tests' environment
    EXPECT_EQ(ScaledWaitMs(41000), 41);
    EXPECT_EQ(ScaledWaitMs(100), 1); // never shorter than a millisecond
    EXPECT_EQ(ScaledWaitMs(0), 0);
    EXPECT_EQ(ScaledWaitMs(-5), 0);
    SetWaitScaleForTests(1.0);
    EXPECT_EQ(ScaledWaitMs(41000), 41000);
    SetWaitScaleForTests(0.5);
    EXPECT_EQ(ScaledWaitMs(1000), 500);
}

TEST_F(Waits, EventsGoOnWhileWaiting) {
    SetWaitScaleForTests(1.0);
    int fired = 0;
    QTimer::singleShot(10, [&] { ++fired; });
    QElapsedTimer clock;
    clock.start();
    WaitMs(80);
    EXPECT_GE(clock.elapsed(), 79);
    EXPECT_EQ(fired, 1);
}

TEST_F(Waits, WaitUntilEndsWhenTheConditionHoldsOrTheTimeIsUp) {
    SetWaitScaleForTests(1.0);
    bool flag = false;
    QTimer::singleShot(30, [&] { flag = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitUntil([&] { return flag; }, 10000, 5));
    EXPECT_LT(clock.elapsed(), 5000);

    clock.restart();
    int asked = 0;
    EXPECT_FALSE(WaitUntil(
        [&] {
            ++asked;
            return false;
        },
        60, 10));
    EXPECT_GE(clock.elapsed(), 59);
    // 60 ms polled every 10 ms allows about six questions; three leaves slack for late timers.
    EXPECT_GE(asked, 3);

    // A condition that holds at once costs no wait at all.
    clock.restart();
    EXPECT_TRUE(WaitUntil([] { return true; }, 100000));
    EXPECT_LT(clock.elapsed(), 50);
}

TEST_F(Waits, AScaledWaitIsShortButStillRunsTheLoop) {
    SetWaitScaleForTests(-1.0);
    int fired = 0;
    QTimer::singleShot(0, [&] { ++fired; });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(20); // 20 ms under the tests' scale
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(fired, 1);
}

} // namespace

namespace {
TEST(DoEvents, HandlesWhatIsPending) {
    int fired = 0;
    QTimer::singleShot(0, [&] { ++fired; });
    // A queued call is a posted event, not a timer, so one DoEvents has to deliver both kinds.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ++fired; }, Qt::QueuedConnection);
    DoEvents();
    EXPECT_EQ(fired, 2);
}
} // namespace
