// Projectiles in flight: 200 rockets flying out from the centre of a ring of walls 30 m away,
// one engine frame of 0.02 s (one fixed step) per iteration; the ones that reach the walls
// explode and are fired again. The rockets are swept bodies, as the game's templates make
// them. Beside it, the same 200 bodies as ordinary Bullet bodies without the projectile
// component (the physics alone), in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "combat/explosions/explosion.h"
#include "combat/projectiles/ballistic_projectile.h"
#include "core/pool/pool_manager.h"
#include "platform/physics/sphere_collider.h"
#include "platform/platform.h"

using namespace game;

namespace {

constexpr int kProjectiles = 200;
constexpr float kWallRadius = 30.0f;
constexpr float kSpeed = 50.0f;
constexpr float kStartRadius = 12.0f;   // apart enough that no two start touching

int blasts = 0;

class CountedRocket : public BallisticProjectile {
    COMPONENT(CountedRocket)
public:
    void onHit() override {
        if (InFlight()) ++blasts;
        BallisticProjectile::onHit();
    }
};

void BuildWalls() {
    for (int i = 0; i < 36; ++i) {
        const float a = i * 10.0f * Mathf::Deg2Rad;
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->set_position(Vector3(std::sin(a) * kWallRadius, 0, std::cos(a) * kWallRadius));
        wall->transform()->set_rotation(Quaternion::Euler(0, i * 10.0f, 0));
        wall->AddComponent<BoxCollider>()->set_size(Vector3(6, 20, 1));
    }
}

Vector3 Start(int i);

Vector3 Direction(int i) {
    const float a = (i * 360.0f / kProjectiles) * Mathf::Deg2Rad;
    return Vector3(std::sin(a), 0.05f * static_cast<float>(i % 5), std::cos(a)).normalized();
}

Vector3 Start(int i) {
    Vector3 flat = Direction(i);
    flat.y = 0.0f;
    return flat.normalized() * kStartRadius + Vector3(0, 1, 0);
}

void Reset() {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    SceneManager::ClearRegistry();
    blasts = 0;
}

void BM_ProjectilesInFlight(benchmark::State& state) {
    Reset();
    PoolManager* pool = GameObject::Create("Pool")->AddComponent<PoolManager>();
    Scene& scene = SceneManager::GetActiveScene();
    auto* blast = scene.CreateTemplate("Blast")->AddComponent<Explosion>();
    blast->MaxForce = 0.0f;
    GameObject* rocketTemplate = scene.CreateTemplate("Rocket");
    rocketTemplate->AddComponent<SphereCollider>()->set_radius(0.15f);
    auto* rocketBody = rocketTemplate->AddComponent<Rigidbody>();
    rocketBody->useGravity = false;
    rocketBody->set_collisionDetectionMode(CollisionDetectionMode::Swept);
    rocketTemplate->AddComponent<CountedRocket>()->ExplosionPrefab = blast->gameObject();
    PoolManager::PoolConfig config;
    config.Prefab = rocketTemplate;
    config.MaximumCount = kProjectiles + 10;
    pool->InitCustomConfig(config);
    BuildWalls();
    Engine::Instance().Frame(0.02f);

    std::vector<CountedRocket*> rockets(kProjectiles, nullptr);
    int fired = 0;
    auto fire = [&](int i) {
        GameObject* copy = pool->GetFromPool(rocketTemplate, Start(i), Quaternion::identity);
        auto* rocket = copy->GetComponent<CountedRocket>();
        copy->GetComponent<Rigidbody>()->AddForce(Direction(i) * kSpeed, ForceMode::VelocityChange);
        rocket->Init(nullptr);
        rockets[static_cast<size_t>(i)] = rocket;
        ++fired;
    };
    for (int i = 0; i < kProjectiles; ++i) fire(i);
    Engine::Instance().Frame(0.02f);

    std::vector<float> before(kProjectiles, 0.0f);
    std::vector<int> ended;
    bool moved = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The ones that ended are fired again; collected first, since a new launch may take
        // the copy another one ended with.
        ended.clear();
        for (int i = 0; i < kProjectiles; ++i)
            if (!rockets[static_cast<size_t>(i)]->InFlight()) ended.push_back(i);
        for (int i : ended) fire(i);
        for (int i = 0; i < kProjectiles; ++i)
            before[static_cast<size_t>(i)] = rockets[static_cast<size_t>(i)]->transform()->position().magnitude();
        state.ResumeTiming();
        Engine::Instance().Frame(0.02f);
        state.PauseTiming();
        for (int i = 0; i < kProjectiles; ++i) {
            CountedRocket* rocket = rockets[static_cast<size_t>(i)];
            if (rocket->InFlight() && rocket->transform()->position().magnitude() <= before[static_cast<size_t>(i)])
                moved = false;
        }
        state.ResumeTiming();
    }
    const int inFlight = pool->ConfigOf("Rocket") ? pool->ConfigOf("Rocket")->ItemsInUse : -1;
    // Every rocket in flight moved outwards each step, and every one that stopped exploded.
    if (!moved) state.SkipWithError("a rocket in flight did not move");
    if (fired - inFlight != blasts) state.SkipWithError("a rocket ended without exploding");
    state.counters["blasts"] = blasts;
    Reset();
}
BENCHMARK(BM_ProjectilesInFlight)->Unit(benchmark::kMicrosecond);

// The same flights as bare bodies: only the physics of 200 moving spheres.
void BM_BareBodiesInFlight(benchmark::State& state) {
    Reset();
    BuildWalls();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < kProjectiles; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->set_position(Start(i));
        ball->AddComponent<SphereCollider>()->set_radius(0.15f);
        auto* body = ball->AddComponent<Rigidbody>();
        body->useGravity = false;
        bodies.push_back(body);
    }
    Engine::Instance().Frame(0.02f);
    auto relaunch = [&](int i) {
        bodies[static_cast<size_t>(i)]->set_position(Start(i));
        bodies[static_cast<size_t>(i)]->set_velocity(Direction(i) * kSpeed);
    };
    for (int i = 0; i < kProjectiles; ++i) relaunch(i);
    int relaunched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kProjectiles; ++i)
            if (bodies[static_cast<size_t>(i)]->position().magnitude() > kWallRadius - 2.0f) {
                relaunch(i);
                ++relaunched;
            }
        state.ResumeTiming();
        Engine::Instance().Frame(0.02f);
    }
    float farthest = 0.0f;
    for (Rigidbody* body : bodies) farthest = std::max(farthest, body->position().magnitude());
    if (farthest <= kStartRadius + 0.5f) state.SkipWithError("the bodies did not move");
    state.counters["relaunched"] = relaunched;
    Reset();
}
BENCHMARK(BM_BareBodiesInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
