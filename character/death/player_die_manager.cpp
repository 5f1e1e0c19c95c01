#include "character/death/player_die_manager.h"

#include <algorithm>
#include <cstdint>

#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "camera_input/controls/controls.h"
#include "camera_input/camera/camera_manager.h"
#include "character/collision_guards/dont_go_through_things.h"
#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/registry/entity_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "ui/menus/menu_panel_manager.h"

namespace game {

METHODS(PlayerDieManager, {"testGG10", &PlayerDieManager::testGG10}, {"setgg", &PlayerDieManager::setgg});

namespace {

// The message is typed and erased by characters, not bytes: it is UTF-8 text ("失败!").
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

std::size_t Utf8Count(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8Length(text, at)) ++count;
    return count;
}

// The text without its last character.
std::string Utf8DropLast(const std::string& text) {
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8Length(text, at)) last = at;
    return text.substr(0, last);
}

} // namespace

PlayerDieManager* PlayerDieManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PlayerDieManager>();
    return instance_.get();
}

void PlayerDieManager::Awake() {
    instance_ = this;
    DeadMessage = "失败!";
}

void PlayerDieManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

game::Player* PlayerDieManager::player() const {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player.get() : nullptr;
}

GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == lastDamageType) return changer.ChangedRagdoll.get();
    return nullptr;
}

void PlayerDieManager::ResetPanel() {
    if (Links.BlackScreen) Links.BlackScreen->color = Color(0, 0, 0, 0);
    if (Links.DeadMessageText) Links.DeadMessageText->text.clear();
}

// ---------------------------------------------------------------- the death sequence

void PlayerDieManager::OnPlayerDie() {
    if (!deadEventTriggered) {
        deadEventTriggered = true;
        ResetPanel();
        PlayerDiedEvent.Invoke(Time::time);
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            interactions->SwitchInOutVehicleButtons(false, false, false);
        if (FactionsManager* factions = FactionsManager::TryInstance()) {
            factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
            factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
        }
        StartCoroutine(DeathRoutine());
    }
    Invoke("testGG10", 1.0f);
    Invoke("setgg", 2.0f);
}

Routine PlayerDieManager::DeathRoutine() {
    MenuPanelManager* menu = Links.MenuManager.get();
    Ref<Animator> previousPanel = menu ? menu->GetCurrentPanel() : nullptr;
    if (menu && Links.DeadPanel) menu->OpenPanel(Links.DeadPanel.get());

    // Fade in. The hero is brought back at the end of the frame of his death at the earliest,
    // never inside the call that killed him (whose caller, the death at the wheel, goes on).
    bool waited = false;
    while (Links.BlackScreen && Links.BlackScreen->color.a < BlackScreenLevel) {
        Links.BlackScreen->color = Color(0, 0, 0, Links.BlackScreen->color.a + FadeSpeed);
        co_await WaitForEndOfFrame();
        waited = true;
    }
    if (!waited) co_await WaitForEndOfFrame();

    // With the screen black: clear the place and bring the hero back.
    if (game::Player* hero = player())
        EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(hero->transform()->position(), ClearAroundRadius);
    RessurectPlayer();

    // Type the message, keep it, erase it.
    const std::string message = DeadMessage;
    for (std::size_t at = 0; at < message.size(); at += Utf8Length(message, at)) {
        if (Links.DeadMessageText) Links.DeadMessageText->text += message.substr(at, Utf8Length(message, at));
        co_await WaitForSeconds(TextTypingDelay);
    }
    co_await WaitForSeconds(WaitingTime);
    std::size_t length = Links.DeadMessageText ? Utf8Count(Links.DeadMessageText->text) : 0;
    while (length >= 1) {
        if (Links.DeadMessageText) Links.DeadMessageText->text = Utf8DropLast(Links.DeadMessageText->text);
        co_await WaitForSeconds(TextTypingDelay * 0.5f);
        --length;
    }
    deadEventTriggered = false;

    // Fade out.
    while (Links.BlackScreen && Links.BlackScreen->color.a > 0.0f) {
        Links.BlackScreen->color = Color(0, 0, 0, Links.BlackScreen->color.a - 2.0f * FadeSpeed);
        co_await WaitForEndOfFrame();
    }

    menu = Links.MenuManager.get();
    if (menu && previousPanel) menu->OpenPanel(previousPanel.get());
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    co_await WaitForSeconds(DeadEventDelay);

    const SuicideAchievment::DethType cause = DeathCause();
    if (GameEventManager* events = GameEventManager::TryInstance()) events->PlayerDeadEvent(cause);
}

SuicideAchievment::DethType PlayerDieManager::DeathCause() {
    using DethType = SuicideAchievment::DethType;
    if (dieInCar) {
        dieInCar = false;
        return DethType::CarAccident;
    }
    game::Player* hero = player();
    switch (hero ? hero->LastDamageType : DamageType::Instant) {
        case DamageType::Water: return DethType::Drowing;
        case DamageType::Explosion: return DethType::Explosion;
        case DamageType::Collision: return DethType::Falling;
        case DamageType::Bullet: return DethType::Shooting;
        default: return DethType::None;
    }
}

// ---------------------------------------------------------------- resurrection

GameObject* PlayerDieManager::ChooseRessurectPlace(game::Player& hero, int& price) {
    const Vector3 here = hero.transform()->position();
    if (hero.LastDamageType == DamageType::Water) {
        if (LostWeaponAfterDead) hero.LostCurrentWeapon();
        price = 0;
        GameObject* nearest = nullptr;
        float best = 0.0f;
        for (const Ref<GameObject>& port : Ports) {
            if (!port) continue;
            const float distance = Vector3::Distance(port->transform()->position(), here);
            if (!nearest || distance < best) {
                nearest = port.get();
                best = distance;
            }
        }
        if (nearest) return nearest;
        Debug::LogError("PlayerDieManager: no port to bring the drowned hero back to");
        return HospitalRessurectPoint.get();
    }
    HitEntity* killer = hero.LastHitOwner.get();
    if (killer && killer->Faction == Faction::Police) {
        if (LostWeaponAfterDead) hero.LostCurrentWeapon();
        price = PoliceRessurectCost;
        if (PoliceRessurectPoint) return PoliceRessurectPoint.get();
        Debug::LogError("PlayerDieManager: no police station point");
        return HospitalRessurectPoint.get();
    }
    price = HospitalRessurectCost;
    return HospitalRessurectPoint.get();
}

void PlayerDieManager::RessurectPlayer() {
    game::Player* hero = player();
    if (!hero) {
        Debug::LogError("PlayerDieManager: no hero to bring back");
        return;
    }
    hero->Resurrect();
    int price = 0;
    GameObject* place = ChooseRessurectPlace(*hero, price);
    if (place) {
        const Vector3 position = place->transform()->position();
        // The guard against tunnelling measures from the body's probe point: told the new one,
        // it does not take the move from the place of death for a pass through every wall between.
        if (DontGoThroughThings* guard = hero->GetComponent<DontGoThroughThings>())
            guard->SetPrevPostion(position + guard->offset);
        hero->transform()->set_position(position);
        hero->transform()->set_rotation(place->transform()->rotation());
        // The body takes the place at once too: the flight's stop in the next step squares the
        // hero up from the body's rotation, which would otherwise still be the one he died in.
        if (Rigidbody* body = hero->GetComponent<Rigidbody>()) {
            body->set_position(position);
            body->set_rotation(place->transform()->rotation());
        }
        // The hero's own reset put the camera behind him where he fell; put it behind him here.
        if (CameraManager* cameras = CameraManager::Instance()) {
            cameras->SetCameraTarget(hero->transform());
            if (CameraMode* current = cameras->GetCurrentCameraMode()) current->Reset();
        }
    } else {
        // Brought back where the hero fell rather than nowhere.
        Debug::LogError("PlayerDieManager: no hospital point; the hero stands up where he fell");
    }
    std::int64_t paid = 0;
    if (!hero->IsTransformer && PlayerInfoManager::Instance()) {
        // The price takes at most the money there is.
        const std::int64_t money = PlayerInfoManager::Money();
        paid = std::clamp<std::int64_t>(price, 0, std::max<std::int64_t>(money, 0));
        PlayerInfoManager::set_Money(static_cast<int>(money - paid));
    }
    Debug::Log("Hero resurrected at " + (place ? place->name : std::string("the place of death")) + ", paid " +
               std::to_string(paid));
    PlayerResurrectEvent.Invoke(Time::time);
}

// ---------------------------------------------------------------- advertising hooks

void PlayerDieManager::testGG10() {
    const int mode = FreeMoneyManager::gemsgems;
    if (mode >= 1 && mode <= 4)
        if (AdsController* ads = AdsController::Instance()) ads->InterstitialPlay(0);
}

void PlayerDieManager::setgg() {
    if (FreeMoneyManager::gemsgems == 5)
        if (AdsController* ads = AdsController::Instance()) ads->notGiftVideo();
}

} // namespace game
