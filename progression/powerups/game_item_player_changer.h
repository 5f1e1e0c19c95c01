#pragma once
// A power-up that replaces the hero's model with another one for its duration. Switching one
// on switches every other one off first; switching it off puts the hero back in his own body
// where the changed one stood.
#include "progression/powerups/game_item_power_up.h"

namespace game {

class GameItemPlayerChanger : public GameItemPowerUp {
    COMPONENT(GameItemPlayerChanger)
public:
    Ref<GameObject> NewPlayerPrefab;
    Vector3 ModelSizeVector = Vector3(1, 2, 1);   // the room the new model needs: side, up, forward

    // Without time and on cool-down: no. On: yes. Otherwise the hero must be alive and have
    // room for the new model: nothing of his obstacle layers across his width, above him or
    // ahead of him (rays from 0.05 above his feet).
    bool CanBeEquiped() const override;
    // parametrs[0] is the new model's template (a GameObject*).
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;

    void Activate() override;
    void Deactivate() override;
};

} // namespace game
