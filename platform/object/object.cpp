/*
 * Gives each engine object a table slot and an instance id, and starts its destruction through
 * Engine. Handles compare their stored generation with the slot's, so they stop resolving once
 * Remove raises it. During a tree copy, copied handles are collected for EndRemap to rebind.
 */
#include "platform/object/object.h"

#include <unordered_set>

#include "platform/frame/engine.h"

namespace platform {

namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int& LiveObjects() {
    static int count = 0;
    return count;
}
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
struct RemapState {
    std::unordered_set<RefBase*> refs;
};
RemapState& Remap() {
    static RemapState state;
    return state;
}
} // namespace

uint32_t ObjectTable::Add(Object* object, uint32_t& generation) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.push_back({});
    }
    entries[slot].object = object;
    // If slot 5 is freed at generation 1, its next object gets generation 2, so an old handle (5,
    // 1) stays dead.
    generation = entries[slot].generation;
    ++LiveObjects();
    return slot;
}

void ObjectTable::Remove(uint32_t slot) {
    auto& entries = Entries();
    // The null check keeps a repeated Remove from listing the slot as free twice.
    if (slot == 0 || slot >= entries.size() || !entries[slot].object) return;
    entries[slot].object = nullptr;
    ++entries[slot].generation;
    FreeSlots().push_back(slot);
    --LiveObjects();
}

int ObjectTable::LiveCount() { return LiveObjects(); }

void ObjectTable::BeginRemap() { ++remapDepth_; }
void ObjectTable::NoteCopiedRef(RefBase* ref) { Remap().refs.insert(ref); }
// A handle that dies during the copy must leave the set, or EndRemap would follow a dangling
// pointer.
void ObjectTable::ForgetRef(RefBase* ref) { Remap().refs.erase(ref); }

void ObjectTable::EndRemap(const std::function<Object*(Object*)>& map) {
    auto& state = Remap();
    // Nested copies share one set; the call that brings the depth to 0 rebinds it with its own
    // map.
    if (--remapDepth_ > 0) return;
    auto refs = std::move(state.refs);
    state.refs.clear();
    for (RefBase* ref : refs) {
        Object* target = ref->GetObject();
        if (!target) continue;
        // A null from the map leaves the handle on its original target.
        if (Object* copy = map(target)) ref->Rebind(copy);
    }
}

Object::Object() { Register(); }
Object::Object(std::string n) : name(std::move(n)) { Register(); }
Object::Object(const Object& other) : name(other.name) { Register(); }
Object& Object::operator=(const Object& other) {
    name = other.name;
    return *this;
}
// Runs after the derived destructors, so handles resolve until then.
Object::~Object() { ObjectTable::Remove(slot_); }

void Object::Register() {
    slot_ = ObjectTable::Add(this, generation_);
    instanceId_ = NextInstanceId();
}

void Object::DestroyNow() {}

void Object::Destroy(Object* object, float delay) {
    if (!object || object->destroying_) return;
    // A delayed destroy is not marked here, so a later call without delay still goes through.
    if (delay > 0.0f) {
        Engine::Instance().ScheduleDestroy(object, delay);
        return;
    }
    object->destroying_ = true;
    Engine::Instance().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    // No check for an earlier mark, so an object already queued by Destroy can still be torn down
    // at once.
    object->destroying_ = true;
    Engine::Instance().DestroyObjectNow(object);
}

void Object::DontDestroyOnLoad(Object* object) { Engine::Instance().KeepAcrossLoads(object); }

} // namespace platform
