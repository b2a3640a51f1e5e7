/*
 * Exercises coroutines run by a component, along with delayed calls and messages that find methods
 * by name. A routine runs at once up to its first wait, and later steps of the runtime resume it
 * when that wait is over. The host component records its progress in a journal, so tests count
 * entries after a known number of 0.1 s steps. Routines are tied to their component and object,
 * and several tests check which events end them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class Host : public Component {
public:
    std::vector<std::string> journal;

    Routine waitScaled(double s) {
        co_await seconds(s);
        journal.push_back("scaled");
    }
    Routine waitRealtime(double s) {
        co_await realtimeSeconds(s);
        journal.push_back("realtime");
    }
    Routine inner() {
        journal.push_back("inner-begin");
        // The wait sits between two entries, so a test can see whether the outer routine went on
        // too early.
        co_await nextFrame();
        journal.push_back("inner-end");
    }
    Routine outer() {
        journal.push_back("outer-begin");
        co_await inner();
        journal.push_back("outer-end");
    }
    Routine ticker() {
        for (;;) {
            journal.push_back("tick");
            co_await nextFrame();
        }
    }
    // The flag is captured by reference through the suspended routine, so the caller's variable
    // must outlive the routine.
    Routine waitFor(const bool& flag) {
        co_await until([&flag] { return flag; });
        journal.push_back("ready");
    }
    Routine failing() {
        co_await nextFrame();
        throw std::runtime_error("broken");
    }
    Routine tickInto(std::vector<std::string>& shared) {
        // Endless, so it ends only when stopped or when its owner goes. It waits before the first
        // entry, unlike ticker(), so starting it records nothing.
        for (;;) {
            co_await nextFrame();
            shared.push_back(object().name());
        }
    }
    void Ping() { journal.push_back("ping"); }

    // The table lets invoke(), messages and startRoutine() find a method by text. It is static and
    // built on first use, then shared by the hosts; it holds member pointers, not a particular
    // object.
    const Methods& methods() const override {
        static const Methods table{method("Ping", &Host::Ping), method("outer", &Host::outer)};
        return table;
    }
};

// Member order matters: the object needs the runtime, and the host needs the object.
struct Fixture {
    Runtime runtime;
    Object& object = runtime.createObject("Host");
    Host& host = object.addComponent<Host>();
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(host.journal.begin(), host.journal.end(), entry));
    }
};

TEST(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
    Fixture f;
    f.runtime.setTimeScale(0);
    f.host.startRoutine(f.host.waitScaled(0.5));
    f.host.startRoutine(f.host.waitRealtime(0.5));
    for (int i = 0; i < 10; ++i) f.runtime.step(kFrame);
    EXPECT_EQ(f.host.journal, std::vector<std::string>{"realtime"});
    f.runtime.setTimeScale(1);
    // While frozen, the scaled wait has used up none of its 0.5 s, so six steps, 0.6 s in total,
    // are enough to end it.
    for (int i = 0; i < 6; ++i) f.runtime.step(kFrame);
    EXPECT_EQ(f.count("scaled"), 1);
}

TEST(Routines, ScaledWaitEndsOnTheFrameItsTimeHasPassed) {
    Fixture f;
    f.host.startRoutine(f.host.waitScaled(0.35));
    for (int i = 0; i < 3; ++i) f.runtime.step(kFrame);
    // Three steps make 0.3 s, short of 0.35; the fourth reaches 0.4 and ends the wait. Waits are
    // not cut to fit between frames.
    EXPECT_EQ(f.count("scaled"), 0);
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("scaled"), 1);
}

TEST(Routines, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Fixture f;
    f.host.startRoutine(f.host.outer());
    // Starting already runs into the nested routine, up to its first wait, with no step taken.
    EXPECT_EQ(f.host.journal, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    f.runtime.step(kFrame);
    // A single step finishes both: the outer routine resumes in the same frame in which the inner
    // one ends.
    EXPECT_EQ(f.host.journal,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routines, StoppingByNameStopsOnlyThatName) {
    Fixture f;
    f.host.startRoutine("a", f.host.ticker());
    f.host.startRoutine("b", f.host.ticker());
    f.runtime.step(kFrame);
    // Each ticker writes once when started and once in the step: 2 * 2 = 4. After "a" is stopped,
    // the next step adds only one.
    EXPECT_EQ(f.count("tick"), 4);
    f.host.stopRoutines("a");
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("tick"), 5);
    f.host.stopAllRoutines();
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("tick"), 5);
}

// Routines of a frame resume in the order they were started; a requeued one goes last, as if
// stopped and started again, but the same routine runs on.
TEST(Routines, ARequeuedRoutineResumesLastAndOnlyARunningOneCanBeRequeued) {
    Runtime runtime;
    std::vector<std::string> order;
    Host& first = runtime.createObject("First").addComponent<Host>();
    Host& second = runtime.createObject("Second").addComponent<Host>();
    first.startRoutine("tick", first.tickInto(order));
    second.startRoutine("tick", second.tickInto(order));
    runtime.step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(first.requeueRoutine("tick"));
    EXPECT_FALSE(first.requeueRoutine("other"));
    // A fresh host on the same object has no routine of that name, so names are looked up per
    // component and not per object.
    EXPECT_FALSE(second.object().addComponent<Host>().requeueRoutine("tick"));
    order.clear();
    runtime.step(kFrame);
    runtime.step(kFrame);
    // The new order lasts: the second frame repeats it without another requeue.
    EXPECT_EQ(order, (std::vector<std::string>{"Second", "First", "Second", "First"}));
    second.startRoutine("tick", second.tickInto(order));
    EXPECT_FALSE(second.requeueRoutine("tick"));  // two of that name
    // Stops both routines of that name, so nothing is left to requeue.
    second.stopRoutines("tick");
    EXPECT_FALSE(second.requeueRoutine("tick"));
}

TEST(Routines, DeactivatingTheObjectEndsItsRoutinesButDisablingTheComponentDoesNot) {
    Fixture f;
    f.host.startRoutine(f.host.ticker());
    f.host.setEnabled(false);
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("tick"), 2);
    f.object.setActive(false);
    // Reactivating does not bring the ticker back, so the count stays at two: one entry from the
    // start and one from the step while disabled.
    f.object.setActive(true);
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("tick"), 2);
}

TEST(Routines, DestroyingTheObjectEndsItsRoutines) {
    bool flag = false;
    Runtime runtime;
    Object& object = runtime.createObject("Host");
    // The component is added before the argument is evaluated, as C++17 orders the object
    // expression first, so getComponent finds it.
    object.addComponent<Host>().startRoutine(object.getComponent<Host>()->waitFor(flag));
    runtime.destroy(object);
    runtime.step(kFrame);
    flag = true;
    runtime.step(kFrame);  // would touch a freed component if the routine had survived
    EXPECT_TRUE(runtime.objects().empty());
}

TEST(Routines, APredicateIsCheckedEachFrame) {
    Fixture f;
    bool flag = false;
    f.host.startRoutine(f.host.waitFor(flag));
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("ready"), 0);
    flag = true;
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("ready"), 1);
}

TEST(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
    Fixture f;
    f.host.startRoutine("fails", f.host.failing());
    f.runtime.step(kFrame);
    EXPECT_TRUE(f.runtime.log().contains(LogLevel::Error, "routine 'fails': broken"));
}

TEST(Routines, ARoutineCanBeStartedByItsRegisteredName) {
    Fixture f;
    // The explicit string_view selects the overload that looks the routine up in methods() instead
    // of taking a Routine.
    f.host.startRoutine(std::string_view("outer"));
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("outer-end"), 1);
}

TEST(DelayedCalls, OnceRepeatingAndCancelled) {
    Fixture f;
    f.host.invoke("Ping", 0.25);
    for (int i = 0; i < 2; ++i) f.runtime.step(kFrame);
    // Two steps reach 0.2 s, short of 0.25, so the call falls in the third.
    EXPECT_EQ(f.count("ping"), 0);
    f.runtime.step(kFrame);
    EXPECT_EQ(f.count("ping"), 1);
    EXPECT_FALSE(f.host.isInvoking("Ping"));

    f.host.invokeRepeating("Ping", 0.1, 0.2);
    for (int i = 0; i < 5; ++i) f.runtime.step(kFrame);  // due at +0.1, +0.3, +0.5
    // One earlier ping plus the three repeats.
    EXPECT_EQ(f.count("ping"), 4);
    EXPECT_TRUE(f.host.isInvoking("Ping"));
    f.host.cancelInvokes();
    for (int i = 0; i < 5; ++i) f.runtime.step(kFrame);
    EXPECT_EQ(f.count("ping"), 4);
}

TEST(DelayedCalls, AnUnknownNameIsAnError) {
    Fixture f;
    f.host.invoke("Nope", 0);
    f.runtime.step(kFrame);
    EXPECT_TRUE(f.runtime.log().contains(LogLevel::Error, "Nope"));
}

TEST(Messages, SendAndBroadcastReachEveryReceiverAndAnUnansweredOneIsAnError) {
    Runtime runtime;
    Object& root = runtime.createObject("Root");
    Object& child = runtime.createObject("Child", &root);
    Object& hidden = runtime.createObject("Hidden", &root);
    auto& rootHost = root.addComponent<Host>();
    auto& childHost = child.addComponent<Host>();
    auto& hiddenHost = hidden.addComponent<Host>();
    hidden.setActive(false);

    // The inactive child is skipped, so only the root and the active child are counted. Sending to
    // the child afterwards reaches that object alone.
    EXPECT_EQ(root.broadcastMessage("Ping"), 2);
    EXPECT_EQ(rootHost.journal.size(), 1u);
    EXPECT_EQ(childHost.journal.size(), 1u);
    EXPECT_TRUE(hiddenHost.journal.empty());
    EXPECT_EQ(child.sendMessage("Ping"), 1);

    // No host registers this name, so the count is zero and the failure shows up in the log, not
    // as an exception.
    EXPECT_EQ(child.sendMessage("UpdateRecords"), 0);
    EXPECT_TRUE(runtime.log().contains(LogLevel::Error, "UpdateRecords has no receiver"));
}

}  // namespace
}  // namespace engine
