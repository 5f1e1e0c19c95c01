#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/animation_clip.h"

namespace platform {

// What a layer is playing: a copy, valid for the frame it was read in.
struct AnimatorStateInfo {
    int fullPathHash = 0;     // hash of "Layer.Sub.State"
    int shortNameHash = 0;    // hash of "State"
    int nameHash = 0;         // the full path hash, as older code reads it
    int tagHash = 0;
    float normalizedTime = 0.0f;   // loops in the integer part; keeps growing past 1 when the clip does not loop
    float length = 0.0f;           // seconds the state takes at its own speed (clip length / |speed|)
    float speed = 1.0f;            // the state's speed
    float speedMultiplier = 1.0f;  // the value of its speed parameter (1 without one)
    bool loop = false;

    // By short name, full path ("Base Layer.Jump") or either hash.
    bool IsName(std::string_view name) const;
    bool IsName(int hash) const { return hash == fullPathHash || hash == shortNameHash; }
    bool IsTag(std::string_view tag) const;
    bool valid() const { return fullPathHash != 0; }
};

// The blend between a layer's current and next state.
struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;   // 0..1 through the blend
    float duration = 0.0f;         // in the unit below
    bool hasFixedDuration = true;  // duration in seconds; else in the source state's lengths
    bool anyState = false;
    int fullPathHash = 0;          // hash of "Source -> Destination" (full paths)
    int userNameHash = 0;
    bool valid() const { return fullPathHash != 0; }
};

// A clip playing on a layer and its weight in the layer's pose.
struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClip> clip;
    float weight = 0.0f;
};

} // namespace platform
