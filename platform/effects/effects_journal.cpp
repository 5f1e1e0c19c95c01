/*
 * Collects particle-effect events in one process-wide list, in the order Record receives them, and
 * searches it by object name. Objects that share a name are reported together. Entries hands out
 * the live list, EntriesFor a copy.
 */
#include "platform/effects/effects_journal.h"

namespace platform {

namespace {
std::vector<EffectJournalEntry>& Storage() {
    static auto* entries = new std::vector<EffectJournalEntry>();   // outlives static destruction
    return *entries;
}
} // namespace

const char* EffectEventName(EffectEvent event) {
    switch (event) {
        case EffectEvent::Play: return "Play";
        case EffectEvent::Stop: return "Stop";
        case EffectEvent::Pause: return "Pause";
        case EffectEvent::Clear: return "Clear";
        case EffectEvent::Emit: return "Emit";
        case EffectEvent::Finished: return "Finished";
    }
    return "?";
}

const std::vector<EffectJournalEntry>& EffectsJournal::Entries() { return Storage(); }

std::vector<EffectJournalEntry> EffectsJournal::EntriesFor(const std::string& objectName) {
    std::vector<EffectJournalEntry> out;
    for (auto& e : Storage())
        if (e.objectName == objectName) out.push_back(e);
    return out;
}

int EffectsJournal::EmittedBy(const std::string& objectName) {
    int total = 0;
    // Only entries still held are summed, so trimming or Clear lowers the total.
    for (auto& e : Storage())
        if (e.event == EffectEvent::Emit && e.objectName == objectName) total += e.count;
    return total;
}

void EffectsJournal::Record(EffectJournalEntry entry) {
    auto& entries = Storage();
    // A full list of 100000 loses its oldest 10001 entries in one go and holds 90000 after the
    // push, so the costly shift is rare. Capacity 0 means no limit.
    if (capacity > 0 && entries.size() >= capacity)
        entries.erase(entries.begin(),
                      entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - capacity + 1 + capacity / 10));
    entries.push_back(std::move(entry));
}

void EffectsJournal::Clear() { Storage().clear(); }

} // namespace platform
