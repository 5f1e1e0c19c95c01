// An NPC's smash goes through its fighting controller's animation controller: the smash
// template explodes one unit in front of the NPC, hurting what stands there and sparing the
// NPC itself; without the fighting controller or without a template nothing explodes.
#include <gtest/gtest.h>

#include "combat/explosions/explosion.h"
#include "combat/npc/controllers/smart_humanoid_animation_controller.h"
#include "tests/combat/npc_fixture.h"

using namespace game;

namespace {

class NpcSmash : public fixtures::NpcTest {};

} // namespace

TEST_F(NpcSmash, ExplodesInFrontThroughTheFightingController) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* smashTemplate = scene.CreateTemplate("Smash");
    auto* smashBlast = smashTemplate->AddComponent<Explosion>();
    smashBlast->AffectedLayerMask = 1 << 9;
    smashBlast->ExplosionRange = 2.0f;
    smashBlast->MaxDamage = 40.0f;
    auto* animation = smartController->gameObject()->AddComponent<SmartHumanoidAnimationController>();
    smartController->AnimationController = animation;

    const struct {
        const char* name;
        BaseNPC::NPCControllerType controller;
        bool withTemplate;
        float victimDamage;
    } cases[] = {
        {"fighting, with a smash", BaseNPC::NPCControllerType::Smart, true, 30.0f},
        {"fighting, no smash template", BaseNPC::NPCControllerType::Smart, false, 0.0f},
        {"quiet", BaseNPC::NPCControllerType::Simple, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HumanoidStatusNPC* status = Spawn(NpcTemplate(std::string("Brute") + c.name, Faction::Gang), Vector3(10, 0, 10));
        status->transform()->set_rotation(Quaternion::Euler(0, 90, 0));   // facing +x
        status->gameObject()->AddComponent<CapsuleCollider>()->set_radius(0.3f);
        status->Initialization(true);
        auto* npc = status->GetComponent<HumanoidNPC>();
        // The smart controller the NPC drives with is a pooled copy of the template.
        auto* smart = static_cast<SmartHumanoidController*>(npc->ChangeController(BaseNPC::NPCControllerType::Smart));
        npc->ChangeController(c.controller);
        ASSERT_NE(smart->AnimationController.get(), nullptr);
        EXPECT_NE(smart->AnimationController.get(), animation) << "the copy's own animation controller";
        smart->AnimationController->SmashPrefab = c.withTemplate ? smashTemplate : nullptr;

        // Someone 1.5 units ahead: 0.5 from the blast's centre, three quarters of its damage.
        GameObject* victimObject = ColliderBox("Victim", 9, Vector3(12, 0, 10), Vector3(1, 1, 1));
        auto* victim = victimObject->AddComponent<HitEntity>();
        victim->Initialization(true);
        const float before = victim->Health.Current;
        Physics::SyncTransforms();

        // Called by name, as the animation's event does.
        ASSERT_NE(platform::MethodRegistry::Find(*npc, "Smash"), nullptr);
        npc->Smash();
        EXPECT_NEAR(before - victim->Health.Current, c.victimDamage, 0.01f);
        EXPECT_FLOAT_EQ(status->Health.Current, status->Health.Max) << "its own blast spares it";
        if (c.victimDamage > 0.0f) {
            EXPECT_EQ(victim->LastHitOwner.get(), status);
        }
        int blasts = 0;
        for (Explosion* blast : pool->GetComponentsInChildren<Explosion>(true)) {
            ++blasts;
            EXPECT_FALSE(pool->InUse(blast->gameObject())) << "the blast went back to its pool";
        }
        if (c.victimDamage > 0.0f) {
            EXPECT_GE(blasts, 1);
        }
        Object::DestroyImmediate(victimObject);
        pool->ReturnToPool(status->gameObject());
    }
}
