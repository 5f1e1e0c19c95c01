#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace platform {

class Object;
bool IsObjectSlotAlive(uint32_t slot, uint32_t generation);
uint32_t ObjectSlot(const Object* object);
uint32_t ObjectGeneration(const Object* object);

inline uint64_t NextDelegateId() {
    static uint64_t next = 0;
    return ++next;
}

// A callable with identity: two delegates bound to the same object and member function
// (or the same free function) compare equal, so that lists can refuse duplicates and
// remove by equality. A delegate bound to an engine object does nothing once that
// object is destroyed.
template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A member function of an object.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(T* target, M method) {
        fn_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        target_ = static_cast<const void*>(target);
        methodType_ = std::type_index(typeid(M));
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            object_ = target;
            slot_ = ObjectSlot(target);
            generation_ = ObjectGeneration(target);
        }
    }

    // A free or static function.
    Delegate(R (*function)(Args...)) {
        if (!function) return;
        fn_ = function;
        target_ = reinterpret_cast<const void*>(function);
        methodType_ = std::type_index(typeid(function));
    }

    // Any other callable (a lambda): equal only to its own copies.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...> &&
                 !std::is_pointer_v<std::decay_t<F>>)
    Delegate(F&& callable) : fn_(std::forward<F>(callable)), lambdaId_(NextDelegateId()) {}

    R operator()(Args... args) const {
        if (object_ && !IsObjectSlotAlive(slot_, generation_)) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return fn_(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool IsBoundTo(const void* target) const { return target_ == target; }
    // Bound to an engine object that has since been destroyed.
    bool IsDead() const { return object_ && !IsObjectSlotAlive(slot_, generation_); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.fn_ || !b.fn_) return !a.fn_ && !b.fn_;
        if (a.lambdaId_ || b.lambdaId_) return a.lambdaId_ == b.lambdaId_;
        return a.target_ == b.target_ && a.methodType_ == b.methodType_ && a.method_ == b.method_;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return !a.fn_; }

private:
    std::function<R(Args...)> fn_;
    const void* target_ = nullptr;
    std::type_index methodType_ = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    uint64_t lambdaId_ = 0;
    const Object* object_ = nullptr;   // never dereferenced: identity only
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace platform
