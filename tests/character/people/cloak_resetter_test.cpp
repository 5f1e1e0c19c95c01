// A cape's cloth is off for the given number of frames each time its resetter is enabled,
// then on again, once.
#include <gtest/gtest.h>

#include "character/people/cloak_resetter.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

using CloakResetterTest = fixtures::EngineTest;

TEST_F(CloakResetterTest, TheClothIsOffForTheGivenFramesAfterEachEnable) {
    GameObject* cape = GameObject::Create("Cape");
    auto* cloth = cape->AddComponent<Cloth>();
    // The cape is inactive while the resetter is added and given its fields, so its first enable
    // comes in the loop, with Frames and cloak already set.
    cape->SetActive(false);
    auto* resetter = cape->AddComponent<CloakResetter>();
    resetter->Frames = 2;
    resetter->cloak = cloth;
    for (int enable = 0; enable < 2; ++enable) {
        SCOPED_TRACE(enable);
        cape->SetActive(true);
        EXPECT_FALSE(cloth->enabled());
        EXPECT_FALSE(resetter->reseted);
        // With Frames at 2 the cloth is still off after two frames and comes back on during the
        // third.
        Frame();
        Frame();
        EXPECT_FALSE(cloth->enabled()) << "still waiting out the frames";
        Frame();
        EXPECT_TRUE(cloth->enabled());
        EXPECT_TRUE(resetter->reseted);
        cloth->set_enabled(false);   // once reset, it leaves the cloth alone
        Frame();
        EXPECT_FALSE(cloth->enabled());
        // The cloth goes back on so that finding it off at the start of the next pass proves that
        // the second enable turned it off.
        cloth->set_enabled(true);
        cape->SetActive(false);
    }
}

TEST_F(CloakResetterTest, WithoutAClothSetItTakesItsOwnObjectsAndNoClothIsNoFault) {
    GameObject* cape = GameObject::Create("Cape");
    auto* cloth = cape->AddComponent<Cloth>();
    auto* resetter = cape->AddComponent<CloakResetter>();
    // The cloak field was left empty; one frame is enough for the resetter to fill it from its own
    // object.
    Frame();
    EXPECT_EQ(resetter->cloak.get(), cloth);
    EXPECT_TRUE(cloth->enabled());

    GameObject* bare = GameObject::Create("Bare");
    auto* lone = bare->AddComponent<CloakResetter>();
    Frames(3);
    EXPECT_FALSE(lone->reseted);
}

} // namespace
