/*
 * Turns trigger contacts into calls on the GameEventManager and steers the arrow. A start point
 * leaves for the pool once the manager accepts its quest, a foot point leaves at the first touch
 * and then reports, and a vehicle point stays and reports at each valid entry. The arrow reads the
 * marked quest's target anew at each fixed step.
 */
#include "progression/quests/qwest_world_objects.h"

#include <cmath>

#include "character/hero/character_source.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/sensors/character_sensor.h"
#include "character/vehicles/player_interactions_manager.h"
#include "core/pool/pool_or_none.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {

void BackToPool(GameObject* object) {
    PoolManager* pools = PoolOrNone();
    // An object the pool does not take is destroyed, so it leaves the scene either way.
    if (!pools || !pools->ReturnToPool(object)) Object::Destroy(object);
}

} // namespace

void QwestStart::OnTriggerEnter(Collider& other) {
    GameEventManager* events = GameEventManager::TryInstance();
    if (!events || events->TimeQwestActive() || !Qwest) return;
    if (!other.GetComponent<CharacterSensor>()) return;
    std::shared_ptr<game::Qwest> quest = Qwest;
    if (events->StartQwest(quest)) BackToPool(gameObject());
}

void QwestPoint::OnTriggerEnter(Collider& other) {
    if (other.GetComponent<CharacterSensor>()) {
        // Task and position are read before the object goes back, since it may be destroyed or
        // reused after that. Clearing Task keeps a pooled copy from holding an old pointer.
        BaseTask* task = Task;
        Task = nullptr;
        const Vector3 at = transform()->position();
        BackToPool(gameObject());
        if (GameEventManager* events = GameEventManager::TryInstance()) events->Event->PointReachedEvent(at, task);
    }
    Debug::Log("---------testText1------QwestPoint----");
}

void QwestVehiclePoint::SetRadius(float triggerRadius) {
    if (SphereCollider* sphere = GetComponent<SphereCollider>()) sphere->set_radius(triggerRadius);
}

void QwestVehiclePoint::OnTriggerEnter(Collider& other) {
    if (!other.GetComponent<CharacterSource>()) return;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->IsDrivingAVehicle()) return;
    GameEventManager* events = GameEventManager::TryInstance();
    if (!events) return;
    events->Event->PointReachedByVehicleEvent(transform()->position(), Task, interactions->LastDrivableVehicle.get());
}

void DirectionArrow::Start() { currShift = Shift; }

void DirectionArrow::FixedUpdate() {
    GameEventManager* events = GameEventManager::TryInstance();
    Qwest* marked = events ? events->MarkedQwest.get() : nullptr;
    Transform* target = marked ? marked->GetQwestTarget() : nullptr;
    if (!target) {
        // An inactive object gets no FixedUpdate, so the arrow has to be switched on again from
        // outside.
        gameObject()->SetActive(false);
        return;
    }
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero) return;
    const Vector3 forward = transform()->forward();
    const Vector3 base = hero->transform()->position() + currShift;
    // Sways along its own forward axis, from 0.3 ahead at animValue 0 to 0.3 behind at pi.
    transform()->set_position(base + forward * (std::cos(animValue) * AmpValue));
    transform()->LookAt(target->position());
    animValue += AnimSpeed;
    // The cosine is the same at pi and -pi, so the wrap causes no visible jump: at 0.4 a step, the
    // eighth step from 0 reaches 3.2 and wraps.
    if (animValue > 3.14159265f) animValue = -3.14159265f;
}

} // namespace game
