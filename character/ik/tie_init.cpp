/*
 * Turns the cloth on once, at start, if a Player is found among its parents.
 */
#include "character/ik/tie_init.h"

#include "character/hero/player.h"

namespace game {

void TieInit::Start() {
    if (!GetComponentInParent<Player>()) return;
    if (Cloth* cloth = GetComponent<Cloth>()) cloth->set_enabled(true);
}

} // namespace game
