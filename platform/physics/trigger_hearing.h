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
} // namespace TriggerHearing

} // namespace platform
