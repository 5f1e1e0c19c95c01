#pragma once
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/hero/target_manager.h"
#include "content/layers.h"
#include "core/pool/pool_manager.h"
#include "content/templates/hero.h"
#include "tests/fixtures/engine_fixture.h"

namespace game::testing {

// A small walk-about: a 40 m by 40 m ground, a wall 8 m north, a 0.25 m step 6 m east and a
// pool of water west (surface y = -0.5, floor y = -4); the main camera behind the start; the
// object pool (the hero's weapons and blasts come from it); the hero from the game's own
// template at the origin, set up by PlayerManager; TargetManager. Steps run at the fixed 0.02 s.
class HeroFixture : public fixtures::EngineTest {
protected:
    static constexpr float Dt = 0.02f;
    Player* hero = nullptr;
    AnimationController* moves = nullptr;
    Camera* camera = nullptr;
    PlayerManager* players = nullptr;
    TargetManager* targets = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        ColliderBox("Ground", 8, Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
        ColliderBox("Wall", 11, Vector3(0, 2, 8.5f), Vector3(10, 4, 1));
        ColliderBox("Step", 8, Vector3(6.5f, 0.125f, 0), Vector3(3, 0.25f, 3));
        ColliderBox("PoolFloor", 8, Vector3(-30, -4.5f, 0), Vector3(20, 1, 20));
        // The water volume's object sits at the surface height.
        GameObject* water = GameObject::Create("Water");
        water->layer = 4;
        water->transform()->set_position(Vector3(-30, -0.5f, 0));
        auto* volume = water->AddComponent<BoxCollider>();
        volume->set_center(Vector3(0, -2, 0));
        volume->set_size(Vector3(20, 4, 20));
        volume->set_isTrigger(true);

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->transform()->set_position(Vector3(0, 2, -4));
        auto* cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
        cameras->VelmoCamera = camera;

        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        Scene& scene = SceneManager::GetActiveScene();
        GameObject* heroTemplate = content::BuildHeroTemplate(scene);
        GameObject* object = Instantiate(heroTemplate, Vector3(0, 0, 0), Quaternion::identity);
        object->SetActive(true);
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        players->PlayerSignlineMask = content::hero_masks::Signline;
        targets = GameObject::Create("TargetManager")->AddComponent<TargetManager>();
        targets->ShootingLayerMask = content::hero_masks::Shooting;
        targets->AimingLayerMask = content::hero_masks::Aiming;
        targets->Camera = camera;
        hero = object->GetComponent<Player>();
        moves = object->GetComponent<AnimationController>();
        Frames(25, Dt);   // settle on the ground (half a second)
    }

    InputManager& Input() { return *InputManager::Instance(); }

    // Holds a button of the input table (until released).
    void Hold(InputType type, bool held = true) {
        InputManager::Input& slot = Input().GetInput(type);
        slot.Valid = true;
        slot.Value = held;
    }
    void Stick(float x, float y) {
        InputManager::Input& slot = Input().GetInput(InputType::Move);
        slot.Valid = true;
        slot.Value = Vector2(x, y);
    }
    void ReleaseAll() { Input().ResetInputArray(); }

    void Steps(int count) { Frames(count, Dt); }
    Vector3 Position() const { return hero->transform()->position(); }
    Vector3 Velocity() const { return hero->GetComponent<Rigidbody>()->velocity(); }
    Animator& Anim() const { return *moves->MainAnimator; }
};

} // namespace game::testing
