#pragma once
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/object/object.h"

namespace platform {

class Component;

enum class EffectEvent {
    Play,       // a system started (or resumed from a pause)
    Stop,       // Stop on a playing or paused system
    Pause,
    Clear,      // its particles removed
    Emit,       // particles emitted on request (Emit(n)), not by the emission rate
    Finished,   // a system ran out of particles after its emission ended
};

const char* EffectEventName(EffectEvent event);

struct EffectJournalEntry {
    EffectEvent event = EffectEvent::Play;
    Ref<Component> source;     // the ParticleSystem or ParticleEmitter
    std::string objectName;    // its game object
    int count = 0;             // Emit: particles asked for
    Vector3 position;          // the object's world position, or the emit position given
    float time = 0.0f;         // Time::time
    int frame = 0;             // Time::frameCount
};

// What particle effects did since the engine was last reset (the most recent `capacity`
// entries).
class EffectsJournal {
public:
    static inline size_t capacity = 100000;
    static const std::vector<EffectJournalEntry>& Entries();
    static std::vector<EffectJournalEntry> EntriesFor(const std::string& objectName);
    // Particles emitted on request by the named object's systems.
    static int EmittedBy(const std::string& objectName);
    static void Record(EffectJournalEntry entry);
    static void Clear();
};

} // namespace platform
