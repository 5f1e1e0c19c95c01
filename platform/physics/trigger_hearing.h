#pragma once
#include <cstdint>
#include <typeinfo>

namespace platform {

// Which triggers a kind of trigger listener acts on. By default a component with trigger
// hooks hears every collider. A kind declared here hears the solid colliders and only the
// triggers on the given layers (a mask): the world then makes no pair of two triggers when
// no listener on either side (on the trigger's object or its body's object) hears the
// other's layer, and spares the steps the overlaps no one would act on (a crowd's sensor
// triggers meeting one another). A side with a listener of an undeclared kind, or with no
// listener at all, hears everything, as before. Declarations hold until an engine reset.
namespace TriggerHearing {
void Declare(const std::type_info& kind, uint32_t triggerLayers);
template <class T>
void Declare(uint32_t triggerLayers) {
    Declare(typeid(T), triggerLayers);
}
// The trigger layers a kind hears (every layer when it was never declared).
uint32_t Of(const std::type_info& kind);
// Changes with every declaration (and reset), so that cached answers are worked out again.
uint32_t Generation();
// Whether any kind is declared.
bool Any();

// A kind whose triggers are found by a query. A sphere trigger that moves with a body, all of
// whose own object's trigger listeners are of such kinds (as the collider is placed), stays
// out of the broadphase: every step the world asks the broadphase what lies in the sphere's
// box and makes the pairs from that, with the same filters (layers, ignored pairs, hearing)
// and the same messages to both sides. For a large sensor among many colliders (a sight),
// whose box the broadphase would otherwise track against every other box in it, step after
// step. Physics queries (rays, casts, overlaps) do not find such triggers, and two of them
// never meet each other. `solidLayers` are the layers of the solid colliders the kind acts on:
// a solid collider on another layer meets such a trigger only when its own side listens to
// triggers (a sight need not meet the walls and the ground around it, step after step).
void DeclareFoundByQuery(const std::type_info& kind, uint32_t solidLayers = ~0u);
template <class T>
void DeclareFoundByQuery(uint32_t solidLayers = ~0u) {
    DeclareFoundByQuery(typeid(T), solidLayers);
}
// Whether the kind's triggers are found by a query, and the solid layers it acts on.
bool FoundByQuery(const std::type_info& kind, uint32_t* solidLayers = nullptr);
} // namespace TriggerHearing

} // namespace platform
