#pragma once
#include <any>
#include <string>
#include <tuple>
#include <vector>

#include "platform/events/delegate.h"
#include "platform/events/event.h"
#include "platform/log/debug.h"
#include "platform/object/component.h"
#include "platform/object/methods.h"
#include "platform/object/object.h"

namespace platform {

// The event of a UI widget (a button's onClick, a slider's onValueChanged).
//  - Persistent listeners are the editor's: a component and the name of a method it exposes
//    (METHODS), called with the event's argument or a fixed one. They refer to their
//    component by Ref, so Instantiate points a copy's listeners at the copied components.
//  - Run-time listeners are delegates added in code (AddListener / RemoveListener by
//    equality); a copy of the widget keeps them, so add them in OnEnable or Start of the
//    object that owns them.
// Invoke calls the persistent listeners, then the run-time ones, in the order added.
template <class... Args>
class UIEvent {
    static_assert(sizeof...(Args) <= 1, "UI events carry at most one argument");

public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener listener) { runtime_.Add(std::move(listener)); }
    template <class T, class M>
    void AddListener(T* target, M method) {
        AddListener(Listener(target, method));
    }
    void RemoveListener(const Listener& listener) { runtime_.Remove(listener); }
    template <class T, class M>
    void RemoveListener(T* target, M method) {
        RemoveListener(Listener(target, method));
    }
    void RemoveAllListeners() { runtime_.Clear(); }
    int GetListenerCount() const { return runtime_.Count(); }

    // The method is looked up by name when the event fires; a missing one is logged.
    void AddPersistentListener(Component* target, const std::string& method) {
        persistent_.push_back({Ref<Component>(target), method, std::any(), false});
    }
    void AddPersistentListener(Component* target, const std::string& method, std::any fixedArgument) {
        persistent_.push_back({Ref<Component>(target), method, std::move(fixedArgument), true});
    }
    void RemovePersistentListeners() { persistent_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    Component* GetPersistentTarget(int index) const { return persistent_.at(index).target.get(); }
    const std::string& GetPersistentMethodName(int index) const { return persistent_.at(index).method; }

    void Invoke(Args... args) const {
        const auto persistent = persistent_;
        for (const Persistent& p : persistent) CallPersistent(p, args...);
        runtime_.Invoke(args...);
    }

private:
    struct Persistent {
        Ref<Component> target;
        std::string method;
        std::any fixed;
        bool hasFixed = false;
    };

    static void CallPersistent(const Persistent& p, Args... args) {
        Component* c = p.target.get();
        if (!c) return;   // the target was destroyed
        const MethodDef* def = MethodRegistry::Find(*c, p.method);
        if (!def) {
            Debug::LogError(std::string("Missing method ") + p.method + " on " + c->ClassName() + " (UI event)");
            return;
        }
        std::any arg;
        if (p.hasFixed) {
            arg = p.fixed;
        } else if constexpr (sizeof...(Args) == 1) {
            arg = std::any(std::get<0>(std::tuple<Args...>(args...)));
        }
        const std::any* argument = arg.has_value() ? &arg : nullptr;
        if (!def->call(*c, argument))
            Debug::LogError("Failed to call function " + p.method + " of class " + c->ClassName() +
                            ": the argument does not match its parameter");
    }

    std::vector<Persistent> persistent_;
    Event<Args...> runtime_;
};

} // namespace platform
