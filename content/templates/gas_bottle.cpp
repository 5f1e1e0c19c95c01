// The gas bottles of the city: explosive objects that go off when they are hit hard enough.
#include "content/templates/gas_bottle.h"

#include "combat/explosions/explosion.h"
#include "combat/explosions/explosive_object.h"
#include "content/layers.h"

namespace content {

using namespace game;

namespace {


} // namespace

GameObject* BuildGasBottle(const char* name, const Vector3& position) {
    GameObject* bottle = GameObject::Create(name);
    bottle->layer = layers::SmallDynamic;
    bottle->transform()->set_position(position + Vector3(0, 0.7f, 0));
    // A rack of bottles in a cage, 1.2 m wide, 1.4 m high, 0.8 m deep.
    bottle->AddComponent<BoxCollider>()->set_size(Vector3(1.2f, 1.4f, 0.8f));
    auto* explosive = bottle->AddComponent<ExplosiveObject>();
    explosive->HitEffect = HitEffectType::Sparks;
    explosive->Health.Setup(10.0f, 10.0f);   // one blow of a fist sets it off

    // Its blast: held by the bottle, set off where the bottle stands.
    GameObject* blastObject = GameObject::Create("Blast", bottle->transform());
    blastObject->transform()->set_localPosition(Vector3::zero);
    auto* blast = blastObject->AddComponent<Explosion>();
    blast->AffectedLayerMask = masks::ExplosionAffected;
    blast->ExplosionBlockerLayerMask = masks::ExplosionBlocker;
    blast->ExplosionRange = 8.0f;
    blast->MaxDamage = 300.0f;
    blast->ChangeHumanOnRagdoll = true;
    blast->MaxForce = 150.0f;
    explosive->ExplosionEffect = blast;
    return bottle;
}

} // namespace content
