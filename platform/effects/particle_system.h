#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/effects/effects_journal.h"
#include "platform/math/color.h"
#include "platform/math/random.h"
#include "platform/math/vector3.h"
#include "platform/object/component.h"
#include "platform/render/renderer.h"

namespace platform {

enum class ParticleSystemCurveMode { Constant, TwoConstants };
enum class ParticleSystemGradientMode { Color, TwoColors };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };

// A value that is a constant or random between two constants (curves are not modelled).
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}
    // `lerp` 0..1 picks between the two constants.
    float Evaluate(float lerp) const;
    float Average() const { return Evaluate(0.5f); }
};

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color colorMin = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color colorMax = Color(1.0f, 1.0f, 1.0f, 1.0f);

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : color(c), colorMin(c), colorMax(c) {}
    MinMaxGradient(const Color& min, const Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min), colorMax(max) {}
    Color Evaluate(float lerp) const;
};

// A particle effect, simulated without drawing: particles are born by the emission rate,
// bursts and Emit, live their start lifetime and die; counts and positions are exact
// enough for game logic and tests. Advanced each frame after LateUpdate by
// Time::deltaTime (unscaled when main.useUnscaledTime) times main.simulationSpeed.
//
// States (engine family semantics):
//  - Play: starts a stopped system from time 0 (after main.startDelay), resumes a paused
//    one, does nothing to a playing one. withChildren also plays the systems in child
//    objects.
//  - A playing system emits until main.duration has passed, then loops or stops emitting;
//    it stays isPlaying until its last particle dies, then stops by itself (Finished in the
//    journal) and carries out main.stopAction.
//  - Stop(StopEmitting): no new particles; isPlaying until the existing ones die.
//    Stop(StopEmittingAndClear): stopped at once, particles removed.
//  - Pause freezes everything; Clear removes the particles.
//  - Emit(n) adds n particles at once, whatever the state; a stopped system then plays
//    them out without emitting.
//  - The system plays on enable when main.playOnAwake; disabling it stops and clears it.
class ParticleSystem : public Component {
    COMPONENT(ParticleSystem)
public:
    struct MainModule {
        float duration = 5.0f;                 // at least 0.05
        bool loop = true;
        bool prewarm = false;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;
        MinMaxGradient startColor;
        MinMaxCurve gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct Burst {
        float time = 0.0f;
        MinMaxCurve count = 30.0f;
        int cycleCount = 1;                    // 0 = every repeatInterval for ever
        float repeatInterval = 0.01f;
        float probability = 1.0f;
        Burst() = default;
        Burst(float t, float c) : time(t), count(c) {}
        Burst(float t, float c, int cycles, float interval) : time(t), count(c), cycleCount(cycles), repeatInterval(interval) {}
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;      // particles per second (two constants: their mean)
        MinMaxCurve rateOverDistance = 0.0f;   // particles per metre the object moves
        std::vector<Burst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
        void SetBursts(std::vector<Burst> list) { bursts = std::move(list); }
        void SetBurst(int index, const Burst& burst);
        Burst GetBurst(int index) const;
    };
    struct Particle {
        Vector3 position;          // world space, or local to the system's transform
        Vector3 velocity;
        float startLifetime = 0.0f;
        float remainingLifetime = 0.0f;
        float startSize = 1.0f;
        Color startColor;
    };
    // Overrides for Emit(params, count); unset fields come from the main module.
    struct EmitParams {
        std::optional<Vector3> position;
        std::optional<Vector3> velocity;
        std::optional<float> startLifetime;
        std::optional<float> startSize;
        std::optional<Color> startColor;
        bool applyShapeToPosition = false;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);   // same settings, no particles, stopped
    ~ParticleSystem() override;

    // editor values
    MainModule main;
    EmissionModule emission;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // control
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Runs the simulation forward by `t` seconds at once (restart: from time 0, cleared).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    // state
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool IsAlive(bool withChildren = true) const;
    float time() const { return time_; }
    void set_time(float t);
    float totalTime() const { return totalTime_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles);
    // Every particle born since the system was created (by rate, bursts and Emit).
    int64_t totalEmitted() const { return totalEmitted_; }

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

    // The engine: advances every playing system on an active object.
    static void AdvanceAll();
    // Restarts the automatic seeds (engine reset), so that runs repeat.
    static void ResetSeeds();

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Advance(float dt);
    void EmitWindow(float from, float to);
    void Spawn(int count, const EmitParams* params);
    void Finish();
    void Journal(EffectEvent event, int count, const Vector3* position = nullptr) const;
    float Pick(const MinMaxCurve& curve);

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float totalTime_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateAccumulator_ = 0.0f;
    float distanceAccumulator_ = 0.0f;
    std::optional<Vector3> lastPosition_;
    std::vector<int> burstCycles_;
    std::vector<Particle> particles_;
    int64_t totalEmitted_ = 0;
    RandomGenerator random_;
};

// The renderer of a particle system; its bounds enclose the particles.
class ParticleSystemRenderer : public Renderer {
    COMPONENT(ParticleSystemRenderer)
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float minParticleSize = 0.0f;
    float maxParticleSize = 0.5f;
    Bounds bounds() const override;
};

} // namespace platform
