// The map: the mini-map following and turning, the icons' place and size, the edge arrows,
// the full map's zoom limits, the waypoint's long press and taps on clickable icons.
#include "ui/map/mini_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/layers.h"
#include "content/ui_kit.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/map/mark_for_mini_map.h"

namespace game {
namespace {

// Builds a world of 1000 by 1000 units around the origin, with the map rig above it. The hero
// stays at the origin unless a test moves it, so world positions double as distances from the
// map's centre.
class MapTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        GameObject* worldObject = GameObject::Create("WorldSpace");
        world = worldObject->AddComponent<RectTransform>();
        world->set_sizeDelta(Vector2(1000, 1000));
        hero = GameObject::Create("Hero");
        gameCamera = GameObject::Create("GameCamera");
        GameObject* rig = GameObject::Create("Rig");
        GameObject* cameraObject = GameObject::Create("MapCamera", rig->transform());
        // The camera hangs 500 above its rig and looks straight down. The rig carries MiniMap, so
        // moving the rig moves the view; the far plane of 1000 reaches well below the ground.
        cameraObject->transform()->set_localPosition(Vector3(0, 500, 0));
        cameraObject->transform()->set_localEulerAngles(Vector3(90, 0, 0));
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographic = true;
        camera->farClipPlane = 1000.0f;
        // MiniMap is added to an inactive rig so that it wakes only after its references are
        // filled in.
        rig->SetActive(false);
        map = rig->AddComponent<MiniMap>();
        map->MiniMapCamera = camera;
        map->WorldSpace = world;
        map->Target = hero->transform();
        map->GameCamera = gameCamera->transform();
        map->PlayerIcon = GameObject::Create("PlayerIcon")->transform();
        map->VisibleAreaImage = GameObject::Create("Cone")->transform();
        map->UserMark = GameObject::Create("UserMark");
        map->UserMark->SetActive(false);
        rig->SetActive(true);
        Frame();
    }
    // Makes the mark on an inactive object for the same reason as the rig: its position and
    // sprites are set before it wakes.
    MarkForMiniMap* Mark(const Vector3& at, bool arrow = true) {
        GameObject* object = GameObject::Create("Mark");
        object->SetActive(false);
        object->transform()->set_position(at);
        auto* mark = object->AddComponent<MarkForMiniMap>();
        mark->IconImage = std::make_shared<Sprite>();
        if (arrow) mark->ArrowImage = std::make_shared<Sprite>();
        object->SetActive(true);
        return mark;
    }
    RectTransform* world = nullptr;
    GameObject* hero = nullptr;
    GameObject* gameCamera = nullptr;
    Camera* camera = nullptr;
    MiniMap* map = nullptr;
};

TEST_F(MapTest, TheMiniMapFollowsAndTurnsTheArrowAndTheCone) {
    // An orthographic size is half the height of the view, so the mini-map reaches 120 units from
    // its centre.
    EXPECT_EQ(camera->orthographicSize, 120.0f);
    // The mask holds one bit, layer 21, so this camera draws only that layer; the plane and the
    // icons therefore have to be on it.
    EXPECT_EQ(camera->cullingMask, 1 << 21);
    ASSERT_TRUE(map->MapPlane());
    EXPECT_EQ(map->MapPlane()->layer, 21);
    // A plane is 10 units wide at scale 1, so the world's 1000 units need a scale of 100.
    EXPECT_EQ(map->MapPlane()->transform()->localScale(), Vector3(100, 1, 100));
    hero->transform()->set_position(Vector3(40, 12, -30));
    hero->transform()->set_eulerAngles(Vector3(0, 30, 0));
    gameCamera->transform()->set_eulerAngles(Vector3(0, 75, 0));
    Frame();
    EXPECT_EQ(map->transform()->position(), Vector3(40, 0, -30)) << "over the hero at height 0";
    // A turn about the vertical axis becomes an opposite turn about z on the flat interface: the
    // hero's 30 degrees give -30 and the camera's 75 give -75. Comparing by angle avoids trouble
    // with equal rotations written differently.
    EXPECT_NEAR(Quaternion::Angle(map->PlayerIcon->rotation(), Quaternion::Euler(0, 0, -30)), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(map->VisibleAreaImage->rotation(), Quaternion::Euler(0, 0, -75)), 0.0f, 0.05f);
}

TEST_F(MapTest, IconsLieOverTheirObjectsAndArrowsPointAtThoseOutOfView) {
    struct Case {
        const char* what;
        Vector3 at;
        bool fullMapArrow;
        // Matters when fullMapArrow is false. With a range of 300, an object at 250 gets an arrow
        // and one at 400 does not. The rows with far arrows hold 0, and the one at 200 still gets
        // its arrow.
        float notFullRange;
        bool icon, arrow;
    } cases[] = {
        {"in view", Vector3(100, 0, 0), true, 0, true, false},
        {"out of view", Vector3(200, 0, 0), true, 0, false, true},
        // no arrow; the icon stays out of the map camera's view
        {"out of view, no far arrow, beyond its range", Vector3(0, 0, 400), false, 300, true, false},
        {"out of view, no far arrow, within its range", Vector3(0, 0, 250), false, 300, false, true},
    };
    for (const Case& c : cases) {
        MarkForMiniMap* mark = Mark(c.at);
        mark->FullMapArrow = c.fullMapArrow;
        mark->NotFullMapVisibleRange = c.notFullRange;
        // The mark's icon and arrow are read after two frames, once the new mark has been picked
        // up and placed.
        Frames(2);
        ASSERT_TRUE(mark->Icon()) << c.what;
        EXPECT_EQ(mark->Icon()->layer, 21) << c.what;
        const Vector3 icon = mark->Icon()->transform()->position();
        EXPECT_NEAR(icon.x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(icon.z, c.at.z, 1e-3f) << c.what;
        EXPECT_NEAR(icon.y, 1.0f, 1e-3f) << c.what << ": the world's height + 1";
        EXPECT_NEAR(Quaternion::Angle(mark->Icon()->transform()->rotation(), Quaternion::Euler(90, 0, 0)), 0.0f, 0.05f);
        EXPECT_EQ(mark->Icon()->activeSelf(), c.icon) << c.what;
        // Arrow() may be empty for a mark that has not needed one, hence the test before its state
        // is read.
        EXPECT_EQ(mark->Arrow() && mark->Arrow()->activeSelf(), c.arrow) << c.what;
        if (c.arrow) {
            const Vector3 arrow = mark->Arrow()->transform()->position();
            // The arrow sits at 107 units whatever the object's distance, inside the view's 120,
            // and the next check requires it to lie in the object's direction.
            EXPECT_NEAR(Vector3::Distance(Vector3(arrow.x, 0, arrow.z), Vector3::zero), 107.0f, 0.01f) << c.what;
            EXPECT_NEAR(Vector3::Angle(Vector3(arrow.x, 0, arrow.z), Vector3(c.at.x, 0, c.at.z)), 0.0f, 0.05f) << c.what;
            EXPECT_NEAR(mark->Arrow()->transform()->eulerAngles().x, 90.0f, 0.05f) << c.what;
        }
        // The extra frame lets the destruction take effect before the next row makes its mark.
        Object::Destroy(mark->gameObject());
        Frame();
    }
}

TEST_F(MapTest, TheFullMapShowsNoArrowsGrowsItsIconsAndKeepsItsZoomInBounds) {
    // 300 units lie outside the mini-map's 120 but inside the full map's 550, so the same mark
    // changes from arrow to icon when the map grows.
    MarkForMiniMap* far = Mark(Vector3(300, 0, 0));
    Frames(2);
    ASSERT_TRUE(far->Arrow() && far->Arrow()->activeSelf());
    map->ChangeMapSize(true);
    Frames(2);
    EXPECT_EQ(camera->orthographicSize, 550.0f);
    EXPECT_FALSE(far->Arrow()->activeSelf());
    EXPECT_TRUE(far->Icon()->activeSelf());
    // The icon grows with the view to stay readable: 20 + 550 / 8 = 88.75.
    EXPECT_NEAR(far->Icon()->transform()->localScale().x, 20.0f + 550.0f / 8.0f, 1e-3f);

    auto zoom = std::make_shared<CrossPlatformInputManager::VirtualAxis>("MapZoom");
    ASSERT_TRUE(CrossPlatformInputManager::RegisterVirtualAxis(zoom));
    // The limit is 1000 / 2 + 1000 = 1500. The axis keeps its value between frames, so five frames
    // push against the limit repeatedly.
    zoom->Update(1000.0f);   // far out: stops at the world's half width + 1000
    Frames(5);
    EXPECT_EQ(camera->orthographicSize, 1500.0f);
    zoom->Update(-1000.0f);  // far in: never below 250
    Frames(5);
    EXPECT_EQ(camera->orthographicSize, 250.0f);
    // Stops the zoom at 250, the size that the border check below counts on.
    zoom->Update(0.0f);
    auto scroll = std::make_shared<CrossPlatformInputManager::VirtualAxis>("Horizontal_Map");
    ASSERT_TRUE(CrossPlatformInputManager::RegisterVirtualAxis(scroll));
    scroll->Update(-1.0f);   // a long scroll east is refused at the border
    Frames(200);
    const Vector3 at = map->transform()->position();
    // The centre may go no further than the largest size minus the current one, 1500 - 250 = 1250,
    // so zooming in leaves more room to scroll.
    EXPECT_LE(Vector3::Distance(Vector3(at.x, 0, at.z), Vector3::zero), 1500.0f - 250.0f + 1e-2f);
    // Axes are registered through static calls, not on an object of this test, so they are taken
    // out by name.
    CrossPlatformInputManager::UnRegisterVirtualAxis("Horizontal_Map");
    CrossPlatformInputManager::UnRegisterVirtualAxis("MapZoom");
    map->ChangeMapSize(false);
    EXPECT_EQ(camera->orthographicSize, 120.0f);
}

// A press held still for 100 frames places the waypoint on the plane below; moving more than
// 10 pixels first cancels it; a release over a metro icon clicks it.
TEST_F(MapTest, ALongPressPlacesTheWaypointAndATapClicksAnIcon) {
    Screen::width = 1920;
    Screen::height = 1080;
    map->ChangeMapSize(true);
    GameObject* canvas = content::ui_kit::MakeCanvas();
    GameObject* page = content::ui_kit::Element("MiniMap", canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                                Vector2(1100, 550));
    page->AddComponent<Image>();
    auto* touch = page->AddComponent<TouchPadForUserMark>();
    touch->MainRect = page->GetComponent<RectTransform>();
    Frame();
    // The press offset: 2 x 550 world units over the rect's 1100 by 550 pixels.
    const Vector3 offset = touch->OffsetOf(Vector2(960 + 50, 540 - 25));
    // The press is 50 pixels right of and 25 below the screen's centre. Across, 1100 units over
    // 1100 pixels give 50; down, 1100 units over 550 pixels give 2 per pixel, so -50.
    EXPECT_NEAR(offset.x, 50.0f, 1e-3f);
    EXPECT_NEAR(offset.z, -50.0f, 1e-3f);

    UITesting::Drag("UI/Canvas/MiniMap", Vector2(0, 0), 1.0f);   // still for 60 frames: too short
    // Runs past the end of the gesture before looking, so that a waypoint placed late would be
    // noticed too.
    Frames(70);
    EXPECT_FALSE(map->UserMark->activeSelf());
    // A drag of 2.5 lasts 150 frames, longer than the 100 needed, so the 40 pixels of movement are
    // what cancels this one.
    UITesting::Drag("UI/Canvas/MiniMap", Vector2(40, 0), 2.5f);  // held, but moved away
    Frames(160);
    EXPECT_FALSE(map->UserMark->activeSelf());
    UITesting::Drag("UI/Canvas/MiniMap", Vector2(0, 0), 2.5f);
    Frames(160);
    ASSERT_TRUE(map->UserMark->activeSelf());
    // The page is centred on the screen and the map on the hero at the origin, so a press in the
    // middle lands on (0, 0, 0).
    const Vector3 placed = map->UserMark->transform()->position();
    EXPECT_NEAR(placed.x, 0.0f, 1e-3f);
    EXPECT_NEAR(placed.z, 0.0f, 1e-3f);
    EXPECT_TRUE(log.ContainsSubstring("MiniMap: waypoint at (0.0, 0.0, 0.0)"));

    GameObject* station = GameObject::Create("Station");
    station->SetActive(false);
    // Placed at the map's centre, right under the click in the middle of the page.
    station->transform()->set_position(Vector3(0, 0, 0));
    auto* metro = station->AddComponent<MetroMarkForMiniMap>();
    metro->IconImage = std::make_shared<Sprite>();
    metro->IconImage->rect = Rect(0, 0, 48, 48);
    station->SetActive(true);
    Frames(3);
    UITesting::Click("UI/Canvas/MiniMap");
    Frames(3);
    EXPECT_TRUE(log.ContainsSubstring("MiniMap: metro station Station tapped"));
}

TEST_F(MapTest, AWaypointOffTheMapOrAtANonFinitePointPlacesNothing) {
    map->ChangeMapSize(true);
    Frame();
    // The world ends 500 units from the origin, so nothing lies under 5000 and the call returns
    // false.
    EXPECT_FALSE(map->LocateUserMark(Vector3(5000, 0, 0)));
    EXPECT_TRUE(log.ContainsSubstring("MiniMap: no map under the press; no waypoint placed"));
    EXPECT_FALSE(map->LocateUserMark(Vector3(NAN, 0, 0)));
    // Goes through the click path, which must refuse a point that is not finite just as placing a
    // waypoint does.
    EXPECT_FALSE(map->MarkOnClick(Vector3(INFINITY, 0, 0)));
    EXPECT_TRUE(log.ContainsSubstring("MiniMap: a waypoint at a point that is not a number; ignored"));
    EXPECT_FALSE(map->UserMark->activeSelf());
    // A valid point comes last to show that the refusals above did not leave the map unable to
    // place a waypoint.
    EXPECT_TRUE(map->LocateUserMark(Vector3(100, 0, 100)));
    EXPECT_TRUE(map->UserMark->activeSelf());
}

} // namespace
} // namespace game
