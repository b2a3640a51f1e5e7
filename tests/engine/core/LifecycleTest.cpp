/*
 * Pins down when component hooks run and in which order, from creation through frames to
 * destruction and quit. Recorder components append labelled hook names to the journal of the base
 * fixture, and the tests compare that journal with an exact sequence after stepping the runtime.
 * Creation and enabling call their hooks at once, whereas start, the updates and destruction wait
 * for a step. Several tests clear the journal midway so that only the frame under test is
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "support/RuntimeJournal.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Records every hook it receives into a shared journal.
class Recorder : public Component {
public:
    // The label separates several recorders that share one journal; entries read "label:hook". The
    // journal is held by reference and must outlive the component, including its onDestroy.
    explicit Recorder(std::vector<std::string>& journal, std::string label = "r")
        : journal_(journal), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const char* hook) { journal_.push_back(label_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string label_;
};

class Lifecycle : public support::RuntimeJournal {};

TEST_F(Lifecycle, HooksRunInTheDocumentedOrder) {
    Object& object = runtime.createObject("A");
    object.addComponent<Recorder>(journal);
    // No step has run yet: awake and onEnable are called from within addComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:awake", "r:onEnable"}));

    runtime.step(kFrame);
    runtime.step(kFrame);
    runtime.pauseApplication(true);
    // Destruction is deferred, so the object still gets update and lateUpdate in the coming step
    // before onDisable and onDestroy. The pause hook before it runs at once and does not hold back
    // updates in this test.
    runtime.destroy(object);
    runtime.step(kFrame);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r:awake", "r:onEnable", "r:start", "r:update",
                                        "r:lateUpdate", "r:update", "r:lateUpdate", "r:pause",
                                        "r:update", "r:lateUpdate", "r:onDisable", "r:onDestroy"}));
}

TEST_F(Lifecycle, ConstructionDefersCreationHooksUntilTheTreeIsBuilt) {
    // The builder captures the journal by reference and writes "built" last, so that entry marks
    // the point where the tree is complete. Awake hooks called directly from addComponent would
    // land before it.
    Template tmpl{"Popup", [&](Object& root) {
                      root.addComponent<Recorder>(journal, "root");
                      Object& child = root.runtime().createObject("Child", &root);
                      child.addComponent<Recorder>(journal, "child");
                      journal.push_back("built");
                  }};
    Object& parent = runtime.createObject("Canvas");
    Object& popup = runtime.instantiate(tmpl, &parent);
    EXPECT_EQ(popup.transform().parent(), &parent.transform());
    // Once the builder returns, the root gets awake and onEnable together, and then the child
    // does; the hooks are not grouped by kind across the tree.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "root:awake", "root:onEnable",
                                                 "child:awake", "child:onEnable"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
    Object& parent = runtime.createObject("Parent");
    parent.setActive(false);
    Object& child = runtime.createObject("Child", &parent);
    EXPECT_FALSE(child.activeInHierarchy());
    child.addComponent<Recorder>(journal);
    // An added component under an inactive parent gets no hook at all, not even awake, and
    // stepping does not change that.
    runtime.step(kFrame);
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    runtime.step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:awake", "r:onEnable", "r:start", "r:update",
                                                 "r:lateUpdate"}));
}

class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}
    void update() override {
        if (spawned_) return;
        // Set before the creation so that later frames add no second object, which would put extra
        // entries in the journal.
        spawned_ = true;
        runtime().createObject("Late").addComponent<Recorder>(journal_, "late");
    }

private:
    std::vector<std::string>& journal_;
    bool spawned_ = false;
};

TEST_F(Lifecycle, ObjectsCreatedDuringAFrameStartInTheNextOne) {
    runtime.createObject("Spawner").addComponent<Spawner>(journal);
    runtime.step(kFrame);
    // The new object wakes inside the running frame, but its start and first updates are held back
    // until the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:awake", "late:onEnable"}));
    journal.clear();
    runtime.step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:start", "late:update", "late:lateUpdate"}));
}

// Several components poll one shared flag; the first in update order takes it.
struct Board {
    bool flag = false;
    std::string takenBy;
};

class Poller : public Component {
public:
    explicit Poller(std::string label) : label_(std::move(label)) {}
    void update() override {
        // The runtime hands the same Board to each caller, which is how pollers on different
        // objects and the test itself share the flag.
        auto& board = runtime().state<Board>();
        if (!board.flag) return;
        // Clearing the flag here is what makes the first poller the only taker; later ones in the
        // same frame return early.
        board.flag = false;
        board.takenBy = label_;
    }

private:
    std::string label_;
};

TEST_F(Lifecycle, AFlagPolledBySeveralComponentsIsTakenByTheFirstInCreationOrder) {
    Object& first = runtime.createObject("First");
    Object& second = runtime.createObject("Second");
    // The second object gets its component first, on purpose. The winner is still "first-a", so
    // the creation order of objects outranks the order in which components were added, which
    // decides only within one object.
    second.addComponent<Poller>("second");
    first.addComponent<Poller>("first-a");
    first.addComponent<Poller>("first-b");
    runtime.step(kFrame);
    runtime.state<Board>().flag = true;
    runtime.step(kFrame);
    EXPECT_EQ(runtime.state<Board>().takenBy, "first-a");
}

TEST_F(Lifecycle, DisablingAComponentStopsOnlyItsHooks) {
    Object& object = runtime.createObject("A");
    auto& recorder = object.addComponent<Recorder>(journal);
    runtime.step(kFrame);
    journal.clear();
    recorder.setEnabled(false);
    runtime.step(kFrame);
    recorder.setEnabled(true);
    // Both hooks come straight from setEnabled. The step between them adds nothing, and enabling
    // again repeats neither awake nor start.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:onDisable", "r:onEnable"}));
}

// A recorder that can be made idle, and wakes a later one during its own update.
class Sleeper : public Recorder {
public:
    using Recorder::Recorder;
    void setIdle(bool idle) { setUpdatesIdle(idle); }
    void update() override {
        // Records its own update before waking the other, so the journal shows the waker ahead of
        // the woken one.
        Recorder::update();
        if (wakes) wakes->setIdle(false);
    }
    Sleeper* wakes = nullptr;
};

TEST_F(Lifecycle, IdleComponentsSkipUpdatesUntilWokenEvenWithinTheFrame) {
    Object& object = runtime.createObject("A");
    auto& early = object.addComponent<Sleeper>(journal, "early");
    auto& late = object.addComponent<Sleeper>(journal, "late");
    // Both components start in this frame, which keeps "start" entries out of the later
    // comparisons.
    runtime.step(kFrame);
    late.setIdle(true);
    early.setEnabled(false);
    early.setIdle(true);
    early.setEnabled(true);  // enabling does not wake an idle component
    journal.clear();
    runtime.step(kFrame);
    // Idle suppresses lateUpdate as well as update, since either one would have left an entry.
    EXPECT_TRUE(journal.empty());

    early.setIdle(false);
    early.wakes = &late;  // woken before its turn: it runs in this very frame
    runtime.step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"early:update", "late:update", "early:lateUpdate",
                                                 "late:lateUpdate"}));
}

TEST_F(Lifecycle, AComponentTakingTheHookSlotOfADestroyedOneRunsByItsOwnState) {
    Object& object = runtime.createObject("A");
    object.addComponent<Recorder>(journal, "gone");
    runtime.step(kFrame);
    runtime.destroy(object);
    // Carries out the destruction, so the components added next may take over the freed hook slot.
    runtime.step(kFrame);
    // This one is idle before its first frame. It still gets start, but neither update, which
    // shows that idling does not delay starting and that the former owner's state is not reused.
    runtime.createObject("B").addComponent<Sleeper>(journal, "new").setIdle(true);
    runtime.createObject("C").addComponent<Recorder>(journal, "next");
    journal.clear();
    runtime.step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"new:start", "next:start", "next:update",
                                                 "next:lateUpdate"}));
}

TEST_F(Lifecycle, DestructionHappensAtTheEndOfTheFrameAndClearsRefs) {
    Object& parent = runtime.createObject("Parent");
    Object& child = runtime.createObject("Child", &parent);
    Ref<Recorder> recorder = &child.addComponent<Recorder>(journal);
    Ref<Object> parentRef = &parent;
    runtime.step(kFrame);

    runtime.destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(recorder);
    // Until the step ends, the objects stay reachable through refs and by path alike.
    EXPECT_EQ(runtime.find("Parent/Child"), &child);
    runtime.step(kFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(recorder.get(), nullptr);
    EXPECT_EQ(runtime.find("Child"), nullptr);
    EXPECT_TRUE(runtime.objects().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    Object& object = runtime.createObject("A");
    auto& recorder = object.addComponent<Recorder>(journal);
    runtime.step(kFrame);
    runtime.destroy(recorder);
    runtime.step(kFrame);
    EXPECT_EQ(object.getComponent<Recorder>(), nullptr);
    EXPECT_NE(runtime.find("A"), nullptr);
}

// Runs every frame and records nothing: the many bystanders of a frame in which a few die.
class Bystander : public Component {
public:
    void update() override {}
    void lateUpdate() override {}
};

// Single components, whole subtrees and a component never started go in one frame; a component
// added after a loss takes the place number of one still there, and the newcomer goes next.
TEST_F(Lifecycle, AfterDestructionTheSurvivorsRunInCreationOrder) {
    // Unnamed on purpose: the name check at the end skips them, so only the lettered objects have
    // to be listed.
    for (int i = 0; i < 64; ++i) runtime.createObject("").addComponent<Bystander>();
    Object& a = runtime.createObject("A");
    auto& a1 = a.addComponent<Recorder>(journal, "a1");
    a.addComponent<Recorder>(journal, "a2");
    Object& b = runtime.createObject("B");
    b.addComponent<Recorder>(journal, "b");
    runtime.createObject("C", &b).addComponent<Recorder>(journal, "c");
    runtime.createObject("D").addComponent<Recorder>(journal, "d");
    runtime.step(kFrame);

    runtime.destroy(a1);
    // Takes the child C along, so the recorders "b" and "c" both disappear.
    runtime.destroy(b);
    // Destroys the component only, before its first start. The object E stays and appears among
    // the surviving names.
    runtime.destroy(runtime.createObject("E").addComponent<Recorder>(journal, "e"));
    runtime.step(kFrame);
    // Added after the losses above and destroyed one frame later, so the survivors' order is
    // checked after a second round of removal too.
    auto& a3 = a.addComponent<Recorder>(journal, "a3");
    runtime.step(kFrame);
    runtime.destroy(a3);
    runtime.step(kFrame);
    journal.clear();
    runtime.step(kFrame);

    // Update runs for all survivors before lateUpdate does for the first. Within each pass a2
    // precedes d, because A was created before D.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a2:update", "d:update", "a2:lateUpdate", "d:lateUpdate"}));
    std::vector<std::string> names;
    for (const auto& object : runtime.objects()) {
        if (!object->name().empty()) names.push_back(object->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "D", "E"}));
    // 64 bystander objects plus A, D and E.
    EXPECT_EQ(runtime.objects().size(), 67u);
}

TEST_F(Lifecycle, QuitRunsQuitHooksOnce) {
    runtime.createObject("A").addComponent<Recorder>(journal);
    // Drops awake and onEnable, leaving the quit hook as the only entry to compare.
    journal.clear();
    runtime.quit();
    runtime.quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:quit"}));
    EXPECT_TRUE(runtime.quitRequested());
}

class Thrower : public Component {
public:
    void update() override { throw std::runtime_error("bad number"); }
};

TEST_F(Lifecycle, AnExceptionEndsOnlyTheHookThatThrewIt) {
    // Created first, so its exception comes before the good object's update and would prevent it
    // if it ended the whole frame.
    runtime.createObject("Bad").addComponent<Thrower>();
    runtime.createObject("Good").addComponent<Recorder>(journal);
    runtime.step(kFrame);
    // The logged text joins the class name, the hook and the exception's message.
    EXPECT_TRUE(runtime.log().contains(LogLevel::Error, "Thrower.update: bad number"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r:update"), journal.end());
}

}  // namespace
}  // namespace engine
