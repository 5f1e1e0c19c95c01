/*
 * Steps particle systems and the older emitter through frames of 0.02 s and compares live counts,
 * running totals and playing state with what rate, lifetime and elapsed time predict. Counts that
 * come from a rate get a tolerance of one, because a particle may fall on either side of a frame
 * border, while bursts and direct emits of a system are compared exactly. The effects journal
 * serves as a second record, looked up by object name.
 */
#include <gtest/gtest.h>

#include "platform/effects/particle_emitter.h"
#include "platform/effects/particle_system.h"
#include "platform/object/instantiate.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class ParticleSystemTest : public fixtures::EngineTest {
protected:
    // A system that does not start by itself: rate 10/s, particles live 1 s.
    ParticleSystem* NewSystem(const std::string& name, Transform* parent = nullptr) {
        // The object is switched off before the component is added, so the component wakes only at
        // SetActive(true), when playOnAwake is already false. On an active object AddComponent
        // would start the system at once.
        auto* go = GameObject::Create(name, parent);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 1.0f;
        ps->emission.rateOverTime = 10.0f;
        go->SetActive(true);
        return ps;
    }
    // Keeps the journal's order but drops everything except the kind of event, so a whole history
    // compares with a short list.
    static std::vector<EffectEvent> EventsOf(const std::string& name) {
        std::vector<EffectEvent> out;
        for (auto& e : EffectsJournal::EntriesFor(name)) out.push_back(e.event);
        return out;
    }
};

TEST_F(ParticleSystemTest, RateEmissionLifetimeAndTheEndOfANonLoopingSystem) {
    ParticleSystem* ps = NewSystem("smoke");
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.stopAction = ParticleSystemStopAction::Disable;
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());

    Frames(25);   // 0.5 s
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    Frames(30);   // 1.1 s: emission over, the first particles are dying
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "playing while particles live";
    EXPECT_NEAR(ps->totalEmitted(), 10, 1);
    EXPECT_LT(ps->particleCount(), 10);
    EXPECT_TRUE(ps->IsAlive());

    // The last particles appear at about 1 s and live 1 s, so 105 frames in all outlast them.
    Frames(50);   // 2.1 s: all dead
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->gameObject()->activeSelf()) << "stop action Disable";
    EXPECT_EQ(EventsOf("smoke"), (std::vector<EffectEvent>{EffectEvent::Play, EffectEvent::Finished}));
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsASteadyCountAndFollowsGameTime) {
    ParticleSystem* normal = NewSystem("normal");
    ParticleSystem* fast = NewSystem("fast");
    fast->main.simulationSpeed = 2.0f;
    ParticleSystem* menu = NewSystem("menu");
    menu->main.useUnscaledTime = true;
    for (auto* ps : {normal, fast, menu}) {
        // 3 s is not a whole number of 0.7 s loops: the run passes four loop ends and stops inside
        // the fifth, so particles lost or doubled at each restart would add up in the totals.
        ps->main.duration = 0.7f;
        ps->Play();
    }
    Frames(150);   // 3 s, several loops
    EXPECT_NEAR(normal->particleCount(), 10, 1) << "rate 10/s, 1 s lifetime";
    EXPECT_NEAR(normal->totalEmitted(), 30, 1);
    EXPECT_NEAR(fast->totalEmitted(), 60, 1);
    EXPECT_TRUE(normal->isEmitting());

    Time::timeScale = 0.0f;
    const int64_t before = normal->totalEmitted();
    const int64_t menuBefore = menu->totalEmitted();
    Frames(50);
    EXPECT_EQ(normal->totalEmitted(), before) << "frozen at time scale 0";
    EXPECT_NEAR(menu->totalEmitted() - menuBefore, 10, 1) << "unless it runs in unscaled time";
}

TEST_F(ParticleSystemTest, StopPauseClearAndEmit) {
    ParticleSystem* ps = NewSystem("sparks");
    ps->Play();
    Frames(25);
    const int alive = ps->particleCount();
    // With nothing alive, the paused check below would compare 0 with 0 and prove nothing.
    ASSERT_GT(alive, 0);

    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isEmitting());
    // 2 s is twice the particle lifetime, so an unchanged count means that ageing stopped too, not
    // just emission.
    Frames(100);
    EXPECT_EQ(ps->particleCount(), alive) << "paused: nothing ages";
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());

    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "StopEmitting lets the particles play out";
    Frames(55);
    EXPECT_TRUE(ps->isStopped());

    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // This total covers the direct Emit only; the particles the rate made earlier in the test are
    // not in it.
    EXPECT_EQ(EffectsJournal::EmittedBy("sparks"), 7);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    ps->main.maxParticles = 5;
    ParticleSystem::EmitParams at;
    at.position = Vector3(1, 2, 3);
    // Takes the place of main.startLifetime for this emit, so 6 frames, 0.12 s, are enough to end
    // these particles.
    at.startLifetime = 0.1f;
    ps->Emit(at, 9);
    EXPECT_EQ(ps->particleCount(), 5) << "capped by maxParticles";
    EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(EffectsJournal::Entries().back().position, Vector3(1, 2, 3));
    Frames(6);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    Frames(10);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsAndChildSystems) {
    ParticleSystem* root = NewSystem("explosion");
    root->emission.rateOverTime = 0.0f;
    // 30 particles at 0, 0.1 and 0.2 s make 90, and the 16 frames below cover 0.32 s. With the
    // rate at zero the burst is the only source.
    root->emission.SetBursts({ParticleSystem::Burst(0.0f, 30.0f, 3, 0.1f)});
    ParticleSystem* child = NewSystem("debris", root->transform());
    ParticleSystem* other = NewSystem("other");

    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying()) << "without children";
    // The root is already playing here, yet the call must still reach its children.
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(other->isPlaying());

    Frames(1);
    EXPECT_EQ(root->particleCount(), 30) << "the burst at 0 fires on the first step";
    Frames(15);
    EXPECT_EQ(root->totalEmitted(), 90) << "three cycles 0.1 s apart";

    root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeDisableAndCopies) {
    auto* go = GameObject::Create("fire");
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake";
    Frames(10);
    EXPECT_GT(ps->particleCount(), 0);

    auto* copy = Instantiate(ps);
    EXPECT_EQ(copy->particleCount(), 0) << "a copy has no particles";
    EXPECT_TRUE(copy->isPlaying()) << "and plays on awake itself";

    // Deactivation drops the particles instead of pausing them, and reactivation starts the system
    // again without a call to Play.
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LegacyEmitterBurstsBetweenItsBounds) {
    auto* emitter = GameObject::Create("GunSFX")->AddComponent<ParticleEmitter>();
    emitter->emit = false;
    emitter->minEmission = 3.0f;
    emitter->maxEmission = 7.0f;
    emitter->minEnergy = emitter->maxEnergy = 0.5f;
    // No frame runs inside the loop, so nothing ages and the difference in count is exactly one
    // burst.
    for (int i = 0; i < 20; ++i) {
        const int before = emitter->particleCount();
        emitter->Emit();
        const int burst = emitter->particleCount() - before;
        EXPECT_GE(burst, 3);
        EXPECT_LE(burst, 7);
    }
    Frames(26);
    EXPECT_EQ(emitter->particleCount(), 0) << "energy 0.5 s";

    emitter->emit = true;
    // Equal bounds fix the rate, read per second here where a manual Emit took them as a burst
    // size. After 0.5 s births and deaths balance at 20 * 0.5 = 10.
    emitter->minEmission = emitter->maxEmission = 20.0f;
    Frames(50);
    EXPECT_NEAR(emitter->particleCount(), 10, 1) << "20 a second living 0.5 s";
    emitter->ClearParticles();
    EXPECT_EQ(emitter->particleCount(), 0);
}

} // namespace
