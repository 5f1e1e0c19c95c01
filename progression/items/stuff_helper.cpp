/*
 * Maps a skin slot to the scene object that displays it: a skinned renderer for body slots, a
 * placeholder transform for accessory slots. The two lookups cover separate slot ranges, and both
 * answer null for a slot outside their range or a reference left unset, so callers must test the
 * result.
 */
#include "progression/items/stuff_helper.h"

namespace game {

// A new body slot needs a field and a case here; without the case it falls to the default and is
// silently not drawn.
SkinnedMeshRenderer* SlotRenderer::GetRenderer(SkinSlot slot) const {
    switch (slot) {
        case SkinSlot::Head: return Head.get();
        case SkinSlot::Face: return Face.get();
        case SkinSlot::Body: return Body.get();
        case SkinSlot::Arms: return Arms.get();
        case SkinSlot::Forearms: return Forearms.get();
        case SkinSlot::Hands: return Hands.get();
        case SkinSlot::Thighs: return Thighs.get();
        case SkinSlot::Shins: return Shins.get();
        case SkinSlot::Foots: return Foots.get();
        case SkinSlot::ExternalBody: return ExternalBody.get();
        case SkinSlot::ExternalFoots: return ExternalFoots.get();
        default: return nullptr;
    }
}

Transform* StuffHelper::GetPlaceholder(SkinSlot slot) const {
    // The switch picks the address of a field, so the test for an unset reference is written once,
    // at the end, for all the accessory slots.
    const Ref<GameObject>* placeholder = nullptr;
    switch (slot) {
        case SkinSlot::Hat: placeholder = &HatPlaceholder; break;
        case SkinSlot::Glass: placeholder = &GlassPlaceholder; break;
        case SkinSlot::Mask: placeholder = &MaskPlaceholder; break;
        case SkinSlot::LeftBracelet: placeholder = &LeftBraceletPlaceholder; break;
        case SkinSlot::RightBracelet: placeholder = &RightBraceletPlaceholder; break;
        case SkinSlot::LeftHuckle: placeholder = &LeftHucklePlaceholder; break;
        case SkinSlot::RightHuckle: placeholder = &RightHucklePlaceholder; break;
        case SkinSlot::LeftPalm: placeholder = &LeftPalmPlaceholder; break;
        case SkinSlot::RightPalm: placeholder = &RightPalmPlaceholder; break;
        case SkinSlot::LeftToe: placeholder = &LeftToePlaceholder; break;
        case SkinSlot::RightToe: placeholder = &RightToePlaceholder; break;
        case SkinSlot::Tie: placeholder = &TiePlaceholder; break;
        case SkinSlot::Back: placeholder = &BackPlaceholder; break;
        case SkinSlot::Chest: placeholder = &ChestPlaceholder; break;
        default: return nullptr;
    }
    // The transform is read only from a placeholder that is set; a model without, say, a tie
    // placeholder gives null.
    return *placeholder ? (*placeholder)->transform() : nullptr;
}

} // namespace game
