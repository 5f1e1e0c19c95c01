// A person struck by a body is hurt by the approach along the contact normal (a contact that
// moves apart does nothing) and knocked down
// from 10 up: twice as hard from behind, three times by a large moving object (not for the
// hero), and never knocked down while collision-invulnerable, which is counted.
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using HumanKnockDown = HeroFixture;

TEST_F(HumanKnockDown, CollisionsHurtAndKnockDownFromTheirThreshold) {
    const struct {
        const char* name;
        Vector3 relativeVelocity;
        Vector3 normal;
        int layer;
        int invulnerableOn, invulnerableOff;
        float damage;
        bool knocked;
    } cases[] = {
        {"from the side at 9.9", Vector3(-9.9f, 0, 0), Vector3(-1, 0, 0), 10, 0, 0, 0.0f, false},
        {"from the side at 10", Vector3(-10, 0, 0), Vector3(-1, 0, 0), 10, 0, 0, 10.0f, true},
        {"from behind at 5, doubled", Vector3(0, 0, 5), Vector3(0, 0, 1), 10, 0, 0, 10.0f, true},
        {"a car at 4: the hero is not tripled", Vector3(-4, 0, 0), Vector3(-1, 0, 0), 13, 0, 0, 0.0f, false},
        {"invulnerable twice, withdrawn once", Vector3(-12, 0, 0), Vector3(-1, 0, 0), 10, 2, 1, 12.0f, false},
        {"invulnerable once, withdrawn twice", Vector3(-12, 0, 0), Vector3(-1, 0, 0), 10, 1, 2, 12.0f, true},
        // Contacts that move apart: the ground left by a jump, a body drawing away.
        {"taking off from the ground at 15", Vector3(0, -15, 0), Vector3(0, 1, 0), 8, 0, 0, 0.0f, false},
        {"a car drawing away at 20", Vector3(20, 0, 0), Vector3(-1, 0, 0), 13, 0, 0, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.invulnerableOn; ++i) hero->set_RDCollInvul(true);
        for (int i = 0; i < c.invulnerableOff; ++i) hero->set_RDCollInvul(false);
        const float before = hero->Health.Current;
        GameObject* other = ColliderBox("Other", c.layer, Position() + Vector3(2, 1, 0), Vector3(1, 1, 1));
        Collision knock;
        knock.gameObject = other;
        knock.collider = other->GetComponent<Collider>();
        knock.relativeVelocity = c.relativeVelocity;
        knock.contacts.push_back({Position() + Vector3(0, 1, 0), c.normal, nullptr, nullptr, 0.0f});
        hero->OnCollisionEnter(knock);
        EXPECT_NEAR(before - hero->Health.Current, c.damage, 1e-3f);
        EXPECT_EQ(hero->GetCurrentRagdoll() != nullptr, c.knocked);
        EXPECT_EQ(hero->gameObject()->activeSelf(), !c.knocked);

        // Back on his feet for the next case.
        Object::DestroyImmediate(other);
        while (hero->RDCollInvul()) hero->set_RDCollInvul(false);
        if (GameObject* ragdoll = hero->GetCurrentRagdoll()) {
            if (auto* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>()) wakeUper->DeInitRagdoll(false, false, true);
        }
        ASSERT_TRUE(hero->gameObject()->activeSelf());
        hero->Health.Set(hero->Health.Max);
        hero->transform()->set_position(Vector3::zero);
        Steps(5);
    }
}

} // namespace
} // namespace game::testing
