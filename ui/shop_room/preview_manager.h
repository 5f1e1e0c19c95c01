#pragma once
// The shop's preview room, the scene "ShopRoom" loaded on top of the game: a dressed copy of
// the hero (the dummy) stands at the counter, the wardrobe or the garage, wearing the player's
// outfit with the selected clothes or accessory tried on, holding the selected weapon, or next
// to the selected item's own model; the room's camera glides to the spot that suits the item
// while the shop's background flashes; dragging turns the dummy.
#include <vector>

#include "core/game.h"
#include "progression/items/preview_variables.h"
#include "progression/items/stuff_helper.h"

namespace game {

class GameItem;
class Loadout;

// The dummy's pose: the animator's integer "AnimationType".
class PrevewAnimationController : public Behaviour {
    COMPONENT(PrevewAnimationController)
public:
    static constexpr const char* AnimationStateName = "AnimationType";
    Ref<platform::Animator> animator;   // the own animator when unset
    PreviewAnimType animationToPlay = PreviewAnimType::Rifle;

    void Awake() override;
    // Writes the pose only when it changed.
    void SetPreviewAnimation(PreviewAnimType type);
};

// Turns the dummy about the vertical axis: fast while dragged, then easing back to a slow turn.
class PreviewRotator : public Behaviour {
    COMPONENT(PreviewRotator)
public:
    std::vector<Ref<Transform>> RotatableTransforms;
    float normalRotationSpeed = 0.1f;   // degrees per frame
    float currentSpeed = 1.0f;
    float startSpeed = 1.0f;
    float blend = 0.0f;

    void Start() override;
    void Update() override;
    // The normal speed and the recorded start rotations again.
    void ResetRotators();

private:
    std::vector<Quaternion> defaultRotations_;
};

// The dummy's outfit holder, with the placeholder in its hand where weapon models go.
class PreviewStuffHelper : public StuffHelper {
    COMPONENT(PreviewStuffHelper)
public:
    Ref<Transform> PreviewWeaponPlaceholder;
};

class PreviewManager : public Behaviour {
    COMPONENT(PreviewManager)
public:
    struct CamPositionToTransform {
        PreviewCameraPositions CamPosition = PreviewCameraPositions::Weaponry;
        Ref<Transform> CamTransform;
    };
    struct DummyPositionToTransform {
        PreviewDummyPositions DummyPosition = PreviewDummyPositions::None;
        Ref<Transform> DummyTransform;
    };
    struct ItemPositionToTransform {
        PreviewItemPositions ItemPosition = PreviewItemPositions::None;
        Ref<Transform> ItemTransform;
    };

    // editor values
    Ref<GameObject> ShopObject;   // the room's root, shown only while the shop is open
    Ref<GameObject> PreviewDummy;
    Ref<Camera> PreviewCamera;
    float CameraLerpMult = 5.0f;
    int FadeOutSpeedMultipler = 5;
    bool UseFadeOut = true;
    std::vector<CamPositionToTransform> CamPositionsToTransforms;
    std::vector<DummyPositionToTransform> DummyPositionsToTransforms;
    std::vector<ItemPositionToTransform> ItemPositionsToTransforms;

    // run-time state
    std::unique_ptr<Loadout> PreviewLoadout;   // dresses the dummy only
    Ref<GameObject> currentPreviewObject;
    Ref<Transform> cameraTarget;
    float currentAddCameraDistance = 0.0f;
    bool needToMove = false;
    bool faded = false;
    Ref<Image> background;
    PreviewAnimType currentPreviewAnim = PreviewAnimType::None;

    PreviewManager();
    PreviewManager(const PreviewManager& other);
    ~PreviewManager() override;

    // The stored instance, else the first one found; none without a preview room.
    static PreviewManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the selected item (showOrigin: the player's own outfit instead of trying it on).
    void ShowItem(GameItem* item, bool showOrigin);
    void OnShopOpening();
    void OnShopClosed();
    void MoveCameraTo(PreviewCameraPositions position, float addDistance, bool immediatly);
    void MoveDummyTo(PreviewDummyPositions position, const Vector3& offset);
    void SetNewItem(GameItem* item);
    void ResetPreviewLoadout();
    void ResetRotators();
    Transform* GetTransform(PreviewCameraPositions position) const;
    Transform* GetTransform(PreviewDummyPositions position) const;
    Transform* GetTransform(PreviewItemPositions position) const;

private:
    void TryOn(GameItem* skinItem);
    void ShowOwnModel(GameItem* item);
    PreviewStuffHelper* DummyHelper() const;

    EventToken openToken_ = 0;
    EventToken closeToken_ = 0;
    static inline Ref<PreviewManager> instance_;
};

} // namespace game
