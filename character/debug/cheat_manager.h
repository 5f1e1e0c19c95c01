#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD
namespace game {

class Player;
class MiniMap;

// The cheat panel of development builds: its buttons add experience, health, money and gems,
// refill stamina, complete the marked quest's current task and teleport the hero to the
// player's map mark.
class CheatManager : public Behaviour {
    COMPONENT(CheatManager)
public:
    // editor values
    Ref<GameObject> cheatPanel;
    int expForAdd = 1000000;
    int healthForAdd = 1000000;
    int moneyForAdd = 1000000;
    int GemsForAdd = 10000;

    // taken when it starts
    Ref<game::Player> player;
    Ref<game::MiniMap> miniMap;

    // lifecycle
    void Awake() override;
    void Start() override;

    // the panel's buttons (called by name)
    void AddExperience();
    void AddHealth();
    void ResetStamina();
    void AddMoney();
    void AddGems();
    void GetWeapon();
    void CompleteTask();
    void Teleport();

private:
    game::Player* Hero(const char* action);
};

} // namespace game
#endif
