#pragma once
#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>

namespace platform {

class Component;

// One method a component exposes by name (for Invoke, SendMessage, animation events and
// the host's messages). It takes no argument or one argument passed as std::any; `call`
// returns false when the argument does not convert to the parameter.
struct MethodDef {
    std::string name;
    std::function<bool(Component&, const std::any*)> call;

    template <class C, class R, class... A>
    MethodDef(const char* n, R (C::*method)(A...)) : name(n), call(Bind<C, R, A...>(method)) {}
    template <class C, class R, class... A>
    MethodDef(const char* n, R (C::*method)(A...) const) : name(n), call(Bind<C, R, A...>(method)) {}

private:
    template <class C, class R, class... A, class M>
    static std::function<bool(Component&, const std::any*)> Bind(M method);
};

// Converts a message argument to a method's parameter type; false when it cannot.
template <class P>
bool ConvertMessageArg(const std::any* arg, P& out) {
    if (!arg || !arg->has_value()) {
        out = P{};
        return true;
    }
    if (auto* exact = std::any_cast<P>(arg)) {
        out = *exact;
        return true;
    }
    if constexpr (std::is_same_v<P, std::string>) {
        if (auto* s = std::any_cast<const char*>(arg)) {
            out = *s;
            return true;
        }
    }
    if constexpr (std::is_arithmetic_v<P>) {
        if (auto* v = std::any_cast<int>(arg)) { out = static_cast<P>(*v); return true; }
        if (auto* v = std::any_cast<float>(arg)) { out = static_cast<P>(*v); return true; }
        if (auto* v = std::any_cast<double>(arg)) { out = static_cast<P>(*v); return true; }
        if (auto* v = std::any_cast<bool>(arg)) { out = static_cast<P>(*v); return true; }
        if (auto* v = std::any_cast<long>(arg)) { out = static_cast<P>(*v); return true; }
    }
    return false;
}


template <class C, class R, class... A, class M>
std::function<bool(Component&, const std::any*)> MethodDef::Bind(M method) {
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    return [method](Component& component, const std::any* arg) {
        auto* self = dynamic_cast<C*>(&component);
        if (!self) return false;
        if constexpr (sizeof...(A) == 0) {
            (void)arg;
            (self->*method)();
        } else {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            P value{};
            if (!ConvertMessageArg<P>(arg, value)) return false;
            (self->*method)(value);
        }
        return true;
    };
}

// The per-class tables of methods callable by name.
class MethodRegistry {
public:
    using Matcher = bool (*)(const Component&);
    static bool Register(std::type_index type, Matcher matcher, std::initializer_list<MethodDef> methods);
    // The method `name` of this component's class or of the nearest registered base class.
    static const MethodDef* Find(const Component& component, const std::string& name);
};

template <class T>
bool RegisterMethods(std::initializer_list<MethodDef> methods) {
    return MethodRegistry::Register(
        std::type_index(typeid(T)), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
        methods);
}

} // namespace platform

#define PLATFORM_CONCAT_INNER(a, b) a##b
#define PLATFORM_CONCAT(a, b) PLATFORM_CONCAT_INNER(a, b)

// METHODS(StreetLamp, {"SwitchOn", &StreetLamp::SwitchOn}, ...) in the class's source file.
#define METHODS(T, ...) \
    [[maybe_unused]] static const bool PLATFORM_CONCAT(methods_registered_, __COUNTER__) = \
        ::platform::RegisterMethods<T>({__VA_ARGS__})
