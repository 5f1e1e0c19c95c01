#pragma once
#include <map>
#include <memory>
#include <string>

#include "content/layers.h"
#include "core/game.h"

namespace game {
class UpgradeList;
}

namespace content {

// The hero's template "Hero" (and its ragdoll template "HeroRagdoll", built first): the
// components, children and editor values of the scene's default hero. Another name builds
// the same body as a further hero template (the robot hero starts from it).
platform::GameObject* BuildHeroTemplate(platform::Scene& scene, const std::string& name = "Hero");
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

// Layer masks the hero's parts use.
namespace hero_masks {
using namespace layers;
// what the hero stands on
constexpr int Ground = Mask(Default, Terrain, SimpleStaticObject, ComplexStaticObject, BigDynamic);
constexpr int Surface = Ground | Mask(Water);   // ground and water
constexpr int Shooting =
    Mask(Default, Terrain, Character, SimpleStaticObject, ComplexStaticObject, SmallDynamic, BigDynamic);
constexpr int Aiming = Mask(Character, BigDynamic);
constexpr int Signline = Mask(SimpleStaticObject, ComplexStaticObject);
constexpr int Climb = Mask(ComplexStaticObject);   // buildings and walls
// what the hero must not pass through, and the buildings' inside guards
constexpr int Solid = Ground | Mask(IgnoreRaycast);
constexpr int RopeWalls = Mask(ComplexStaticObject);   // buildings: the rope flies there
// people, props, ragdolls, vehicles
constexpr int RopeDrag = Mask(Character, SimpleStaticObject, SmallDynamic, BigDynamic);
constexpr int RopeBlocking = Mask(Terrain);   // the ground stops a rope
} // namespace hero_masks

} // namespace content
