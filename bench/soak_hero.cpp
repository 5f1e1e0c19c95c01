// The hero soak: ten minutes of game time in the demo city ("Game") with the hero driven by
// seeded random input on every control it has on foot (the stick, the camera, jump, sprint,
// crouch, walk, aim, fire, the two melee buttons, the rope, flight and the kick), checking
// every frame that the hero is not inside a building, not below the ground and has a finite
// pose (the capsule's centre inside a building or the ground, or its lowest point deeper in
// the ground than a contact's give). Any such frame fails the run. A hero lying as a ragdoll
// is not checked, and one that has not got up after 8 s is brought back and counted. Not
// part of scripts/bench: run it on its own,
//   build/dev/bench/soak_hero            (SOAK_TRACE=1 adds the hero's place every 10 s)
//   build/dev/bench/soak_hero --benchmark_filter='HeroSoak/600/3$'   (one seed)
//   SOAK_TRACE_FROM=47 build/dev/bench/soak_hero ...   (every frame from 47 s to 48.5 s)
// The counters report the frames checked, the faulty ones by kind and what the hero did.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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
// How far the capsule's lowest point may press into the ground in a contact: a fixed step's
// travel at a dive's 12 m/s, which the solver pushes back out on the next steps.
constexpr float kContactGive = 0.25f;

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
    // "Action" (getting into a vehicle) stays off: it hands the hero to the vehicle, out of
    // what this soak checks.
    std::vector<std::pair<const char*, float>> held_ = {
        {"Sprint", 0.5f}, {"Crouch", 0.08f}, {"Walk", 0.08f}, {"Aim", 0.15f}, {"Fire", 0.15f},
        {"Jab", 0.05f},   {"Cross", 0.05f},  {"Fly", 0.04f},  {"Action", 0.0f},
    };
    std::vector<Tap> taps_ = {{"Jump", 0.45f}, {"ShootRope", 0.2f}, {"SuperKick", 0.1f}};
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
        const AnimationController* moves = hero.GetComponent<AnimationController>();
        // The body, not its origin: the capsule's centre sits higher while it lies along the
        // flight. Its centre in the ground, its lowest point sunk deeper than a contact's give,
        // or fallen under the sea bed.
        Vector3 centre = p + Vector3(0, 0.9f, 0);
        Vector3 bottom = p + Vector3(0, 0.25f, 0);
        if (const auto* capsule = hero.GetComponent<CapsuleCollider>(); capsule && capsule->enabled()) {
            // The capsule as it stands now: its axis turned with the hero, its lowest point the
            // bottom of the lower end's sphere.
            centre = t->TransformPoint(capsule->center());
            Vector3 axis = capsule->direction() == 0 ? Vector3::right : capsule->direction() == 2 ? Vector3::forward : Vector3::up;
            Vector3 along = q * axis;
            float reach = Mathf::Max(capsule->height() * 0.5f - capsule->radius(), 0.0f);
            Vector3 lowEnd = centre - along * (along.y >= 0.0f ? reach : -reach);
            bottom = lowEnd - Vector3(0, capsule->radius() - kContactGive, 0);
        }
        if (Inside(centre, kTerrain) || Inside(bottom, kTerrain) || p.y < city::SeaBedY - 1.0f) Report(++belowGround, "below the ground", now, p, moves);
        if (Inside(centre, kBuildings)) Report(++inBuilding, "inside a building", now, p, moves);
        if (moves) {
            if (moves->IsWallClimbing()) ++climbing;
            if (!moves->AnimOnGround) ++airborne;
        }
    }

    void Report(long count, const char* what, float now, const Vector3& p, const AnimationController* moves = nullptr) {
        if (reported >= 60) return;
        ++reported;
        std::string state = "-";
        if (moves) {
            Vector3 v = moves->rbody ? moves->rbody->velocity() : Vector3::zero;
            char buffer[200];
            std::snprintf(buffer, sizeof buffer, "state %d%s%s%s%s, velocity (%.1f, %.1f, %.1f)",
                          static_cast<int>(moves->CurAnimState()), moves->AnimOnGround ? " grounded" : " airborne",
                          moves->IsSuperFlying ? " flying" : "", moves->ropeIsActive ? " rope" : "",
                          moves->IsGliding() ? " gliding" : "", v.x, v.y, v.z);
            state = buffer;
        }
        std::fprintf(stderr, "soak: %s at %.2f s, the hero at (%.2f, %.2f, %.2f), %s [%ld so far]\n", what, now, p.x,
                     p.y, p.z, state.c_str(), count);
    }
    long total() const { return inBuilding + belowGround + nonFinite; }
};

void HeroSoak(benchmark::State& state) {
    const float seconds = static_cast<float>(state.range(0));
    const int seed = static_cast<int>(state.range(1));
    Faults faults;
    int resurrections = 0;
    long inactiveFrames = 0;
    int recoveries = 0;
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
        float inactiveSince = -1.0f;
        // SOAK_TRACE_FROM=T prints every frame from T to T + 1.5 s of game time.
        const char* traceFromText = std::getenv("SOAK_TRACE_FROM");
        const float traceFrom = traceFromText ? static_cast<float>(std::atof(traceFromText)) : -1.0f;
        const int frames = static_cast<int>(seconds / kFrame);
        for (int frame = 0; frame < frames && heroRef; ++frame) {
            const float now = static_cast<float>(frame) * kFrame;
            player.Frame(now, heroRef.get());
            Engine::Instance().Frame(kFrame);
            if (!heroRef) break;
            if (heroRef->gameObject()->activeInHierarchy()) {
                faults.Check(*heroRef, now);
                inactiveSince = -1.0f;
            } else {
                // Off while it lies as a ragdoll; one that has not got up after a while is
                // brought back the way the game's reset does, and counted.
                ++inactiveFrames;
                if (inactiveSince < 0.0f) inactiveSince = now;
                if (now - inactiveSince > 8.0f) {
                    heroRef->Resurrect();
                    ++recoveries;
                    inactiveSince = -1.0f;
                }
            }
            if (traceFrom >= 0.0f && now >= traceFrom && now <= traceFrom + 1.5f) {
                const AnimationController* m = heroRef->GetComponent<AnimationController>();
                const auto* capsule = heroRef->GetComponent<CapsuleCollider>();
                Vector3 p = heroRef->transform()->position();
                Vector3 c = capsule ? heroRef->transform()->TransformPoint(capsule->center()) : p;
                Vector3 e = heroRef->transform()->rotation().eulerAngles();
                Vector3 v = m && m->rbody ? m->rbody->velocity() : Vector3::zero;
                std::fprintf(stderr,
                             "soak frame %.2f s: at (%.2f, %.2f, %.2f) centre (%.2f, %.2f, %.2f) euler (%.0f, %.0f, %.0f) "
                             "velocity (%.1f, %.1f, %.1f) state %d%s%s%s rope %d capsule %d\n",
                             now, p.x, p.y, p.z, c.x, c.y, c.z, e.x, e.y, e.z, v.x, v.y, v.z,
                             m ? static_cast<int>(m->CurAnimState()) : -1, m && m->IsSuperFlying ? " flying" : "",
                             m && m->AnimOnGround ? " grounded" : "", m && m->IsGliding() ? " gliding" : "",
                             m ? static_cast<int>(m->ropeState) : -1, capsule ? capsule->direction() : -1);
            }
            if (std::getenv("SOAK_TRACE") && frame % 600 == 0) {
                const AnimationController* m = heroRef->GetComponent<AnimationController>();
                Vector3 p = heroRef->transform()->position();
                std::fprintf(stderr, "soak trace %.0f s: (%.1f, %.1f, %.1f) state %d fly %d dead %d active %d\n", now, p.x, p.y, p.z,
                             m ? static_cast<int>(m->CurAnimState()) : -1, m && m->IsSuperFlying, heroRef->Dead,
                             heroRef->gameObject()->activeInHierarchy());
            }
        }
        resurrections = player.resurrections;
        Engine::Instance().Reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
    }
    std::fprintf(stderr,
                 "soak: %ld frames checked, %ld faulty, %ld climbing, %ld airborne, %d resurrections, %ld frames off as a "
                 "ragdoll, %d brought back\n",
                 faults.frames, faults.total(), faults.climbing, faults.airborne, resurrections, inactiveFrames, recoveries);
    state.counters["ragdoll_frames"] = static_cast<double>(inactiveFrames);
    state.counters["brought_back"] = recoveries;
    state.counters["frames"] = static_cast<double>(faults.frames);
    state.counters["faulty_frames"] = static_cast<double>(faults.total());
    state.counters["in_building"] = static_cast<double>(faults.inBuilding);
    state.counters["below_ground"] = static_cast<double>(faults.belowGround);
    state.counters["non_finite"] = static_cast<double>(faults.nonFinite);
    state.counters["climbing_frames"] = static_cast<double>(faults.climbing);
    state.counters["airborne_frames"] = static_cast<double>(faults.airborne);
    state.counters["resurrections"] = resurrections;
    if (faults.frames + inactiveFrames < static_cast<long>(seconds / kFrame))
        state.SkipWithError("the soak did not run all its frames (the hero went away)");
    else if (faults.total() > 0)
        state.SkipWithError(("the hero was inside a building, below the ground or non-finite in " +
                             std::to_string(faults.total()) + " frames")
                                .c_str());
    else if (faults.climbing == 0 || faults.airborne == 0)
        state.SkipWithError("the random input never made the hero jump or climb: the soak proved nothing");
}

// Ten minutes of game time for each of the seeds 1 to 6 (one seed: --benchmark_filter=HeroSoak/600/3$).
BENCHMARK(HeroSoak)->ArgsProduct({{600}, {1, 2, 3, 4, 5, 6}})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
