// The hero's death: the sequence's steps and times, the resurrection place and price, the
// police reset, the cause reported, the special ragdolls and the ad hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/collision_guards/dont_go_through_things.h"
#include "character/damage/hit_entity.h"
#include "tests/character/hero_fixture.h"

using namespace platform;
using namespace game;

namespace {

// Adds a black screen and a message text to the hero scene and hands both to the death manager,
// whose steps the tests then read from the screen's alpha and the text. A test either calls Kill
// and runs frames through the whole sequence, or calls RessurectPlayer directly to see the place
// and price at once.
class DeathTest : public fixtures::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        black = GameObject::Create("Black", canvas->transform())->AddComponent<Image>();
        message = GameObject::Create("Message", canvas->transform())->AddComponent<Text>();
        deaths->Links.BlackScreen = black;
        deaths->Links.DeadMessageText = message;
        deaths->BlackScreenLevel = 1.0f;
        // With a level of 1 and a speed of 0.25 the screen needs four steps to turn black: 0.25,
        // 0.5, 0.75, 1. The frame counts in the sequence test rely on these two values.
        deaths->FadeSpeed = 0.25f;
        // Causes are kept in order of arrival, so a test can check both how many reports came and
        // what the latest one was.
        events->PlayerDead.Subscribe([this](SuicideAchievment::DethType cause) { reported.push_back(cause); });
        PlayerInfoManager::set_Money(3000);
    }
    // Kills the hero with the given last hit.
    void Kill(DamageType type, HitEntity* attacker = nullptr) {
        // The damage type and the attacker decide the place, the price and the cause, so they are
        // set before OnPlayerDie starts the sequence.
        hero->LastDamageType = type;
        hero->LastHitOwner = attacker;
        hero->Dead = true;
        deaths->OnPlayerDie();
    }
    HitEntity* Attacker(Faction faction) {
        auto* entity = GameObject::Create("Attacker")->AddComponent<HitEntity>();
        entity->Faction = faction;
        return entity;
    }
    // Runs frames until the cause is reported; the time it took.
    float RunToReport(float limit = 20.0f) {
        const float start = Time::time;
        // Counting from the present size lets one test call this again after earlier reports.
        const std::size_t before = reported.size();
        // The limit ends the loop when no report comes, so the caller's expectations fail instead
        // of the test hanging.
        for (int i = 0; i < Steps(limit) && reported.size() == before; ++i) Frame();
        return Time::time - start;
    }
    Image* black = nullptr;
    Text* message = nullptr;
    std::vector<SuicideAchievment::DethType> reported;
};

TEST_F(DeathTest, TheSequenceFadesBringsBackTypesErasesFadesAndReportsTwoSecondsLater) {
    EXPECT_EQ(deaths->DeadMessage, "失败!");
    deaths->DeadMessage = "WASTED";   // six characters
    deaths->TextTypingDelay = 0.2f;
    deaths->WaitingTime = 1.0f;
    float resurrectedAt = -1.0f;
    deaths->PlayerResurrectEvent.Subscribe([&](float at) { resurrectedAt = at; });
    // Game time is not negative, so -1 means that the event has not fired.
    float diedAt = -1.0f;
    deaths->PlayerDiedEvent.Subscribe([&](float at) { diedAt = at; });
    const float start = Time::time;
    Kill(DamageType::MeleeHit);
    // No frame has run since start was taken, so equality shows that the event fires inside
    // OnPlayerDie itself.
    EXPECT_FLOAT_EQ(diedAt, start);
    EXPECT_TRUE(deaths->deadEventTriggered);
    // Fade in: 0.25 a frame to 1, then the hero stands at the hospital.
    Frames(2);
    EXPECT_TRUE(hero->Dead) << "not yet back while the screen darkens";
    EXPECT_LT(black->color.a, 1.0f);
    // Six frames in all, two more than the four fade steps, leave room for the hero to be brought
    // back.
    Frames(4);
    EXPECT_FLOAT_EQ(black->color.a, 1.0f);
    EXPECT_FALSE(hero->Dead);
    EXPECT_GE(resurrectedAt, 0.0f);
    EXPECT_EQ(hero->transform()->position(), hospital->transform()->position());
    // Typing: one letter every 0.2 s.
    Frames(Steps(0.5f));
    // Half a second at 0.2 s a letter gives two or three letters; the upper bound of four allows
    // for the frames run before this wait.
    EXPECT_GE(message->text.size(), 2u);
    EXPECT_LE(message->text.size(), 4u);
    // Now about 1.5 s into the typing: six letters took 1.2 s, and the one-second wait lasts until
    // about 2.2 s.
    Frames(Steps(1.0f));
    EXPECT_EQ(message->text, "WASTED") << "typed in 1.2 s and kept for a second";
    // At about 2.6 s the erasing has run for some 0.4 s, so several letters are gone.
    Frames(Steps(1.1f));
    EXPECT_LT(message->text.size(), 6u) << "erasing at 0.1 s a letter";
    // Leaving the loop on the very frame the flag drops makes the time measured next start from
    // the erased message.
    for (int i = 0; i < Steps(1.0f) && deaths->deadEventTriggered; ++i) Frame();
    EXPECT_TRUE(message->text.empty());
    EXPECT_FALSE(deaths->deadEventTriggered);
    const float total = RunToReport();
    EXPECT_FLOAT_EQ(black->color.a, 0.0f);
    // From the erased message: the fade out (two frames), then 2 s.
    EXPECT_GT(total, PlayerDieManager::DeadEventDelay - 0.05f);
    EXPECT_LT(total, PlayerDieManager::DeadEventDelay + 0.3f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], SuicideAchievment::DethType::None);
}

// A character such as 失 takes three bytes in UTF-8, so cutting the message by bytes would put
// broken strings among the recorded texts.
TEST_F(DeathTest, TheChineseMessageIsTypedAndErasedByCharacters) {
    deaths->TextTypingDelay = 0.2f;
    Kill(DamageType::MeleeHit);
    std::vector<std::string> seen;
    for (int i = 0; i < Steps(4.0f); ++i) {
        Frame();
        // Only changes are recorded, so the list shows the order of the texts whatever number of
        // frames each one stays.
        if (seen.empty() || seen.back() != message->text) seen.push_back(message->text);
    }
    const std::vector<std::string> expected = {"", "失", "失败", "失败!", "失败", "失", ""};
    EXPECT_EQ(seen, expected);
}

TEST_F(DeathTest, PlaceAndPriceByTheLastHit) {
    struct Row {
        const char* what;
        DamageType type;
        Faction attacker;   // NoneFaction: no attacker at all
        Vector3 diedAt;
        int place;   // 0 hospital, 1 police, 2 west port, 3 east port
        int price;
    };
    const std::vector<Row> rows = {
        {"killed by a gangster", DamageType::Bullet, Faction::Gang, {0, 0, 0}, 0, 500},
        {"a fall, nobody to blame", DamageType::Collision, Faction::NoneFaction, {0, 0, 0}, 0, 500},
        {"shot by the police", DamageType::Bullet, Faction::Police, {0, 0, 0}, 1, 1000},
        {"drowned in the west", DamageType::Water, Faction::NoneFaction, {-150, -1, -470}, 2, 0},
        {"drowned in the east", DamageType::Water, Faction::NoneFaction, {150, -1, -470}, 3, 0},
        {"drowned while the police shot", DamageType::Water, Faction::Police, {170, -1, -470}, 3, 0},
        {"drowned half-way: the first port", DamageType::Water, Faction::NoneFaction, {0, -1, -470}, 2, 0},
    };
    // The order matches the numbers in Row::place.
    GameObject* places[] = {hospital, police, portWest, portEast};
    for (const Row& row : rows) {
        // Refilled for each row, so that one row's price does not carry over into the next.
        PlayerInfoManager::set_Money(3000);
        // The position matters for the drowned rows, where it picks the port. Water also outranks
        // a police attacker: that row ends at the east port and pays 0, not at the police for
        // 1000.
        hero->transform()->set_position(row.diedAt);
        hero->LastDamageType = row.type;
        hero->LastHitOwner = row.attacker == Faction::NoneFaction ? nullptr : Attacker(row.attacker);
        hero->Dead = true;
        deaths->RessurectPlayer();
        EXPECT_FALSE(hero->Dead) << row.what;
        EXPECT_EQ(hero->transform()->position(), places[row.place]->transform()->position()) << row.what;
        EXPECT_EQ(PlayerInfoManager::Money(), 3000 - row.price) << row.what;
    }
}

TEST_F(DeathTest, TheHeroIsBroughtBackSquareAtThePlaceWithHisGuardAndBodyToldSo) {
    // He died high up, pitched over in flight, far from the hospital that faces west.
    hospital->transform()->set_rotation(Quaternion::Euler(0, -90, 0));
    auto* guard = hero->gameObject()->AddComponent<DontGoThroughThings>();
    Frame();
    const Quaternion pitched = Quaternion::Euler(80, 10, 0);
    // Transform, body and guard all start from the place of the fall, so whichever of them the
    // resurrection failed to move would show up below.
    hero->transform()->set_position({10, 107, 670});
    hero->transform()->set_rotation(pitched);
    hero->rigidbody->set_position({10, 107, 670});
    hero->rigidbody->set_rotation(pitched);
    guard->SetPrevPostion(Vector3(10, 108, 670));
    Kill(DamageType::Collision);
    deaths->RessurectPlayer();

    const Vector3 place = hospital->transform()->position();
    // The guard measures the next step from the place, not from where he fell.
    EXPECT_EQ(guard->previousPosition, place + guard->offset);
    EXPECT_EQ(hero->transform()->position(), place);
    EXPECT_EQ(hero->rigidbody->position(), place);
    // The body carries the place's rotation too, so nothing squares him up from the old one.
    const Vector3 forward = hero->rigidbody->rotation() * Vector3::forward;
    // A turn of -90 degrees about the vertical takes forward from (0, 0, 1) to (-1, 0, 0). A y of
    // zero shows that the 80 degree pitch is gone.
    EXPECT_NEAR(forward.x, -1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    Frame();
    // One more frame lets the guard and the physics act; a guard still measuring from the old
    // point could drag him away from the place.
    EXPECT_LT((hero->transform()->position() - place).magnitude(), 0.1f);
}

TEST_F(DeathTest, ThePriceNeverTakesMoreThanThereIsAndATransformerPaysNothing) {
    struct Row {
        int money;
        bool transformer;
        int after;
    };
    // The hospital's price here is 500, cut to what the hero has: 300 leaves 0 and 501 leaves 1.
    // The transformer keeps his 300.
    for (const Row& row : std::vector<Row>{{300, false, 0}, {500, false, 0}, {501, false, 1}, {0, false, 0}, {300, true, 300}}) {
        PlayerInfoManager::set_Money(row.money);
        hero->IsTransformer = row.transformer;
        hero->LastDamageType = DamageType::MeleeHit;
        hero->LastHitOwner = nullptr;
        deaths->RessurectPlayer();
        EXPECT_EQ(PlayerInfoManager::Money(), row.after) << row.money << " " << row.transformer;
    }
}

TEST_F(DeathTest, MissingPointsFallBackToTheHospitalThenToThePlaceOfDeath) {
    const Vector3 fell(10, 0, 10);
    hero->LastDamageType = DamageType::Water;
    deaths->Ports.clear();
    hero->transform()->set_position(fell);
    deaths->RessurectPlayer();
    EXPECT_EQ(hero->transform()->position(), hospital->transform()->position()) << "no port: the hospital";
    EXPECT_TRUE(log.ContainsSubstring("no port"));
    hero->LastDamageType = DamageType::Bullet;
    hero->LastHitOwner = Attacker(Faction::Police);
    // With the police point gone the choice falls to the hospital, and with that gone too the
    // position is left as it was.
    deaths->PoliceRessurectPoint = nullptr;
    deaths->HospitalRessurectPoint = nullptr;
    hero->transform()->set_position(fell);
    deaths->RessurectPlayer();
    EXPECT_EQ(hero->transform()->position(), fell) << "nothing at all: where the hero fell";
    EXPECT_TRUE(log.ContainsSubstring("no hospital point"));
}

TEST_F(DeathTest, TheCauseByDamageTypeAndCarAccidentOnceAfterDyingAtTheWheel) {
    // Quick typing and no waiting keep the seven full sequences short.
    deaths->TextTypingDelay = 0.01f;
    deaths->WaitingTime = 0.0f;
    struct Row {
        bool inCar;
        DamageType type;
        SuicideAchievment::DethType cause;
    };
    const std::vector<Row> rows = {
        {false, DamageType::Water, SuicideAchievment::DethType::Drowing},
        {false, DamageType::Explosion, SuicideAchievment::DethType::Explosion},
        {false, DamageType::Collision, SuicideAchievment::DethType::Falling},
        {false, DamageType::Bullet, SuicideAchievment::DethType::Shooting},
        {false, DamageType::Energy, SuicideAchievment::DethType::None},
        {true, DamageType::Bullet, SuicideAchievment::DethType::CarAccident},
        {false, DamageType::Bullet, SuicideAchievment::DethType::Shooting},
    };
    for (const Row& row : rows) {
        // The flag overrides the damage type for one report and is then cleared, which is why the
        // same bullet gives CarAccident in one row and Shooting in the next.
        deaths->dieInCar = row.inCar;
        Kill(row.type);
        // Each sequence has to finish before the next Kill, since a death during a running one
        // would start nothing and report nothing.
        RunToReport();
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), row.cause);
        EXPECT_FALSE(deaths->dieInCar);
    }
    EXPECT_EQ(reported.size(), rows.size());
}

TEST_F(DeathTest, ASecondDeathDuringTheSequenceStartsNoOther) {
    int died = 0;
    deaths->PlayerDiedEvent.Subscribe([&](float) { ++died; });
    Kill(DamageType::Bullet);
    Frames(10);
    Kill(DamageType::Bullet);
    EXPECT_EQ(died, 1);
    RunToReport();
    // Three seconds exceed the two-second report delay, so a second report from the ignored death
    // would have arrived by now.
    Frames(Steps(3.0f));
    EXPECT_EQ(reported.size(), 1u);
    // Once the message is erased, a new death runs again.
    Kill(DamageType::Bullet);
    EXPECT_EQ(died, 2);
}

TEST_F(DeathTest, SpecialRagdollsByDamageTypeFirstMatchWins) {
    GameObject* burnt = SceneManager::GetActiveScene().CreateTemplate("Burnt");
    GameObject* soaked = SceneManager::GetActiveScene().CreateTemplate("Soaked");
    GameObject* second = SceneManager::GetActiveScene().CreateTemplate("Second");
    // Explosion is listed twice on purpose: the search goes in list order and stops at burnt. A
    // type that is not listed gives null.
    deaths->RagdolChangers = {{DamageType::Explosion, burnt}, {DamageType::Water, soaked}, {DamageType::Explosion, second}};
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Explosion), burnt);
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Water), soaked);
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Bullet), nullptr);
}

TEST_F(DeathTest, TheAdHooksAreScheduledOnEveryDeath) {
    Kill(DamageType::Bullet);
    EXPECT_TRUE(deaths->IsInvoking("testGG10"));
    EXPECT_TRUE(deaths->IsInvoking("setgg"));
    // Just over two seconds is enough for setgg to have run, so it is no longer pending.
    Frames(Steps(2.1f));
    EXPECT_FALSE(deaths->IsInvoking("setgg"));
    Kill(DamageType::Bullet);   // during the sequence: the hooks only
    EXPECT_TRUE(deaths->IsInvoking("testGG10"));
}

TEST_F(DeathTest, WithoutAHeroNothingBreaks) {
    // The hero object stays in the scene; what goes is the manager's reference to it.
    players->Player = nullptr;
    deaths->OnPlayerDie();
    Frames(Steps(8.0f));
    EXPECT_TRUE(log.ContainsSubstring("no hero to bring back"));
    // The sequence still runs to its end and reports once, even with nobody to bring back.
    EXPECT_EQ(reported.size(), 1u);
}

} // namespace
