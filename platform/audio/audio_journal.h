#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/object/object.h"

namespace platform {

class AudioClip;
class AudioSource;

enum class AudioEvent {
    Play,          // AudioSource.Play
    PlayDelayed,   // AudioSource.PlayDelayed (recorded when called; `delay` says when it starts)
    OneShot,       // AudioSource.PlayOneShot
    ClipAtPoint,   // AudioSource.PlayClipAtPoint (its temporary source)
    Stop,          // a playing or paused source stopped (Stop, disabled, clip changed)
    Pause,
    UnPause,
    End,           // a clip or one-shot played to its end
};

const char* AudioEventName(AudioEvent event);

// One thing that happened to a sound, as a test reads it.
struct AudioJournalEntry {
    AudioEvent event = AudioEvent::Play;
    Ref<AudioSource> source;
    std::string objectName;            // the source's game object
    std::shared_ptr<AudioClip> clip;
    std::string clipName;
    float volume = 1.0f;               // the source's volume, times the one-shot's volume scale
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;
    Vector3 position;                  // the source's world position at the time
    float time = 0.0f;                 // Time::time
    int frame = 0;                     // Time::frameCount
    float delay = 0.0f;                // PlayDelayed
    std::string mixerGroup;            // the output group's path, "" when none
};

// Everything played, stopped and finished since the engine was last reset. A long run
// keeps the most recent `capacity` entries.
class AudioJournal {
public:
    static inline size_t capacity = 100000;

    static const std::vector<AudioJournalEntry>& Entries();
    // Only the starts: Play, PlayDelayed, OneShot and ClipAtPoint.
    static std::vector<AudioJournalEntry> Plays();
    // The starts of a clip by name.
    static std::vector<AudioJournalEntry> PlaysOf(const std::string& clipName);
    static void Record(AudioJournalEntry entry);
    static void Clear();
};

} // namespace platform
