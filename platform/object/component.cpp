/*
 * Passes component calls on to the owning game object and to the engine, which carries out
 * enabling, routines and delayed calls. The methods here mostly check preconditions first: whether
 * an owner exists, whether it is active, whether a named method is registered. A refused call logs
 * an error and changes nothing.
 */
#include "platform/object/component.h"

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

// Copies only the two flags on top of Object. The owner, the lifecycle flags and the engine slots
// keep their defaults, so a clone starts unattached and not yet awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), isBehaviour_(other.isBehaviour_) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Needs an attached component: unlike transform(), this and the message calls below use
// gameObject_ without a test.
const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SendMessage(const std::string& method, std::any arg, SendMessageOptions options) const {
    gameObject_->SendMessage(method, std::move(arg), options);
}
void Component::BroadcastMessage(const std::string& method, std::any arg, SendMessageOptions options) const {
    gameObject_->BroadcastMessage(method, std::move(arg), options);
}
void Component::SendMessageUpwards(const std::string& method, std::any arg, SendMessageOptions options) const {
    gameObject_->SendMessageUpwards(method, std::move(arg), options);
}

void Component::DestroyNow() { Engine::Instance().DestroyObjectNow(this); }

void Behaviour::set_enabled(bool value) {
    // Without an owner only the flag is stored, and the engine is not told.
    if (!gameObject_) {
        enabled_ = value;
        return;
    }
    Engine::Instance().SetComponentEnabled(this, value);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // Tests the object's activity but not enabled_, so a disabled behaviour on an active object
    // may start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" +
                        (gameObject_ ? gameObject_->name : std::string()) + "' is inactive!");
        return {};
    }
    return Engine::Instance().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) { Engine::Instance().StopRoutine(this, routine); }
void Behaviour::StopAllCoroutines() { Engine::Instance().StopRoutinesOf(this); }

void Behaviour::Invoke(const std::string& method, float delay) {
    // Looked up now so that a wrong name is reported at the call and not when the delay runs out.
    if (!MethodRegistry::Find(*this, method)) {
        Debug::LogError("Trying to Invoke method: " + std::string(ClassName()) + "." + method + " couldn't be called.");
        return;
    }
    Engine::Instance().AddInvoke(this, method, delay, 0.0f, false);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    if (!MethodRegistry::Find(*this, method)) {
        Debug::LogError("Trying to Invoke method: " + std::string(ClassName()) + "." + method + " couldn't be called.");
        return;
    }
    // Exactly 0 passes, while 0.00001f, smaller positive rates and negative ones are refused.
    if (repeatRate <= 0.00001f && repeatRate != 0.0f) {
        Debug::LogError("Invoke repeat rate has to be larger than 0.00001f");
        return;
    }
    Engine::Instance().AddInvoke(this, method, delay, repeatRate, true);
}

// The name travels as a pointer so that the overloads without a name can pass null.
void Behaviour::CancelInvoke() { Engine::Instance().CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { Engine::Instance().CancelInvokes(this, &method); }
bool Behaviour::IsInvoking() const { return Engine::Instance().HasInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const { return Engine::Instance().HasInvoke(this, &method); }

} // namespace platform
