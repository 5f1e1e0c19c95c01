#pragma once
#include <memory>

#include "core/game.h"

namespace game {
class UpgradeList;
}

namespace content {

// The hero's template "Hero" (and its ragdoll template "HeroRagdoll", built first): the
// components, children and editor values of the scene's default hero.
platform::GameObject* BuildHeroTemplate(platform::Scene& scene);
// The hero's ragdoll body "HeroRagdoll": the model's bone names, a rigid body per bone.
platform::GameObject* BuildHeroRagdollTemplate(platform::Scene& scene);
// The hero's animator controller: states "Grounded", "Airborne", "Crouching", "Death",
// "RopeDrag", "Fail" and the vehicle states, with every parameter the movement code writes.
std::shared_ptr<platform::AnimatorController> HeroAnimatorController();
// The hero's stat values per upgrade level.
std::shared_ptr<game::UpgradeList> HeroUpgradeList();

// Layer masks the hero's parts use (see CITY.md for the layers).
namespace hero_masks {
constexpr int Ground = (1 << 0) | (1 << 8) | (1 << 10) | (1 << 11) | (1 << 13);   // what the hero stands on
constexpr int Surface = Ground | (1 << 4);                                          // ground and water
constexpr int Shooting = (1 << 0) | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11) | (1 << 12) | (1 << 13);
constexpr int Aiming = (1 << 9) | (1 << 13);
constexpr int Signline = (1 << 10) | (1 << 11);
constexpr int Climb = 1 << 11;                                                       // buildings and walls
constexpr int Solid = Ground | (1 << 2);   // what the hero must not pass through, and the buildings' inside guards
constexpr int RopeWalls = 1 << 11;                                                  // buildings: the rope flies there
constexpr int RopeDrag = (1 << 9) | (1 << 10) | (1 << 12) | (1 << 13);              // people, props, ragdolls, vehicles
constexpr int RopeBlocking = 1 << 8;                                                // the ground stops a rope
} // namespace hero_masks

} // namespace content
