// Metro rides in the demo city's "Game" scene: the hero gets in at a station, the descent
// plays, the metro's map opens with the game paused, two taps on a station's mark travel
// there, and he comes up at its exit point with the game running again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "character/collision_guards/dont_go_through_things.h"
#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/city/city_places.h"
#include "content/story.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"
#include "progression/cutscenes/cutscene_manager.h"
#include "progression/dialogs/dialog_manager.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_manager.h"
#include "progression/metro/metro_panel.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/map/mark_for_mini_map.h"
#include "ui/map/mini_map.h"
#include "ui/menus/menu_panel_manager.h"

namespace {

using namespace game;
using platform::Vector3;

// Drives metro rides through the real scene: Put() places the hero in an entrance, GoDown()
// presses the button and waits out the descent, and TapMark() picks stations on the full-screen
// map. Waiting is done by RunUntil() with a frame limit, so a ride that stalls fails instead of
// hanging. The helpers use fatal assertions, which leave only the helper itself, so a test has to
// check HasFatalFailure() after GoDown() before it goes on.
class MetroTest : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        metros = &MetroManager::Instance();
        hero = PlayerManager::Instance()->Player.get();
        button = PlayerInteractionsManager::Instance()->GetInMetroButton.get();
        ASSERT_TRUE(hero && button);
        // The stations get two frames to register with the manager before they are counted.
        Frames(2);
        ASSERT_EQ(metros->Metros.size(), 3u) << "the city's three stations register";
    }
    // Takes an index from 0 while the scene's names count from 1, so Station(0) is "Metro_1".
    // Returns null if the object is not there.
    Metro* Station(int k) {
        GameObject* object = GameObject::Find("City/Places/Metro_" + std::to_string(k + 1), true);
        return object ? object->GetComponent<Metro>() : nullptr;
    }
    // Moves the hero in one jump. The guard against passing through things is told the new place
    // first, or it would see the jump as a move through whatever lies between. The body is placed
    // along with the transform, and its velocity is cleared so that he does not drift out of the
    // entrance.
    void Put(const Vector3& at) {
        if (auto* guard = hero->GetComponent<DontGoThroughThings>()) guard->SetPrevPostion(at + guard->offset);
        hero->transform()->set_position(at);
        if (Rigidbody* body = hero->GetComponent<Rigidbody>()) {
            body->set_position(at);
            body->set_velocity(Vector3::zero);
        }
    }
    // The condition is tested before each frame, so one that already holds costs no frames, and
    // once more after the last: a limit of 30 means at most 30 frames and 31 tests.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // The screen point of a station's mark on the metro's map.
    Vector2 MarkOnScreen(Metro& station) {
        MiniMap* map = MiniMap::Instance();
        auto* area = dynamic_cast<RectTransform*>(metros->MetroPanel->transform()->Find("Map"));
        GameObject* icon = station.MetroMark->Icon();
        // The map is seen from above, so the offset from the camera is read in world x and z, and
        // height is ignored.
        const Vector3 at = icon->transform()->position() - map->MiniMapCamera->transform()->position();
        const float size = map->MiniMapCamera->orthographicSize;
        const platform::Rect r = area->rect();
        // The rectangle's size is in the canvas's 1920 by 1080 units and has to be scaled to the
        // actual screen.
        const float sx = static_cast<float>(Screen::width) / 1920.0f, sy = static_cast<float>(Screen::height) / 1080.0f;
        const Vector3 centre = area->position();
        // An orthographic size is half the view, so the map's full width and height each cover 2 *
        // size world units. With a size of 100, an area 800 wide and a 1920-wide screen, a mark 50
        // units right of the camera lies 50 * 800 / 200 = 200 pixels right of the centre. This
        // takes area->position() as the centre, which holds for a centred pivot.
        return Vector2(centre.x + at.x * r.width * sx / (2.0f * size), centre.y + at.z * r.height * sy / (2.0f * size));
    }
    void TapMark(Metro& station) {
        const Vector2 point = MarkOnScreen(station);
        if (point.x < 0 || point.y < 0 || point.x > Screen::width || point.y > Screen::height) {
            // Off the map's view: the player scrolls the map to the station first.
            const Vector3 at = station.transform()->position();
            MiniMap::Instance()->transform()->set_position(Vector3(at.x, 0.0f, at.z));
        }
        // The point is worked out anew, because scrolling the map makes the one computed above out
        // of date.
        ASSERT_TRUE(UITesting::Tap(MarkOnScreen(station)));
        Frames(3);
    }
    // Gets in at station `from`, standing in its entrance, and waits for the metro's map.
    void GoDown(int from) {
        Put(content::city::MetroStations[from]);
        // Both conditions are needed: the button may already show while the manager still holds
        // another station.
        ASSERT_TRUE(RunUntil([&] { return button->activeInHierarchy() && metros->CurrentMetro.get() == Station(from); }, 30))
            << "the get-in button shows";
        EXPECT_EQ(metros->CurrentMetro.get(), Station(from));
        Tap("UI/Canvas/VehicleButtons/GetInMetro");
        // The metro counts as entered from the press itself, before the descent has played.
        EXPECT_TRUE(metros->InMetro);
        ASSERT_TRUE(RunUntil([&] { return metros->MetroPanel->gameObject()->activeInHierarchy(); }, 600))
            << "the descent ends with the metro's map";
        EXPECT_EQ(Time::timeScale, 0.0f) << "the game waits while the player chooses";
        EXPECT_TRUE(MiniMap::Instance()->IsFullScreen);
    }

    // The guide's meeting by the north station, the first time the hero comes up there: its
    // cutscene, then its dialogue, closed line by line.
    void SitThroughTheMeeting() {
        DialogManager& dialogs = DialogManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return dialogs.CurrentDialog() != nullptr; }, 900)) << "the meeting ends in its dialogue";
        EXPECT_EQ(dialogs.CurrentDialog()->DialogName, "Metro guide");
        // The limit of ten presses ends the loop if the dialogue does not close, and the check
        // after it then fails.
        for (int presses = 0; dialogs.CurrentDialog() && presses < 10; ++presses) {
            dialogs.Continue();
            Frames(2);
        }
        EXPECT_EQ(dialogs.CurrentDialog(), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
    }

    MetroManager* metros = nullptr;
    Player* hero = nullptr;
    GameObject* button = nullptr;
};

// All six rides run in one scene, one after another, so each also shows that the ride before it
// left the hero, the map and the time scale fit for the next.
TEST_F(MetroTest, TheHeroRidesBetweenEveryPairOfStationsAndComesUpAtTheExitPoint) {
    bool met = false;   // the guide's meeting plays once
    for (int from = 0; from < 3; ++from)
        for (int to = 0; to < 3; ++to) {
            if (from == to) continue;
            SCOPED_TRACE("from station " + std::to_string(from + 1) + " to " + std::to_string(to + 1));
            GoDown(from);
            if (HasFatalFailure()) return;
            Metro* destination = Station(to);
            TapMark(*destination);
            // The first tap only stores the station in TerminusMetro. The second makes it
            // CurrentMetro, clears the choice and moves the hero at once, before the ascent plays.
            EXPECT_EQ(metros->TerminusMetro.get(), destination) << "a first tap chooses";
            EXPECT_TRUE(metros->InMetro);
            TapMark(*destination);
            EXPECT_EQ(metros->CurrentMetro.get(), destination) << "a second tap travels";
            EXPECT_EQ(metros->TerminusMetro.get(), nullptr);
            EXPECT_NE(Time::timeScale, 0.0f);
            const Vector3 exit = destination->EnterPoint->position();
            EXPECT_LT(Vector3::Distance(hero->transform()->position(), exit), 0.5f) << "put at the exit point";
            ASSERT_TRUE(RunUntil([&] { return !metros->InMetro; }, 600)) << "the ascent ends";
            // The tolerance grows from 0.5 to 5 because by now the ascent has played and he need
            // not stand on the exact point any more.
            EXPECT_LT(Vector3::Distance(hero->transform()->position(), exit), 5.0f);
            // The meeting has to be finished before the checks below: its dialogue freezes the
            // game, and the time scale would read 0 instead of 1.
            if (to == content::MeetingStation && !met) {
                SitThroughTheMeeting();
                met = true;
            }
            EXPECT_TRUE(hero->enabled()) << "his input drives him again";
            EXPECT_FALSE(MiniMap::Instance()->IsFullScreen);
            EXPECT_EQ(Time::timeScale, 1.0f);
        }
}

// A tap on a station other than the chosen one replaces the choice and does not travel: the choice
// goes from station 1 to 2, and only the second tap on 2 starts the ride.
TEST_F(MetroTest, TappingOneStationThenAnotherThenThatOneAgainTravelsToTheLast) {
    GoDown(0);
    if (HasFatalFailure()) return;
    TapMark(*Station(1));
    TapMark(*Station(2));
    EXPECT_EQ(metros->TerminusMetro.get(), Station(2));
    EXPECT_TRUE(metros->InMetro);
    TapMark(*Station(2));
    EXPECT_EQ(metros->CurrentMetro.get(), Station(2));
}

TEST_F(MetroTest, GoingDownForgetsOneOrTwoPoliceStarsButNotThree) {
    FactionsManager& factions = FactionsManager::Instance();
    struct Case {
        float relation;
        float after;
    };
    // A relation of -3 is forgiven and becomes 1, while -6 is beyond what the descent forgives and
    // stays as it is.
    for (const Case c : {Case{-3.0f, 1.0f}, Case{-6.0f, -6.0f}}) {
        SCOPED_TRACE(c.relation);
        // The call takes a change, not a target, so the difference is passed: from 1 down to -6 it
        // is -7.
        factions.ChangePlayerRelations(Faction::Police, c.relation - factions.GetPlayerRelationsValue(Faction::Police));
        ASSERT_FLOAT_EQ(factions.GetPlayerRelationsValue(Faction::Police), c.relation);
        GoDown(0);
        if (HasFatalFailure()) return;
        EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(Faction::Police), c.after);
        // Leaves without choosing a station, so the next case can go down again from a hero who is
        // out of the metro.
        metros->ExitMetro();
        ASSERT_TRUE(RunUntil([&] { return !metros->InMetro; }, 600));
    }
}

TEST_F(MetroTest, TheButtonHidesWithinTwoSecondsOfWalkingAwayAndAFlyingHeroIsNotOffered) {
    Put(content::city::MetroStations[1]);
    ASSERT_TRUE(RunUntil([&] { return button->activeSelf(); }, 30));
    // Eight units away puts him outside the entrance. The button may linger for a while, so it is
    // checked only after 101 frames.
    Put(content::city::MetroStations[1] + Vector3(0, 0, -8.0f));
    Frames(101);
    EXPECT_FALSE(button->activeSelf());

    hero->defMoveState = Player::MoveState::Fly;
    Put(content::city::MetroStations[1]);
    Frames(5);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(MetroTest, AStationWithoutAnExitPointPutsTheHeroAtTheStationAndTheRideStillEnds) {
    Metro* bare = Station(2);
    // Without an exit point the manager falls back to the station's own position and logs it; the
    // ascent must still run to its end so that InMetro is cleared.
    bare->EnterPoint = nullptr;
    GoDown(0);
    if (HasFatalFailure()) return;
    TapMark(*bare);
    TapMark(*bare);
    EXPECT_TRUE(log.ContainsSubstring("has no exit point"));
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), bare->transform()->position()), 0.5f);
    EXPECT_TRUE(RunUntil([&] { return !metros->InMetro; }, 600));
}

TEST_F(MetroTest, TheHerosDeathOnTheStairsStopsTheDescentAndGivesHimBackHisControls) {
    Put(content::city::MetroStations[0]);
    ASSERT_TRUE(RunUntil([&] { return button->activeSelf(); }, 30));
    Tap("UI/Canvas/VehicleButtons/GetInMetro");
    Frames(10);
    CutsceneManager* descent = Station(0)->MainEnterCutsceneManager.get();
    // Shows that the descent is really under way; without this, the later check that it stopped
    // would prove nothing.
    ASSERT_TRUE(descent->Inited());
    EXPECT_FALSE(hero->enabled()) << "the walk drives him";
    hero->Die();
    Frames(2);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_FALSE(descent->Inited());
    EXPECT_FALSE(metros->InMetro) << "the forced end leaves the metro";
    EXPECT_TRUE(hero->enabled());
    // The navigation agent must be off again as well, or it would compete with the input that has
    // just been given back.
    EXPECT_FALSE(hero->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(metros->MetroPanel->gameObject()->activeInHierarchy()) << "a dead hero gets no metro map";
}

TEST_F(MetroTest, TheDescentsPlacesDestroyedMidWayEndTheWalkWithALogLineAndTheRideGoesOn) {
    Put(content::city::MetroStations[0]);
    ASSERT_TRUE(RunUntil([&] { return button->activeSelf(); }, 30));
    Tap("UI/Canvas/VehicleButtons/GetInMetro");
    Frames(5);
    Transform* cutscenes = Station(0)->transform()->Find("Cutscenes");
    // Takes away the point he is walking to and the camera of the descent while both are in use.
    // The walk must then end early, which is why the map is awaited for 100 frames here and not
    // for the 600 of a normal descent.
    Object::Destroy(cutscenes->Find("Inside")->gameObject());
    Object::Destroy(cutscenes->Find("DownCamera")->gameObject());
    EXPECT_TRUE(RunUntil([&] { return metros->MetroPanel->gameObject()->activeInHierarchy(); }, 100));
    EXPECT_TRUE(log.ContainsSubstring("the point to walk to is gone"));
    EXPECT_TRUE(hero->enabled());
}

TEST_F(MetroTest, WithoutAManagerEveryMetroCallFailsWithItsText) {
    Object::Destroy(metros->gameObject());
    // The manager is gone only once this frame has passed; Instance() then throws a Failure with
    // the exact text compared below.
    Frame();
    try {
        MetroManager::Instance();
        ADD_FAILURE() << "no manager is left";
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "Metro Manager not found");
    }
}

} // namespace
