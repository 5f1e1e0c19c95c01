#pragma once
// Knows which object is the hero right now: the scene's default hero or one switched-in copy
// of another hero template, with its weapon and animation controllers and ragdoll copy; answers
// what NPCs attack and whether they see the hero.
#include <string>

#include "camera_input/modes/camera_mode.h"
#include "core/game.h"

namespace game {

class Player;
class WeaponController;
class AnimationController;
class StuffHelper;
class HitEntity;
class PlayerSetuperHelper;

class PlayerManager : public Behaviour {
    COMPONENT(PlayerManager)
public:
    // editor values
    LayerMask PlayerSignlineMask;
    float PlayerSignlineRadius = 50.0f;

    // the current hero
    Ref<game::Player> Player;
    Ref<game::WeaponController> WeaponController;
    Ref<game::AnimationController> AnimationController;
    Ref<StuffHelper> CurrentStuffHelper;

    Ref<GameObject> defaultPlayerInstance;
    Ref<PlayerSetuperHelper> defaultHelper;
    Ref<GameObject> defaultRagdollInstance;
    Ref<CameraMode> defaulCameraMode;
    Ref<GameObject> currPlayerInstance;
    Ref<GameObject> playerRagdollInstance;

    Ref<StuffHelper> DefaultStuffHelper;
    Ref<StuffHelper> DefaultRagdollStuffHelper;
    Ref<game::WeaponController> DefaultWeaponController;
    Ref<game::AnimationController> DefaulAnimationController;
    Ref<game::Player> DefaulPlayer;

    // The stored instance; when unset, the scene's manager (stored), or none.
    static PlayerManager* Instance();

    GameObject* PlayerRagdoll();
    bool PlayerIsDefault() const;
    bool IsOriginalPlayer() const;
    bool IsGettingInOrOut() const;
    bool WeaponIsRecharging() const;
    HitEntity* PlayerAsTarget() const;

    bool OnPlayerSignline(Transform* target) const;
    bool OnPlayerSignline(HitEntity* target) const;
    bool OnPlayerSignline(HitEntity* target, float maxDistance) const;

    PlayerSetuperHelper* GetDefaultHelper();
    void SetDefualtPlayer();
    void SwitchPlayer(GameObject* heroTemplate);
    void ResetPlayer();

    void Awake() override;
    void OnDestroy() override;

private:
    // A robot hero in car form turns back before its body is switched or reset.
    static void ReturnToRobotForm(game::Player* hero);
    // Before a body is switched or reset: robot form, out of the vehicle at once, ragdoll reset.
    static void LeaveBody(game::Player* hero);
    // The start camera mode of the hero's kind, his camera collision set, the mode reset.
    static void CameraForHero(CameraMode::Type modeType, const std::string& collisionSet);
    // After a switch or reset: the quest arrow re-aimed and the original hero's super kick reset.
    void AfterBodySwitch();
    static inline Ref<PlayerManager> instance_;
};

} // namespace game
