/*
 * Feeds short scripts to the console and checks three things: the number of bad lines that run()
 * returns, the text written to the output stream, and the state left in the runtime. Both fixtures
 * build a small scene in their constructor, so a script finds its objects at once and no frame has
 * passed yet. The first fixture covers frames, preferences, calls by name, scenes, clock, input,
 * log and quitting. The second covers widgets and the application hooks. Small components defined
 * here record what reached them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

// At this frame length one second is 60 frames, which the frame counts expected below rely on.
constexpr float kFrame = 1.0f / 60;

// Records what the console does to it: the sum of the amounts added, the last label given and how
// often the quit hook ran.
class Counter : public engine::Component {
public:
    int total = 0;
    std::string label;
    int quits = 0;

    void add(int amount) { total += amount; }
    void rename(std::string text) { label = std::move(text); }
    void onApplicationQuit() override { ++quits; }

    // The strings in this table are the names a script uses in its call lines. The table is
    // static, so all instances share it, and it holds member pointers rather than object state.
    const engine::Methods& methods() const override {
        static const engine::Methods table{engine::method("Add", &Counter::add),
                                           engine::method("Rename", &Counter::rename)};
        return table;
    }
};

class QuitsAtOnce : public engine::Component {
public:
    // Asks to quit from inside a frame, as game code would, rather than through a console command.
    void start() override { runtime().quit(); }
};

engine::RuntimeOptions startingAt(const char* iso) {
    engine::RuntimeOptions options;
    options.clockStart = engine::DateTime::parseIso(iso);
    return options;
}

// Scene "Arena": Arena > {Gate (inactive, Counter), Flag}; scene "Other": Lobby.
struct ConsoleTest : ::testing::Test {
    // A fixed start time makes the clock output predictable. The console is built from the runtime
    // and the stream, so both must be declared before it.
    engine::Runtime runtime{startingAt("2024-01-01T10:00:00")};
    std::ostringstream out;
    Console console{runtime, out, kFrame};

    ConsoleTest() {
        runtime.scenes().add("Arena", [](engine::Runtime& r) {
            engine::Object& arena = r.createObject("Arena");
            engine::Object& gate = r.createObject("Gate", &arena);
            // Disabled and inactive are set separately, so the tree output can show both marks on
            // one object.
            gate.addComponent<Counter>().setEnabled(false);
            gate.setActive(false);
            r.createObject("Flag", &arena);
        });
        runtime.scenes().add("Other", [](engine::Runtime& r) { r.createObject("Lobby"); });
        // Index 0 is Arena, the scene added first.
        runtime.loadSceneNow(0);
    }

    // Returns the number of lines reported as errors, so 0 means the whole script was accepted.
    // The same console serves repeated calls within a test.
    int run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in);
    }
    Counter& gateCounter() {
        // Gate starts inactive, hence the lookup that includes inactive objects. The result is
        // dereferenced unchecked, so call this while Arena is loaded.
        return *runtime.findIncludingInactive("Arena/Gate")->getComponent<Counter>();
    }
};

TEST_F(ConsoleTest, StepAndWaitRunFrames) {
    EXPECT_EQ(run("step 3\nwait 1\n"), 0);
    // 3 stepped frames plus 60 for one second of waiting.
    EXPECT_EQ(runtime.time().frameCount, 63);
}

TEST_F(ConsoleTest, WaitCountsRealTimeSoItEndsWhilePaused) {
    // With a time scale of 0 the game time stands still, yet half a second of waiting still ends
    // after 30 frames.
    runtime.setTimeScale(0);
    EXPECT_EQ(run("wait 0.5"), 0);
    EXPECT_EQ(runtime.time().frameCount, 30);
    EXPECT_DOUBLE_EQ(runtime.time().time, 0);
}

TEST_F(ConsoleTest, PrefsKeepTheirTypes) {
    // Without a type, get prints the stored type, or "missing" when the key is gone. With a type
    // it prints that type's value, so total_cash read as a float gives 0, and the int stored under
    // the key is left as it was.
    EXPECT_EQ(run("pref set total_cash int 1500\n"
                  "pref set volume float 0.25\n"
                  "pref set name string \"Ann Lee\"\n"
                  "pref get total_cash\n"
                  "pref get volume\n"
                  "pref get name\n"
                  "pref get total_cash float  # another type reads as the default\n"
                  "pref get absent int\n"
                  "pref has name\n"
                  "pref delete name\n"
                  "pref has name\n"
                  "pref get name\n"
                  "pref list\n"),
              0);
    EXPECT_EQ(out.str(),
              "pref total_cash int 1500\n"
              "pref volume float 0.25\n"
              "pref name string Ann Lee\n"
              "pref total_cash float 0\n"
              "pref absent int 0\n"
              "pref name has yes\n"
              "pref name has no\n"
              "pref name missing\n"
              "pref total_cash int 1500\n"
              "pref volume float 0.25\n");
    EXPECT_EQ(runtime.preferences().getInt("total_cash", 0), 1500);
}

TEST_F(ConsoleTest, CallReachesAnOperationOnAnInactiveObject) {
    // The quotes keep "East gate" together as one argument. Gate is inactive and its Counter
    // disabled, and the calls still arrive.
    EXPECT_EQ(run("call Arena/Gate Counter Add 5\n"
                  "call Arena/Gate Counter Add 2\n"
                  "call Arena/Gate Counter Rename \"East gate\"\n"),
              0);
    EXPECT_EQ(gateCounter().total, 7);
    EXPECT_EQ(gateCounter().label, "East gate");
}

TEST_F(ConsoleTest, BadLinesAreReportedByNumberAndChangeNothing) {
    const std::string script =
        "# a comment, then a blank line\n"
        "\n"
        "jump\n"
        "call Arena/Gate Counter Add five\n"
        "call Arena/Gate Counter Subtract 1\n"
        "call Arena/Wall Counter Add 1\n"
        "call Arena/Flag Counter Add 1\n"
        "pref set cash int lots\n"
        "pref set cash\n"
        "step -1\n"
        "key Nope down\n"
        "button Fire sideways\n"
        "scene load Nowhere\n"
        "clock set noon\n"
        "clock advance 1e15\n"
        "tree Arena/Nothing\n"
        "screenshot shot.png\n"
        "call Arena/Gate Counter Add 1\n";
    EXPECT_EQ(run(script), 15);
    std::string text = out.str();
    for (int line : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
        EXPECT_NE(text.find("error: line " + std::to_string(line) + ": "), std::string::npos)
            << line << "\n"
            << text;
    }
    EXPECT_NE(text.find("error: line 3: unknown command 'jump'"), std::string::npos);
    EXPECT_NE(text.find("error: line 17: this run has no window"), std::string::npos);
    // The total of 1 comes from the last line alone, so the failed Add calls before it added
    // nothing.
    EXPECT_EQ(gateCounter().total, 1);
    EXPECT_FALSE(runtime.preferences().hasKey("cash"));
    EXPECT_EQ(runtime.currentSceneName(), "Arena");
    EXPECT_EQ(runtime.time().frameCount, 0);
}

TEST_F(ConsoleTest, TreeShowsActiveFlagsAndComponents) {
    // Given a path, tree starts at that object and indents from there, so Gate loses the two
    // spaces it has under Arena.
    EXPECT_EQ(run("tree\ntree Arena/Gate\n"), 0);
    EXPECT_EQ(out.str(),
              "tree Arena [active]\n"
              "tree   Gate [inactive] Counter(disabled)\n"
              "tree   Flag [active]\n"
              "tree Gate [inactive] Counter(disabled)\n");
}

TEST_F(ConsoleTest, SceneNamesAndLoads) {
    // A scene can be loaded by name or by index, and the next line already sees the new one
    // without a step in between. Loading 0 builds Arena again, so Flag can be found.
    EXPECT_EQ(run("scene\nscene load Other\nscene\nscene load 0\nscene\n"), 0);
    EXPECT_EQ(out.str(), "scene Arena\nscene Other\nscene Arena\n");
    EXPECT_NE(runtime.find("Arena/Flag"), nullptr);
}

TEST_F(ConsoleTest, ClockSetAndAdvance) {
    // 90 seconds after 23:59:00 on 30 June is 00:00:30 on 1 July, so the advance crosses both a
    // day and a month.
    EXPECT_EQ(run("clock\nclock set 2025-06-30T23:59:00\nclock advance 90\nclock\n"), 0);
    EXPECT_EQ(out.str(), "clock 2024-01-01T10:00:00\nclock 2025-07-01T00:00:30\n");
}

TEST_F(ConsoleTest, InputReachesTheNextFrame) {
    // The input lines come before the step because the frame it runs is the one that sees them as
    // newly pressed.
    EXPECT_EQ(run("key F down\nbutton Fire down\naxis Horizontal -1\nstep 1\n"), 0);
    EXPECT_TRUE(runtime.input().keyDown(engine::Key::F));
    EXPECT_TRUE(runtime.input().buttonDown("Fire"));
    EXPECT_FLOAT_EQ(runtime.input().axisRaw("Horizontal"), -1);
    EXPECT_EQ(run("key F up\nstep 1\n"), 0);
    EXPECT_TRUE(runtime.input().keyUp(engine::Key::F));
}

// Warnings and errors are not the console's to print: they go to standard error (RunLog).
TEST_F(ConsoleTest, InformationLinesAreEchoedOnlyWhenAsked) {
    // One line is logged before echoing starts and one after it ends. The warning falls in between
    // and must still be absent from the output.
    runtime.log().info("before");
    EXPECT_EQ(run("log on"), 0);
    runtime.log().info("loaded");
    runtime.log().warning("low ammo");
    EXPECT_EQ(run("log off"), 0);
    runtime.log().info("after");
    EXPECT_EQ(out.str(), "log info: loaded\n");
}

TEST_F(ConsoleTest, QuitRunsTheQuitHooksAndEndsTheScript) {
    // Activates Gate but leaves its Counter disabled, and the quit hook is still expected to reach
    // it once.
    runtime.findIncludingInactive("Arena/Gate")->setActive(true);
    EXPECT_EQ(run("quit\nstep 5\n"), 0);
    EXPECT_TRUE(console.quitRead());
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(gateCounter().quits, 1);
    // No frame ran, so the step after quit was not carried out.
    EXPECT_EQ(runtime.time().frameCount, 0);
}

TEST_F(ConsoleTest, AGameThatQuitsIsReportedOnceAndTheScriptGoesOn) {
    runtime.createObject("Quitter").addComponent<QuitsAtOnce>();
    // The component asks to quit when it starts, yet all 3 frames run and the notice is printed
    // once over two step lines. This differs from the quit command, which ends the script.
    EXPECT_EQ(run("step 2\nstep 1\nscene\n"), 0);
    EXPECT_EQ(out.str(), "game quit\nscene Arena\n");
    EXPECT_EQ(runtime.time().frameCount, 3);
}

TEST_F(ConsoleTest, ClickRunsAButtonAndTextReadsALabel) {
    engine::Object& hud = runtime.createObject("HUD");
    runtime.createObject("Kills", &hud).addComponent<engine::Text>().setText("3 of 5");
    engine::Object& play = runtime.createObject("Play", &hud);
    auto& button = play.addComponent<engine::Button>();
    int clicks = 0;
    button.onClick().addListener([&] { ++clicks; });

    EXPECT_EQ(run("click HUD/Play\ntext HUD/Kills\n"), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(out.str(), "text HUD/Kills 3 of 5\n");

    button.setInteractable(false);
    // Three refusals: a button that is not interactable, an object with no widget to click, and an
    // object with no Text to read. The click count therefore stays at 1.
    EXPECT_EQ(run("click HUD/Play\nclick HUD/Kills\ntext HUD/Play\n"), 3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Appends a word for each hook, so a test can check the order of the calls as well as their
// number.
class Pauses : public engine::Component {
public:
    std::string heard;
    void onApplicationPause(bool paused) override { heard += paused ? "pause " : "resume "; }
    void onApplicationQuit() override { heard += "quit "; }
};

// Scene: Panel > {Sound (Toggle), Volume (Slider 0-1), Title (Text), Meter (Image 0.25)}.
struct WidgetConsole : ::testing::Test {
    engine::Runtime runtime;
    std::ostringstream out;
    Console console{runtime, out, kFrame};
    // Set while the scene is being built, which happens inside the constructor's loadSceneNow
    // call. The object belongs to the scene, so the pointer is good as long as Panel stays loaded.
    Pauses* pauses = nullptr;

    WidgetConsole() {
        runtime.scenes().add("Panel", [this](engine::Runtime& r) {
            engine::Object& panel = r.createObject("Panel");
            pauses = &panel.addComponent<Pauses>();
            r.createObject("Sound", &panel).addComponent<engine::Toggle>();
            r.createObject("Volume", &panel).addComponent<engine::Slider>();
            r.createObject("Title", &panel).addComponent<engine::Text>().setText("Menu");
            r.createObject("Meter", &panel).addComponent<engine::Image>().setFillAmount(0.25f);
        });
        runtime.loadSceneNow(0);
    }
    int run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in);
    }
};

TEST_F(WidgetConsole, ClickWorksTogglesAndSlidersAndWidgetShowsTheirState) {
    // A Toggle is clicked without a value and a Slider with one. Text and Image have no
    // interactable state, so their lines show alpha instead.
    EXPECT_EQ(run("click Panel/Sound\nclick Panel/Volume 0.5\nwidget Panel/Sound\n"
                  "widget Panel/Volume\nwidget Panel/Title\nwidget Panel/Meter\n"),
              0)
        << out.str();
    EXPECT_EQ(out.str(),
              "widget Panel/Sound active=true interactable=true toggle=true\n"
              "widget Panel/Volume active=true interactable=true slider=0.5\n"
              "widget Panel/Title active=true alpha=1 text=Menu\n"
              "widget Panel/Meter active=true alpha=1 fill=0.25\n");
}

TEST_F(WidgetConsole, BadWidgetLinesSayWhatIsWrong) {
    // All four lines fail: a Slider without a value, a Toggle with one, a Text that cannot be
    // clicked, and an unknown word after app.
    EXPECT_EQ(run("click Panel/Volume\nclick Panel/Sound 1\nclick Panel/Title\napp sleep\n"), 4);
    EXPECT_NE(out.str().find("a Slider takes a value"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no Button, Toggle or Slider on 'Title'"), std::string::npos);
}

TEST_F(WidgetConsole, AppSendsTheApplicationHooks) {
    EXPECT_EQ(run("app pause\napp resume\napp quit\n"), 0);
    // The order matters here, and quit must reach the component as a hook besides setting the
    // runtime's quit request.
    EXPECT_EQ(pauses->heard, "pause resume quit ");
    EXPECT_TRUE(runtime.quitRequested());
}

}  // namespace
}  // namespace app
