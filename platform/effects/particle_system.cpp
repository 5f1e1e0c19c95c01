/*
 * Simulates particle systems as plain data: it spawns, moves, ages and removes particles and keeps
 * the play state. Constructors enter each system in a shared list; AdvanceAll goes through it and
 * calls Advance, which ages the living first, then emits through EmitWindow and Spawn, and calls
 * Finish once emission is over and no particle is left. The control calls change the state that
 * Advance reads. Random values come from one stream per system, so the order of draws decides
 * whether runs repeat. Control calls, explicit emits and the finish are journaled; particles born
 * from rate and bursts are not.
 */
#include "platform/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/frame/time.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/media_module.h"

namespace platform {

namespace {

// Every particle system (templates included); each removes itself in its destructor.
std::vector<ParticleSystem*>& All() {
    static auto* list = new std::vector<ParticleSystem*>();   // outlives static destruction
    return *list;
}

// Source of the constructors' seeds: each new or copied system takes the next number, so the order
// of creation matters. The first one after ResetSeeds gets 1.
uint32_t& SeedCounter() {
    static uint32_t counter = 0;
    return counter;
}

constexpr float kGravity = -9.81f;
// Gives each loop round some length, so the emission loop in Advance uses up time on every pass.
constexpr float kMinDuration = 0.05f;
// Without this floor, an endless burst with interval 0 would never get past the end of its window
// in EmitWindow.
constexpr float kMinRepeat = 0.0001f;

} // namespace

// Constant mode ignores lerp. With constants 2 and 6, lerp 0.25 gives 3, and Average(), which
// passes 0.5, gives 4.
float MinMaxCurve::Evaluate(float lerp) const {
    return mode == ParticleSystemCurveMode::TwoConstants ? Mathf::Lerp(constantMin, constantMax, lerp) : constant;
}

Color MinMaxGradient::Evaluate(float lerp) const {
    return mode == ParticleSystemGradientMode::TwoColors ? Color::Lerp(colorMin, colorMax, lerp) : color;
}

void ParticleSystem::EmissionModule::SetBurst(int index, const Burst& burst) {
    if (index < 0 || index >= burstCount()) {
        Debug::LogError("SetBurst: index out of range");
        return;
    }
    bursts[static_cast<size_t>(index)] = burst;
}

ParticleSystem::Burst ParticleSystem::EmissionModule::GetBurst(int index) const {
    // Unlike SetBurst this logs nothing, and the default burst it returns has a count of 30, not
    // 0.
    if (index < 0 || index >= burstCount()) return {};
    return bursts[static_cast<size_t>(index)];
}

ParticleSystem::ParticleSystem() : random_(static_cast<int>(++SeedCounter())) {
    MediaModule::Ensure();
    All().push_back(this);
}

// The copy takes its own seed, so it does not continue the source's random stream.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      useAutoRandomSeed(other.useAutoRandomSeed),
      randomSeed(other.randomSeed),
      random_(static_cast<int>(++SeedCounter())) {
    All().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    auto& list = All();
    // AdvanceAll would otherwise follow a pointer to a destroyed system.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ParticleSystem::ResetSeeds() { SeedCounter() = 0; }

float ParticleSystem::Pick(const MinMaxCurve& curve) {
    // Only random ranges draw from the stream, so constant settings never disturb it.
    return curve.mode == ParticleSystemCurveMode::TwoConstants ? curve.Evaluate(random_.value()) : curve.constant;
}

void ParticleSystem::Journal(EffectEvent event, int count, const Vector3* position) const {
    EffectJournalEntry e;
    e.event = event;
    e.source = Ref<Component>(const_cast<ParticleSystem*>(this));
    if (gameObject()) {
        e.objectName = gameObject()->name;
        e.position = transform()->position();
    }
    // A position from the caller, already in world space, replaces the object's own.
    if (position) e.position = *position;
    e.count = count;
    e.time = Time::time;
    e.frame = Time::frameCount;
    EffectsJournal::Record(std::move(e));
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    std::vector<ParticleSystem*> family{this};
    if (withChildren && gameObject())
        for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
            if (child != this) family.push_back(child);
    return family;
}

void ParticleSystem::PlaySelf() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // A system that is only playing out old particles gets past this test and restarts from time
    // 0, keeping those particles.
    if (state_ == State::Playing && (emitting_ || particles_.empty())) return;
    // Resuming keeps the time, accumulators and burst counts, so emission goes on where it
    // stopped.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        Journal(EffectEvent::Play, 0);
        return;
    }
    // Has to come before the first Pick below, so that a fixed seed gives the same start delay and
    // particles on each run.
    if (!useAutoRandomSeed) random_.InitState(static_cast<int>(randomSeed));
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = std::max(0.0f, Pick(main.startDelay));
    rateAccumulator_ = 0.0f;
    distanceAccumulator_ = 0.0f;
    // Distance covered before this start must not produce particles.
    lastPosition_.reset();
    burstCycles_.assign(emission.bursts.size(), 0);
    Journal(EffectEvent::Play, 0);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Read before the state changes, so that stopping a stopped system leaves no journal entry.
    const bool wasRunning = state_ != State::Stopped;
    if (wasRunning) Journal(EffectEvent::Stop, 0);
    emitting_ = false;
    // Clearing before the empty test is what makes this behavior stop the system at once.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    if (particles_.empty()) {
        state_ = State::Stopped;
    } else if (state_ == State::Paused) {
        state_ = State::Playing;   // the remaining particles play out
    }
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) ps->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->state_ != State::Playing) continue;
        ps->state_ = State::Paused;
        ps->Journal(EffectEvent::Pause, 0);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->particles_.clear();
        ps->Journal(EffectEvent::Clear, 0);
        // A system that was only playing out its particles has nothing left to do; an emitting one
        // carries on.
        if (ps->state_ == State::Playing && !ps->emitting_) ps->state_ = State::Stopped;
    }
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    if (count <= 0) return;
    Vector3 where;
    const Vector3* position = nullptr;
    // The given position is in simulation space. It is converted to world space for the journal
    // only; Spawn stores it as given.
    if (params.position) {
        where = main.simulationSpace == ParticleSystemSimulationSpace::Local && transform()
                    ? transform()->TransformPoint(*params.position)
                    : *params.position;
        position = &where;
    }
    Journal(EffectEvent::Emit, count, position);
    Spawn(count, &params);
    // Spawn may have added nothing if maxParticles was reached, and then the system stays stopped.
    if (state_ == State::Stopped && !particles_.empty()) {
        state_ = State::Playing;   // plays the new particles out without emitting
        emitting_ = false;
    }
}

void ParticleSystem::Spawn(int count, const EmitParams* params) {
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform* t = transform();
    // Local particles start at the transform's own origin and move along its local forward. World
    // particles take the object's position and direction at birth and do not follow it afterwards.
    const Vector3 origin = world && t ? t->position() : Vector3::zero;
    const Vector3 direction = world && t ? t->forward() : Vector3::forward;
    const size_t cap = static_cast<size_t>(std::max(0, main.maxParticles));
    for (int i = 0; i < count; ++i) {
        // Particles above the cap are dropped, not postponed.
        if (particles_.size() >= cap) break;
        Particle p;
        p.position = params && params->position ? *params->position : origin;
        // Fields set in params skip their draw. Speed, lifetime, size and colour draw in this
        // order, and changing it would change seeded runs.
        p.velocity = params && params->velocity ? *params->velocity : direction * Pick(main.startSpeed);
        p.startLifetime = params && params->startLifetime ? *params->startLifetime : Pick(main.startLifetime);
        p.remainingLifetime = p.startLifetime;
        p.startSize = params && params->startSize ? *params->startSize : Pick(main.startSize);
        p.startColor = params && params->startColor
                           ? *params->startColor
                           : (main.startColor.mode == ParticleSystemGradientMode::TwoColors
                                  ? main.startColor.Evaluate(random_.value())
                                  : main.startColor.color);
        particles_.push_back(p);
        ++totalEmitted_;
    }
}

void ParticleSystem::EmitWindow(float from, float to) {
    if (!emission.enabled) return;
    // Uses the mean rate, so nothing is drawn. The fraction carries over: rate 10 over 0.25 s
    // gives 2.5, so 2 spawn and 0.5 stays for the next window.
    rateAccumulator_ += std::max(0.0f, emission.rateOverTime.Average()) * (to - from);
    if (rateAccumulator_ >= 1.0f) {
        const float whole = std::floor(rateAccumulator_);
        rateAccumulator_ -= whole;
        Spawn(static_cast<int>(whole), nullptr);
    }
    // The burst list can change during play; added bursts start with no cycles done.
    if (burstCycles_.size() != emission.bursts.size()) burstCycles_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& burst = emission.bursts[i];
        const float interval = std::max(kMinRepeat, burst.repeatInterval);
        while (burst.cycleCount <= 0 || burstCycles_[i] < burst.cycleCount) {
            const float at = burst.time + static_cast<float>(burstCycles_[i]) * interval;
            // The window includes from but not to, so a burst at 0.5 fires in the window 0.5 to
            // 0.6 and not also in 0.4 to 0.5.
            if (at >= to) break;
            // Counted before the checks below, so a skipped or failed cycle is used up and the
            // loop moves on.
            ++burstCycles_[i];
            if (at < from) continue;   // skipped over (the time was set past it)
            if (burst.probability < 1.0f && random_.value() > burst.probability) continue;
            // The cast cuts off the fraction: a pick of 4.7 spawns 4.
            Spawn(static_cast<int>(Pick(burst.count)), nullptr);
        }
    }
}

void ParticleSystem::Advance(float dt) {
    if (state_ != State::Playing || !(dt > 0.0f)) return;
    totalTime_ += dt;

    // The living age and move; the dead go.
    const float fall = kGravity * Pick(main.gravityModifier) * dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [&](Particle& p) {
                                        p.remainingLifetime -= dt;
                                        if (p.remainingLifetime <= 0.0f) return true;
                                        p.velocity.y += fall;
                                        p.position += p.velocity * dt;
                                        return false;
                                    }),
                     particles_.end());

    if (emitting_) {
        float run = dt;
        // Only the time left after the start delay emits: a delay of 0.1 in a step of 0.25 leaves
        // 0.15.
        if (delayLeft_ > 0.0f) {
            const float wait = std::min(delayLeft_, run);
            delayLeft_ -= wait;
            run -= wait;
        }
        const float duration = std::max(kMinDuration, main.duration);
        // Splits the step at the end of each round. With duration 5, time 4.9 and run 0.3, it
        // emits for 4.9 to 5.0, wraps, then emits for 0 to 0.2.
        while (run > 0.0f && emitting_) {
            const float end = std::min(time_ + run, duration);
            if (!(end > time_)) {   // the step is lost in rounding
                // Leaving here avoids an endless loop. If the time already stands at the duration,
                // the wrap below handles it.
                if (time_ < duration) break;
            } else {
                EmitWindow(time_, end);
                run -= end - time_;
                time_ = end;
            }
            if (time_ >= duration) {
                if (main.loop) {
                    time_ = 0.0f;
                    // Lets each burst fire again in the new round.
                    std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
                } else {
                    emitting_ = false;
                }
            }
        }
        if (emitting_ && emission.enabled && emission.rateOverDistance.Average() > 0.0f && transform()) {
            const Vector3 here = transform()->position();
            // The first step after a start only notes the position, as there is nothing to measure
            // from.
            if (lastPosition_) {
                distanceAccumulator_ += Vector3::Distance(here, *lastPosition_) * emission.rateOverDistance.Average();
                if (distanceAccumulator_ >= 1.0f) {
                    const float whole = std::floor(distanceAccumulator_);
                    distanceAccumulator_ -= whole;
                    Spawn(static_cast<int>(whole), nullptr);
                }
            }
            lastPosition_ = here;
        }
    }
    // Tested after emission, so particles born in this step keep the system playing.
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Set before the stop action runs, so a callback finds the system stopped and can play it
    // again.
    state_ = State::Stopped;
    emitting_ = false;
    Journal(EffectEvent::Finished, 0);
    GameObject* go = gameObject();
    if (!go) return;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: go->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Object::Destroy(go); break;
        case ParticleSystemStopAction::Callback: go->CallOnComponents("OnParticleSystemStopped", nullptr); break;
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            ps->state_ = State::Stopped;
            // On an inactive object this does nothing, so the system stays stopped and is not
            // advanced.
            ps->PlaySelf();
        } else if (ps->state_ == State::Paused) {
            ps->state_ = State::Playing;
        }
        if (ps->state_ == State::Playing) {
            // The time goes in directly, without main.simulationSpeed.
            ps->Advance(std::max(0.0f, t));
            // Advance may have finished the system, which then stays stopped.
            if (ps->state_ == State::Playing) ps->state_ = State::Paused;   // Simulate leaves it paused
        }
    }
}

void ParticleSystem::set_time(float t) { time_ = Mathf::Clamp(t, 0.0f, std::max(kMinDuration, main.duration)); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto* self = const_cast<ParticleSystem*>(this);
    // Paused systems count as alive while they hold particles or are still set to emit.
    for (ParticleSystem* ps : self->Family(withChildren))
        if (!ps->particles_.empty() || (ps->state_ != State::Stopped && ps->emitting_)) return true;
    return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    const size_t cap = static_cast<size_t>(std::max(0, main.maxParticles));
    // Entries past maxParticles are left out.
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(std::min(cap, particles.size())));
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Ends without a journal entry or stop action.
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
}

void ParticleSystem::AdvanceAll() {
    // Handles: a stop action or callback may destroy other systems.
    std::vector<Ref<ParticleSystem>> running;
    for (ParticleSystem* ps : All())
        if (ps->state_ == State::Playing && ps->gameObject() && ps->gameObject()->activeInHierarchy())
            running.emplace_back(ps);
    for (auto& ref : running) {
        ParticleSystem* ps = ref.get();
        // The object may have been deactivated by a system advanced earlier in this pass.
        if (!ps || !ps->gameObject()->activeInHierarchy()) continue;
        // Speed 2 turns a frame of 0.02 s into a step of 0.04 s.
        const float dt = (ps->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * ps->main.simulationSpeed;
        ps->Advance(dt);
    }
}

Bounds ParticleSystemRenderer::bounds() const {
    auto* ps = gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
    if (!ps || ps->particles().empty()) return Renderer::bounds();
    const bool world = ps->main.simulationSpace == ParticleSystemSimulationSpace::World;
    auto place = [&](const Vector3& p) { return world ? p : transform()->TransformPoint(p); };
    // Starts on a real particle, so the origin is not pulled into the box.
    Bounds b(place(ps->particles().front().position), Vector3::zero);
    for (auto& p : ps->particles()) {
        const Vector3 c = place(p.position);
        b.Encapsulate(Bounds(c, Vector3::one * p.startSize));
    }
    return b;
}

} // namespace platform
