/*
 * Stages the selected shop item in a room that is switched on while the shop is open. ShowItem is
 * the main path: it places the dummy, aims the camera, removes the previous model, refills
 * PreviewLoadout from the player's skins, tries the item on or spawns its model, then dresses and
 * poses the dummy. For a glide MoveCameraTo just records the goal; Update carries it out frame by
 * frame and drives the background's alpha from the same needToMove flag.
 */
#include "ui/shop_room/preview_manager.h"

#include <cmath>
#include <string>

#include "camera_input/camera/camera_manager.h"
#include "character/hero/player_manager.h"
#include "progression/items/game_item.h"
#include "progression/items/game_item_ability.h"
#include "progression/items/game_item_accessory.h"
#include "progression/items/game_item_clothes.h"
#include "progression/items/game_item_skin.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/stuff_manager.h"
#include "ui/shop/loadout.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/shop_manager.h"

namespace game {

// ---- the pose ----

void PrevewAnimationController::Awake() {
    if (!animator) animator = GetComponent<platform::Animator>();
    // Starts from the animator's own value, because SetPreviewAnimation skips a type equal to
    // animationToPlay; a stale default here could swallow the first real change.
    if (animator) animationToPlay = static_cast<PreviewAnimType>(animator->GetInteger(AnimationStateName));
}

void PrevewAnimationController::SetPreviewAnimation(PreviewAnimType type) {
    if (type == animationToPlay) return;
    animationToPlay = type;
    if (animator) animator->SetInteger(AnimationStateName, static_cast<int>(type));
}

// ---- turning the dummy ----

void PreviewRotator::Start() {
    defaultRotations_.clear();
    // An empty entry gets identity so that index i means the same transform in both lists when
    // ResetRotators walks them.
    for (const Ref<Transform>& t : RotatableTransforms) defaultRotations_.push_back(t ? t->localRotation() : Quaternion::identity);
}

// Speeds are degrees per call with no time factor, so the dummy keeps turning at a time scale of
// 0. An axis value of 0.1 gives a speed of -30; with the axis back at 0, blend grows by 0.01 a
// frame, so after 50 frames the speed is -30 + 30.1 * 0.5 = -14.95 and after 100 about 0.1.
void PreviewRotator::Update() {
    const float d = -CrossPlatformInputManager::GetVirtualOnlyAxis("Horizontal");
    if (d != 0.0f) {
        currentSpeed = d * 300.0f;
        startSpeed = currentSpeed;
        blend = 0.0f;
    } else if (currentSpeed != normalRotationSpeed) {
        blend = std::min(1.0f, blend + 0.01f);
        currentSpeed = startSpeed + (normalRotationSpeed - startSpeed) * blend;
    }
    for (const Ref<Transform>& t : RotatableTransforms)
        if (t) t->Rotate(Vector3::up, currentSpeed, Space::World);
}

void PreviewRotator::ResetRotators() {
    currentSpeed = normalRotationSpeed;
    startSpeed = normalRotationSpeed;
    blend = 0.0f;
    // Before Start has run the recorded list is empty, so the bound on both sizes leaves the
    // transforms alone and just the speeds are reset.
    for (size_t i = 0; i < RotatableTransforms.size() && i < defaultRotations_.size(); ++i)
        if (RotatableTransforms[i]) RotatableTransforms[i]->set_localRotation(defaultRotations_[i]);
}

// ---- the room ----

PreviewManager::PreviewManager() = default;
// Copies the editor values and leaves the run-time state at its defaults: a unique_ptr cannot be
// copied, and the event tokens belong to the original alone.
PreviewManager::PreviewManager(const PreviewManager& other)
    : Behaviour(other),
      ShopObject(other.ShopObject),
      PreviewDummy(other.PreviewDummy),
      PreviewCamera(other.PreviewCamera),
      CameraLerpMult(other.CameraLerpMult),
      FadeOutSpeedMultipler(other.FadeOutSpeedMultipler),
      UseFadeOut(other.UseFadeOut),
      CamPositionsToTransforms(other.CamPositionsToTransforms),
      DummyPositionsToTransforms(other.DummyPositionsToTransforms),
      ItemPositionsToTransforms(other.ItemPositionsToTransforms) {}
PreviewManager::~PreviewManager() = default;

PreviewManager* PreviewManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PreviewManager>(true);
    return instance_.get();
}

PreviewStuffHelper* PreviewManager::DummyHelper() const {
    return PreviewDummy ? PreviewDummy->GetComponent<PreviewStuffHelper>() : nullptr;
}

void PreviewManager::Awake() {
    instance_ = this;
    // Accessories sit on the dummy as they sit on the hero.
    StuffHelper* hero = StuffManager::CurrentHelper();
    PreviewStuffHelper* dummy = DummyHelper();
    if (hero && dummy) {
        dummy->DefaultClotheses = hero->DefaultClotheses;
        // Local values are copied, so each placeholder keeps its own parent on the dummy and sits
        // there as the hero's does on him; a pair with either side unset is skipped.
        const auto copy = [](const Ref<GameObject>& from, const Ref<GameObject>& to) {
            if (!from || !to) return;
            Transform* source = from->transform();
            Transform* target = to->transform();
            target->set_localPosition(source->localPosition());
            target->set_localRotation(source->localRotation());
            target->set_localScale(source->localScale());
        };
        copy(hero->LeftBraceletPlaceholder, dummy->LeftBraceletPlaceholder);
        copy(hero->RightBraceletPlaceholder, dummy->RightBraceletPlaceholder);
        copy(hero->LeftHucklePlaceholder, dummy->LeftHucklePlaceholder);
        copy(hero->RightHucklePlaceholder, dummy->RightHucklePlaceholder);
        copy(hero->GlassPlaceholder, dummy->GlassPlaceholder);
        copy(hero->HatPlaceholder, dummy->HatPlaceholder);
        copy(hero->MaskPlaceholder, dummy->MaskPlaceholder);
        copy(hero->ChestPlaceholder, dummy->ChestPlaceholder);
        copy(hero->BackPlaceholder, dummy->BackPlaceholder);
        copy(hero->TiePlaceholder, dummy->TiePlaceholder);
    }
    ResetPreviewLoadout();
    openToken_ = ShopManager::ShopOpeningEvent.Subscribe(this, &PreviewManager::OnShopOpening);
    closeToken_ = ShopManager::ShopCloseningEvent.Subscribe(this, &PreviewManager::OnShopClosed);
    if (ShopManager* shop = ShopManager::Instance()) background = shop->Links.Background;
    if (ShopObject) ShopObject->SetActive(false);
    Debug::Log("PreviewManager: the preview room is ready");
}

void PreviewManager::OnDestroy() {
    ShopManager::ShopOpeningEvent.Unsubscribe(openToken_);
    ShopManager::ShopCloseningEvent.Unsubscribe(closeToken_);
    // Another room may have taken over the reference in its own Awake, so only the current holder
    // clears it.
    if (instance_.get() == this) instance_ = nullptr;
}

void PreviewManager::ResetPreviewLoadout() {
    if (!PreviewLoadout) {
        PreviewLoadout = std::make_unique<Loadout>();
        for (const char* key : {"MeleeWeaponID", "AdditionalWeaponID", "MainWeaponID", "HeavyWeaponID", "UniversalWeaponID",
                                "SpecialWeaponID"})
            PreviewLoadout->Weapons[key] = 0;
        PreviewLoadout->Skin["ExternalFootsID"] = 0;
    }
    // Only the skins: the weapons stay as they are.
    for (const auto& [key, id] : PlayerStoreProfile::CurrentLoadout().Skin) PreviewLoadout->Skin[key] = id;
}

void PreviewManager::ShowItem(GameItem* item, bool showOrigin) {
    if (!item) return;
    const game::PreviewVariables& preview = item->PreviewVariables;
    MoveDummyTo(preview.DummyPosition, preview.PositionOffset);
    MoveCameraTo(preview.CameraPosition, preview.AdditionalCameraDistance, false);
    if (currentPreviewObject) {
        Destroy(currentPreviewObject.get());
        currentPreviewObject = nullptr;
    }
    // Must precede SetNewItem: it writes the player's own IDs back over the last try-on for the
    // slots his loadout lists, so selections do not pile up.
    ResetPreviewLoadout();
    if (!showOrigin) SetNewItem(item);
    if (PreviewStuffHelper* dummy = DummyHelper()) {
        if (StuffManager* stuff = StuffManager::Instance()) {
            stuff->UpdateAllAccesories(dummy, PreviewLoadout.get());
            stuff->UpdateClothes(dummy, PreviewLoadout.get());
        }
    }
    if (PreviewDummy)
        if (auto* pose = PreviewDummy->GetComponent<PrevewAnimationController>()) pose->SetPreviewAnimation(preview.PreviewAnimation);
    currentPreviewAnim = preview.PreviewAnimation;
    Debug::Log("PreviewManager: shows " + item->ShopVariables.Name + (showOrigin ? " (the player's own outfit)" : ""));
}

void PreviewManager::TryOn(GameItem* skinItem) {
    auto* skin = dynamic_cast<GameItemSkin*>(skinItem);
    if (!skin || !PreviewLoadout) return;
    // What the player wears in the new item's slots comes off whole (every slot it takes).
    for (SkinSlot slot : skin->OccupiedSlots) {
        // The worn item may cover more slots than the new one. If the player wears item 7 in slots
        // A and B and item 9 takes just A, both keys go to 0 and then A becomes 9, leaving B bare.
        auto* worn = dynamic_cast<GameItemSkin*>(StuffManager::ItemInSkinSlot(slot));
        if (!worn) continue;
        for (SkinSlot wornSlot : worn->OccupiedSlots) {
            const std::string key = Loadout::KeyOf(wornSlot);
            if (!key.empty()) PreviewLoadout->Skin[key] = 0;
        }
    }
    // A second pass, because clearing inside one loop could erase what was just written: a worn
    // item found through the second slot may also cover the first.
    for (SkinSlot slot : skin->OccupiedSlots) {
        const std::string key = Loadout::KeyOf(slot);
        if (!key.empty()) PreviewLoadout->Skin[key] = skin->ID;
    }
}

// Type picks the branch and the cast confirms it; a mismatch logs a warning and changes nothing.
// Skins go into PreviewLoadout, which ShowItem applies to the dummy afterwards, while models are
// spawned here at once.
void PreviewManager::SetNewItem(GameItem* item) {
    if (!item) return;
    switch (item->Type) {
        case ItemsTypes::Weapon: {
            auto* weapon = dynamic_cast<GameItemWeapon*>(item);
            if (!weapon) {
                Debug::LogWarning("Trying to preview unknown item as weapon.");
                return;
            }
            PreviewStuffHelper* dummy = DummyHelper();
            if (!item->PreviewVariables.PreviewModel || !dummy || !dummy->PreviewWeaponPlaceholder) return;
            GameObject* model = Instantiate(item->PreviewVariables.PreviewModel.get(), dummy->PreviewWeaponPlaceholder.get());
            model->SetActive(true);
            model->transform()->set_localPosition(Vector3::zero);
            model->transform()->set_localRotation(Quaternion::identity);
            currentPreviewObject = model;
            return;
        }
        case ItemsTypes::Clothes:
            if (!dynamic_cast<GameItemClothes*>(item)) {
                Debug::LogWarning("Trying to preview unknown item as skin.");
                return;
            }
            TryOn(item);
            return;
        case ItemsTypes::Accessory:
            if (!dynamic_cast<GameItemAccessory*>(item)) {
                Debug::LogWarning("Trying to preview unknown item as accessory.");
                return;
            }
            TryOn(item);
            return;
        case ItemsTypes::Ability: {
            auto* ability = dynamic_cast<GameItemAbility*>(item);
            if (!ability) {
                Debug::LogWarning("Trying to preview unknown item as ability.");
                return;
            }
            const std::vector<Ref<GameItemSkin>> skins = ability->RelatedSkins;
            for (const Ref<GameItemSkin>& skin : skins)
                if (skin) TryOn(skin.get());
            if (item->PreviewVariables.PreviewModel) ShowOwnModel(item);
            return;
        }
        case ItemsTypes::None: return;
        default:
            if (!item->PreviewVariables.PreviewModel) {
                Debug::LogWarning("Невозможно отобразить предмет, т.к не задана превью модель!");
                return;
            }
            ShowOwnModel(item);
            return;
    }
}

// Needs PreviewModel set; both callers test it first. PositionOffset serves twice: MoveDummyTo
// shifts the dummy by it, and here it shifts the model from its place.
void PreviewManager::ShowOwnModel(GameItem* item) {
    Transform* place = GetTransform(item->PreviewVariables.ItemPosition);
    if (!place) return;
    GameObject* model = Instantiate(item->PreviewVariables.PreviewModel.get(), place);
    model->SetActive(true);
    model->transform()->set_localPosition(item->PreviewVariables.PositionOffset);
    model->transform()->set_localRotation(Quaternion::identity);
    currentPreviewObject = model;
}

namespace {

// Returns the transform of the first entry with this position; get unpacks the differently named
// entry structs. An entry whose transform is unset gives null without the error, so callers must
// test the result.
template <class Pairs, class Position, class Get>
Transform* Lookup(const Pairs& pairs, Position position, Get get) {
    for (const auto& pair : pairs) {
        auto [value, transform] = get(pair);
        if (value == position) return transform;
    }
    Debug::LogError("Для выбранной позиции не задан соответствующий трансформ!");
    return nullptr;
}

} // namespace

Transform* PreviewManager::GetTransform(PreviewCameraPositions position) const {
    return Lookup(CamPositionsToTransforms, position,
                  [](const CamPositionToTransform& p) { return std::pair(p.CamPosition, p.CamTransform.get()); });
}
Transform* PreviewManager::GetTransform(PreviewDummyPositions position) const {
    return Lookup(DummyPositionsToTransforms, position,
                  [](const DummyPositionToTransform& p) { return std::pair(p.DummyPosition, p.DummyTransform.get()); });
}
Transform* PreviewManager::GetTransform(PreviewItemPositions position) const {
    return Lookup(ItemPositionsToTransforms, position,
                  [](const ItemPositionToTransform& p) { return std::pair(p.ItemPosition, p.ItemTransform.get()); });
}

void PreviewManager::MoveDummyTo(PreviewDummyPositions position, const Vector3& offset) {
    Transform* place = GetTransform(position);
    if (!place || !PreviewDummy) return;
    Transform* dummy = PreviewDummy->transform();
    dummy->SetParent(place, false);
    dummy->set_localPosition(offset);
    dummy->set_localRotation(Quaternion::identity);
}

void PreviewManager::MoveCameraTo(PreviewCameraPositions position, float addDistance, bool immediatly) {
    Transform* t = GetTransform(position);
    // Selecting another item at the same spot and distance leaves the camera and any running glide
    // alone; the same spot with a distance of 0.5 instead of 0 still starts a new glide.
    if (!t || (t == cameraTarget.get() && addDistance == currentAddCameraDistance)) return;
    if (immediatly && PreviewCamera) {
        Transform* camera = PreviewCamera->transform();
        camera->set_localPosition(t->localPosition());
        camera->set_localRotation(t->localRotation());
        camera->set_localScale(t->localScale());
        if (background) {
            Color c = background->color;
            c.a = 0.0f;
            background->color = c;
        }
    }
    cameraTarget = t;
    currentAddCameraDistance = addDistance;
    needToMove = !immediatly;
    faded = false;
}

void PreviewManager::Update() {
    // fixedDeltaTime does not follow the time scale of 0 set in OnShopOpening, where deltaTime
    // would freeze the camera. With a step of 0.02 and a multiplier of 5 the factor is 0.1, a
    // tenth of the remaining way per frame.
    const float factor = Time::fixedDeltaTime * CameraLerpMult;
    if (needToMove && cameraTarget && PreviewCamera) {
        Transform* camera = PreviewCamera->transform();
        // The extra distance backs the camera off against its own view direction, so the goal
        // shifts while the camera is still turning.
        const Vector3 goal = cameraTarget->position() - camera->forward() * currentAddCameraDistance;
        bool moving = false;
        // Lerp and Slerp only approach their goal, so 0.01 units and 1 degree count as arrived;
        // without these limits needToMove could stay set.
        if (Vector3::Distance(camera->position(), goal) > 0.01f) {
            camera->set_position(Vector3::Lerp(camera->position(), goal, factor));
            moving = true;
        }
        if (Quaternion::Angle(camera->rotation(), cameraTarget->rotation()) > 1.0f) {
            camera->set_rotation(Quaternion::Slerp(camera->rotation(), cameraTarget->rotation(), factor));
            moving = true;
        }
        needToMove = moving;
    }
    if (UseFadeOut && background) {
        Color c = background->color;
        const float fade = Time::fixedDeltaTime * static_cast<float>(FadeOutSpeedMultipler);
        // Alpha rises by a share of what is missing: at 0.1 per frame it goes 0, 0.1, 0.19 and
        // passes 0.95 after 29 frames. If the camera arrives sooner, it sinks from where it is.
        if (needToMove && !faded) {
            c.a = c.a + (1.0f - c.a) * std::min(1.0f, fade);
            if (c.a >= 0.95f) faded = true;
        } else {
            c.a = c.a + (0.0f - c.a) * std::min(1.0f, fade);
            // Holds the flag while alpha is 0.05 or more or the camera still moves, so one long
            // glide flashes once; when both are over it is false again.
            faded = c.a >= 0.05f ? true : needToMove;
        }
        background->color = c;
    }
}

void PreviewManager::ResetRotators() {
    if (auto* rotator = GetComponent<PreviewRotator>()) rotator->ResetRotators();
}

void PreviewManager::OnShopOpening() {
    if (ShopObject) ShopObject->SetActive(true);
    // Cameras with a higher depth draw later, so 2 puts the room over those below it; OnShopClosed
    // drops it to -2.
    if (PreviewCamera) PreviewCamera->depth = 2.0f;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraStatus(false);
    ResetRotators();
    RenderSettings::fog = false;
    Time::timeScale = 0.0f;
}

void PreviewManager::OnShopClosed() {
    if (ShopObject) ShopObject->SetActive(false);
    if (PreviewCamera) PreviewCamera->depth = -2.0f;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraStatus(true);
    RenderSettings::fog = true;
}

} // namespace game
