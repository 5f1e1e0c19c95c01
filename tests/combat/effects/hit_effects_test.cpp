// Hit effects and particle helpers: sparks burst at the hit point and blood shows nothing, the
// screen overlay's fade, and the emitters' enable and fade cycles.
#include <gtest/gtest.h>

#include "character/damage/hit_entity.h"
#include "combat/effects/blood_hit_effect.h"
#include "combat/effects/burst_sfx.h"
#include "combat/effects/particle_helpers.h"
#include "combat/effects/screen_effects.h"
#include "combat/effects/sparks_hit_effect.h"
#include "platform/ui/image.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// Plays hit effects and particle helpers and reads what they leave behind: particle counts,
// positions, the overlay's alpha and the emitters' emission limits. Effect builds an object with a
// child emitter, and Particles adds up what the emitters below it hold. Time moves only through
// Frame and Frames at 0.02 s a frame, so the frame counts stand for exact moments of a fade or
// delay.
class HitEffectsTest : public fixtures::EngineTest {
protected:
    template <class E>
    E* Effect(const char* name) {
        // The object stays inactive while it is put together, so the effect first becomes active
        // with its child emitter already in place.
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* emitter = GameObject::Create("Emitter", object->transform())->AddComponent<ParticleEmitter>();
        emitter->emit = false;
        // Equal limits take the chance out of the burst size: one burst is exactly 5 particles.
        emitter->minEmission = emitter->maxEmission = 5;
        auto* effect = object->AddComponent<E>();
        object->SetActive(true);
        return effect;
    }
    static int Particles(Component* effect) {
        int count = 0;
        for (ParticleEmitter* e : effect->GetComponentsInChildren<ParticleEmitter>()) count += e->particleCount();
        return count;
    }
};

} // namespace

TEST_F(HitEffectsTest, AHitBurstsSparksOnHardThingsAndShowsNothingForBlood) {
    auto* sparks = Effect<SparksHitEffect>("Sparks");
    auto* blood = Effect<BloodHitEffect>("Blood");
    struct Case {
        HitEffectType kind;
        int sparks;
        int blood;
    };
    for (const Case c : {Case{HitEffectType::Sparks, 5, 0}, Case{HitEffectType::Blood, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Sparks left from the first case would still be counted, and the blood case would read 5
        // where it expects 0.
        for (ParticleEmitter* e : sparks->GetComponentsInChildren<ParticleEmitter>()) e->ClearParticles();
        auto* entity = GameObject::Create("Entity")->AddComponent<HitEntity>();
        // The entity gets only the kind of effect; nothing here links it to the two effect objects
        // built above.
        entity->HitEffect = c.kind;
        entity->SpecifficEffect(Vector3(3, 1, 2));
        EXPECT_EQ(Particles(sparks), c.sparks);
        EXPECT_EQ(Particles(blood), c.blood);
        if (c.sparks) {
            EXPECT_EQ(sparks->transform()->position(), Vector3(3, 1, 2));
        }
    }
    // The designers' bursts move to the point and burst too.
    auto* spray = Effect<WaterSpraySFX>("Spray");
    spray->Emit(Vector3(0, 0, 9));
    EXPECT_EQ(Particles(spray), 5);
    EXPECT_EQ(spray->transform()->position(), Vector3(0, 0, 9));
}

TEST_F(HitEffectsTest, TheBloodOverlayShowsAtHalfOpacityAndFadesOverASecond) {
    GameObject* object = GameObject::Create("Splash");
    auto* overlay = object->AddComponent<RawImage>();
    auto* splash = object->AddComponent<BloodScreenSplash>();
    Frames(3);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);   // no hit: nothing, however long the timeout ran below 0
    splash->Hit();
    Frame();
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-4f);
    Frames(25);
    // 25 frames are 0.5 s, half of the fade: 0.5 x 0.5 = 0.25. One frame takes off 0.01, so the
    // tolerance forgives a single frame.
    EXPECT_NEAR(overlay->color.a, 0.25f, 0.011f);
    Frames(30);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
}

TEST_F(HitEffectsTest, EmittersFollowTheirObjectAndFadeOutAfterTheirDelay) {
    GameObject* object = GameObject::Create("Smoke");
    // Inactive until all is set, because the components start their cycles on being enabled and
    // need the delays and emission limits by then.
    object->SetActive(false);
    auto* emitter = object->AddComponent<ParticleEmitter>();
    emitter->minEmission = 10;
    emitter->maxEmission = 20;
    object->AddComponent<EmitOnEnable>();
    auto* fade = object->AddComponent<FadeOutParticles>();
    fade->DelayBeforeFade = 2.0f;
    fade->StartedFadeProgress = 1.0f;
    auto* off = object->AddComponent<DelayedDisableObject>();
    off->Delay = 10.0f;
    object->SetActive(true);
    EXPECT_TRUE(emitter->emit);
    Frames(90);   // 1.8 s: still in full
    EXPECT_FLOAT_EQ(emitter->maxEmission, 20.0f);
    Frames(35);   // 2.5 s: about half way down
    // 125 frames are 2.5 s, or 0.5 s into the 1 s fade, so both limits are halved: 20 to 10 and 10
    // to 5.
    EXPECT_NEAR(emitter->maxEmission, 10.0f, 1.5f);
    EXPECT_NEAR(emitter->minEmission, 5.0f, 0.8f);
    Frames(40);   // past 3 s: faded out and stopped
    EXPECT_FALSE(emitter->emit);
    // Re-enabling restarts the whole cycle.
    object->SetActive(false);
    EXPECT_FALSE(emitter->emit);
    object->SetActive(true);
    EXPECT_TRUE(emitter->emit);
    // Back at 20, the value from before the fade, and not at what the fade had left.
    EXPECT_FLOAT_EQ(emitter->maxEmission, 20.0f);
    // 510 frames are 10.2 s, counted from the second enabling.
    Frames(510);   // past its delay the object switches itself off
    EXPECT_FALSE(object->activeSelf());
}
