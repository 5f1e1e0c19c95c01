// The zombie sample: the hero on the sample ground, a spawner that sends ten zombies and ten
// cave worms at him, their score and the hero's health bar.
#include "camera_input/samples/cave_worm.h"
#include "camera_input/samples/health_bar.h"
#include "camera_input/samples/zombie.h"
#include "camera_input/samples/zombie_hud.h"
#include "camera_input/samples/zombie_spawner.h"
#include "content/layers.h"
#include "content/samples/sample_scenes.h"
#include "content/samples/sample_stage.h"

namespace content::samples {

using namespace game;

namespace {

// A body that walks the navigation mesh: a capsule on "Character", an agent.
GameObject* EnemyBody(Scene& scene, const char* name, float height, float speed) {
    GameObject* enemy = scene.CreateTemplate(name);
    enemy->layer = layers::Character;
    auto* capsule = enemy->AddComponent<CapsuleCollider>();
    capsule->set_height(height);
    capsule->set_radius(0.4f);
    // The centre lies half the height up, so the capsule stands on the object's origin: a zombie
    // of 1.8 m gets its centre at 0.9 and reaches from 0 to 1.8.
    capsule->set_center(Vector3(0, height * 0.5f, 0));
    auto* agent = enemy->AddComponent<NavMeshAgent>();
    agent->set_speed(speed);
    agent->stoppingDistance = 1.5f;
    return enemy;
}

GameObject* ZombieTemplate(Scene& scene) {
    GameObject* zombie = EnemyBody(scene, "Zombie", 1.8f, 4.0f);
    auto* animator = zombie->AddComponent<Animator>();
    // The walk loops until "Die" is set, then gives way to "Death". No transition leads out of
    // "Death", so a zombie that has died does not start walking again through this controller.
    animator->set_runtimeAnimatorController(AnimatorControllerBuilder("Zombie")
                                                .Float("Speed")
                                                .Bool("Injured")
                                                .Bool("Die")
                                                .State("Move")
                                                .Clip("ZombieWalk", 1.2f, true)
                                                .Transition("Death")
                                                .If("Die")
                                                .State("Death")
                                                .Clip("ZombieDeath", 1.5f)
                                                .Build());
    auto* ai = zombie->AddComponent<Zombie>();
    ai->Faction = Faction::NoneFaction;
    ai->Health.Max = 30.0f;
    // EnemyBody returns only the object, so the capsule and the agent it added are fetched from it
    // again here.
    ai->MainCollider = zombie->GetComponent<CapsuleCollider>();
    ai->animator = animator;
    ai->agent = zombie->GetComponent<NavMeshAgent>();
    return zombie;
}

GameObject* WormTemplate(Scene& scene) {
    GameObject* worm = EnemyBody(scene, "CaveWorm", 1.0f, 2.0f);
    // The worm plays its clips by name from an Animation component and has no controller. The
    // names are CaveWorm's own constants, which keeps the script and the clips in step; of the
    // four only the death clip does not loop.
    auto* animation = worm->AddComponent<platform::Animation>();
    for (const auto& [clip, length, loop] : {std::tuple{CaveWorm::IdleClip, 2.0f, true}, std::tuple{CaveWorm::MoveClip, 1.0f, true},
                                              std::tuple{CaveWorm::AttackClip, 0.8f, true},
                                              std::tuple{CaveWorm::DeathClip, 1.2f, false}})
        animation->AddClip(AnimationClip::Create(clip, length, loop));
    auto* ai = worm->AddComponent<CaveWorm>();
    ai->Health.Max = 20.0f;
    ai->MainCollider = worm->GetComponent<CapsuleCollider>();
    ai->animation = animation;
    ai->agent = worm->GetComponent<NavMeshAgent>();
    // This is longer than the 1.5 the agent stops short of its destination, so a worm that has
    // walked up to the hero stands within its reach.
    ai->AttackDistance = 2.5f;
    return worm;
}

} // namespace

// The hero is made first because the stage's camera rig takes his transform as its target. The
// stage must exist before the spawner, the score and the health bar, which all hang under its
// root.
void BuildZombiesScene(Scene& scene) {
    GameObject* hero = SampleHero(scene, Vector3::zero);
    Stage stage = BuildStage(hero->transform());
    HeroManagers(hero);
    Transform* root = stage.root->transform();

    GameObject* spawnerObject = GameObject::Create("ZombieSpawner", root);
    spawnerObject->transform()->set_position(Vector3(0, 0, 25));
    auto* spawner = spawnerObject->AddComponent<ZombieSpawner>();
    spawner->ZombiePrefab = ZombieTemplate(scene);
    spawner->WormPrefab = WormTemplate(scene);
    // The call is scheduled by name, half a second ahead, after both prefabs are set. A rename of
    // the method has to be made in this string too.
    spawner->Invoke("SpawnHellOnce", 0.5f);

    auto* hud = GameObject::Create("ZombieHUD", root)->AddComponent<ZombieHUD>();
    hud->Texture = SampleTexture("ZombieScore");
    auto* bar = GameObject::Create("HealthBar", root)->AddComponent<HealthBar>();
    bar->EmptyTexture = SampleTexture("HealthBarEmpty");
    bar->FullTexture = SampleTexture("HealthBarFull");
}

} // namespace content::samples
