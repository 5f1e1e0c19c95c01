#pragma once
// The abilities the player has equipped: 3 active and 5 passive slots, switched on and off
// as they are filled and emptied, and kept in the saved loadout.
#include <array>

#include "core/game.h"

namespace game {

class GameItemAbility;
class GameItemSkin;

class PlayerAbilityManager {
public:
    static constexpr int ActiveSlots = 3;
    static constexpr int PassiveSlots = 5;

    static inline std::array<Ref<GameItemAbility>, ActiveSlots> ActiveAbilities;
    static inline std::array<Ref<GameItemAbility>, PassiveSlots> PasiveAbilities;

    // Enable on every filled slot, the active ones first.
    static void EnableEbilities();
    // Fills the slots from the loadout's item IDs (zeros leave a slot as it is).
    static void LoadAbilities();
    // Puts the ability into a slot of its kind (the previous one is disabled), then saves.
    static void AddAbility(GameItemAbility* ability, int slotNumber);
    // Empties the first slot holding the same ID, then saves.
    static void RemoveAbility(GameItemAbility* ability);
    static bool IsAbilityAdded(const GameItemAbility* ability);
    // Whether the clothes may come off: no other equipped ability is worn with them.
    static bool SkinCanBeRemoved(const GameItemSkin* skin, const GameItemAbility* ability);
    static int GetSlotIndex(const GameItemAbility* ability);
    // Writes the slots' IDs into the loadout and saves it.
    static void SaveAbilities();
    // Empties every slot without switching anything (a new scene or a test).
    static void Clear();
};

} // namespace game
