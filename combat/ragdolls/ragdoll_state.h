/*
 * Names the three stages of a ragdoll: lying, blending and animated.
 */
#pragma once

namespace game {

enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

} // namespace game
