/*
 * Builds the world an NPC test runs in and hands out ready NPCs. SetUp must run first: it creates
 * the pool, the faction table and the shared controller, ragdoll and wake-up templates, and keeps
 * pointers to them in the fixture. NpcTemplate then wires those shared pieces into a new person
 * template, and Spawn takes a copy of it from the pool and returns its status component. The model
 * and the ragdoll get their bones from one helper, so both have the same names and offsets, but
 * only the ragdoll's carry colliders and rigid bodies.
 */
#pragma once
// A small city block for NPC tests: a pool, a faction table, and templates of a person NPC
// (root, status, links, model with a small bone tree, two controllers) and of its ragdoll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/factions/factions_manager.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace fixtures {

class NpcTest : public EngineTest {
protected:
    // A derived fixture that overrides this has to call it before using NpcTemplate or Spawn,
    // since both read the pointers filled in here.
    void SetUp() override {
        EngineTest::SetUp();
        using namespace game;
        platform::LayerMask::SetLayerName(9, "Character");
        platform::LayerMask::SetLayerName(12, "SmallDynamic");
        platform::LayerMask::SetLayerName(13, "BigDynamic");
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject* factionsObject = GameObject::Create("Factions");
        // The object stays inactive until the relations are filled in, so the manager first
        // becomes active with its table complete.
        factionsObject->SetActive(false);
        factions = factionsObject->AddComponent<FactionsManager>();
        // Each pair is listed in one order only, and Civilian has no entry with Gang or with
        // itself.
        factions->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                      {Faction::Police, Faction::Civilian, Relations::Friendly},
                                      {Faction::Gang, Faction::Police, Relations::Hostile},
                                      {Faction::Gang, Faction::Gang, Relations::Friendly}};
        factionsObject->SetActive(true);
        Scene& scene = SceneManager::GetActiveScene();

        simpleController = scene.CreateTemplate("SimpleController")->AddComponent<BaseControllerNPC>();
        smartController = scene.CreateTemplate("SmartController")->AddComponent<SmartHumanoidController>();

        ragdollTemplate = scene.CreateTemplate("NpcRagdoll");
        BuildBones(ragdollTemplate->transform(), true);
        ragdollTemplate->AddComponent<RagdollStatus>();

        wakeUperTemplate = scene.CreateTemplate("WakeUper")->AddComponent<RagdollWakeUper>();
        wakeUperTemplate->WakeUpFromBackAnimationLength = 1.0f;
        wakeUperTemplate->WakeUpFromChestAnimLength = 1.0f;
    }

    // "metarig/hips" with "chest/head" and two shins under it; ragdoll bones get bodies.
    static void BuildBones(platform::Transform* root, bool bodies) {
        using namespace game;
        // Offsets are local to the parent, so heights add up along the chain: hips at 1, chest at
        // 1.3, head at 1.6, and the shins at 0.5, each 0.1 to its side.
        auto bone = [&](const char* name, Transform* parent, const Vector3& local) {
            GameObject* object = GameObject::Create(name, parent);
            object->transform()->set_localPosition(local);
            if (bodies) {
                object->AddComponent<SphereCollider>()->set_radius(0.1f);
                auto* body = object->AddComponent<Rigidbody>();
                body->useGravity = false;   // a body at rest unless something pushes it
            }
            return object->transform();
        };
        Transform* metarig = GameObject::Create("metarig", root)->transform();
        Transform* hips = bone("hips", metarig, Vector3(0, 1, 0));
        Transform* chest = bone("chest", hips, Vector3(0, 0.3f, 0));
        bone("head", chest, Vector3(0, 0.3f, 0));
        bone("shin.L", hips, Vector3(-0.1f, -0.5f, 0));
        bone("shin.R", hips, Vector3(0.1f, -0.5f, 0));
    }

    // A person NPC template of a faction, with its model, ragdoll and controllers.
    game::GameObject* NpcTemplate(const std::string& name, game::Faction faction, bool wakeUp = true) {
        using namespace game;
        GameObject* npc = SceneManager::GetActiveScene().CreateTemplate(name);
        // The number SetUp names "Character"; the two must change together.
        npc->layer = 9;
        GameObject* model = GameObject::Create("Model", npc->transform());
        BuildBones(model->transform(), false);
        auto* links = npc->AddComponent<SpecificNPCLinks>();
        auto* root = npc->AddComponent<HumanoidNPC>();
        auto* status = npc->AddComponent<HumanoidStatusNPC>();
        status->Faction = faction;
        status->Ragdoll = ragdollTemplate;
        // With wakeUp false the status has no wake-up template at all.
        status->RagdollWakeUper = wakeUp ? wakeUperTemplate : nullptr;
        // Every NPC template points at the same two controller templates, so a setting changed on
        // one of them is shared by all factions in the test.
        root->Controllers = {{BaseNPC::NPCControllerType::Simple, simpleController},
                             {BaseNPC::NPCControllerType::Smart, smartController}};
        root->QuietControllerType = BaseNPC::NPCControllerType::Simple;
        root->RootModel = model;
        root->SpecificNpcLinks = links;
        root->StatusNpc = status;
        // Root and status refer to each other, so both must exist before this link is made.
        status->BaseNPC = root;
        return npc;
    }

    game::HumanoidStatusNPC* Spawn(game::GameObject* npcTemplate, const game::Vector3& at) {
        game::GameObject* copy = pool->GetFromPool(npcTemplate, at, game::Quaternion::identity);
        return copy->GetComponent<game::HumanoidStatusNPC>();
    }

    // Null until SetUp has run; the fixture itself deletes none of these objects.
    game::PoolManager* pool = nullptr;
    game::FactionsManager* factions = nullptr;
    game::BaseControllerNPC* simpleController = nullptr;
    game::SmartHumanoidController* smartController = nullptr;
    game::GameObject* ragdollTemplate = nullptr;
    game::RagdollWakeUper* wakeUperTemplate = nullptr;
};

} // namespace fixtures
