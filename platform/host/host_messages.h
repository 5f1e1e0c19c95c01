#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// A message from the host to a scene object: the object's name (or path), the method
// and its one string argument.
struct HostMessage {
    std::string objectName;
    std::string method;
    std::string text;
};

// Messages from the host to named scene objects (the host's "send message" call). Post
// may be called from any thread; the messages wait in a queue and are delivered on the
// main thread at the start of the next frame, in the order posted: the object is looked
// up with GameObject::Find (active objects only) and every component of it that registered
// the method by name (METHODS) is called with the text as a std::string argument (a method
// without a parameter ignores it). Only registered methods can be reached.
//
// A message to an object that does not exist is logged as a warning and dropped; one that
// no component of the object has a method for is logged as an error and dropped. Messages
// posted while others are being delivered wait for the next frame. Engine::Reset drops
// whatever is still queued.
class HostMessages {
public:
    static void Post(const std::string& objectName, const std::string& method, const std::string& text = "");

    // Registers the delivery with the engine. Idempotent; main thread only. Done by every
    // main-thread Post, JavaBridge::SetHost and SimulatedHost::Install; the app calls it at
    // boot so that messages posted from other threads are never left waiting.
    static void Attach();
    static bool attached();

    static size_t pendingCount();
    static std::vector<HostMessage> Pending();   // a copy, oldest first

    // Delivers what is queued now (the engine does this at frame start); the number of
    // messages that reached at least one method. Main thread only.
    static int DeliverPending();
    static void Clear();

    // The delivery's place among the engine's modules at frame start.
    static constexpr int moduleOrder = -100;
};

} // namespace platform
