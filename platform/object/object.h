#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

// The base of everything the engine owns: a name and an instance id. Every live object
// holds a slot in the object table; the slot's generation changes when the object dies,
// which is how Ref<T> handles learn that their object is gone.
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);             // a copy is a new object (new slot, new id)
    Object& operator=(const Object& other);  // copies the name only
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    std::string ToString() const { return name; }

    // Destroy at the end of the frame (after `delay` seconds of game time when given).
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);

    // Marked by Destroy and waiting for the end of the frame.
    bool IsDestroying() const { return destroying_; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

protected:
    // Called by the engine to tear an object down; GameObject and Component override it.
    virtual void DestroyNow();
    friend class Engine;

private:
    void Register();
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool destroying_ = false;
};

// The table of live objects.
class ObjectTable {
public:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Add(Object* object, uint32_t& generation);
    static void Remove(uint32_t slot);
    static bool Alive(uint32_t slot, uint32_t generation) {
        auto& entries = Entries();
        return slot < entries.size() && entries[slot].generation == generation && entries[slot].object;
    }
    static int LiveCount();
    // (Inline, as every handle's resolution reads it.)
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries(1);  // slot 0 is never used: a default Ref is none
        return entries;
    }

    // While an object tree is being copied, every Ref copied into the copy is recorded so
    // that references inside the tree can be pointed at the copies afterwards.
    static void BeginRemap();
    static void EndRemap(const std::function<Object*(Object*)>& map);
    static bool Remapping() { return remapDepth_ > 0; }
    static void NoteCopiedRef(class RefBase* ref);
    static void ForgetRef(class RefBase* ref);

private:
    static inline int remapDepth_ = 0;   // copies under way (BeginRemap without its EndRemap)
};

inline bool IsObjectSlotAlive(uint32_t slot, uint32_t generation) { return ObjectTable::Alive(slot, generation); }
inline uint32_t ObjectSlot(const Object* object) { return object ? object->slot() : 0; }
inline uint32_t ObjectGeneration(const Object* object) { return object ? object->generation() : 0; }

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object)
        : object_(const_cast<Object*>(object)), slot_(object ? object->slot() : 0),
          generation_(object ? object->generation() : 0) {}
    RefBase(const RefBase& other) : object_(other.object_), slot_(other.slot_), generation_(other.generation_) {
        if (ObjectTable::Remapping() && object_) ObjectTable::NoteCopiedRef(this);
    }
    RefBase& operator=(const RefBase& other) {
        object_ = other.object_;
        slot_ = other.slot_;
        generation_ = other.generation_;
        return *this;
    }
    ~RefBase() {
        if (ObjectTable::Remapping()) ObjectTable::ForgetRef(this);
    }

    Object* GetObject() const { return ObjectTable::Alive(slot_, generation_) ? object_ : nullptr; }
    void Rebind(Object* object) { *this = RefBase(object); }
    // Stable identity for hashing: slot and generation, unchanged when the object dies.
    uint64_t Key() const { return (static_cast<uint64_t>(slot_) << 32) | generation_; }

protected:
    friend class ObjectTable;
    Object* object_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A weak, generational handle to an engine object: it reads as none once the object is
// destroyed. Keep these, never raw pointers, across frames.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.get())) {}

    T* get() const {
        Object* o = GetObject();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

} // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    size_t operator()(const platform::Ref<T>& r) const { return std::hash<uint64_t>()(r.Key()); }
};
