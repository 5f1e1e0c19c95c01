#pragma once
// The equipment display of a character model (the hero, his ragdoll copy, the preview
// dummy): the placeholder of each accessory slot, the skinned renderer of each body slot, the
// clothes drawn when their slots are empty, the accessories and start clothes put on a fresh
// loadout, and the bones the preview room reads. The hat and back placeholders are hidden
// while the hero sits in a vehicle and shown again when he gets out.
#include <vector>

#include "core/game.h"
#include "progression/items/item_enums.h"

namespace game {

class GameItemClothes;
class GameItemAccessory;

// One skinned renderer per body slot, Head to ExternalFoots.
struct SlotRenderer {
    Ref<SkinnedMeshRenderer> Head, Face, Body, Arms, Forearms, Hands, Thighs, Shins, Foots, ExternalBody, ExternalFoots;

    // The renderer of a body slot; none for any other slot (ExternalForearms included).
    SkinnedMeshRenderer* GetRenderer(SkinSlot slot) const;
};

class StuffHelper : public Behaviour {
    COMPONENT(StuffHelper)
public:
    // editor values: the accessory slots' placeholders
    Ref<GameObject> HatPlaceholder, GlassPlaceholder, MaskPlaceholder, LeftBraceletPlaceholder, RightBraceletPlaceholder,
        LeftHucklePlaceholder, RightHucklePlaceholder, LeftPalmPlaceholder, RightPalmPlaceholder, LeftToePlaceholder,
        RightToePlaceholder, ChestPlaceholder, BackPlaceholder, TiePlaceholder;
    SlotRenderer SlotRenderers;
    std::vector<Ref<GameItemClothes>> DefaultClotheses;    // drawn while none of their slots is taken
    std::vector<Ref<GameItemAccessory>> DefaultAcsesuars;  // equipped while none of their slots is taken
    std::vector<Ref<GameItemClothes>> StartClotheses;      // equipped when the loadout holds no skin at all
    // bones (read by the preview room)
    Ref<Transform> LeftUpperArm, LeftForeArm, LeftHand, RightUpperArm, RightForeArm, RightHand, Head, Chest, Spine;

    // The placeholder of an accessory slot; none for any other slot.
    Transform* GetPlaceholder(SkinSlot slot) const;
    SkinnedMeshRenderer* GetRenderer(SkinSlot slot) const { return SlotRenderers.GetRenderer(slot); }
};

} // namespace game
