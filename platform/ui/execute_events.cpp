/*
 * Holds the untemplated helpers of ExecuteEvents: the checked cast to pointer data, the walk up
 * the parents and the test for who may receive events.
 */
#include "platform/ui/execute_events.h"

#include <typeinfo>

#include "platform/object/transform.h"

namespace platform {

PointerEventData& ExecuteEvents::Pointer(BaseEventData& data) {
    auto* pointer = dynamic_cast<PointerEventData*>(&data);
    // Inside Execute this is thrown within the guarded call, so it does not reach the sender.
    if (!pointer) throw Failure("Invalid type: BaseEventData passed to event expecting PointerEventData");
    return *pointer;
}

std::vector<GameObject*> ExecuteEvents::GetEventChain(GameObject* root) {
    std::vector<GameObject*> chain;
    if (!root) return chain;
    for (Transform* t = root->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    return chain;
}

bool ExecuteEvents::ShouldSendTo(const Component& component) {
    if (auto* b = dynamic_cast<const Behaviour*>(&component)) return b->isActiveAndEnabled();
    return component.gameObject() && component.gameObject()->activeInHierarchy();
}

} // namespace platform
