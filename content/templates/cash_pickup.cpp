/*
 * Assembles a named template whose root carries the pick-up component and its trigger sphere, with
 * an empty child on the same layer. The component is given the child's transform to spin, so the
 * trigger itself stays still.
 */
#include "content/templates/cash_pickup.h"

#include "content/layers.h"
#include "progression/pickups/money_pickup.h"

namespace content {

using namespace game;

GameObject* BuildCashTemplate(Scene& scene, const std::string& name, int amount) {
    GameObject* cash = scene.CreateTemplate(name);
    cash->layer = layers::IgnoreRaycast;
    auto* trigger = cash->AddComponent<SphereCollider>();
    trigger->set_radius(0.5f);
    trigger->set_isTrigger(true);
    GameObject* model = GameObject::Create("RotateCenter", cash->transform());
    model->layer = layers::IgnoreRaycast;
    auto* money = cash->AddComponent<CustomMoneyPickup>();
    money->RotateCenter = model->transform();
    money->MoneyAmount = amount;
    return cash;
}

} // namespace content
