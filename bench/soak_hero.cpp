// The hero soak: ten minutes of game time in the demo city ("Game") with the hero driven by
// seeded random input on every control it has (the stick, the camera, jump, sprint, crouch,
// walk, aim, fire, the two melee buttons, the rope, flight and the action button), checking
// every frame that the hero is not inside a building, not below the ground and has a finite
// pose. Any such frame fails the run. Not part of scripts/bench: run it on its own,
//   build/dev/bench/soak_hero [--benchmark_filter=...]
// The counters report the frames checked, the faulty ones by kind and what the hero did.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/game.h"

namespace {

using namespace game;
namespace city = content::city;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTerrain = 1 << 8;
constexpr int kBuildings = 1 << 11;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether `point` lies inside a solid collider on `mask` (touching a surface is not inside).
bool Inside(const Vector3& point, int mask) {
    for (Collider* collider : Physics::OverlapSphere(point, 0.01f, mask, QueryTriggerInteraction::Ignore)) {
        Transform* t = collider->transform();
        Vector3 nearest = Physics::ClosestPoint(point, collider, t->position(), t->rotation());
        if (Vector3::Distance(nearest, point) < 1e-4f)
            return true;
    }
    return false;
}

// The random player: every 0.3 to 2 s a new stick, camera turn and set of held buttons.
class RandomPlayer {
public:
    explicit RandomPlayer(int seed) : random_(seed) {}

    void Frame(float now, const Player* hero) {
        if (now >= next_) Choose(now);
        // Jumps and the rope are taps: pressed for a few frames, then released.
        for (Tap& tap : taps_) {
            if (tap.down && now >= tap.until) {
                CrossPlatformInputManager::SetButtonUp(tap.name);
                tap.down = false;
            }
        }
        // A dead hero is brought back after a while, as the player would from the death panel.
        if (hero && hero->Dead) {
            if (deadSince_ < 0.0f) deadSince_ = now;
            if (now - deadSince_ > 6.0f) {
                CrossPlatformInputManager::SetButtonDown("Reset");
                resetUntil_ = now + 0.1f;
                deadSince_ = -1.0f;
                ++resurrections;
            }
        } else {
            deadSince_ = -1.0f;
        }
        if (resetUntil_ > 0.0f && now >= resetUntil_) {
            CrossPlatformInputManager::SetButtonUp("Reset");
            resetUntil_ = 0.0f;
        }
    }

    int resurrections = 0;

private:
    struct Tap {
        const char* name;
        float chance;
        bool down = false;
        float until = 0.0f;
    };

    void Choose(float now) {
        next_ = now + random_.Range(0.3f, 2.0f);
        CrossPlatformInputManager::SetAxis("Horizontal", random_.value() < 0.3f ? 0.0f : random_.Range(-1.0f, 1.0f));
        CrossPlatformInputManager::SetAxis("Vertical", random_.value() < 0.2f ? 0.0f : random_.Range(-0.5f, 1.0f));
        CrossPlatformInputManager::SetAxis("Horizontal_R", random_.value() < 0.5f ? 0.0f : random_.Range(-1.0f, 1.0f));
        CrossPlatformInputManager::SetAxis("Vertical_R", random_.value() < 0.8f ? 0.0f : random_.Range(-0.5f, 0.5f));
        for (const auto& [name, chance] : held_) {
            if (random_.value() < chance) CrossPlatformInputManager::SetButtonDown(name);
            else CrossPlatformInputManager::SetButtonUp(name);
        }
        for (Tap& tap : taps_) {
            if (tap.down || random_.value() >= tap.chance) continue;
            CrossPlatformInputManager::SetButtonDown(tap.name);
            tap.down = true;
            tap.until = now + random_.Range(0.03f, 0.3f);
        }
    }

    RandomGenerator random_;
    float next_ = 0.0f;
    float deadSince_ = -1.0f;
    float resetUntil_ = 0.0f;
    std::vector<std::pair<const char*, float>> held_ = {
        {"Sprint", 0.5f}, {"Crouch", 0.08f}, {"Walk", 0.08f}, {"Aim", 0.15f}, {"Fire", 0.15f},
        {"Jab", 0.05f},   {"Cross", 0.05f},  {"Fly", 0.1f},   {"Action", 0.03f},
    };
    std::vector<Tap> taps_ = {{"Jump", 0.45f}, {"ShootRope", 0.2f}};
};

struct Faults {
    long frames = 0, inBuilding = 0, belowGround = 0, nonFinite = 0, climbing = 0, airborne = 0;
    int reported = 0;

    void Check(const Player& hero, float now) {
        ++frames;
        const Transform* t = hero.transform();
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        auto* body = hero.GetComponent<Rigidbody>();
        bool finite = Finite(p) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                      std::isfinite(q.w) && (!body || Finite(body->velocity()));
        if (!finite) {
            Report(++nonFinite, "non-finite pose", now, p);
            return;
        }
        // Sunk into the ground more than a little, or fallen out under the sea bed.
        if (Inside(p + Vector3(0, 0.25f, 0), kTerrain) || p.y < city::SeaBedY - 1.0f)
            Report(++belowGround, "below the ground", now, p);
        if (Inside(p + Vector3(0, 0.9f, 0), kBuildings)) Report(++inBuilding, "inside a building", now, p);
        if (const AnimationController* moves = hero.GetComponent<AnimationController>()) {
            if (moves->IsWallClimbing()) ++climbing;
            if (!moves->AnimOnGround) ++airborne;
        }
    }

    void Report(long count, const char* what, float now, const Vector3& p) {
        if (reported >= 20) return;
        ++reported;
        std::fprintf(stderr, "soak: %s at %.2f s, the hero at (%.2f, %.2f, %.2f) [%ld so far]\n", what, now, p.x, p.y,
                     p.z, count);
    }
    long total() const { return inBuilding + belowGround + nonFinite; }
};

void HeroSoak(benchmark::State& state) {
    const float seconds = static_cast<float>(state.range(0));
    const int seed = static_cast<int>(state.range(1));
    Faults faults;
    int resurrections = 0;
    for (auto _ : state) {
        Debug::SetConsoleEcho(false);
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::OpenInMemory();
        Random::InitState(seed);
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        SceneManager::LoadScene("Game");
        for (int i = 0; i < 30; ++i) Engine::Instance().Frame(kFrame);
        Player* hero = FindObjectOfType<Player>();
        if (!hero) {
            state.SkipWithError("the Game scene has no hero");
            break;
        }
        Ref<Player> heroRef(hero);
        RandomPlayer player(seed);
        const int frames = static_cast<int>(seconds / kFrame);
        for (int frame = 0; frame < frames && heroRef; ++frame) {
            const float now = static_cast<float>(frame) * kFrame;
            player.Frame(now, heroRef.get());
            Engine::Instance().Frame(kFrame);
            if (heroRef) faults.Check(*heroRef, now);
        }
        resurrections = player.resurrections;
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
    }
    state.counters["frames"] = static_cast<double>(faults.frames);
    state.counters["faulty_frames"] = static_cast<double>(faults.total());
    state.counters["in_building"] = static_cast<double>(faults.inBuilding);
    state.counters["below_ground"] = static_cast<double>(faults.belowGround);
    state.counters["non_finite"] = static_cast<double>(faults.nonFinite);
    state.counters["climbing_frames"] = static_cast<double>(faults.climbing);
    state.counters["airborne_frames"] = static_cast<double>(faults.airborne);
    state.counters["resurrections"] = resurrections;
    if (faults.frames < static_cast<long>(seconds / kFrame))
        state.SkipWithError("the soak did not run all its frames (the hero went away)");
    else if (faults.total() > 0)
        state.SkipWithError(("the hero was inside a building, below the ground or non-finite in " +
                             std::to_string(faults.total()) + " frames")
                                .c_str());
    else if (faults.climbing == 0 || faults.airborne == 0)
        state.SkipWithError("the random input never made the hero jump or climb: the soak proved nothing");
}

// Ten minutes of game time, seed 1.
BENCHMARK(HeroSoak)->Args({600, 1})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
