/*
 * Exercises a grid of 10 by 10 sectors that follows the main camera and announces which sectors
 * become active or inactive. The first tests cover pure grid arithmetic, the later ones move the
 * camera and advance fixed steps. An update measures the camera's speed, which sets both the time
 * to the next update and whether sectors ahead are included. When the centre sector changes,
 * activation is announced first, then deactivation, and the new set replaces the old one
 * afterwards. Frame counts in the tests therefore follow from the update period.
 */
#include "core/world/sector_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/core/world/sector_fixture.h"

namespace game {
namespace {

using fixtures::SectorTest;

// Takes a copy, so the manager's own order stays intact. It is used where membership matters and
// the order does not.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(SectorTest, SectorOfAPositionAtTheGridEdges) {
    MakeManager({0, 0, 0});
    struct Case {
        Vector3 position;
        int sector;
        bool logged;
    };
    // Sectors are 100 units wide and numbered 10 * row + column from (-500, -500), so the origin
    // is column 5, row 5: 55. A shared border belongs to the higher sector. Exactly 500 is off the
    // grid but silent, while 500.1 is also logged. Height has no influence, and NaN gives -1
    // without a log entry.
    const Case cases[] = {
        {{-500, 0, -500}, 0, false},   {{-401, 0, -500}, 0, false},  {{-400, 0, -500}, 1, false},
        {{-500, 0, -400}, 10, false},  {{499.9f, 0, 499.9f}, 99, false}, {{0, 0, 0}, 55, false},
        {{-0.001f, 7, 0}, 54, false},  {{500, 0, 0}, -1, false},     {{0, 0, 500}, -1, false},
        {{500.1f, 0, 0}, -1, true},    {{-500.1f, 0, 0}, -1, true},  {{0, 0, 500.1f}, -1, true},
        {{0, 0, -500.1f}, -1, true},   {{0, 1e6f, 0}, 55, false},    {{NAN, 0, 0}, -1, false},
    };
    for (const Case& c : cases) {
        // Cleared per row, so the error of one position is not counted for the next.
        log.Clear();
        EXPECT_EQ(manager->GetSector(c.position), c.sector) << c.position;
        EXPECT_EQ(log.Contains(LogType::Error, "Out of sector net"), c.logged) << c.position;
    }
}

TEST_F(SectorTest, GridFollowsTheManagersPositionButNotItsRotation) {
    MakeManager({1000, 5, -200});
    manager->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
    // Half the grid, 500 units, is taken off the position in x and z; the height is passed
    // through.
    EXPECT_EQ(manager->StartPoint(), Vector3(500, 5, -700));
    EXPECT_EQ(manager->EndPoint(), Vector3(1500, 5, 300));
    EXPECT_EQ(manager->GetSector({1000, 0, -200}), 55);
    EXPECT_EQ(manager->GetSector({501, 0, -699}), 0);
    EXPECT_EQ(manager->GetSectorCenter(0), Vector3(550, 5, -650));
    // Column 5 and row 5 plus half a sector is 550 from the start point: 500 + 550 = 1050 and -700
    // + 550 = -150.
    EXPECT_EQ(manager->GetSectorCenter(55), Vector3(1050, 5, -150));
    EXPECT_FLOAT_EQ(manager->SectorCount(), 100.0f);
}

TEST_F(SectorTest, CoordinatesNumbersAndDistances) {
    MakeManager({0, 0, 0});
    int x = 7, z = 7;
    // -1 is split like any other number: the remainder by 10 is -1 and the quotient is 0, as C++
    // rounds toward zero. Callers must test the sector number itself, since z looks valid here.
    manager->GetSectorCoords(-1, x, z);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(z, 0);
    manager->GetSectorCoords(57, x, z);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(z, 5);
    EXPECT_EQ(manager->SectorByCoords(9, 9), 99);
    EXPECT_EQ(manager->SectorByCoords(10, 0), -1);
    EXPECT_EQ(manager->SectorByCoords(0, -1), -1);
    // From (0, 0) to (9, 9) is the root of 81 + 81, so distances are straight lines between sector
    // coordinates and not step counts.
    EXPECT_FLOAT_EQ(manager->DistanceInSectors(0, 99), std::sqrt(162.0f));
    EXPECT_FLOAT_EQ(manager->DistanceInSectors(55, 57), 2.0f);
    EXPECT_FLOAT_EQ(manager->DistanceInSectors(44, 44), 0.0f);
}

TEST_F(SectorTest, BlocksAroundASectorInTheirFixedOrder) {
    MakeManager({0, 0, 0});
    struct Case {
        int sector;
        std::vector<int> block;
    };
    // Columns run from low to high x, rows from low to high z inside a column, and the sector
    // itself comes last. Neighbours off the grid are left out, so a corner has 4 entries, an edge
    // 6 and an inner sector 9. A number outside 0 to 99 gives an empty block.
    const std::vector<Case> cases = {
        {0, {10, 1, 11, 0}},
        {9, {8, 18, 19, 9}},
        {90, {80, 81, 91, 90}},
        {99, {88, 98, 89, 99}},
        {5, {4, 14, 15, 6, 16, 5}},
        {50, {40, 60, 41, 51, 61, 50}},
        {59, {48, 58, 68, 49, 69, 59}},
        {95, {84, 94, 85, 86, 96, 95}},
        {55, {44, 54, 64, 45, 65, 46, 56, 66, 55}},
        {100, {}},
        {-1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(manager->GetAroundSectors(c.sector), c.block) << "sector " << c.sector;
}

TEST_F(SectorTest, FirstSetIsTheBlockAroundTheCameraWithoutAnnouncement) {
    MoveCamera({50, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    EXPECT_EQ(manager->CenterSector(), 55);
    EXPECT_EQ(manager->ActiveSectors(), (std::vector<int>{44, 54, 64, 45, 65, 46, 56, 66, 55}));
    // The centre is appended to the active set although the set already contains it, so 55 appears
    // twice.
    EXPECT_EQ(manager->GetAllActiveSectors(), (std::vector<int>{44, 54, 64, 45, 65, 46, 56, 66, 55, 55}));

    // 200 steps are 4 s, long enough for updates at the slowest period of 2 s; a resting camera
    // causes no announcement.
    Frames(200);
    EXPECT_TRUE(calls.empty());

    // The call appends and does not clear: the 7 stays in front, followed by 9 active sectors and
    // the centre, 11 in total.
    std::vector<int> reused{7};
    manager->GetAllActiveSectorsNonAlloc(reused);
    EXPECT_EQ(reused.size(), 11u);
    EXPECT_EQ(reused.front(), 7);
    EXPECT_EQ(reused.back(), 55);
}

TEST_F(SectorTest, FirstUpdateRunsOnTheFirstFixedStepAndMeasuresSpeedOverOneSecond) {
    MoveCamera({90, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    MoveCamera({110, 0, 50});   // 20 units since waking, into sector 56
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    // The first measurement counts the distance since waking as one second of travel. Dividing by
    // the 0.02 s step would give 1000.
    EXPECT_FLOAT_EQ(manager->CenterVelocity().x, 20.0f);
    EXPECT_FLOAT_EQ(manager->UpdatePeriod(), 2.0f / (0.2f * 20.0f + 1.0f));
    EXPECT_EQ(manager->CenterSector(), 56);
}

TEST_F(SectorTest, PeriodFollowsTheSpeed) {
    struct Case {
        float speed;
        float period;
    };
    // The period is 2 / (0.2 * speed + 1): a speed of 15 gives 2 / 4 = 0.5. Speeds below 0.1 count
    // as standing still, so 0.05 gives exactly 2 and not about 1.98.
    const Case cases[] = {{0.0f, 2.0f}, {0.05f, 2.0f}, {15.0f, 0.5f}, {50.0f, 2.0f / 11.0f}, {5.0f, 1.0f}};
    for (const Case& c : cases) {
        Engine::Instance().Reset();
        // The reset leaves the old camera behind, so the reference is cleared to make MoveCamera
        // create one in the fresh engine.
        camera = nullptr;
        MoveCamera({50, 0, 50});
        MakeManager({0, 0, 0});
        MoveCamera({50 + c.speed, 0, 50});   // measured over the first second
        Frame();
        EXPECT_FLOAT_EQ(manager->UpdatePeriod(), c.period) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(manager->CenterVelocity().magnitude(), c.speed < 0.1f ? 0.0f : c.speed);
    }
}

TEST_F(SectorTest, NextUpdateComesAfterTheNewPeriod) {
    MoveCamera({50, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    MoveCamera({65, 0, 50});   // 15 units per second: the next period is 0.5 s
    // x = 65 is still in sector 55, so this update changes the period but announces nothing.
    Frame();
    ASSERT_FLOAT_EQ(manager->UpdatePeriod(), 0.5f);
    // Jump into the next sector; the update that notices comes 0.5 s (25 steps) later.
    MoveCamera({150, 0, 50});
    Frames(24);
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(manager->CenterSector(), 56);
}

TEST_F(SectorTest, LookAheadBlockOnlyAbove15UnitsPerSecond) {
    struct Case {
        float start;
        bool lookAhead;
    };
    // The camera moves to x = 5 (sector 55) over the first second.
    const Case cases[] = {{-10.0f, false}, {-10.1f, true}};
    for (const Case& c : cases) {
        Engine::Instance().Reset();
        camera = nullptr;
        calls.clear();
        MoveCamera({c.start, 0, 50});
        MakeManager({0, 0, 0});
        ASSERT_EQ(manager->CenterSector(), 54);
        Listen();
        MoveCamera({5, 0, 50});
        Frame();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(manager->IsExtraSectors(), c.lookAhead);
        EXPECT_FLOAT_EQ(manager->DynamicSectorSize(), c.lookAhead ? 200.0f : 100.0f);
        if (c.lookAhead) {
            // The set joins the blocks around 55 and around 56, the next sector in the direction
            // of travel.
            EXPECT_EQ(Sorted(manager->ActiveSectors()), Sorted({44, 54, 64, 45, 55, 65, 46, 56, 66, 47, 57, 67}));
            EXPECT_EQ(Sorted(calls[0].sectors), Sorted({46, 56, 66, 47, 57, 67}));
        } else {
            EXPECT_EQ(manager->ActiveSectors(), manager->GetAroundSectors(55));
            EXPECT_EQ(Sorted(calls[0].sectors), Sorted({46, 56, 66}));
        }
        // The column left behind is the same in both cases, because looking ahead adds sectors in
        // front and keeps none behind.
        EXPECT_EQ(Sorted(calls[1].sectors), Sorted({43, 53, 63}));
    }
}

TEST_F(SectorTest, FastTravelAlongXAnnouncesTheColumnsAheadAndBehind) {
    MoveCamera({90, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    MoveCamera({110, 0, 50});
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "activate");
    EXPECT_EQ(Sorted(calls[0].sectors), Sorted({47, 57, 67, 48, 58, 68}));
    EXPECT_EQ(calls[1].kind, "deactivate");
    EXPECT_EQ(Sorted(calls[1].sectors), Sorted({44, 54, 64}));
    // Centre 56 looks ahead to 57, giving columns 5 to 8. Of the old block around 55 just column 4
    // falls out.
    EXPECT_EQ(Sorted(manager->ActiveSectors()), Sorted({45, 55, 65, 46, 56, 66, 47, 57, 67, 48, 58, 68}));
    // Listeners ran while the previous set was still in place.
    EXPECT_TRUE(calls[0].sawOldSet);
    EXPECT_TRUE(calls[1].sawOldSet);
}

TEST_F(SectorTest, DiagonalTravelLooksAheadOnBothAxes) {
    MoveCamera({90, 0, 90});
    MakeManager({0, 0, 0});
    Listen();
    MoveCamera({110, 0, 110});   // into 66, about 28 units per second diagonally
    Frame();
    // The sector ahead is 77, one step on both axes. The blocks around 66 and 77 share four
    // sectors, so 9 + 9 - 4 = 14 are active.
    EXPECT_EQ(Sorted(manager->ActiveSectors()),
              Sorted({55, 56, 57, 65, 66, 67, 75, 76, 77, 68, 78, 86, 87, 88}));
}

TEST_F(SectorTest, StayingInOneSectorAnnouncesNothingWhateverTheSpeed) {
    MoveCamera({10, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    for (int i = 0; i < 200; ++i) {
        // 0.4 units per step of 0.02 s is 20 units per second, and the last position is x = 89.6,
        // still short of the border at 100.
        MoveCamera({10 + 0.4f * static_cast<float>(i), 0, 50});   // 20 units per second within sector 55
        Frame();
    }
    EXPECT_TRUE(calls.empty());
    // The speed turns look-ahead on, yet the set keeps its 9 sectors: it is rebuilt when the
    // centre sector changes, not when the speed does.
    EXPECT_TRUE(manager->IsExtraSectors());
    EXPECT_EQ(manager->ActiveSectors().size(), 9u);
}

TEST_F(SectorTest, JumpAcrossTheGridSwapsTheWholeSet) {
    MoveCamera({50, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    MoveCamera({-450, 0, -450});
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    // The look-ahead sector lies off the grid, so only the block around 0 is active.
    EXPECT_EQ(Sorted(calls[0].sectors), Sorted({10, 1, 11, 0}));
    // The two blocks have no sector in common, so the complete old block is dropped, its centre
    // included.
    EXPECT_EQ(Sorted(calls[1].sectors), Sorted({44, 54, 64, 45, 65, 46, 56, 66, 55}));
    EXPECT_EQ(Sorted(manager->ActiveSectors()), Sorted({10, 1, 11, 0}));
    EXPECT_EQ(manager->CenterSector(), 0);
}

TEST_F(SectorTest, LeavingTheGridDeactivatesEverythingUntilTheCameraReturns) {
    MoveCamera({450, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    MoveCamera({520, 0, 50});
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    // The activation call is still made, with an empty list, so listeners must cope with having
    // nothing to do.
    EXPECT_TRUE(calls[0].sectors.empty());
    EXPECT_EQ(Sorted(calls[1].sectors), Sorted({48, 58, 68, 49, 59, 69}));
    // The active set is empty and the appended centre is -1. A point off the grid also maps to -1
    // and therefore matches, as the next check shows.
    EXPECT_EQ(manager->GetAllActiveSectors(), (std::vector<int>{-1}));
    EXPECT_TRUE(manager->IsInActiveSector({900, 0, 900}));
    EXPECT_FALSE(manager->IsInActiveSector({450, 0, 50}));

    // Off the grid the error is logged at every update.
    log.Clear();
    Frames(200);
    // A lower bound, because the number of updates in these 4 s depends on the period left over
    // from the fast exit.
    EXPECT_GE(log.Count(LogType::Error), 2);

    // Coming back fast from +x looks ahead toward -x as well.
    calls.clear();
    MoveCamera({450, 0, 50});
    // 110 steps are 2.2 s, more than the longest period of 2 s, so an update is certain to fall
    // inside.
    Frames(110);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(Sorted(calls[0].sectors), Sorted({47, 57, 67, 48, 58, 68, 49, 59, 69}));
    EXPECT_TRUE(calls[1].sectors.empty());
    EXPECT_EQ(manager->CenterSector(), 59);
}

TEST_F(SectorTest, IsInActiveSector) {
    MoveCamera({50, 0, 50});
    MakeManager({0, 0, 0});
    EXPECT_TRUE(manager->IsInActiveSector({-50, 0, -50}));    // 44
    EXPECT_FALSE(manager->IsInActiveSector({-150, 0, -50}));  // 43
    EXPECT_TRUE(manager->IsInActiveSector({199, 3, 199}));    // 66
    EXPECT_FALSE(manager->IsInActiveSector({250, 0, 50}));    // 57
    log.Clear();
    // Here the centre is on the grid, so -1 is not in the list and a point off the grid is not
    // active.
    EXPECT_FALSE(manager->IsInActiveSector({600, 0, 0}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Out of sector net"));
}

TEST_F(SectorTest, InstanceFailsWithoutAManager) {
    try {
        SectorManager::Instance();
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "SectorManager is not initialized");
    }
}

TEST_F(SectorTest, ASecondManagerStaysInertAndAManagerOfALaterSceneTakesOver) {
    MoveCamera({50, 0, 50});
    MakeManager({0, 0, 0});
    SectorManager* first = manager;
    auto* second = GameObject::Create("Second")->AddComponent<SectorManager>();
    EXPECT_EQ(SectorManager::Instance(), first);
    // A manager that ran its updates would have a period of at most 2 s, not 0, and sectors around
    // the camera.
    EXPECT_FLOAT_EQ(second->UpdatePeriod(), 0.0f);   // no update of its own
    EXPECT_TRUE(second->ActiveSectors().empty());

    Object::Destroy(first->gameObject());
    Object::Destroy(second->gameObject());
    // Lets the destruction take effect before the next manager is created, so it can become the
    // instance.
    Frame();
    auto* third = GameObject::Create("Third")->AddComponent<SectorManager>();
    EXPECT_EQ(SectorManager::Instance(), third);
}

TEST_F(SectorTest, WithoutACameraNothingIsActiveUntilOneAppears) {
    MakeManager({0, 0, 0});
    EXPECT_TRUE(log.Contains(LogType::Warning, "SectorManager: no main camera to follow"));
    EXPECT_EQ(manager->GetAllActiveSectors(), (std::vector<int>{-1}));
    Listen();
    // The centre stays -1, so there is no change to announce while the camera is missing.
    Frames(60);
    EXPECT_TRUE(calls.empty());

    MoveCamera({50, 0, 50});
    Frames(110);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(Sorted(calls[0].sectors), Sorted(manager->GetAroundSectors(55)));
    // There was no earlier set, so the deactivation list is empty although the call is made.
    EXPECT_TRUE(calls[1].sectors.empty());
}

TEST_F(SectorTest, ANewMainCameraBecomesTheCentreWithoutAJumpInSpeed) {
    MoveCamera({50, 0, 50});
    MakeManager({0, 0, 0});
    Listen();
    // Removed at once, so no dying camera competes with the new one for the role of main camera.
    Object::DestroyImmediate(camera.get());
    camera = nullptr;
    MoveCamera({-350, 0, -350});   // a new camera, in sector 11
    EXPECT_EQ(manager->DynamicWorldCenter(), Vector3(-350, 0, -350));
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    // Taken as movement, the 400 units on both axes would be far above the look-ahead limit. The
    // new camera starts without speed, so just the block around 11 is active.
    EXPECT_FALSE(manager->IsExtraSectors());
    EXPECT_EQ(manager->ActiveSectors(), manager->GetAroundSectors(11));
}

TEST_F(SectorTest, DebugModeKeepsTheLastAnnouncements) {
    MoveCamera({90, 0, 50});
    MakeManager({0, 0, 0}, true);
    // A move of exactly 15 units stays below look-ahead, so a single column is added in front. The
    // lists are read from the manager itself, without listeners.
    MoveCamera({105, 0, 50});
    Frame();
    EXPECT_EQ(Sorted(manager->LastActivated()), Sorted({47, 57, 67}));
    EXPECT_EQ(Sorted(manager->LastDeactivated()), Sorted({44, 54, 64}));
}

TEST_F(SectorTest, ListenersAreCalledInTheOrderOfAddingAndCanBeRemoved) {
    MoveCamera({90, 0, 50});
    MakeManager({0, 0, 0});
    std::vector<std::string> order;
    manager->AddOnActivateListener([&](const std::vector<int>&) { order.push_back("a1"); });
    // Kept as a named object because removal needs the same listener that was added, which a
    // lambda written in place could not supply.
    SectorManager::SectorStatusChange removed([&](const std::vector<int>&) { order.push_back("gone"); });
    manager->AddOnActivateListener(removed);
    manager->AddOnActivateListener([&](const std::vector<int>&) { order.push_back("a2"); });
    manager->AddOnDeactivateListener([&](const std::vector<int>&) { order.push_back("d1"); });
    manager->RemoveOnActivateListener(removed);
    MoveCamera({105, 0, 50});
    Frame();
    // Removing the middle listener leaves the order of the others unchanged, and the deactivation
    // listener runs after both activation ones.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "d1"}));
}

} // namespace
} // namespace game
