/*
 * Checks when the underwater effect switches on, what it does to the fog and the camera's
 * clearing, and what it puts back on surfacing. Most steps go through At, which moves the camera,
 * reports a surface height and runs one frame; the global RenderSettings and the camera then hold
 * the result. The effect remembers the last reported height between frames, so the loops surface
 * before the next case.
 */
#include <gtest/gtest.h>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/effects/underwater_effect.h"
#include "core/quality/quality_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// A camera placed by hand, the camera manager that names it, and the underwater effect.
class UnderwaterTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        // Set before the effect is created: this is the colour the surfacing test expects back.
        RenderSettings::fogColor = Color(0.7f, 0.7f, 0.8f, 1.0f);
        GameObject* root = GameObject::Create("Rig");
        camera = GameObject::Create("Camera", root->transform())->AddComponent<Camera>();
        auto* manager = GameObject::Create("CameraManager", root->transform())->AddComponent<CameraManager>();
        manager->VelmoCamera = camera;
        effect = GameObject::Create("Underwater")->AddComponent<UnderwaterEffect>();
        effect->FogColor = Color(0.0f, 0.2f, 0.3f, 1.0f);
        effect->FogStartDistance = 12.0f;
        Frame();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
    }
    // One frame with the camera at height y and the surface reported at `surface`.
    void At(float y, float surface) {
        camera->transform()->set_position(Vector3(0, y, 0));
        effect->SetDepth(surface);
        Frame();
    }

    Camera* camera = nullptr;
    UnderwaterEffect* effect = nullptr;
};

// The limit is the surface less 0.1. For 1.0 it is 0.9, so 0.9 counts as under and 0.91 does not;
// for -4.0 it is -4.1, so -3.95 is out.
TEST_F(UnderwaterTest, TheCameraIsUnderWaterFromATenthBelowTheReportedSurface) {
    struct Case {
        float y, surface;
        bool under;
    };
    const Case cases[] = {{0.9f, 1.0f, true}, {0.91f, 1.0f, false}, {-3.0f, 1.0f, true},
                          {2.0f, 1.0f, false}, {-5.0f, -4.0f, true}, {-3.95f, -4.0f, false}};
    for (const Case& c : cases) {
        At(c.y, c.surface);
        EXPECT_EQ(effect->effectEnabled, c.under) << c.y << " under " << c.surface;
        At(10.0f, UnderwaterEffect::NoWater);   // surface between cases
    }
}

TEST_F(UnderwaterTest, UnderWaterTheFogShortensAndTheCameraClearsToTheWaterColour) {
    At(-2.0f, 0.0f);
    ASSERT_TRUE(effect->effectEnabled);
    // FogStartDistance becomes the fog's end, and the start lies at a quarter of it: 12 / 4 = 3.
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 12.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 3.0f);
    EXPECT_EQ(RenderSettings::fogColor, effect->FogColor);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, effect->FogColor);
    // The sensor stops reporting while the camera stays below the last height: still
    // under water until the camera rises above it.
    camera->transform()->set_position(Vector3(0, -2.0f, 0));
    Frame();
    EXPECT_TRUE(effect->effectEnabled);
}

TEST_F(UnderwaterTest, SurfacingRestoresTheFogOfTheQualityLevelAndTheSky) {
    struct Case {
        int level;
        bool fog;
        float end, start;
    };
    // Level 6 has no fog; 7 ends it at its far clip of 250.
    for (const Case& c : {Case{6, false, 0, 0}, Case{7, true, 250.0f, 62.0f}}) {
        // Chosen before diving, so surfacing has to bring back the fog of this level. For level 7
        // the start is a quarter of 250 with the fraction dropped, 62.
        QualityManager::ChangeQuality(c.level, false);
        At(-2.0f, 0.0f);
        ASSERT_TRUE(effect->effectEnabled);
        At(1.0f, 0.0f);
        EXPECT_FALSE(effect->effectEnabled);
        // The remembered height is dropped too, so a later frame without a report does not count
        // as under water.
        EXPECT_FLOAT_EQ(effect->depth, UnderwaterEffect::NoWater);
        EXPECT_EQ(RenderSettings::fogColor, Color(0.7f, 0.7f, 0.8f, 1.0f));
        EXPECT_EQ(RenderSettings::fog, c.fog) << c.level;
        if (c.fog) {
            EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, c.end);
            EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, c.start);
        }
        EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
    }
}

TEST_F(UnderwaterTest, InstanceIsTheSceneEffect) { EXPECT_EQ(UnderwaterEffect::Instance(), effect); }

} // namespace
