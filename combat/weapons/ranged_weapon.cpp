/*
 * Carries a ranged weapon from the attack-state query to the resolved shot, and keeps its
 * ammunition. An attack asks for the state, spends a round in PrepareAttack, casts once per pellet
 * and passes each result to ResolveShot, which raises the events. Rounds move from the reserve to
 * the cartridge on a reload and back on DeInit; the reserve is a joint container for the hero and
 * a plain counter otherwise, while the hero's energy weapons draw on stamina. Init must follow the
 * setting of the owner, because it chooses the container and the damage bonus.
 */
#include "combat/weapons/ranged_weapon.h"

#include <algorithm>
#include <cmath>

#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "character/damage/hit_entity.h"
#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/hero/target_manager.h"
#include "combat/ammo/ammo_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/registry/entity_manager.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/stats/stats_manager.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {

CharacterStat* HeroStamina() {
    StatsManager* stats = StatsManager::Instance();
    return stats ? &stats->stamina : nullptr;
}

float HeroStat(StatsList stat) {
    StatsManager* stats = StatsManager::Instance();
    return stats ? stats->GetPlayerStat(stat) : 0.0f;
}

} // namespace

// ---- lifecycle ----

void RangedWeapon::Start() {
    Weapon::Start();
    // The tangent gives the sideways offset for a direction of length one: 5 degrees give about
    // 0.087.
    maxScatterRadius = Mathf::Tan(ScatterAngle * Mathf::Deg2Rad);
    if (DebugLog) Debug::Log(name + ": maxScatterRadius " + std::to_string(maxScatterRadius));
    if (!Muzzle) {
        Muzzle = transform()->Find(MuzzleName);
        if (!Muzzle) Debug::LogError("Can't find Muzzle");
    }
    Archetype = WeaponArchetype::Ranged;
    if (WeaponObjects.empty()) WeaponObjects.emplace_back(gameObject());
}

void RangedWeapon::Update() {
    // A big gun shows only while its holder keeps asking for it, and while it reloads.
    if (!BigGun || IsRecharging) return;
    const bool show = Time::time - LastGetStateTime <= 1.0f;
    // The weapon's own object is left alone, because switching it off would also stop this Update
    // and the parts could not come back.
    for (const Ref<GameObject>& part : WeaponObjects)
        if (part && part.get() != gameObject()) part->SetActive(show);
}

void RangedWeapon::Init() {
    Weapon::Init();
    // The layer is looked up again after an engine reset, which forgets the layer names.
    static const ResetHook forgetLayer([] {
        characterLayerNumber_ = -1;
        characterLayerMask_ = 0;
    });
    // An unknown layer leaves the mask at 0, so the line-of-fire check finds nobody. A layer
    // number of 8 would give a mask of 256.
    if (characterLayerNumber_ == -1) {
        characterLayerNumber_ = LayerMask::NameToLayer("Character");
        characterLayerMask_ = characterLayerNumber_ >= 0 ? 1 << characterLayerNumber_ : 0;
    }
    player = dynamic_cast<Player*>(WeaponOwner());
    if (player) {
        AmmoManager* ammo = AmmoManager::Instance();
        AmmoContainer = ammo ? ammo->GetContainer(AmmoType) : nullptr;
    }
    // An empty cartridge is filled at once, without the reload delay. The container has to be
    // chosen before this, since the rounds come out of it.
    if (AmmoInCartridgeCount() <= 0) RechargeFinish();
    // Taken before the bonus is applied. DeInit puts it back, so the bonus doesn't build up each
    // time the weapon is drawn.
    originDamage = Damage;
    if (!WeaponOwner() || player) SetPlayerStats(false);
}

// Listeners of these two events are dropped and must subscribe again after the next Init. The
// loaded rounds return to the reserve.
void RangedWeapon::DeInit() {
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
    Discharge();
    Damage = originDamage;
}

// Starts from originDamage each time, so it can be called repeatedly: 20 with a stat of 0.25 gives
// 25, however often it runs.
void RangedWeapon::SetPlayerStats(bool reset) {
    Damage = reset ? originDamage : originDamage * (1.0f + HeroStat(StatsList::RangedWeaponDamage));
}

// ---- ammunition ----

bool RangedWeapon::OwnerIsHero() const { return dynamic_cast<Player*>(WeaponOwner()) != nullptr; }

bool RangedWeapon::OwnerIsDefaultHero() const {
    PlayerManager* players = PlayerManager::Instance();
    HitEntity* owner = WeaponOwner();
    return owner && players && players->DefaulPlayer.get() == owner;
}

// For the hero's energy weapon this is the number of whole shots the stamina can pay for: 25
// stamina at a cost of 10 gives 2. Without the stats it falls back to the cartridge.
int RangedWeapon::AmmoInCartridgeCount() const {
    if (EnergyCost > 0.0f && OwnerIsHero())
        if (CharacterStat* stamina = HeroStamina()) return static_cast<int>(stamina->Current / EnergyCost);
    return ammoInCartridgeCount;
}

void RangedWeapon::set_AmmoInCartridgeCount(int value) { ammoInCartridgeCount = value; }

int RangedWeapon::ReserveCount() const { return AmmoContainer ? AmmoContainer->GetAmmoCount() : AmmoOutOfCartridgeCount; }

// Adds in 64 bits and then clamps, so the reserve neither wraps nor goes negative: 10 rounds with
// a change of -30 leave 0.
void RangedWeapon::ChangeReserve(int amount) {
    if (JointAmmoContainer* container = AmmoContainer.get()) {
        const long long sum = static_cast<long long>(container->ammoCount) + amount;
        container->set_AmmoCount(static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));
        // The hero's reserve is saved whenever it changes, so a crash loses no rounds.
        if (EnergyCost <= 0.0f) container->SaveAmmo();
    } else {
        const long long sum = static_cast<long long>(AmmoOutOfCartridgeCount) + amount;
        AmmoOutOfCartridgeCount = static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
    }
}

int RangedWeapon::AmmoCount() const {
    return static_cast<int>(std::min<long long>(static_cast<long long>(ReserveCount()) + ammoInCartridgeCount, INT32_MAX));
}

std::string RangedWeapon::AmmoCountText() const {
    if (!IsFiniteAmmo) return std::to_string(AmmoInCartridgeCount());
    return std::to_string(AmmoInCartridgeCount()) + " / " + std::to_string(ReserveCount());
}

// The sign picks the store: a negative amount leaves the cartridge, a positive one goes to the
// reserve and not to the cartridge. For the hero's energy weapon one EnergyCost is charged
// whatever the size of the negative amount.
void RangedWeapon::ChangeAmmo(int amount) {
    if (amount <= 0) {
        if (EnergyCost != 0.0f && OwnerIsHero()) {
            if (CharacterStat* stamina = HeroStamina()) stamina->SetAmount(-EnergyCost);
        } else {
            ammoInCartridgeCount += amount;
        }
    } else {
        ChangeReserve(amount);
    }
    AmmoChangedEvent.Invoke(this);
}

// ---- the attack state ----

bool RangedWeapon::FriendlyInLineOfFire(bool needHuman) {
    HitEntity* owner = WeaponOwner();
    if (!owner) return false;
    Ray ray;
    // The hero's line runs through the crosshair mark, or the screen centre without one. Others
    // are checked from the muzzle along the way their body faces.
    if (player) {
        platform::Camera* camera = platform::Camera::main();
        if (!camera) return false;
        TargetManager* targets = TargetManager::Instance();
        Vector3 screenPoint(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0);
        if (targets && targets->CrosshairStart) {
            const Vector3 mark = targets->CrosshairStart->position();
            screenPoint = Vector3(mark.x, mark.y, 0);
        }
        ray = camera->ScreenPointToRay(screenPoint);
    } else {
        const Vector3 origin = Muzzle ? Muzzle->position() : transform()->position();
        ray = Ray(origin, owner->transform()->forward());
    }
    // The nearest person on the line, the shooter's own body aside.
    std::vector<RaycastHit> hits = Physics::RaycastAll(ray, AttackDistance, characterLayerMask_);
    // RaycastAll promises no order, and the loop below lets the first person that counts decide.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (const RaycastHit& hit : hits) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        HitEntity* entity = collider->GetComponent<HitEntity>();
        // A collider on a limb finds its entity higher up in the hierarchy.
        if (!entity) entity = collider->GetComponentInParent<HitEntity>();
        if (entity == owner) continue;
        // A collider that belongs to no entity ends the search as not friendly, even if a friend
        // stands behind it.
        if (!entity) return false;
        if (needHuman && !dynamic_cast<Human*>(entity)) return false;
        return FactionsManager::GetRelationsOrNeutral(entity->Faction, owner->Faction) == Relations::Friendly;
    }
    return false;
}

// The order of the tests decides the answer: a friend in the line is reported even during the
// cooldown, and a running reload hides any rounds left. The query isn't passive, since finding the
// cartridge empty can start a reload.
RangedAttackState RangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Time::time;
    if (FriendlyInLineOfFire(false)) return RangedAttackState::ShootInFriendly;
    if (Time::time - lastAttackTime < AttackDelay) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    CheckRecharge();
    // The flag is set here only if the call above began a reload. An energy weapon reports Idle
    // instead, and so does a weapon with nothing to load.
    return IsRecharging && EnergyCost == 0.0f ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

// Starts a reload only with room in the cartridge and something to fill it from. The offer of help
// is separate: it needs an empty finite reserve and a weapon that the hero's controller recognises
// as its own.
void RangedWeapon::CheckRecharge() {
    const int reserve = ReserveCount();
    if (!IsRecharging && (reserve > 0 || !IsFiniteAmmo) && ammoInCartridgeCount < AmmoCartridgeCapacity) RechargeCall();
    if (reserve <= 0 && IsFiniteAmmo && player && player->weaponController &&
        player->weaponController->CheckIsThisWeaponControllerWeapon(this)) {
        if (HelpfullAdsManager* helps = HelpfullAdsManager::Find())
            helps->OfferAssistance(EnergyCost != 0.0f ? HelpfullAdsType::Stamina : HelpfullAdsType::Ammo, nullptr, true);
    }
}

// ---- reloading ----

void RangedWeapon::RechargeCall() {
    // A switched-off weapon cannot run its routine: it is refilled when next put in hand.
    if (!isActiveAndEnabled()) return;
    StartCoroutine(Recharge());
}

Routine RangedWeapon::Recharge() {
    // Set before the wait, so that queries see the reload and CheckRecharge doesn't start a second
    // one.
    IsRecharging = true;
    rechargeStartTime = Time::time;
    RechargeStartedEvent.Invoke(this);
    if (BigGun)
        for (const Ref<GameObject>& part : WeaponObjects)
            if (part) part->SetActive(true);
    co_await WaitForSeconds(RechargeDelay);
    RechargeFinish();
}

// The share of the reload that has passed: 0.5 s into a delay of 2 s gives 0.25. It isn't capped
// and keeps growing after the reload ends; a delay of zero counts as complete.
float RangedWeapon::GetRechargeStatus() const {
    return RechargeDelay > 0.0f ? (Time::time - rechargeStartTime) / RechargeDelay : 1.0f;
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    if (IsFiniteAmmo) {
        // Moves no more than fits and no more than there is: with a capacity of 30, 12 loaded and
        // 10 in reserve, the room is 18, 10 are moved, and 22 are loaded with none left over.
        const int room = std::max(0, AmmoCartridgeCapacity - ammoInCartridgeCount);
        const int moved = std::clamp(ReserveCount(), 0, room);
        ammoInCartridgeCount += moved;
        ChangeReserve(-moved);
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    AmmoChangedEvent.Invoke(this);
    RechargeSuccessfullEvent.Invoke(this);
    if (OwnerIsDefaultHero() && EnergyCost <= 0.0f && AmmoContainer) AmmoContainer->SaveAmmo();
}

// Finite rounds go back to the reserve, so the total stays the same; unlimited ones are simply
// dropped. The empty cartridge makes the next Init load again.
void RangedWeapon::Discharge() {
    if (IsFiniteAmmo) {
        ChangeReserve(std::max(0, ammoInCartridgeCount));
        if (OwnerIsDefaultHero() && EnergyCost <= 0.0f && AmmoContainer) AmmoContainer->SaveAmmo();
    }
    ammoInCartridgeCount = 0;
}

// ---- shots ----

Transform* RangedWeapon::ScatterFrame() const {
    if (Muzzle) return Muzzle.get();
    if (HitEntity* owner = WeaponOwner()) return owner->transform();
    return transform();
}

// Returns an offset to be added to a direction, in the plane of the frame's up and right. Squaring
// r crowds shots towards the centre: r of 0.5 gives only a quarter of the full radius. The hero's
// radius is scaled by a stat, which is 0 without the stats, so those shots go straight.
Vector3 RangedWeapon::GetScatterVector() {
    if (ScatterAngle == 0.0f) return Vector3::zero;
    const float r = Random::Range(0.0f, 1.0f);
    const float a = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    float radius = r * r * maxScatterRadius;
    if (OwnerIsHero()) radius *= HeroStat(StatsList::ScatterBullets);
    Transform* frame = ScatterFrame();
    return frame->up() * (radius * std::sin(a)) + frame->right() * (radius * std::cos(a));
}

// The common gate of the attacks. The state query is virtual, so a derived weapon's own conditions
// apply here too. On success the cooldown starts and one round is spent before anything is cast,
// whatever the shot then meets.
bool RangedWeapon::PrepareAttack() {
    if (GetRangedAttackState() != RangedAttackState::Shoot) return false;
    lastAttackTime = Time::time;
    ChangeAmmo(-1);
    PerformAttackEvent.Invoke(this);
    return true;
}

void RangedWeapon::MakeShootTrace(const Vector3& direction, float rayLength) {
    if (!Tracer) return;
    WeaponManager* effects = WeaponManager::Instance();
    if (!effects) return;
    Transform* from = Muzzle ? Muzzle.get() : transform();
    effects->StartTraceSfx(from, Tracer.get(), direction, rayLength, WeaponDamageType == DamageType::Energy);
}

void RangedWeapon::ShotAlarm(HitEntity* owner, HitEntity* victim) {
    if (!owner || !dynamic_cast<Player*>(owner) || ShootAlarmRange <= 0.0f) return;
    const Vector3 at = Muzzle ? Muzzle->position() : transform()->position();
    EntityManager::Instance().OverallAlarm(owner, victim, at, ShootAlarmRange);
}

void RangedWeapon::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return;
    // A shotgun spends one round for all its pellets, but each has its own scatter, cast and
    // events. Each result is resolved inside the loop because the next cast reuses it.
    const int pellets = RangedWeaponType == game::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
    for (int i = 0; i < pellets; ++i) {
        const Vector3 scatter = GetScatterVector();
        Vector3 direction;
        CastResult& result = targets->ShootFromCamera(owner, scatter, direction, AttackDistance, this, true);
        ResolveShot(owner, result, direction);
    }
}

void RangedWeapon::Attack(HitEntity* owner, const Vector3& direction) {
    if (!PrepareAttack()) return;
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return;
    const int pellets = RangedWeaponType == game::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
    for (int i = 0; i < pellets; ++i) {
        // The scatter is added before the cast here, while the crosshair attack hands it to the
        // target manager.
        const Vector3 pellet = direction + GetScatterVector();
        CastResult& result = Muzzle ? targets->ShootFromAt(owner, Muzzle->position(), pellet.normalized(), AttackDistance)
                                    : targets->ShootAt(owner, pellet, AttackDistance);
        ResolveShot(owner, result, pellet);
    }
}

void RangedWeapon::ResolveShot(HitEntity* owner, const CastResult& result, const Vector3& direction) {
    // The result is shared: read it before anything else casts.
    HitEntity* victim = result.TargetType == TargetType::Enemy ? result.HitEntity.get() : nullptr;
    const Vector3 hitPosition = result.HitPosition;
    const Vector3 hitVector = result.HitVector;
    const float rayLength = result.RayLength;
    // Only a target of type Enemy is hurt, and that is left to the listeners of the event. Other
    // results still leave a trace and can raise the alarm.
    if (victim) {
        InflictDamageEvent.Invoke(this, owner, victim, hitPosition, hitVector, DefenceIgnorence);
        PlayHitSound(hitPosition);
    }
    MakeShootTrace(direction, rayLength);
    // Stored before the event, so its listeners can read where this shot went.
    LastHitDirectionVector = direction;
    LastHitPosition = hitPosition;
    AfterAttackEvent.Invoke(this);
    ShotAlarm(owner, victim);
}

// A null victim is turned away before a round is spent. The last call is virtual, so a launcher
// sends its projectile along the direction found here.
void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
    if (!victim) return;
    Vector3 direction;
    if (Muzzle) {
        direction = (victim->transform()->position() + victim->NPCShootVectorOffset() - Muzzle->position()).normalized();
    } else {
        const Vector3 from = owner ? owner->transform()->position() : transform()->position();
        direction = victim->transform()->position() - from;
    }
    Attack(owner, direction);
}

} // namespace game
