#include "combat/ammo/joint_ammo_container.h"

namespace game {

AmmoTypes JointAmmoContainer::Type() const { return AmmoTypes::None; }
int JointAmmoContainer::PerStackAmount() const { return 0; }
void JointAmmoContainer::UpdateAmmo() {}
void JointAmmoContainer::SaveAmmo() {}

} // namespace game
