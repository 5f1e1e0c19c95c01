// The camera package's small sample components: the ground marker's pulse, the camera
// switch, the crosshatch effect's material and its fallback, the health bar, the help text.
#include <gtest/gtest.h>

#include "camera_input/samples/camera_switch.h"
#include "camera_input/samples/health_bar.h"
#include "camera_input/samples/help_screen.h"
#include "camera_input/samples/post_effect_drawing_crosshatch.h"
#include "camera_input/samples/rts_projector.h"
#include "camera_input/samples/zombie.h"
#include "platform/render/image_effects.h"
#include "platform/render/projector.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using SampleComponents = fixtures::EngineTest;

TEST_F(SampleComponents, TheGroundMarkerPulsesTwiceThenStaysWide) {
    GameObject* go = GameObject::Create("Marker");
    auto* projector = go->AddComponent<Projector>();
    // Project colours this material, so it has to be in place before the call.
    projector->material = Material::Create("Projector/Multiply");
    // Switched off first, so that finding it enabled later proves Project did it.
    projector->set_enabled(false);
    auto* marker = go->AddComponent<RTSProjector>();
    marker->AnimTimeout = 1.0f;
    marker->Project(Vector3(3, 0, 4), Color::red);
    EXPECT_TRUE(projector->enabled());
    // The given point is at height 0, so the marker's y equals Distance alone.
    EXPECT_EQ(go->transform()->position(), Vector3(3, marker->Distance, 4));
    EXPECT_EQ(projector->material->color(), Color::red);

    struct Step {
        int frames;   // of 0.05 s
        float fov;
    };
    // Five frames of 0.05 s are 0.25 s, so the checks fall at 0.25, 0.5, 0.75, 1.0 and 1.2 s. With
    // a timeout of 1 s that gives two rounds of narrow 10 and wide 30; the last check lies past
    // the end and stays at 30.
    const Step steps[] = {{5, 10.0f}, {5, 30.0f}, {5, 10.0f}, {5, 30.0f}, {4, 30.0f}};
    for (const Step& step : steps) {
        Frames(step.frames, 0.05f);
        EXPECT_NEAR(projector->fieldOfView, step.fov, 0.5f) << Time::time;
    }
    EXPECT_FALSE(marker->Pulsing());
    marker->Disable();
    EXPECT_FALSE(projector->enabled());
}

TEST_F(SampleComponents, AMarkerWithoutAProjectorOnlyWarnsOnce) {
    auto* marker = GameObject::Create("Marker")->AddComponent<RTSProjector>();
    // Project, Enable and the frames after them all run without a projector, yet the warning may
    // appear once in total.
    marker->Project(Vector3::zero, Color::white);
    marker->Enable();
    Frames(3);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("no projector"));
}

TEST_F(SampleComponents, TheCameraSwitchWrapsAndNamesTheActiveCamera) {
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    std::vector<Ref<GameObject>> cameras;
    for (const char* name : {"Front", "Side", "Top"}) cameras.emplace_back(GameObject::Create(name));
    auto* cameraSwitch = GameObject::Create("Switch")->AddComponent<CameraSwitch>();
    cameraSwitch->objects = cameras;
    cameraSwitch->text = label;
    // Called by hand because the component was added before its cameras and label were set; this
    // run starts it with both in place.
    cameraSwitch->OnEnable();
    EXPECT_EQ(label->text, "Front");
    // Starting from the first of three cameras, four steps go to the second, the third, round to
    // the first and on to the second.
    const char* expected[] = {"Side", "Top", "Front", "Side"};
    for (const char* name : expected) {
        cameraSwitch->NextCamera();
        EXPECT_EQ(label->text, name);
        for (auto& camera : cameras) EXPECT_EQ(camera->activeSelf(), camera->name == name) << camera->name;
    }
    // A camera destroyed meanwhile is skipped, never a crash.
    Object::DestroyImmediate(cameras[2].get());
    // The switch stood on "Side", so this step lands on the destroyed third entry. Its slot still
    // counts: the label goes empty, and the next step wraps round to "Front".
    cameraSwitch->NextCamera();
    EXPECT_EQ(label->text, "");
    cameraSwitch->NextCamera();
    EXPECT_EQ(label->text, "Front");
}

TEST_F(SampleComponents, TheCrosshatchPassesItsValuesOrThePictureUnchanged) {
    // The entries are static, so they are emptied first; back() below then refers to an effect
    // from this test.
    ImageEffects::Clear();
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    auto* effect = cameraObject->AddComponent<PostEffectDrawingCrosshatch>();
    Frames(2);
    // An assertion and not an expectation, since back() on an empty list is undefined.
    ASSERT_FALSE(ImageEffects::Entries().empty());
    EXPECT_EQ(ImageEffects::Entries().back().material, nullptr) << "no shader: passed through unchanged";
    EXPECT_TRUE(log.ContainsSubstring("no shader \"PostEffect/Drawing_Crosshatch\""));

    // Registered only now, after the first effect has run without the shader. The second camera
    // gets a fresh effect that can find it.
    Shader::Register(PostEffectDrawingCrosshatch::ShaderName, {});
    GameObject* second = GameObject::Create("Camera2");
    second->AddComponent<Camera>();
    auto* crosshatch = second->AddComponent<PostEffectDrawingCrosshatch>();
    crosshatch->Width = 2.5f;
    Frames(3, 0.1f);
    ASSERT_NE(crosshatch->material(), nullptr);
    Material* m = crosshatch->material();
    EXPECT_FLOAT_EQ(m->GetFloat("_Distortion"), 2.5f);
    EXPECT_NEAR(m->GetFloat("_TimeX"), crosshatch->TimeX(), 1e-5f);
    EXPECT_GT(crosshatch->TimeX(), 1.0f) << "the time runs on from 1";
    EXPECT_EQ(m->GetVector("_ScreenResolution").x, static_cast<float>(Screen::width));
    // ChangeWidth is a static copy of the instance's Width, so it is read through the class.
    EXPECT_FLOAT_EQ(PostEffectDrawingCrosshatch::ChangeWidth, 2.5f);
    EXPECT_EQ(ImageEffects::Entries().back().shaderName, PostEffectDrawingCrosshatch::ShaderName);
    crosshatch->set_enabled(false);
    EXPECT_EQ(crosshatch->material(), nullptr) << "its material goes when it is disabled";
    (void)effect;
}

TEST_F(SampleComponents, TheHealthBarShrinksFromTheTopAndIgnoresNonsense) {
    auto* bar = GameObject::Create("Bar")->AddComponent<HealthBar>();
    struct Case {
        float set;
        float health;
    };
    // The order matters for the last case. 250 is clamped to 100, and NaN is then ignored, so the
    // 100 expected for it is the value left by the case before.
    for (const Case& c : {Case{60.0f, 60.0f}, Case{-5.0f, 0.0f}, Case{250.0f, 100.0f}, Case{NAN, 100.0f}}) {
        bar->SetHealth(c.set);
        EXPECT_FLOAT_EQ(bar->Health(), c.health) << c.set;
    }
    bar->SetHealth(25.0f);
    const Rect full = bar->FullRect();
    EXPECT_FLOAT_EQ(full.height, HealthBar::Height * 0.25f);
    // Screen y grows downwards, so at a quarter of the height the top edge moves down by three
    // quarters of it while the bottom edge stays put.
    EXPECT_FLOAT_EQ(full.y + full.height, bar->Position.y * Screen::height + HealthBar::Height) << "anchored at the bottom";
}

TEST_F(SampleComponents, TheZombiesAgentSpeedFollowsItsPace) {
    struct Case {
        float pace;
        float speed;
    };
    // The values fit twice the pace up to 0.5 and the square of that above it: 0.25 gives 0.5,
    // while 0.75 gives 1.5 × 1.5 = 2.25. Both rules give 1 at the join.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 0.5f}, Case{0.5f, 1.0f}, Case{0.75f, 2.25f}, Case{1.0f, 4.0f}})
        EXPECT_FLOAT_EQ(Zombie::AgentSpeedFor(c.pace), c.speed) << c.pace;
}

TEST_F(SampleComponents, TheHelpTextWithoutACameraHoldsTheCommonLines) {
    const std::string text = HelpScreen::HelpText();
    // The comparison is exact, including the blank line at the end.
    EXPECT_EQ(text, "Press Tab to lock mouse cursor\nPress Escape to unlock it\nPress 'H' to show/hide this window\n\n");
    EXPECT_FALSE(HelpScreen::TargetIsDead());
}

} // namespace
} // namespace game
