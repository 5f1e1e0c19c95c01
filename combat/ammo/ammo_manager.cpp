#include "combat/ammo/ammo_manager.h"

#include "combat/ammo/joint_ammo_container.h"

namespace game {

AmmoManager* AmmoManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<AmmoManager>();
    return instance_.get();
}
void AmmoManager::Awake() {
    if (!instance_) instance_ = this;
}
void AmmoManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}
void AmmoManager::Init() { inited = true; }
JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes type) {
    if (!inited) Init();
    for (const Ref<JointAmmoContainer>& container : ammoContainers)
        if (container && container->Type() == type) return container.get();
    return nullptr;
}
void AmmoManager::AddAmmo(AmmoTypes) {}
void AmmoManager::UpdateAmmo(AmmoTypes) {}
void AmmoManager::AddContainer(GameItemAmmo*) {}
void AmmoManager::CreateContainer(GameItemAmmo*) {}

} // namespace game
