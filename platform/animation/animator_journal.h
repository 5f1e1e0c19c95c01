#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

// What an Animator did, for tests: every parameter write (ignored ones too, marked), each
// trigger set, reset and consumed, Play and CrossFade calls, states entered and left,
// transitions started and events fired. The oldest entries are dropped past `capacity`.
class AnimatorJournal {
public:
    enum class Kind {
        SetFloat, SetInteger, SetBool, SetTrigger, ResetTrigger, TriggerConsumed,
        Play, CrossFade, Rebind,
        StateEnter, StateExit, TransitionStart, Event,
    };
    struct Entry {
        Kind kind = Kind::SetFloat;
        std::string name;       // parameter, state full path, "From -> To", or event function
        float floatValue = 0.0f;   // SetFloat: the value stored; Event: its argument
        int intValue = 0;
        bool boolValue = false;
        bool ignored = false;   // a write the animator refused (unknown parameter, not initialised)
        int layer = -1;
        std::string state;      // Event: the full path of the state whose clip fired it
        float normalizedTime = 0.0f;   // state time (StateEnter/Exit, Event, TransitionStart: the source's)
        int frame = 0;          // Time::frameCount
        float time = 0.0f;      // Time::time
    };

    size_t capacity = 1024;

    const std::deque<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }
    void Add(Entry entry);

    // Entries of one kind, optionally with one name.
    std::vector<Entry> Of(Kind kind, const std::string& name = "") const;
    int Count(Kind kind, const std::string& name = "") const;
    const Entry* Last(Kind kind, const std::string& name = "") const;
    // The names of the entries of one kind, in order ("events fired", "states entered").
    std::vector<std::string> Names(Kind kind) const;

private:
    std::deque<Entry> entries_;
};

const char* ToString(AnimatorJournal::Kind kind);

} // namespace platform
