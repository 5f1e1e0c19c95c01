// The samples at work in their scenes: the demo's buttons switch modes, presets and the ground
// marker and play effects; the multiplayer demo passes the camera; zombies chase and hit the
// hero and are counted when they die; the custom input preset is fed from the mouse.
#include <gtest/gtest.h>

#include <string>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/samples/cave_worm.h"
#include "camera_input/samples/demo_main.h"
#include "camera_input/samples/help_screen.h"
#include "camera_input/samples/multiplayer_demo.h"
#include "camera_input/samples/rts_projector.h"
#include "camera_input/samples/zombie.h"
#include "camera_input/samples/zombie_hud.h"
#include "character/hero/player.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "platform/render/projector.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
using namespace game;

namespace {

// The tests open a sample scene by name, let half a second of frames pass, then drive it with
// scripted clicks, keys and mouse input or by calling its objects directly. What came of it is
// read from the camera and input singletons, the log, the record of what the GUI drew and the
// objects found in the scene. Scripted input is taken up by a later frame, so a Frame or Frames
// call stands between an input and the check on it. SetUp registers the layers, tags and scenes
// first, because Open can only load a scene that is known by name.
class SampleBehaviour : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
    }
    void Open(const std::string& name) {
        SceneManager::LoadScene(name);
        // 30 frames of 1/60 s make half a second of game time, enough for the scene's start-up to
        // be over before a test acts on it.
        Frames(30, 1.0f / 60.0f);
    }
    void Click(const std::string& button) {
        // The click is scripted before the frame, whose GUI code then reacts to it, so the
        // button's effect can be read as soon as Click returns.
        GUI::ScriptClick(button);
        Frame(1.0f / 60.0f);
    }
    // Mode and Preset follow the singletons' pointers without a check: a scene that sets up both
    // managers must be open.
    static CameraMode::Type Mode() { return CameraManager::Instance()->GetCurrentCameraMode()->ModeType(); }
    static InputPreset Preset() { return InputManager::Instance()->GetInputPresetCurrent()->PresetType(); }
};

TEST_F(SampleBehaviour, TheDemosButtonsSetUpModesPresetsAndTheGroundMarker) {
    Open("SampleDemo");
    auto* marker = FindObjectOfType<RTSProjector>()->GetComponent<Projector>();
    struct Case {
        const char* button;
        CameraMode::Type mode;
        InputPreset preset;
        bool marker;
    };
    // The rows run in order on one open scene, each starting from the state the row before left.
    // LookAt therefore expects RPG's values; placed after ThirdPerson it would have to expect that
    // row's instead. RPG after Orbit also shows the marker coming back on.
    const Case cases[] = {
        {"RTS", CameraMode::Type::RTS, InputPreset::RTS, true},
        {"Orbit", CameraMode::Type::Orbit, InputPreset::Orbit, false},
        {"RPG", CameraMode::Type::RPG, InputPreset::RPG, true},
        {"LookAt", CameraMode::Type::RPG, InputPreset::RPG, true},   // changes nothing
        {"ThirdPerson", CameraMode::Type::ThirdPerson, InputPreset::ThirdPerson, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(Mode(), c.mode);
        EXPECT_EQ(Preset(), c.preset);
        EXPECT_EQ(marker->enabled(), c.marker);
    }
    // The effects show behind their toggle.
    EXPECT_FALSE(GUI::Drew("Button", "Earthquake"));
    // The toggle is clicked by its label like a button. Only with it on are the effect buttons
    // drawn, so it has to come before them.
    Click("Camera effects");
    Click("Earthquake");
    EXPECT_TRUE(log.ContainsSubstring("Demo: Earthquake played"));
    Click("Explosion");
    EXPECT_TRUE(log.ContainsSubstring("Demo: Explosion played"));
    // Checked last, so that it covers the mode switches as well as the two effects.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SampleBehaviour, TheHelpBoxShowsTheModesKeysAndTheDeadHerosMessage) {
    Open("SampleDemo");
    EXPECT_TRUE(GUI::Drew("Box", HelpScreen::HelpText()));
    EXPECT_NE(HelpScreen::HelpText().find("WASD - move around the scene\n"), std::string::npos);
    Input::TapKey(KeyCode::H);
    // The same box was drawn earlier in this test, so the check below relies on Drew answering for
    // recent drawing and not for the whole run.
    Frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(GUI::Drew("Box", HelpScreen::HelpText())) << "H hides it";
    // The second tap undoes the first, so the hero dies with the help box in its opening state.
    Input::TapKey(KeyCode::H);
    Frames(2, 1.0f / 60.0f);
    Player* hero = FindObjectOfType<Player>();
    hero->Die();
    Frame(1.0f / 60.0f);
    ASSERT_TRUE(hero->IsDead());
    // The answer depends on whom the camera follows. The failure text names that target, or
    // "none", which tells a wrong target from a hero who is still alive.
    ASSERT_TRUE(HelpScreen::TargetIsDead()) << (CameraManager::Instance()->CameraTarget ? CameraManager::Instance()->CameraTarget->gameObject()->name : "none");
    const auto boxes = GUI::Find("Box");
    // The size is checked only on the box with the right text. Without this flag, a frame that
    // lacks the message would pass with nothing checked.
    bool shown = false;
    for (const GUICommand* box : boxes)
        if (box->text == "Press 'R' to resurect player.") {
            shown = true;
            EXPECT_FLOAT_EQ(box->rect.width, 300.0f);
            EXPECT_FLOAT_EQ(box->rect.height, 50.0f);
        }
    EXPECT_TRUE(shown);
}

TEST_F(SampleBehaviour, TheMultiplayerDemoPassesTheCameraFromHeroToHero) {
    Open("SampleMultiplayer");
    auto* demo = FindObjectOfType<MultiplayerDemo>();
    ASSERT_NE(demo, nullptr);
    Human* first = demo->Current();
    Click("Select Player 2");
    Human* second = demo->Current();
    // Fatal, because the Remote checks below expect opposite answers and would make no sense for
    // one and the same hero.
    ASSERT_NE(second, first);
    // Both sides of the handover are checked: changing only one would leave both heroes local or
    // both remote.
    EXPECT_TRUE(first->Remote());
    EXPECT_FALSE(second->Remote());
    EXPECT_EQ(second->gameObject()->name, "Player2");
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.get(), second->transform());
    Click("Select None");
    EXPECT_TRUE(second->Remote());
    // Two ways for a name to fail: a number that no hero has, and an ending that is no number.
    // Both must come back as false.
    EXPECT_FALSE(demo->Select("Select Player 9")) << "no such hero";
    EXPECT_FALSE(demo->Select("Select Player x"));
}

TEST_F(SampleBehaviour, ZombiesChaseAndHitTheHeroAndAreCountedWhenTheyDie) {
    Open("SampleZombies");
    // Open has already played half a second, just about the moment of spawning. Another 30 frames
    // bring the time to one second, so the counts below don't hang on the exact frame.
    Frames(30, 1.0f / 60.0f);   // the spawner sends them at half a second
    Player* hero = FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
    std::vector<Zombie*> zombies = FindObjectsOfType<Zombie>();
    std::vector<CaveWorm*> worms = FindObjectsOfType<CaveWorm>();
    // Fatal, since the mean below divides by this size and the first zombie and first worm are
    // used by index.
    ASSERT_EQ(zombies.size(), 10u);
    ASSERT_EQ(worms.size(), 10u);
    // Reads the live positions at each call, so the same lambda serves before and after the walk.
    // A mean lets one zombie stray without failing the test.
    auto meanDistance = [&] {
        float sum = 0.0f;
        for (Zombie* z : zombies) sum += Vector3::Distance(z->transform()->position(), hero->transform()->position());
        return sum / static_cast<float>(zombies.size());
    };
    const float before = meanDistance();
    Frames(120, 1.0f / 60.0f);
    EXPECT_LT(meanDistance(), before) << "they walk at the hero";
    EXPECT_EQ(zombies[0]->target.get(), hero);

    // One at the hero's side hits him every second for 10.
    Zombie* biter = zombies[0];
    biter->transform()->set_position(hero->transform()->position() + Vector3(1, 0, 0));
    const float health = hero->Health.Current;
    // 70 frames are about 1.17 s, a little more than one attack interval, so at least one hit
    // should land.
    Frames(70, 1.0f / 60.0f);
    EXPECT_EQ(biter->animState, EnemyAI::Attacking);
    // With a damage of 10 the margin is 5: from 100 health he must be under 95, so one hit down to
    // 90 passes even if he regains up to 5.
    EXPECT_LT(hero->Health.Current, health - EnemyAI::AttackDamage * 0.5f) << "a hit of 10, less what he regained";

    // Killed, they are counted and lie still.
    const int corpses = EnemyAI::corpseCounter;
    biter->OnHit(DamageType::Bullet, hero, 1000.0f, biter->transform()->position(), Vector3::forward);
    worms[0]->OnHit(DamageType::Bullet, hero, 1000.0f, worms[0]->transform()->position(), Vector3::forward);
    Frame(1.0f / 60.0f);
    ZombieHUD* hud = ZombieHUD::Instance();
    // One enemy of each kind is killed, so a count that lumped both kinds together would read 2
    // here.
    EXPECT_EQ(hud->Zombies(), 1);
    EXPECT_EQ(hud->Worms(), 1);
    EXPECT_EQ(EnemyAI::corpseCounter, corpses + 2);
    EXPECT_EQ(biter->animState, EnemyAI::Dead);
    EXPECT_FALSE(biter->MainCollider->enabled());
    EXPECT_TRUE(worms[0]->animation->IsPlaying(CaveWorm::DeathClip));
}

TEST_F(SampleBehaviour, AHitMakesAnEnemyRun) {
    Open("SampleZombies");
    Frames(30, 1.0f / 60.0f);
    Zombie* zombie = FindObjectsOfType<Zombie>().front();
    EXPECT_FALSE(zombie->Aggresive);
    // No attacker is given, so the change can't depend on who hit; the damage of 1 is kept small
    // because the zombie has to live to run.
    zombie->OnHit(DamageType::Bullet, nullptr, 1.0f, Vector3::zero, Vector3::forward);
    Frames(2, 1.0f / 60.0f);
    EXPECT_TRUE(zombie->Aggresive);
    EXPECT_EQ(zombie->animState, EnemyAI::Running);
}

TEST_F(SampleBehaviour, TheCustomPresetIsFedFromTheMouse) {
    Open("SampleCustomInput");
    ASSERT_EQ(Preset(), InputPreset::Custom);
    InputManager* input = InputManager::Instance();
    // All three inputs are scripted ahead of a single frame, which must see the scroll, the
    // position and the pressed button together.
    Input::ScrollMouse(Vector2(0, 2.0f));
    Input::SetMousePosition(Vector2(300, 200));
    Input::PressMouseButton(0);
    Frame(1.0f / 60.0f);
    // The fallbacks, 0 here and zero for Pan, differ from the expected values, so an input that
    // was never set fails the check. Pan carries the mouse position itself, not a movement.
    EXPECT_FLOAT_EQ(input->GetInput<float>(InputType::Zoom, 0.0f), 2.0f);
    EXPECT_EQ(input->GetInput<Vector2>(InputType::Pan, Vector2::zero), Vector2(300, 200));
    Input::ReleaseMouseButton(0);
    Frame(1.0f / 60.0f);
    // Validity is asked for, not a value: a fallback value alone could not tell a cleared input
    // from one that holds zero.
    EXPECT_FALSE(input->GetInput(InputType::Pan).Valid) << "cleared while the button is up";
}

} // namespace
