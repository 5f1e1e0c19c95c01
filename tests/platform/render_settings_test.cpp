/*
 * Checks the global quality, fog and screen settings, and the path of a camera's picture through
 * its image effects. The settings are static, so they keep changed values until Engine::Reset
 * brings the defaults back. For the effects, each frame with an enabled camera and an enabled
 * effect leaves an entry in ImageEffects, and the test counts and reads those entries instead of
 * looking at pixels.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// An image effect as game code writes one: its camera's picture through its material.
class Tint : public Behaviour, public ImageEffect {
    COMPONENT(Tint)
public:
    // Made as a default member value, so a Tint is ready to blit as soon as AddComponent returns.
    std::shared_ptr<Material> material = Material::Create("Hidden/Tint", "Tint");
    void OnRenderImage(Camera& camera) override { ImageEffects::Blit(camera, material); }
};

class RenderSettingsTest : public fixtures::EngineTest {};

TEST_F(RenderSettingsTest, QualityLevelsApplyTheirPresetsAndAreRecorded) {
    EXPECT_EQ(QualitySettings::names().size(), 10u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);

    QualitySettings::SetQualityLevel(9, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 9);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance, QualitySettings::levels()[9].shadowDistance);
    EXPECT_EQ(QualitySettings::pixelLightCount, QualitySettings::levels()[9].pixelLightCount);
    QualitySettings::lodBias = 0.25f;   // one value changed by hand stays until the next level
    EXPECT_FLOAT_EQ(QualitySettings::lodBias, 0.25f);
    // 42 is clamped to 9, the level already set. The preset is applied all the same, which is why
    // the hand-set lodBias goes back to the preset's value.
    QualitySettings::SetQualityLevel(42);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 9) << "clamped";
    EXPECT_FLOAT_EQ(QualitySettings::lodBias, QualitySettings::levels()[9].lodBias);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    ASSERT_EQ(QualitySettings::history().size(), 3u);
    EXPECT_FALSE(QualitySettings::history()[0].applyExpensiveChanges);
    // The history holds the level after clamping, 9 and not 42. Changing lodBias by hand added no
    // entry, so three calls make three entries.
    EXPECT_EQ(QualitySettings::history()[1].level, 9);

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 62.5f;
    RenderSettings::fogEndDistance = 250.0f;
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    Engine::Instance().Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
    EXPECT_TRUE(QualitySettings::history().empty());
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 300.0f);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
}

TEST_F(RenderSettingsTest, EnabledCamerasPassTheirPictureThroughEnabledEffects) {
    auto* go = GameObject::Create("GameCamera");
    go->AddComponent<Camera>();
    auto* tint = go->AddComponent<Tint>();
    Frames(3);
    ASSERT_EQ(ImageEffects::Entries().size(), 3u);
    EXPECT_EQ(ImageEffects::Entries()[0].cameraName, "GameCamera");
    EXPECT_EQ(ImageEffects::Entries()[0].materialName, "Tint");
    EXPECT_EQ(ImageEffects::Entries()[0].shaderName, "Hidden/Tint");
    // One entry per frame: the third lies two frames after the first.
    EXPECT_EQ(ImageEffects::Entries()[2].frame, ImageEffects::Entries()[0].frame + 2);

    // Effect and camera are switched off in turn, with the other one on, so each is shown to stop
    // the pass alone.
    tint->set_enabled(false);
    Frame();
    tint->set_enabled(true);
    go->GetComponent<Camera>()->set_enabled(false);
    Frame();
    EXPECT_EQ(ImageEffects::Entries().size(), 3u) << "a disabled effect or camera passes nothing";
}

} // namespace
