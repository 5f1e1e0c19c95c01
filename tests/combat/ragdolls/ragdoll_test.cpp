// Ragdolls: the pose copied bone by bone by name with the start velocity, the health relay,
// the body-part damage, the get-up states (Ragdolled, BlendToAnim, Animated) and the person
// handed back.
#include <gtest/gtest.h>

#include "combat/ragdolls/body_part_damage_reciever.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "tests/combat/npc_fixture.h"

using namespace game;

namespace {

class Ragdolls : public fixtures::NpcTest {};

} // namespace

TEST_F(Ragdolls, ThePoseIsCopiedBoneByBoneWithTheStartVelocity) {
    GameObject* npcTemplate = NpcTemplate("Walker", Faction::Civilian);
    HumanoidStatusNPC* status = Spawn(npcTemplate, Vector3(4, 0, 0));
    Transform* model = status->BaseNPC->RootModel->transform();
    model->Find("metarig/hips")->set_localPosition(Vector3(0, 0.8f, 0.2f));
    model->Find("metarig/hips/chest")->set_localRotation(Quaternion::Euler(30, 0, 0));
    // A model bone the ragdoll lacks, and a ragdoll bone the model lacks.
    GameObject::Create("tail", model->Find("metarig/hips"));
    Object::DestroyImmediate(model->Find("metarig/hips/shin.R")->gameObject());
    Physics::SyncTransforms();

    status->OnHit(DamageType::Bullet, nullptr, 50.0f, Vector3::zero, Vector3(1, 0, 0));
    GameObject* ragdollObject = nullptr;
    status->ReplaceOnRagdoll(true, ragdollObject);
    ASSERT_NE(ragdollObject, nullptr);
    Transform* ragdoll = ragdollObject->transform();
    for (const char* path : {"metarig", "metarig/hips", "metarig/hips/chest", "metarig/hips/chest/head"}) {
        SCOPED_TRACE(path);
        EXPECT_LT((ragdoll->Find(path)->position() - model->Find(path)->position()).magnitude(), 1e-4f);
        EXPECT_LT(Quaternion::Angle(ragdoll->Find(path)->rotation(), model->Find(path)->rotation()), 0.01f);
        EXPECT_EQ(ragdoll->Find(path)->gameObject()->layer, 12);
    }
    // Unmatched parts keep their own pose; 50 damage is capped to 30 and launches at 6 u/s.
    EXPECT_EQ(ragdoll->Find("metarig/hips/shin.R")->localPosition(), Vector3(0.1f, -0.5f, 0));
    EXPECT_FLOAT_EQ(status->LastDamage, 30.0f);
    EXPECT_EQ(status->ragdollStartVelocity, Vector3(6, 0, 0));
    EXPECT_EQ(ragdoll->Find("metarig/hips")->GetComponent<Rigidbody>()->velocity(), Vector3(6, 0, 0));
    EXPECT_FALSE(status->gameObject()->activeSelf());
    EXPECT_EQ(ragdoll->parent(), nullptr);
    // A second replacement while one is current does nothing.
    GameObject* again = nullptr;
    status->ReplaceOnRagdoll(true, again);
    EXPECT_EQ(again, nullptr);
}

TEST_F(Ragdolls, AStillBodyGetsUpAndHandsTheHealthBack) {
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Walker", Faction::Gang), Vector3::zero);
    status->OnHit(DamageType::Bullet, nullptr, 20.0f, Vector3::zero, Vector3::zero);
    status->ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = status->currentWakeUper.get();
    ASSERT_NE(wakeUper, nullptr);
    RagdollStatus* ragdollStatus = wakeUper->rdStatus.get();
    ASSERT_NE(ragdollStatus, nullptr);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_FLOAT_EQ(ragdollStatus->Health.Current, 80.0f);
    EXPECT_EQ(ragdollStatus->Faction, Faction::Gang);
    EXPECT_EQ(EntityManager::Instance().LivingRagdollsCount(), 1);
    EXPECT_EQ(ragdollStatus->damageRecievers.size(), 5u);

    // The head takes five times, a shin once; the ragdoll's health is the person's.
    Transform* root = status->currentRagdoll->transform();
    root->Find("metarig/hips/chest/head")->GetComponent<RagdollDamageReciever>()->OnHit(
        DamageType::Bullet, nullptr, 2.0f, Vector3::zero, Vector3::zero);
    root->Find("metarig/hips/shin.L")->GetComponent<RagdollDamageReciever>()->OnHit(
        DamageType::Bullet, nullptr, 5.0f, Vector3::zero, Vector3::zero);
    EXPECT_FLOAT_EQ(ragdollStatus->Health.Current, 65.0f);

    Frames(40);   // the stillness check begins after 1 s (the pushes above still move the bones)
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) {
        body->set_velocity(Vector3::zero);
        body->set_angularVelocity(Vector3::zero);
    }
    Frames(20);   // 1.2 s: the check at 1 s found it still
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::BlendToAnim);
    Frames(25);   // the blend of 0.05 + 0.5 s is over
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Animated);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    Frames(50);   // the get-up length, 1 s
    EXPECT_TRUE(status->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(status->Health.Current, 65.0f);
    EXPECT_FALSE(status->IsDead());
    EXPECT_EQ(EntityManager::Instance().LivingRagdollsCount(), 0);
    EXPECT_FALSE(root->gameObject()->activeSelf());   // the ragdoll went back to its pool
}

TEST_F(Ragdolls, AHitWhileGettingUpKnocksTheBodyDownAgain) {
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Walker", Faction::Gang), Vector3::zero);
    status->ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = status->currentWakeUper.get();
    ASSERT_NE(wakeUper, nullptr);
    wakeUper->SetRagdollWakeUpStatus(true);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::BlendToAnim);
    Frames(30);
    ASSERT_EQ(wakeUper->CurrentState, RagdollState::Animated);
    wakeUper->rdStatus->OnHit(DamageType::MeleeHit, nullptr, 5.0f, Vector3::zero, Vector3::zero);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    Frames(60);   // the interrupted get-up never hands the person back
    EXPECT_FALSE(status->gameObject()->activeSelf());
}

TEST_F(Ragdolls, AKnockedDownPersonDiesThroughItsRagdoll) {
    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<HitEntity>();
    hero->Faction = Faction::Player;
    HumanoidStatusNPC* status = Spawn(NpcTemplate("Walker", Faction::Civilian), Vector3::zero);
    status->ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = status->currentWakeUper.get();
    ASSERT_NE(wakeUper, nullptr);
    RagdollStatus* ragdollStatus = wakeUper->rdStatus.get();
    ragdollStatus->OnHit(DamageType::Bullet, hero, 150.0f, Vector3::zero, Vector3::zero);
    EXPECT_TRUE(ragdollStatus->IsDead());
    EXPECT_TRUE(status->IsDead());
    EXPECT_EQ(status->LastHitOwner.get(), hero);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(status));
    EXPECT_EQ(EntityManager::Instance().LivingRagdollsCount(), 0);
    // The person dies by the hero's hand: the attack on it and the kill are two crimes.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);
}

TEST_F(Ragdolls, ABodyPartPassesMeleeHitsUnscaled) {
    GameObject* body = GameObject::Create("Body");
    auto* whole = body->AddComponent<HitEntity>();
    whole->Initialization(true);
    auto* part = GameObject::Create("Arm", body->transform())->AddComponent<BodyPartDamageReciever>();
    part->RerouteEntity = whole;
    part->DamageCounter = 3.0f;
    part->OnHit(DamageType::MeleeHit, nullptr, 10.0f, Vector3::zero, Vector3::zero);
    EXPECT_FLOAT_EQ(whole->Health.Current, 90.0f);
    part->OnHit(DamageType::Bullet, nullptr, 10.0f, Vector3::zero, Vector3::zero);
    EXPECT_FLOAT_EQ(whole->Health.Current, 60.0f);
    part->RerouteEntity = nullptr;
    part->OnHit(DamageType::Bullet, nullptr, 10.0f, Vector3::zero, Vector3::zero);   // nowhere to go
    EXPECT_FLOAT_EQ(whole->Health.Current, 60.0f);
}

TEST_F(Ragdolls, ARagdollTemplateMissingABoneStillReplaces) {
    GameObject* npcTemplate = NpcTemplate("Walker", Faction::Civilian);
    Object::DestroyImmediate(ragdollTemplate->transform()->Find("metarig/hips/chest/head")->gameObject());
    HumanoidStatusNPC* status = Spawn(npcTemplate, Vector3::zero);
    status->ReplaceOnRagdoll(true);
    ASSERT_NE(status->currentWakeUper.get(), nullptr);
    EXPECT_EQ(status->currentWakeUper->rdStatus->damageRecievers.size(), 4u);
}
