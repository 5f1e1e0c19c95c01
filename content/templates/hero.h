#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/game.h"

namespace game {
class UpgradeList;
}

namespace content {

// The hero's template "Hero" (and its ragdoll template "HeroRagdoll", built first): the
// components, children and editor values of the scene's default hero.
platform::GameObject* BuildHeroTemplate(platform::Scene& scene);
// The hero's ragdoll body "HeroRagdoll": the model's bone tree under its root, the weighted
// bones real bodies joined by character joints, the damage receivers and the status.
platform::GameObject* BuildHeroRagdollTemplate(platform::Scene& scene);
// The hero's get-up component "HeroWakeUper", taken from the pool for each knock-down.
platform::GameObject* BuildHeroWakeUperTemplate(platform::Scene& scene);
// The hero model's bone tree ("metarig" and the named bones) under `parent`, with the
// avatar's bone map.
std::map<platform::HumanBodyBones, std::string> BuildHeroRig(platform::Transform* parent);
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
