/*
 * Drives camera effects through simulated frames and measures how far they move or turn a camera
 * that a fixed pose would otherwise hold still. Tests obtain an effect from the manager, set its
 * public fields, call Play and advance 0.1 s frames; the offset then shows as the difference from
 * the pose. Asking the manager for the same effect again yields the same component, so loops that
 * reuse one stop it and run a frame before the next case. Springs and noise are also exercised
 * directly, without frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera_input/effects/earthquake.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/effects/explosion_cfx.h"
#include "camera_input/effects/fall.h"
#include "camera_input/effects/fire_kick.h"
#include "camera_input/effects/fractal_noise.h"
#include "camera_input/effects/no.h"
#include "camera_input/effects/perlin.h"
#include "camera_input/effects/smooth_random.h"
#include "camera_input/effects/spring.h"
#include "camera_input/effects/sprint_shake.h"
#include "camera_input/effects/stomp.h"
#include "camera_input/effects/yes.h"
#include "tests/camera_input/camera/pose_mode.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;
using camera_test::PoseMode;

// A camera held by a pose mode at (0, 10, 0) looking along +z, and the effect manager on
// the camera manager's object; frames of 0.1 s.
class CameraEffectsTest : public fixtures::EngineTest {
protected:
    // Builds the rig in dependency order: camera and pose exist before the manager that refers to
    // them. The pose looks level, so Height() and Pitch() start at 0 and a later deviation can be
    // put down to an effect.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Rig");
        camera = GameObject::Create("Camera", root->transform())->AddComponent<Camera>();
        mode = GameObject::Create("Pose", root->transform())->AddComponent<PoseMode>();
        mode->pos = Vector3(0, 10, 0);
        mode->lookAt = Vector3(0, 10, 10);
        GameObject* managerObj = GameObject::Create("CameraManager", root->transform());
        // Kept inactive while the components are added and their fields filled in, so that the
        // manager is activated with its camera, start mode and target already set.
        managerObj->SetActive(false);
        effects = managerObj->AddComponent<EffectManager>();
        auto* manager = managerObj->AddComponent<CameraManager>();
        manager->VelmoCamera = camera;
        manager->ActivateModeOnStart = mode;
        manager->CameraTarget = GameObject::Create("Target")->transform();
        managerObj->SetActive(true);
        // One frame runs before writeRotation is cleared, so the start mode has had a frame with
        // its initial setting before a test begins.
        Frame(kStep);
        mode->writeRotation = false;
    }
    // 0.1 has no exact binary form, so elapsed times are rounded sums; the tests allow for this
    // with tolerances or an extra frame.
    static constexpr float kStep = 0.1f;
    float Height() const { return camera->transform()->position().y - 10.0f; }
    // Downward pitch of the camera in degrees (the engine's x angle, -180..180).
    float Pitch() const {
        // A camera turned upwards by 6.25 degrees reads 353.75 here and becomes -6.25, so upward
        // turns are negative.
        float x = camera->transform()->eulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }

    // Plain pointers to components that belong to their game objects; the fixture does not delete
    // them.
    Camera* camera = nullptr;
    PoseMode* mode = nullptr;
    EffectManager* effects = nullptr;
};

TEST_F(CameraEffectsTest, CreateMapsEachKindToOneComponentOfItsClass) {
    struct Case {
        CameraEffects::Type type;
        const char* cls;
    };
    const Case cases[] = {
        {CameraEffects::Type::Explosion, "ExplosionCFX"}, {CameraEffects::Type::Stomp, "Stomp"},
        {CameraEffects::Type::Earthquake, "Earthquake"}, {CameraEffects::Type::Yes, "Yes"},
        {CameraEffects::Type::No, "No"},                 {CameraEffects::Type::FireKick, "FireKick"},
        {CameraEffects::Type::SprintShake, "SprintShake"},
    };
    // Each kind is requested twice. The second request must return the first component, which is
    // why the list holds seven effects after fourteen calls.
    for (const Case& c : cases) {
        CameraEffect* effect = effects->Create(c.type);
        ASSERT_NE(effect, nullptr) << c.cls;
        EXPECT_STREQ(effect->ClassName(), c.cls);
        EXPECT_EQ(effect->gameObject(), effects->gameObject());
        EXPECT_EQ(effect->velmoCamera.get(), camera);
        EXPECT_FALSE(effect->Playing);
        EXPECT_EQ(effects->Create(c.type), effect) << c.cls;
    }
    EXPECT_EQ(effects->effects.size(), 7u);
    // Values that match no kind give null and add nothing: the count below goes from 7 to 8
    // through Fall alone.
    EXPECT_EQ(effects->Create(static_cast<CameraEffects::Type>(7)), nullptr);
    EXPECT_EQ(effects->Create(static_cast<CameraEffects::Type>(-1)), nullptr);
    // The fall dip by its class, once.
    Fall* fall = effects->Create<Fall>();
    EXPECT_EQ(effects->Create<Fall>(), fall);
    EXPECT_EQ(effects->effects.size(), 8u);
    // Registering null must leave the list as it was, with no empty entry.
    effects->Register(nullptr);
    EXPECT_EQ(effects->effects.size(), 8u);
}

// With a length of 2 s and fades of 0.5 s, the full part runs from 0.5 s to 1.5 s. At 0.3 s f is
// 0.3 / 0.5 = 0.6, giving 0.72 - 0.216 = 0.504; at 1.6 s g is 0.1 / 0.5 = 0.2, giving 1 - 0.232 =
// 0.768.
TEST_F(CameraEffectsTest, TheEnvelopeFadesInHoldsAndFadesOut) {
    auto* quake = effects->Create<Earthquake>();
    quake->Length = 2.0f;
    quake->FadeIn = 0.5f;
    quake->FadeOut = 0.5f;
    quake->Play();
    struct Case {
        float time;
        CameraEffect::FadeState state;
        float envelope;   // of an amplitude of 1
    };
    // Fade-in 2f^2 - f^3; fade-out 1 - (g + g^2 - g^3).
    const Case cases[] = {
        {0.1f, CameraEffect::FadeState::FadeIn, 2 * 0.04f - 0.008f},
        {0.3f, CameraEffect::FadeState::FadeIn, 2 * 0.36f - 0.216f},
        {0.5f, CameraEffect::FadeState::Full, 1.0f},
        {1.4f, CameraEffect::FadeState::Full, 1.0f},
        {1.6f, CameraEffect::FadeState::FadeOut, 1.0f - (0.2f + 0.04f - 0.008f)},
        {1.9f, CameraEffect::FadeState::FadeOut, 1.0f - (0.8f + 0.64f - 0.512f)},
    };
    float t = 0.0f;
    for (const Case& c : cases) {
        // Time carries over from case to case, so the cases must be in ascending order. The slack
        // keeps a sum that lands just below the target from causing one frame too many.
        while (t < c.time - 1e-4f) {
            Frame(kStep);
            t += kStep;
        }
        EXPECT_EQ(quake->fadeState, c.state) << c.time;
        EXPECT_NEAR(quake->Envelope(1.0f), c.envelope, 1e-4f) << c.time;
        // A second amplitude shows that the envelope scales in proportion; the tolerance is scaled
        // with it.
        EXPECT_NEAR(quake->Envelope(3.0f), 3.0f * c.envelope, 3e-4f) << c.time;
        EXPECT_TRUE(quake->Playing);
    }
    // Goes from 1.9 s to 2.1 s, clearly past the length, so rounding at exactly 2 s does not
    // matter.
    Frames(2, kStep);
    EXPECT_FALSE(quake->Playing);
}

TEST_F(CameraEffectsTest, PlayClampsTheFadesToTheLength) {
    auto* quake = effects->Create<Earthquake>();
    quake->Length = 0.4f;
    quake->FadeIn = 3.0f;
    quake->FadeOut = -1.0f;
    quake->Play();
    // Play writes the clamped values back into the fields: 3 is cut to the length 0.4, and -1 is
    // raised to 0.
    EXPECT_FLOAT_EQ(quake->FadeIn, 0.4f);
    EXPECT_FLOAT_EQ(quake->FadeOut, 0.0f);
}

TEST_F(CameraEffectsTest, ALoopingShakeRestartsEveryLengthAndFadesInAgain) {
    auto* shake = effects->Create<SprintShake>();
    shake->Loop = true;
    shake->Play();
    int restartFrame = -1;
    // The bound of 25 frames ends the search if no restart happens; restartFrame then stays -1 and
    // fails the check below.
    for (int frame = 1; frame <= 25 && restartFrame < 0; ++frame) {
        const float before = shake->timeout;
        Frame(kStep);
        // timeout counts elapsed time upwards, so a drop between two frames marks the restart.
        if (shake->timeout < before) restartFrame = frame;
        EXPECT_TRUE(shake->Playing);
    }
    // Restarted at the first frame past 1 s (the tenth or eleventh, as the sums round).
    EXPECT_GE(restartFrame, 10);
    EXPECT_LE(restartFrame, 11);
    // The restart sets the time to 0 and does not carry over what ran past the length.
    EXPECT_FLOAT_EQ(shake->timeout, 0.0f);
    Frame(kStep);
    EXPECT_EQ(shake->fadeState, CameraEffect::FadeState::FadeIn);
    // Stopping through a second request stops the one that plays.
    effects->Create(CameraEffects::Type::SprintShake)->Stop();
    EXPECT_FALSE(shake->Playing);
    // The growing post count proves that frames were processed while the effect's time stood
    // still.
    const int posts = mode->posts;
    const float stoppedAt = shake->timeout;
    Frames(3, kStep);
    EXPECT_GT(mode->posts, posts);
    EXPECT_FLOAT_EQ(shake->timeout, stoppedAt);   // idle: its time stands still
}

TEST_F(CameraEffectsTest, TheFallDipIsLimitedByTheImpactSpeed) {
    struct Case {
        float impact, dip;
    };
    // The four cases fit a limit of a fifth of the impact speed that stops growing at 2: 5 gives
    // 1, while 10 and 20 both give 2. The stretch of 5 exceeds each limit, so the limit is what
    // shows.
    for (const Case& c : {Case{5.0f, 1.0f}, Case{10.0f, 2.0f}, Case{20.0f, 2.0f}, Case{0.0f, 0.0f}}) {
        auto* fall = effects->Create<Fall>();
        // A spring stretched 5 units that holds still: the dip is the limit.
        fall->Mass = 1.0f;
        fall->Distance = 5.0f;
        fall->Strength = 0.0f;
        fall->Damping = 0.0f;
        fall->Length = 2.0f;
        fall->ImpactVelocity = c.impact;
        fall->Play();
        Frames(8, kStep);   // within the full part of the envelope
        // During a fade the dip would be scaled down and could not be compared with the plain
        // limit.
        ASSERT_EQ(fall->fadeState, CameraEffect::FadeState::Full);
        EXPECT_NEAR(Height(), -c.dip, 1e-4f) << c.impact;
        fall->Stop();
        // After Stop, one frame brings the camera back to the pose height before the same
        // component is set up again.
        Frame(kStep);
        EXPECT_NEAR(Height(), 0.0f, 1e-4f);
    }
}

TEST_F(CameraEffectsTest, ASpringWithoutMassDoesNotMoveTheCamera) {
    // A massless spring holds its stretch but gives no offset.
    Spring spring;
    for (float mass : {0.0f, -2.0f}) {
        // The arguments are mass, distance, strength and damping. Dividing a force by a zero mass
        // would give an infinite or undefined velocity, and a negative mass would reverse the
        // pull, so both count as no movement.
        spring.Setup(mass, 1.0f, 10.0f, 1.0f);
        EXPECT_FLOAT_EQ(spring.Calculate(0.1f), 0.0f) << mass;
        EXPECT_FLOAT_EQ(spring.distance, 1.0f) << mass;
        EXPECT_FALSE(spring.Moves());
    }
    auto* stomp = effects->Create<Stomp>();   // the added component's defaults: Mass 0, Distance 0
    stomp->Play();
    for (int i = 0; i < 12; ++i) {
        Frame(kStep);
        ASSERT_TRUE(std::isfinite(camera->transform()->position().y));
        EXPECT_NEAR(Height(), 0.0f, 1e-5f);
    }

    // Each spring effect, stretched but without a positive mass, leaves the camera where the
    // mode put it, in every phase of its envelope.
    struct Case {
        const char* name;
        float mass;
    };
    // Zero and negative masses are both run for each class, since a check for zero alone would let
    // -1 through.
    const Case cases[] = {{"Stomp", 0.0f}, {"Fall", 0.0f}, {"ExplosionCFX", 0.0f}, {"Stomp", -1.0f},
                          {"Fall", -1.0f}, {"ExplosionCFX", -1.0f}};
    for (const Case& c : cases) {
        CameraEffect* effect = nullptr;
        // Wrapped in std::string because == on two C strings would compare addresses. Each branch
        // sets fields of its own class and then hands over the base pointer for the shared steps.
        if (std::string(c.name) == "Stomp") {
            auto* e = effects->Create<Stomp>();
            e->Mass = c.mass;
            e->Distance = 1.5f;
            e->Strength = 4.0f;
            effect = e;
        } else if (std::string(c.name) == "Fall") {
            auto* e = effects->Create<Fall>();
            e->Mass = c.mass;
            e->Distance = 1.5f;
            e->Force = 2.0f;
            e->ForceFrames = 3;
            // A fast impact gives the dip a limit above zero, so an unmoved camera is due to the
            // mass and not to the limit.
            e->ImpactVelocity = 20.0f;
            effect = e;
        } else {
            auto* e = effects->Create<ExplosionCFX>();
            e->Mass = c.mass;
            e->Distance = 1.5f;
            e->position = Vector3(0, 10, 20);
            effect = e;
        }
        effect->Length = 1.0f;
        effect->Play();
        // Twelve frames make 1.2 s, which covers the whole length of 1 s and the frames after the
        // end.
        for (int i = 0; i < 12; ++i) {
            Frame(kStep);
            const Vector3 p = camera->transform()->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.name;
            // Measures the distance in all three axes, because a sideways shift would not show in
            // the height.
            EXPECT_NEAR((p - Vector3(0, 10, 0)).magnitude(), 0.0f, 1e-5f) << c.name << " mass " << c.mass << " frame " << i;
        }
        effect->Stop();
        Frame(kStep);
    }
}

// Taking the old velocity, 0, for the position would leave the distance at 1 after the first step
// instead of 0.96.
TEST_F(CameraEffectsTest, ASpringStepUsesTheNewVelocityForThePosition) {
    Spring spring;
    spring.Setup(2.0f, 1.0f, 8.0f, 0.5f);
    // force = -8 * 1 - 0 = -8; a = -4; v = -0.4; d = 1 - 0.04.
    EXPECT_FLOAT_EQ(spring.Calculate(0.1f), 0.96f);
    EXPECT_FLOAT_EQ(spring.velocity, -0.4f);
    spring.AddForce(1.0f);
    // The force is added to the velocity undivided: -0.4 + 1 = 0.6, whereas dividing by the mass
    // of 2 would give 0.1.
    EXPECT_FLOAT_EQ(spring.velocity, 0.6f);
}

TEST_F(CameraEffectsTest, EffectsAddTheirOffsetsInOrderAndEnd) {
    auto* stomp = effects->Create<Stomp>();
    stomp->Mass = 1.0f;
    stomp->Distance = 3.0f;
    stomp->Length = 1.0f;
    auto* fall = effects->Create<Fall>();
    fall->Mass = 1.0f;
    fall->Distance = 5.0f;
    fall->ImpactVelocity = 5.0f;
    fall->Length = 1.0f;
    stomp->Play();
    fall->Play();
    Frames(5, kStep);   // 0.5 s: both full
    // Stomp lifts by its stretch of 3, and Fall lowers by 1 because the impact speed of 5 limits
    // its stretch of 5.
    EXPECT_NEAR(Height(), 3.0f - 1.0f, 1e-4f);
    Frames(6, kStep);   // past the end: the last frame still applied, then nothing
    EXPECT_FALSE(stomp->Playing);
    EXPECT_FALSE(fall->Playing);
    Frame(kStep);
    EXPECT_NEAR(Height(), 0.0f, 1e-4f);
}

TEST_F(CameraEffectsTest, AnEffectEndingStillAppliesItsOffsetThatFrame) {
    auto* stomp = effects->Create<Stomp>();
    stomp->Mass = 1.0f;
    stomp->Distance = 2.0f;
    stomp->Length = 0.3f;
    // Without fades the offset keeps its full size up to the end; a fade-out would bring it near 0
    // and hide whether the last frame was applied.
    stomp->FadeIn = 0.0f;
    stomp->FadeOut = 0.0f;
    stomp->Play();
    Frames(3, kStep);
    // At 0.3 s the time has reached the length but not passed it, so the effect still plays.
    EXPECT_TRUE(stomp->Playing);
    Frame(kStep);   // 0.4 s > 0.3 s
    EXPECT_FALSE(stomp->Playing);
    EXPECT_NEAR(Height(), 2.0f, 1e-4f);
}

TEST_F(CameraEffectsTest, TheFireKickRisesToItsAngleAndReturnsByTheEnd) {
    auto* kick = effects->Create<FireKick>();
    kick->KickTime = 0.2f;
    kick->KickAngle = 10.0f;
    kick->FadeIn = 0.0f;
    kick->FadeOut = 0.0f;
    kick->Play();
    struct Case {
        float time, offset;
    };
    // LerpS2 up to 0.2 s, LerpS back down to 1 s.
    const Case cases[] = {{0.1f, 6.25f}, {0.2f, 10.0f}, {0.6f, 5.0f}, {1.0f, 0.0f}};
    for (const Case& c : cases) {
        // Sets the time directly to sample the curve without running frames.
        kick->timeout = c.time;
        EXPECT_NEAR(kick->Offset(), c.offset, 1e-4f) << c.time;
    }
    // The sampling left the time at 1 s; Play starts it again from 0.
    kick->Play();
    Frame(kStep);   // 0.1 s: the camera looks 6.25 degrees higher than the mode puts it
    EXPECT_NEAR(Pitch(), -6.25f, 0.01f);
    Frames(9, kStep);   // 1 s: back level
    EXPECT_NEAR(Pitch(), 0.0f, 0.05f);
    kick->KickTime = 5.0f;
    kick->Play();
    // Play cuts the rise time of 5 to the kick's length of 1 s.
    EXPECT_FLOAT_EQ(kick->KickTime, 1.0f);
}

TEST_F(CameraEffectsTest, TheNodHoldsThePositionAndSwingsThePitch) {
    auto* yes = effects->Create<Yes>();
    yes->Angle = 5.0f;
    yes->Speed = 10.0f;
    yes->Length = 2.0f;
    yes->Play();
    mode->pos = Vector3(1, 10, 0);   // the mode moves; the nod holds the camera where it began
    Frames(8, kStep);
    // The swing expected below is unscaled, sin(8) * 5 or about 4.95 degrees, so the envelope must
    // be at its full value.
    ASSERT_EQ(yes->fadeState, CameraEffect::FadeState::Full);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 10, 0));
    EXPECT_NEAR(Pitch(), std::sin(0.8f * 10.0f) * 5.0f, 0.01f);
}

TEST_F(CameraEffectsTest, ShakesTurnTheCameraWithinTheirSize) {
    for (CameraEffects::Type type : {CameraEffects::Type::Earthquake, CameraEffects::Type::Explosion}) {
        CameraEffect* effect = effects->Create(type);
        effect->Play();
        float largest = 0.0f;
        for (int i = 0; i < 9; ++i) {
            Frame(kStep);
            // Keeps the largest turn over the frames, since a shake may pass through 0 in a single
            // one.
            largest = std::max(largest, std::fabs(Pitch()));
        }
        EXPECT_GT(largest, 0.0f);
        EXPECT_LT(largest, 5.0f);
        effect->Stop();
    }
}

// Needs no fixture, because the noise classes are used without game objects. The 8.36 octaves give
// 8 whole ones and 9 weights, each equal to 2.04^-1.27, about 0.4044, instead of shrinking from
// octave to octave.
TEST(CameraNoise, EveryOctaveWeighsTheSameAndTheNoiseIsSmooth) {
    FractalNoise noise(1.27f, 2.04f, 8.36f, std::make_shared<Perlin>(7));
    EXPECT_EQ(noise.m_IntOctaves, 8);
    ASSERT_EQ(noise.m_Exponent.size(), 9u);
    for (float w : noise.m_Exponent) EXPECT_NEAR(w, 0.4044f, 1e-4f);
    // Two generators with the same seed must agree exactly, which makes a noise sequence
    // repeatable.
    const Perlin a(42);
    const Perlin b(42);
    // Starts below zero so that negative coordinates are covered as well.
    for (float x = -3.0f; x < 3.0f; x += 0.37f) {
        EXPECT_EQ(a.Noise(x, 1.5f), b.Noise(x, 1.5f));
        EXPECT_LE(std::fabs(a.Noise(x, 1.5f)), 1.0f);
        // Continuous: a tiny step changes it a little.
        EXPECT_LT(std::fabs(a.Noise(x + 1e-3f, 1.5f) - a.Noise(x, 1.5f)), 0.01f);
    }
    // On the lattice the gradient noise is 0.
    EXPECT_FLOAT_EQ(a.Noise(2.0f, 3.0f), 0.0f);
    const float h = noise.HybridMultifractal(0.3f, 15.73f, 0.0f);
    EXPECT_TRUE(std::isfinite(h));
}

} // namespace
