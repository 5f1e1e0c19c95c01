/*
 * Keeps named clip states and plays them by advancing their times. Play enables one state and
 * stops the others; Advance moves the enabled states forward, ends clips that play once and calls
 * the events passed on the way, by name, on the components of the object. The component is
 * registered with the shared AnimationModule from OnEnable to OnDisable, and disabling it leaves
 * the states' times and enabled flags as they are.
 */
#include "platform/animation/animation.h"

#include <algorithm>

#include "platform/animation/animation_module.h"
#include "platform/frame/engine.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"

namespace platform {

Animation::Animation() { AnimationModule::Instance(); }

Animation::Animation(const Animation& other)
    : Behaviour(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode),
      animatePhysics(other.animatePhysics),
      states_(other.states_) {
    // The copy shares the clips but starts stopped; playback begins through Play or OnEnable.
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
    AnimationModule::Instance();
}

void Animation::OnEnable() {
    AnimationModule::Instance().Register(this);
    // The isPlaying test lets a clip interrupted by OnDisable go on when the component is enabled
    // again, instead of switching back to the default clip.
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnDisable() { AnimationModule::Instance().Unregister(this); }

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& newName) {
    if (!newClip) return;
    if (AnimationState* existing = GetState(newName)) {
        existing->clip = std::move(newClip);
        return;
    }
    AnimationState s;
    s.name = newName;
    s.clip = std::move(newClip);
    states_.push_back(std::move(s));
}

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip) {
    if (!newClip) return;
    // A copy, because newClip is moved from in the call below and may be empty by the time its
    // name would be read.
    const std::string name = newClip->name;
    AddClip(std::move(newClip), name);
}

void Animation::RemoveClip(const std::string& name) {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; }),
                  states_.end());
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return s.clip;
    return nullptr;
}

// The pointer must not be kept across a call that adds or removes clips.
AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::EnsureDefault() {
    if (!clip) return nullptr;
    // Matched by clip, not by name, so a default clip that was added under another name uses that
    // state.
    for (auto& s : states_)
        if (s.clip == clip) return &s;
    AddClip(clip);
    return GetState(clip->name);
}

bool Animation::Play() {
    AnimationState* s = EnsureDefault();
    if (!s) {
        Debug::LogWarning("There is no default animation attached to '" +
                          (gameObject() ? gameObject()->name : std::string()) + "'.");
        return false;
    }
    return Play(s->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    // Lets the default clip be played by its own name before it has a state.
    if (!target && clip && clip->name == name) target = EnsureDefault();
    if (!target) {
        Debug::LogWarning("The animation state " + name +
                          " could not be played because it couldn't be found!\nPlease attach an animation clip "
                          "with the name '" + name + "' or call this function only for existing animations.");
        return false;
    }
    for (auto& s : states_) {
        if (&s == target) continue;
        s.enabled = false;
        s.time = 0.0f;
    }
    // The target's time is left alone: playing a running clip again does not restart it, while one
    // halted by Stop begins at 0.
    target->enabled = true;
    return true;
}

void Animation::CrossFade(const std::string& name, float) { Play(name); }

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::Rewind() {
    for (auto& s : states_) s.time = 0.0f;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name)) s->time = 0.0f;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
    // The first setting other than Default wins, in the order state, component, clip; the clip's
    // loop flag decides last.
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    return s.clip && s.clip->loop ? WrapMode::Loop : WrapMode::Once;
}

void Animation::Advance(float deltaTime) {
    Ref<Animation> self(this);
    // Names, not pointers: an event handler may add or remove clips.
    std::vector<std::string> playing;
    for (const auto& s : states_)
        if (s.enabled) playing.push_back(s.name);
    for (const std::string& name : playing) {
        AnimationState* s = GetState(name);
        // Looked up afresh, since a handler run for an earlier name may have stopped or removed
        // this state.
        if (!s || !s->enabled || !s->clip) continue;
        const auto clipRef = s->clip;   // keeps the clip while its events run
        // The floor keeps the divisions below defined for a clip of zero length.
        const float length = std::max(clipRef->length, 0.0001f);
        const WrapMode wrap = EffectiveWrap(*s);
        const float from = s->time;
        float to = from + deltaTime * s->speed;
        bool finished = false;
        // At length 1, a step of 0.1 from 0.95 is cut to 1, so events are collected for 0.95 to 1.
        // The other modes let the time run on past the length.
        if (wrap == WrapMode::Once && to >= length) {
            to = length;
            finished = true;
        }
        s->time = to;
        // Reset before the events run, so a handler that calls Play on this clip starts it from 0
        // and is not undone afterwards.
        if (finished) {
            s->enabled = false;
            s->time = 0.0f;
        }

        std::vector<AnimationEventHit> hits;
        const bool loops = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
        clipRef->CollectEvents(from / length, to / length, from == 0.0f, loops, hits);
        // Copied, so a handler that changes the clip's events cannot pull them away from under the
        // loop.
        std::vector<AnimationEvent> events;
        for (const auto& h : hits) events.push_back(*h.event);
        for (const auto& e : events) {
            fired_.push_back(clipRef->name + ":" + e.functionName);
            if (fired_.size() > 1024) fired_.erase(fired_.begin());
            const std::any arg = e.Arg();
            GameObject* go = gameObject();
            const int called = go ? go->CallOnComponents(e.functionName, arg.has_value() ? &arg : nullptr) : 0;
            // The handler may have destroyed this component, and its members must not be touched
            // after that.
            if (!self) return;
            if (called == 0)
                Debug::LogError("AnimationEvent '" + e.functionName + "' on animation '" + clipRef->name +
                                "' has no receiver! Are you missing a component?");
        }
    }
}

} // namespace platform
