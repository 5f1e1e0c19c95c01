#pragma once
// The hero's death screen and resurrection.
#include <string>
#include <vector>

#include "character/damage/damage_types.h"
#include "core/game.h"
#include "progression/events/game_event_manager.h"

namespace game {

class MenuPanelManager;
class Player;

// Runs what happens between the hero's death and the hero standing again: the dead panel,
// the fade to black, the clearing of enemies around the place of death, the resurrection at
// the hospital, the police station or the nearest port and its price, a message typed and
// erased, the fade back, and the player-dead game event with its cause. Also keeps the
// table of special ragdolls by damage type.
class PlayerDieManager : public Behaviour {
    COMPONENT(PlayerDieManager)
public:
    struct UILinks {
        Ref<game::MenuPanelManager> MenuManager;
        Ref<Animator> DeadPanel;
        Ref<Image> BlackScreen;
        Ref<Text> DeadMessageText;
    };
    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        Ref<GameObject> ChangedRagdoll;
    };

    static constexpr float DeadEventDelay = 2.0f;
    static constexpr float ClearAroundRadius = 160.0f;

    // editor values
    UILinks Links;
    float BlackScreenLevel = 1.0f;
    float FadeSpeed = 0.1f;
    std::string DeadMessage;
    float TextTypingDelay = 0.2f;
    float WaitingTime = 1.0f;
    bool LostWeaponAfterDead = true;
    int HospitalRessurectCost = 500;
    Ref<GameObject> HospitalRessurectPoint;
    int PoliceRessurectCost = 1000;
    Ref<GameObject> PoliceRessurectPoint;
    std::vector<Ref<GameObject>> Ports;
    std::vector<RagdolChanger> RagdolChangers;

    // state
    bool dieInCar = false;
    bool deadEventTriggered = false;
    Event<float> PlayerDiedEvent;
    Event<float> PlayerResurrectEvent;

    // The stored instance; when unset, the one in the scene (none when there is none).
    static PlayerDieManager* Instance();

    // The current hero.
    game::Player* player() const;
    GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;
    void OnPlayerDie();
    void ResetPanel();
    void RessurectPlayer();

    // called by name
    void testGG10();
    void setgg();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    Routine DeathRoutine();
    GameObject* ChooseRessurectPlace(game::Player& hero, int& price);
    SuicideAchievment::DethType DeathCause();

    static inline Ref<PlayerDieManager> instance_;
};

} // namespace game
