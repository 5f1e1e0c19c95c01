/*
 * Queues messages from the host and hands them to scene objects at frame start. Posting threads
 * append to one mutex-guarded queue; an engine module drains it on the main thread, finds each
 * target by name and calls the named method on its components. An engine reset empties the queue
 * through the same module.
 */
#include "platform/host/host_messages.h"

#include <any>
#include <mutex>

#include "platform/frame/engine.h"
#include "platform/log/debug.h"
#include "platform/object/game_object.h"
#include "platform/threading/main_thread.h"

namespace platform {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<HostMessage> messages;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

class HostMessageModule : public EngineModule {
public:
    HostMessageModule() { order = HostMessages::moduleOrder; }
    void FrameStart() override { HostMessages::DeliverPending(); }
    void OnReset() override { HostMessages::Clear(); }
};

HostMessageModule& Module() {
    static HostMessageModule module;
    return module;
}

bool Deliver(const HostMessage& message) {
    GameObject* target = GameObject::Find(message.objectName);
    if (!target) {
        Debug::LogWarning("HostMessages: no object '" + message.objectName + "' for " + message.method +
                          "; message dropped");
        return false;
    }
    std::any arg = message.text;
    if (target->CallOnComponents(message.method, &arg) == 0) {
        Debug::LogError("HostMessages: object '" + message.objectName + "' has no method " + message.method +
                        "; message dropped");
        return false;
    }
    return true;
}

} // namespace

void HostMessages::Post(const std::string& objectName, const std::string& method, const std::string& text) {
    {
        auto& q = TheQueue();
        std::lock_guard lock(q.mutex);
        q.messages.push_back({objectName, method, text});
    }
    if (MainThread::IsCurrent()) Attach();
}

void HostMessages::Attach() { Engine::Instance().AddModule(&Module()); }

bool HostMessages::attached() { return Engine::Instance().HasModule(&Module()); }

size_t HostMessages::pendingCount() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.messages.size();
}

std::vector<HostMessage> HostMessages::Pending() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.messages;
}

int HostMessages::DeliverPending() {
    std::vector<HostMessage> batch;
    {
        auto& q = TheQueue();
        std::lock_guard lock(q.mutex);
        // Swapping empties the queue and lets the lock go before handlers run. A handler can
        // therefore call Post without deadlocking on the non-recursive mutex, and what it posts
        // lands in the queue, not in this batch.
        batch.swap(q.messages);
    }
    int delivered = 0;
    for (const auto& message : batch)
        Engine::SafeCall([&] {
            // Dropped messages are not counted: three queued, one of them without a target object,
            // give at most 2.
            if (Deliver(message)) ++delivered;
        });
    return delivered;
}

void HostMessages::Clear() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // A batch already swapped out by DeliverPending is not affected, so a handler calling this
    // does not stop the rest of that batch.
    q.messages.clear();
}

} // namespace platform
