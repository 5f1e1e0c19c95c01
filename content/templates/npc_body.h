#pragma once
// The body every person NPC of the city shares: its model's named bone tree ("metarig/hips"
// and the rest), the ragdoll copy of that tree on real bodies joined by character joints, and
// the templates of the get-up component and of the NPC controllers.
#include "core/game.h"

namespace game {
class BaseControllerNPC;
class RagdollWakeUper;
enum class Faction;
} // namespace game

namespace content {

// The bone names below "metarig", parent first.
struct NpcBone {
    const char* name;
    const char* parent;       // nullptr: under "metarig"
    platform::Vector3 local;  // position in the parent
    float radius;             // of the bone's collider
    float mass;
};
extern const NpcBone kNpcBones[];
extern const int kNpcBoneCount;

// The shared templates, made once per scene: "NpcRagdoll", "NpcWakeUper",
// "NpcSimpleController", "NpcPedestrianController", "NpcSmartController",
// "NpcPanicController".
struct NpcBodyTemplates {
    platform::GameObject* ragdoll = nullptr;
    game::RagdollWakeUper* wakeUper = nullptr;
    game::BaseControllerNPC* simpleController = nullptr;
    game::BaseControllerNPC* pedestrianController = nullptr;
    game::BaseControllerNPC* smartController = nullptr;
    game::BaseControllerNPC* panicController = nullptr;   // "NpcPanicController": a fighter who stays put
};
NpcBodyTemplates BuildNpcBodyTemplates(platform::Scene& scene);

// The visible model of a person under `parent`: "Model" with an animator and the bone tree.
platform::GameObject* BuildNpcModel(platform::Transform* parent);

// A person NPC template of a faction on the shared body, with its status and links.
platform::GameObject* BuildPersonNpc(platform::Scene& scene, const NpcBodyTemplates& body, const char* name,
                                     game::Faction faction, float health, int temper);

} // namespace content
