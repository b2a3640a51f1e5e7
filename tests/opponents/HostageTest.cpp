/*
 * Exercises a hostage and its guard from the player's first shot to the guard's answer, and what
 * the hostage's death does to the mission. HostageScene wires both characters by hand; a typical
 * test then arms the player, fires and steps the scene past the two-second HostageKillTime.
 * Results are read from the board, the log, the fail panel and the sounds played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "opponents/HostageControll.h"
#include "support/CampaignEnemiesScene.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using testing::EnemiesScene;

const engine::AudioClipPtr kShot = engine::makeAudioClip("shot", 0.05f);
// Ten seconds outlast the 2.2 s the tests wait, so a cry that has fallen silent by then was
// stopped and did not simply run out.
const engine::AudioClipPtr kHelp = engine::makeAudioClip("help", 10);

// A hostage on the character layer with its guard 4 m to its side, away from the player's line of
// fire.
struct HostageScene {
    // With withReceiver false, checkdamage stays unset although the hostage still has its
    // CharacterDamage. The Construction object lives until the end of the body, so all the wiring
    // happens within its lifetime.
    explicit HostageScene(float guardDamage = 10, bool withReceiver = true) {
        engine::Runtime::Construction building(scene.runtime);
        CharacterDamage& body = scene.addCharacter("Hostage", {8, 0, -8}, 100);
        hostage = &body.object().addComponent<HostageControll>();
        voice = body.object().getComponent<engine::AudioSource>();
        engine::Object& guardObject = scene.runtime.createObject("Guard");
        guardObject.transform().setPosition({12, 0, -8});
        guardVoice = &guardObject.addComponent<engine::AudioSource>();
        guardAnimator = &guardObject.addComponent<engine::Animator>();
        guard = &guardObject.addComponent<NPCAttack>();
        guard->enemyAttackType = EnemyAttackType::Hostages;
        guard->Hostages = body.object();
        guard->firesnd = kShot;
        guard->damage = guardDamage;
        hostage->EnemyAttack = guard;
        hostage->EnemyAnimatorComponent = guardAnimator;
        hostage->Help = kHelp;
        hostage->HostageKillTime = 2;
        if (withReceiver) hostage->checkdamage = body;
    }

    int guardShots() const { return guardVoice->timesPlayed("shot"); }
    // Counts matching log lines instead of asking whether one exists, so a death reported twice
    // shows up as 2.
    int deathReports() {
        const auto& lines = scene.runtime.log().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& line) {
            return line.text.find("GameOverCall Hostage") != std::string::npos;
        }));
    }
    // The panel reference is tested first, so an unset GameFail counts as not shown.
    bool failShown() const { return scene.ui().GameFail && scene.ui().GameFail->activeSelf(); }

    // Declared first because the constructor body builds everything in its runtime. The pointers
    // below refer to objects of this scene and must not be used after it is gone.
    EnemiesScene scene;
    HostageControll* hostage = nullptr;
    engine::AudioSource* voice = nullptr;
    NPCAttack* guard = nullptr;
    engine::AudioSource* guardVoice = nullptr;
    engine::Animator* guardAnimator = nullptr;
};

TEST(HostageControll, ThePlayersFirstShotHasTheGuardFireOnceHostageKillTimeLater) {
    HostageScene world;
    world.scene.arm();

    world.scene.fireOnce();
    EXPECT_TRUE(world.hostage->isFire);
    EXPECT_TRUE(world.guardAnimator->getBool("isSniper"));
    EXPECT_EQ(world.voice->timesPlayed("help"), 1);
    world.scene.step(0.5f);
    world.scene.fireOnce();
    // The clock now stands at 0.5 + 1.3 = 1.8 s, just short of the kill time; the next step takes
    // it to 2.1 s. Had the player's second shot at 0.5 s restarted the wait, the guard would fire
    // only at 2.5 s and the next check would fail.
    world.scene.step(1.3f);
    EXPECT_EQ(world.guardShots(), 0);
    world.scene.step(0.3f);
    EXPECT_EQ(world.guardShots(), 1);
    // Runs to 5.1 s, well past the 2.5 s at which a second shot ordered by the player's second one
    // would have come.
    world.scene.step(3);
    EXPECT_EQ(world.guardShots(), 1);
    EXPECT_EQ(world.voice->timesPlayed("help"), 1);
}

struct ShotCase {
    const char* name;
    // Measured against the hostage's 100 hit points: a shot deals one to two times this value, so
    // 5 takes at most 10 and only wounds, while 200 kills on any roll.
    float guardDamage;
    bool dies;
};

using support::PrintTo;

class GuardShots : public ::testing::TestWithParam<ShotCase> {};

TEST_P(GuardShots, FailTheMissionOnlyWhenTheHostageDies) {
    const ShotCase& param = GetParam();
    HostageScene world(param.guardDamage);
    world.scene.arm();

    world.scene.fireOnce();
    world.scene.step(2.2f);
    EXPECT_EQ(world.guardShots(), 1);
    EXPECT_EQ(world.scene.board().isHostage, param.dies);
    EXPECT_EQ(world.failShown(), param.dies);
    EXPECT_EQ(world.deathReports(), param.dies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(HostageControll, GuardShots,
                         ::testing::Values(ShotCase{"Wounded", 5, false},
                                           ShotCase{"Killed", 200, true}),
                         support::CaseName());

struct SpareCase {
    const char* name;
    bool hostageDown;
    bool gameOver;
};

class Spared : public ::testing::TestWithParam<SpareCase> {};

TEST_P(Spared, AHostageThatIsDownOrAGameThatIsOverGetsNoShotAndTheHostageRuns) {
    const SpareCase& param = GetParam();
    HostageScene world;
    world.scene.arm();
    world.scene.fireOnce();

    // Changed after the player's shot has started the wait, so the case covers conditions that are
    // looked at when the guard's turn comes, not when the player fires.
    if (param.hostageDown) world.hostage->checkdamage->hitPoints = 0;
    world.scene.board().isGameOver = param.gameOver;
    world.scene.step(2.2f);
    EXPECT_EQ(world.guardShots(), 0);
    EXPECT_EQ(world.hostage->hostageType, HostageType::Run);
}

INSTANTIATE_TEST_SUITE_P(HostageControll, Spared,
                         ::testing::Values(SpareCase{"HostageDown", true, false},
                                           SpareCase{"GameOver", false, true}),
                         support::CaseName());

TEST(HostageControll, BothDeathEntriesReportTheDeathAndFailTheMissionOnce) {
    HostageScene world;
    world.scene.step(0.1f);

    // Both entries are called in the same frame. Whichever runs second must find the death already
    // recorded, or the log would hold two reports.
    world.hostage->ApplyDamage();
    world.hostage->HostageDeath();
    world.scene.step(1);
    EXPECT_TRUE(world.hostage->isdead);
    EXPECT_TRUE(world.scene.board().isHostage);
    EXPECT_TRUE(world.failShown());
    EXPECT_EQ(world.deathReports(), 1);
}

TEST(HostageControll, WithoutADamageReceiverTheGuardsTurnOnlySilencesTheCryForHelp) {
    HostageScene world(10, false);
    world.scene.arm();

    world.scene.fireOnce();
    EXPECT_TRUE(world.voice->isPlaying());
    world.scene.step(2.2f);
    EXPECT_FALSE(world.voice->isPlaying());
    EXPECT_EQ(world.guardShots(), 0);
    // Still sitting, unlike the spared hostages above, which run: without a receiver neither the
    // shot nor the escape follows.
    EXPECT_EQ(world.hostage->hostageType, HostageType::Sit);
}

}  // namespace
}  // namespace game
