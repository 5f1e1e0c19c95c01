#include "character/hero/player_initializer.h"

#include "character/hero/animation_controller.h"
#include "character/hero/player.h"

namespace game {

void PlayerInitializer::Initialaize() {
    if (!PlayerAm) PlayerAm = GetComponent<AnimationController>();
    if (!PlayerStatus) PlayerStatus = GetComponent<Player>();
    if (PlayerAm) PlayerAm->Initialization();
    if (PlayerStatus) PlayerStatus->Initialization(true);
}

} // namespace game
