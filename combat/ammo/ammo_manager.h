#pragma once
// The hero's reserve ammunition: one container per ammunition item, the containers placed as
// children of the manager read at first use.
#include <vector>

#include "combat/weapons/weapon_enums.h"
#include "core/game.h"

namespace game {

class GameItemAmmo;
class JointAmmoContainer;

class AmmoManager : public Behaviour {
    COMPONENT(AmmoManager)
public:
    AmmoManager() = default;
    // A copy has no list of its own until its first use.
    AmmoManager(const AmmoManager& other) : Behaviour(other) {}

    std::vector<Ref<JointAmmoContainer>> ammoContainers;
    bool inited = false;

    // The stored manager; when unset, the one found in the scene (stored); none when absent.
    static AmmoManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // First use: lists the child containers and reads their saved counts.
    void Init();
    JointAmmoContainer* GetContainer(AmmoTypes type);
    // One stack of the type.
    void AddAmmo(AmmoTypes type);
    // The container of the type re-reads its saved count.
    void UpdateAmmo(AmmoTypes type);
    void AddContainer(GameItemAmmo* item);
    void CreateContainer(GameItemAmmo* item);

private:
    static inline Ref<AmmoManager> instance_;
};

} // namespace game
