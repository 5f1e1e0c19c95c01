#include "ui/shop/loadout.h"

#include <charconv>

#include "core/game.h"

namespace game {

int Loadout::WeaponSlotFromKey(const std::string& key) {
    const std::string prefix = WeaponSlotPrefix;
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return -1;
    int index = -1;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    const auto [end, error] = std::from_chars(first, last, index);
    return error == std::errc() && end == last && index >= 0 ? index : -1;
}

void Loadout::RegisterType() {
    static const bool once = [] {
        if (!Reflect::Find("Game.Shop.Loadout"))
            Reflect::Class<Loadout>("Game.Shop.Loadout").Field("Weapons", &Loadout::Weapons).Field("Skin", &Loadout::Skin)
                .Field("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
                .Field("PasiveSuperpowers", &Loadout::PasiveSuperpowers);
        return true;
    }();
    (void)once;
}

} // namespace game
