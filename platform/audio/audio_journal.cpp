/*
 * Keeps one process-wide list of sound events, in the order they were recorded, and answers
 * queries over it. Record is the way in and trims the old end once the list reaches capacity.
 * Plays and PlaysOf return copies, while Entries returns the live list, so a reference taken from
 * it shows later records and clears.
 */
#include "platform/audio/audio_journal.h"

#include "platform/audio/audio_clip.h"

namespace platform {

namespace {
std::vector<AudioJournalEntry>& Storage() {
    static auto* entries = new std::vector<AudioJournalEntry>();   // outlives static destruction
    return *entries;
}
bool IsStart(AudioEvent e) {
    return e == AudioEvent::Play || e == AudioEvent::PlayDelayed || e == AudioEvent::OneShot ||
           e == AudioEvent::ClipAtPoint;
}
} // namespace

const char* AudioEventName(AudioEvent event) {
    switch (event) {
        case AudioEvent::Play: return "Play";
        case AudioEvent::PlayDelayed: return "PlayDelayed";
        case AudioEvent::OneShot: return "OneShot";
        case AudioEvent::ClipAtPoint: return "ClipAtPoint";
        case AudioEvent::Stop: return "Stop";
        case AudioEvent::Pause: return "Pause";
        case AudioEvent::UnPause: return "UnPause";
        case AudioEvent::End: return "End";
    }
    return "?";
}

const std::vector<AudioJournalEntry>& AudioJournal::Entries() { return Storage(); }

std::vector<AudioJournalEntry> AudioJournal::Plays() {
    std::vector<AudioJournalEntry> out;
    for (auto& e : Storage())
        if (IsStart(e.event)) out.push_back(e);
    return out;
}

std::vector<AudioJournalEntry> AudioJournal::PlaysOf(const std::string& clipName) {
    std::vector<AudioJournalEntry> out;
    for (auto& e : Storage())
        if (IsStart(e.event) && e.clipName == clipName) out.push_back(e);
    return out;
}

void AudioJournal::Record(AudioJournalEntry entry) {
    auto& entries = Storage();
    // With capacity 100000 and a full list, 10001 entries go and the push brings the count to
    // 90000. Subtracting capacity from the size also removes any excess left after capacity was
    // lowered. A capacity of 0 turns trimming off.
    if (capacity > 0 && entries.size() >= capacity)
        // Drop the oldest tenth at once, so that recording stays cheap when full.
        entries.erase(entries.begin(),
                      entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - capacity + 1 + capacity / 10));
    entries.push_back(std::move(entry));
}

void AudioJournal::Clear() { Storage().clear(); }

} // namespace platform
