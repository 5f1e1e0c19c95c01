#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/events/delegate.h"

namespace platform {

// Identifies one subscription; 0 is "none".
using EventToken = uint64_t;

// A list of handlers raised together. Raising walks a snapshot, so a handler may add or
// remove handlers (itself included) without disturbing the current announcement.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken token = ++nextToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    template <class T, class M>
    EventToken Subscribe(T* target, M method) {
        return Subscribe(Handler(target, method));
    }
    void Unsubscribe(EventToken token) {
        if (!token) return;
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](auto& e) { return e.token == token; }),
                        handlers_.end());
    }

    // Multicast-delegate style: add and remove by equality (remove takes the last equal one).
    void Add(Handler handler) { Subscribe(std::move(handler)); }
    bool Remove(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->handler == handler) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Contains(const Handler& handler) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [&](auto& e) { return e.handler == handler; });
    }
    Event& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
    Event& operator-=(const Handler& handler) { Remove(handler); return *this; }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& entry : snapshot) entry.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { handlers_.clear(); }
    int Count() const { return static_cast<int>(handlers_.size()); }
    bool Empty() const { return handlers_.empty(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    EventToken nextToken_ = 0;
};

} // namespace platform
