#pragma once
// The hero's link to vehicles: the vehicles within reach and the get-in and get-out buttons,
// the walk to a door, getting in and seated, getting out by kind and speed, and dying at the
// wheel. One class in three sources: player_interactions_manager.cpp (candidates, buttons, the
// driver status, where the hero is), player_vehicle_entry.cpp (getting in) and
// player_vehicle_exit.cpp (getting out).
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game {

class DrivableVehicle;
class Player;
class AnimationController;
class HitEntity;

class PlayerInteractionsManager : public Behaviour {
    COMPONENT(PlayerInteractionsManager)
public:
    // One picture per vehicle kind for the get-in button.
    struct SpritesForGetInButton {
        std::shared_ptr<Sprite> Car, Motorbike, Bicycle, Tank, Copter, Mech, Boat;
    };

    static constexpr float DropFromSpeedCar = 15.0f;
    static constexpr float DropFromSpeedMoto = 7.0f;
    static constexpr float DropFromSpeedFastMoto = 20.0f;
    static constexpr float waitingTimeForVehicleButtons = 5.0f;
    static constexpr float distanceForDisableGetIn = 6.0f;
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
    static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr int GetInMotorcycleAnimationLength = 2;
    static constexpr float ChoosePeriod = 0.1f;
    // The hero's walk to a door (the hero's own constants).
    static constexpr float MoveToCarTimeout = 10.0f;
    static constexpr float BlocketMoveToCarSpeed = 7.0f;
    static constexpr float RangeToStop = 15.0f;
    static constexpr float DistanceForDoor = 0.5f;

    PlayerInteractionsManager() = default;
    PlayerInteractionsManager(const PlayerInteractionsManager& other);

    // The stored instance, else the first one in the scene; none when there is none.
    static PlayerInteractionsManager* Instance();
    // The current hero.
    game::Player* Player() const;

    // editor values
    Ref<DrivableVehicle> LastDrivableVehicle;
    float MovePlayerToVehicleSpeed = 10.0f;
    float RotatePlayerToVehicleSpeed = 1.0f;
    Ref<GameObject> GetInVehicleButton;
    Ref<GameObject> GetOutVehicleButton;
    Ref<GameObject> GetInMetroButton;
    SpritesForGetInButton GetInSprites;
    float TweakingTic = 0.2f;
    float MotocycleTweakingTime = 2.0f;
    float CarTweakingTime = 2.0f;

    // state
    bool MovePlayerToVehicle = false;
    Ref<Transform> skeletonOfCharacter;
    Ref<Transform> characterHips;
    Ref<Transform> skeletonInVehicle;
    Ref<Transform> driverHips;
    float defoultTic = 0.2f;
    float tweakTimer = 0.0f;
    float tweakTimeOut = 2.0f;
    bool forceEnter = false;
    std::vector<Ref<DrivableVehicle>> vehiclesWithObstacles;
    std::vector<Ref<DrivableVehicle>> nearestVehicles;
    bool outFromCar = false;
    bool currentStateForGetInButton = false;
    bool inVehicle = false;
    bool sitInVehicle = false;
    // The seat's driver status.
    Ref<GameObject> initiatedDriverStatusGO;

    // candidates and buttons
    bool InteractionsAllowed() const;
    void NewNearestVehicle(DrivableVehicle* vehicle);
    void AddObstacle(DrivableVehicle* vehicle);
    void RemoveObstacles();
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    void ChooseNearestVehicle();
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    void SwitchSpriteOnGetInButton(VehicleType type);
    void ResetGetInOutButtons();

    // getting in
    void GetIntoVehicle();
    bool IsAbleToInteractWithVehicle() const;
    void InteractionWithVehicle();
    bool IsReplaceOnRagdollAfterAnimation() const;
    // The hero's step while walking to a door; false when not walking (the ordinary move applies).
    bool MoveToCarStep(const Vector2& moveInput);

    // getting out
    bool IsPossibleGetOut() const;
    void GetOutFromVehicle(bool isRaggdol);
    void DieInCar();
    DrivableVehicle* InstantExitVehicle(bool isTransformer);
    void InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer);
    void SwitchSkeletons(bool on, bool isAnimatorRebind);
    void ResetCharacterHipsPlace();

    // the hero's side
    void GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash);
    void EnterToVehicleInstantly(DrivableVehicle* vehicle);
    void ForcedOutOfTheVehicle(const Vector3& offset, DrivableVehicle* vehicle);
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool lookOnVehicleFirst,
                            bool jumpInAir, bool revertYRotateOnFinish, DrivableVehicle* vehicle);
    void ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime);
    void DelayedDriverStatusActivator();

    // The hero drives: its last vehicle exists and has a controller.
    bool IsDrivingAVehicle() const;
    Vector3 GetPlayerPosition() const;
    Transform* SkeletonOfCharacter() const { return skeletonOfCharacter.get(); }
    Transform* CharacterHips() const { return characterHips.get(); }
    Transform* SkeletonInVehicle() const { return skeletonInVehicle.get(); }
    Transform* DriverHips() const { return driverHips.get(); }
    static void MoveCharacterToSitPosition(Transform* character, Transform* sample, float tic);
    static void TweakingSkeleton(Transform* character, Transform* sample, float tic);
    // Shows or hides the current hero's hat item (with Head) and back item (with Back).
    void TurnSkinItemsActive(bool Active, bool Head, bool Back);

    // The ad offers' plain preference counters, created when missing; an owned stamina
    // doubling is applied to the hero's meter (run when the component starts).
    void InitLuckDraw();

    // lifecycle
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The hero's tunnelling guard, off while he sits in a vehicle.
    static void SetTunnellingGuard(game::Player& hero, bool on);
    void HeroGetsIn(game::Player& hero, bool force, DrivableVehicle* vehicle);
    // The end of every way in: the candidates are dropped, the get-out button comes after
    // the wait, the HUD and the mini-map are told, and the quest arrow is aimed anew.
    void EnteredVehicle(DrivableVehicle* vehicle);
    void HeroGetsOut(game::Player& hero, bool force, DrivableVehicle* vehicle, bool crash);
    Routine ButtonAfterWait(bool getIn, bool value);
    Routine JumpOut(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                    bool revertYRotateOnFinish);
    void FindSkeletons(DrivableVehicle* vehicle);
    void OnDriverStatusReturned(GameObject* poolingObject);
    Transform* EntryPoint(DrivableVehicle* vehicle, int index) const;
    AnimationController* Animation() const;

    void UnhookDriverStatusDamage();

    SlowUpdateProc slowUpdateProc;
    // The seat's driver status whose damage the vehicle hears, and that subscription.
    Ref<HitEntity> hookedDriverStatus_;
    EventToken driverStatusDamageToken_ = 0;
    static inline Ref<PlayerInteractionsManager> instance_;
};

} // namespace game
