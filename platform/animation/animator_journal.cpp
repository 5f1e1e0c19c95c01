/*
 * Keeps animator events in a queue that runs from oldest to newest and answers questions about it.
 * Add stamps and appends an entry, then trims from the front. Of, Count and Names scan forward,
 * while Last searches from the back. An empty name in a query matches entries of that kind under
 * any name.
 */
#include "platform/animation/animator_journal.h"

#include "platform/frame/time.h"

namespace platform {

// The caller's frame and time are overwritten. Trimming loops, so a capacity lowered from 1024 to
// 10 takes full effect on the next Add; 0 means no limit.
void AnimatorJournal::Add(Entry entry) {
    entry.frame = Time::frameCount;
    entry.time = Time::time;
    entries_.push_back(std::move(entry));
    while (capacity > 0 && entries_.size() > capacity) entries_.pop_front();
}

std::vector<AnimatorJournal::Entry> AnimatorJournal::Of(Kind kind, const std::string& name) const {
    std::vector<Entry> out;
    for (const auto& e : entries_)
        if (e.kind == kind && (name.empty() || e.name == name)) out.push_back(e);
    return out;
}

int AnimatorJournal::Count(Kind kind, const std::string& name) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.kind == kind && (name.empty() || e.name == name)) ++n;
    return n;
}

// The pointer refers into the queue: appending leaves it valid, but it dangles once its entry is
// trimmed or Clear runs.
const AnimatorJournal::Entry* AnimatorJournal::Last(Kind kind, const std::string& name) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->kind == kind && (name.empty() || it->name == name)) return &*it;
    return nullptr;
}

std::vector<std::string> AnimatorJournal::Names(Kind kind) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == kind) out.push_back(e.name);
    return out;
}

const char* ToString(AnimatorJournal::Kind kind) {
    using K = AnimatorJournal::Kind;
    switch (kind) {
        case K::SetFloat: return "SetFloat";
        case K::SetInteger: return "SetInteger";
        case K::SetBool: return "SetBool";
        case K::SetTrigger: return "SetTrigger";
        case K::ResetTrigger: return "ResetTrigger";
        case K::TriggerConsumed: return "TriggerConsumed";
        case K::Play: return "Play";
        case K::CrossFade: return "CrossFade";
        case K::Rebind: return "Rebind";
        case K::StateEnter: return "StateEnter";
        case K::StateExit: return "StateExit";
        case K::TransitionStart: return "TransitionStart";
        case K::Event: return "Event";
    }
    return "?";
}

} // namespace platform
