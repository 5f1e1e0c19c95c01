/*
 * Holds one shared loadout in memory and moves it to and from the profile store. LoadLoadout
 * replaces it with the stored one, callers change it through CurrentLoadout, and SaveLoadout
 * writes it back; both directions register the type first.
 */
#include "ui/shop/player_store_profile.h"

#include "core/saved_data/base_profile.h"
#include "platform/frame/reset_hooks.h"

namespace game {

// The loadout mirrors the open store: a reset engine reads it again.
void PlayerStoreProfile::ForgetOnReset() {
    // The local static registers the hook once, however often this is called.
    static const ResetHook forgetLoadout([] { currentLoadout_.reset(); });
}

PlayerStoreProfile& PlayerStoreProfile::Instance() {
    if (!instance_) throw Failure("PlayerStoreProfile is not initialized");
    return *instance_;
}

void PlayerStoreProfile::Awake() { instance_ = this; }

void PlayerStoreProfile::OnDestroy() {
    // A newer profile may already have taken the place, and it must stay.
    if (instance_.get() == this) instance_ = nullptr;
}

Loadout& PlayerStoreProfile::CurrentLoadout() {
    ForgetOnReset();
    if (!currentLoadout_) currentLoadout_ = std::make_shared<Loadout>();
    return *currentLoadout_;
}

void PlayerStoreProfile::LoadLoadout() {
    ForgetOnReset();
    Loadout::RegisterType();
    currentLoadout_ = BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<Loadout>>(loadoutSavingKey);
    if (!currentLoadout_) {
        Debug::LogWarning("Cant find saved loadout. Creating new one.");
        currentLoadout_ = std::make_shared<Loadout>();
        return;
    }
    // Mended in memory only: the stored text stays as it is until the next save.
    currentLoadout_->Normalize();
}

void PlayerStoreProfile::SaveLoadout() {
    Loadout::RegisterType();
    // The store gets a copy, separate from the loadout that callers go on changing.
    BaseProfile::StoreValue(std::make_shared<Loadout>(CurrentLoadout()), loadoutSavingKey);
}

// The loadout in memory stays, so a later SaveLoadout stores it again.
void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) { return BaseProfile::ResolveValue<bool>(weaponName, false); }

} // namespace game
