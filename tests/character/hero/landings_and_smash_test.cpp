// The hero's camera effects (the sprint shake, the fall), the superhero landing's shock wave
// and the melee smash: what each plays or blows up, and that the hero's own blast never hurts
// the hero.
#include "camera_input/effects/effect_manager.h"
#include "camera_input/effects/fall.h"
#include "combat/explosions/explosion.h"
#include "combat/weapons/weapon_controller.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

// A person-sized box with health that counts its hits.
class Bystander : public HitEntity {
    COMPONENT(Bystander)
public:
    int hits = 0;
    void OnHit(DamageType type, HitEntity* owner, float damage, const Vector3& pos, const Vector3& dir,
               float reduction) override {
        ++hits;
        HitEntity::OnHit(type, owner, damage, pos, dir, reduction);
    }
};

class HeroEffects : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        effects = GameObject::Create("CameraEffects")->AddComponent<EffectManager>();
        Frame(Dt);
    }

    Bystander* BystanderAt(const Vector3& at) {
        GameObject* object = ColliderBox("Bystander", 9, at, Vector3(0.6f, 1.8f, 0.6f));
        auto* bystander = object->AddComponent<Bystander>();
        bystander->Initialization(true);
        Physics::SyncTransforms();
        return bystander;
    }

    GameObject* BlastTemplate(const char* name) {
        GameObject* root = SceneManager::GetActiveScene().CreateTemplate(name);
        auto* blast = root->AddComponent<Explosion>();
        blast->AffectedLayerMask = 1 << 9;
        blast->ExplosionRange = 5.0f;
        blast->MaxDamage = 50.0f;
        return root;
    }

    CameraEffect* Shake() { return effects->Create(CameraEffects::Type::SprintShake); }
    Fall* FallEffect() { return effects->GetComponent<Fall>(); }

    EffectManager* effects = nullptr;
};

TEST_F(HeroEffects, SprintingLoopsTheShakeAndItStopsWithTheSprintOrARagdoll) {
    Stick(0, 1);
    Hold(InputType::Sprint);
    Steps(2);
    ASSERT_EQ(hero->state, Player::MoveState::Sprint);
    ASSERT_TRUE(Shake());
    EXPECT_TRUE(Shake()->Playing);
    EXPECT_TRUE(Shake()->Loop);
    ReleaseAll();
    Steps(2);
    EXPECT_EQ(hero->state, Player::MoveState::Default);
    EXPECT_FALSE(Shake()->Playing);

    Stick(0, 1);
    Hold(InputType::Sprint);
    Steps(2);
    ASSERT_TRUE(Shake()->Playing);
    hero->ReplaceOnRagdoll(true, false);
    EXPECT_FALSE(Shake()->Playing);
}

// A normal landing shakes the camera with its speed only once the level has run 5 s, and
// a superhero landing only above the trigger speed once it has run 2 s.
TEST_F(HeroEffects, AHardLandingPlaysTheFallEffectWithItsSpeedOnceTheLevelHasRun) {
    hero->set_RDCollInvul(true);
    ASSERT_LT(Time::timeSinceLevelLoad, 2.0f);
    hero->OnFallImpact(Vector3(0, -12, 0));
    EXPECT_TRUE(!FallEffect() || !FallEffect()->Playing);

    Steps(260);   // past 5 s of level time
    hero->Health.Setup(1000, 1000);
    hero->OnFallImpact(Vector3(0, -12, 0));
    ASSERT_TRUE(FallEffect());
    EXPECT_TRUE(FallEffect()->Playing);
    EXPECT_FLOAT_EQ(FallEffect()->ImpactVelocity, 12.0f);

    struct Case { Vector3 velocity; bool plays; } cases[] = {
        {Vector3(0, -4.9f, 0), false},   // below the trigger speed of 5
        {Vector3(9, -2, 0), false},      // only the vertical part counts
        {Vector3(0, -8, 0), true},
    };
    for (const Case& c : cases) {
        FallEffect()->Stop();
        hero->OnFallImpactSuperhero(c.velocity);
        EXPECT_EQ(FallEffect()->Playing, c.plays) << c.velocity.y;
        if (c.plays) {
            EXPECT_FLOAT_EQ(FallEffect()->ImpactVelocity, 8.0f);
        }
    }
    EXPECT_FLOAT_EQ(hero->Health.Current, 1000.0f - 4.0f);   // only the normal landing hurt
}

TEST_F(HeroEffects, TheSuperLandingBlowsUpAroundTheHeroButNeverHurtsTheHero) {
    Bystander* near = BystanderAt(Vector3(2, 0.9f, 0));
    Bystander* far = BystanderAt(Vector3(15, 0.9f, 0));
    moves->useSuperheroLandings = true;
    hero->UpdateOnFallImpact();
    hero->LandingExplosionPrefab = BlastTemplate("LandingBlast");
    Steps(110);   // past 2 s of level time
    const float health = hero->Health.Current;

    hero->UseSuperLandingExplosion = false;   // the ability is not equipped: no blast
    hero->OnFallImpactSuperhero(Vector3(0, -9, 0));
    EXPECT_EQ(near->hits, 0);

    hero->UseSuperLandingExplosion = true;
    hero->OnFallImpactSuperhero(Vector3(0, -2, 0));   // too soft
    EXPECT_EQ(near->hits, 0);
    hero->OnFallImpactSuperhero(Vector3(0, -9, 0));
    EXPECT_EQ(near->hits, 1);
    EXPECT_LT(near->Health.Current, near->Health.Max);
    EXPECT_EQ(far->hits, 0);
    EXPECT_FLOAT_EQ(hero->Health.Current, health);
    EXPECT_TRUE(log.ContainsSubstring("Hero lands with a shock wave"));
}

// A real drop onto the ground: the animation controller's landing callback reaches the
// superhero handler, which sets the blast off.
TEST_F(HeroEffects, ADropFromAHeightEndsInTheShockWave) {
    Bystander* near = BystanderAt(Vector3(2.5f, 0.9f, 0));
    moves->useSuperheroLandings = true;
    hero->UpdateOnFallImpact();
    hero->UseSuperLandingExplosion = true;
    hero->LandingExplosionPrefab = BlastTemplate("LandingBlast");
    Steps(110);
    hero->GetComponent<Rigidbody>()->set_position(Vector3(0, 8, 0));
    hero->transform()->set_position(Vector3(0, 8, 0));
    Steps(120);
    EXPECT_TRUE(moves->AnimOnGround);
    EXPECT_EQ(near->hits, 1);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f);
}

TEST_F(HeroEffects, TheSmashBlowsUpInFrontOfTheHeroAndAWrongTemplateOnlyWarns) {
    Bystander* ahead = BystanderAt(Vector3(0, 0.9f, 2.5f));
    Bystander* behind = BystanderAt(Vector3(0, 0.9f, -7));
    const float health = hero->Health.Current;

    moves->Smash();   // no template: nothing
    EXPECT_EQ(ahead->hits, 0);

    moves->SmashPrefab = SceneManager::GetActiveScene().CreateTemplate("NotABlast");
    moves->Smash();
    EXPECT_EQ(ahead->hits, 0);
    EXPECT_TRUE(log.ContainsSubstring("has no Explosion"));

    moves->SmashPrefab = BlastTemplate("SmashBlast");
    moves->Smash();
    EXPECT_EQ(ahead->hits, 1);
    EXPECT_EQ(behind->hits, 0);   // 8 m from the blast 1 m ahead of the hero
    EXPECT_FLOAT_EQ(hero->Health.Current, health);
}

// A melee attack with a smash template plays the smash instead of a punch; the clip's event
// sets the blast off.
TEST_F(HeroEffects, FireWithASmashTemplateSmashesInsteadOfPunching) {
    ASSERT_TRUE(hero->WeaponController()->CurrentWeapon()) << "the hero holds its fists";
    Bystander* ahead = BystanderAt(Vector3(0, 0.9f, 2.5f));
    Hold(InputType::Fire);
    Steps(1);
    EXPECT_TRUE(Anim().GetBool("DoMelee"));
    EXPECT_FALSE(Anim().GetBool("DoSmash"));
    ReleaseAll();
    Steps(60);

    const int punched = ahead->hits;
    moves->SmashPrefab = BlastTemplate("SmashBlast");
    Hold(InputType::Fire);
    Steps(1);
    EXPECT_TRUE(Anim().GetBool("DoSmash"));
    EXPECT_FALSE(Anim().GetBool("DoMelee"));
    EXPECT_FALSE(moves->useIKLook);
    ReleaseAll();
    Steps(60);   // the smash clip runs to its event
    EXPECT_EQ(ahead->hits, punched + 1);
    EXPECT_TRUE(log.ContainsSubstring("Hero smashes the ground"));
}

} // namespace
} // namespace game::testing
