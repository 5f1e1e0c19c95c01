#include <gtest/gtest.h>

#include "platform/object/instantiate.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class RectTransformTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        canvasObject = CreateUIObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }

    RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) {
        auto* rt = dynamic_cast<RectTransform*>(CreateUIObject(name, parent)->transform());
        rt->set_anchorMin(anchorMin);
        rt->set_anchorMax(anchorMax);
        rt->set_pivot(pivot);
        rt->set_sizeDelta(sizeDelta);
        rt->set_anchoredPosition(anchoredPosition);
        return rt;
    }
    RectTransform* canvasRect() const { return canvas->rectTransform(); }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

void ExpectCorners(const RectTransform* rt, Vector2 bottomLeft, Vector2 topRight, float tolerance = 1e-3f) {
    const auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, bottomLeft.x, tolerance) << rt->gameObject()->name;
    EXPECT_NEAR(c[0].y, bottomLeft.y, tolerance) << rt->gameObject()->name;
    EXPECT_NEAR(c[2].x, topRight.x, tolerance) << rt->gameObject()->name;
    EXPECT_NEAR(c[2].y, topRight.y, tolerance) << rt->gameObject()->name;
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceElementsOnAResizedScreen) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 bl1920, tr1920;   // world corners at 1920 x 1080
        Vector2 bl1280, tr1280;   // and at 1280 x 720
    };
    const Case cases[] = {
        {"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20}, {210, 120}, {10, 20}, {210, 120}},
        {"TopRight", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {1710, 960}, {1910, 1060}, {1070, 600}, {1270, 700}},
        {"Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10}, {1900, 1070}, {20, 10}, {1260, 710}},
        {"BottomCentre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {300, 50}, {0, 30}, {810, 30}, {1110, 80}, {490, 30}, {790, 80}},
        {"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 1000}, {1920, 1080}, {0, 640}, {1280, 720}},
    };
    std::vector<RectTransform*> elements;
    for (const Case& c : cases)
        elements.push_back(Element(c.name, canvasRect(), c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored));

    EXPECT_EQ(canvasRect()->rect(), Rect(-960, -540, 1920, 1080));
    for (size_t i = 0; i < elements.size(); ++i) ExpectCorners(elements[i], cases[i].bl1920, cases[i].tr1920);

    Screen::SetResolution(1280, 720);
    EXPECT_EQ(canvasRect()->rect(), Rect(-640, -360, 1280, 720));
    for (size_t i = 0; i < elements.size(); ++i) ExpectCorners(elements[i], cases[i].bl1280, cases[i].tr1280);
    // The layout values themselves do not change with the screen.
    EXPECT_EQ(elements[1]->anchoredPosition(), Vector2(-10, -20));
    EXPECT_EQ(elements[2]->rect(), Rect(-620, -350, 1240, 700));
    EXPECT_EQ(elements[2]->sizeDelta(), Vector2(-40, -20));
}

TEST_F(RectTransformTest, CanvasScalerScalesTheCanvasRectWithTheScreen) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1920, 1080);
    scaler->matchWidthOrHeight = 1.0f;
    RectTransform* corner = Element("Corner", canvasRect(), {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20});

    Screen::SetResolution(1280, 720);
    const float s = 1280.0f / 1920.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(canvasRect()->rect().width, 1920.0f, 0.01f);
    EXPECT_NEAR(canvasRect()->rect().height, 1080.0f, 0.01f);
    ExpectCorners(corner, {1280 - 210 * s, 720 - 120 * s}, {1280 - 10 * s, 720 - 20 * s}, 0.01f);

    // A wide screen, matched on height: the canvas gets wider, not smaller.
    Screen::SetResolution(2560, 1080);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
    EXPECT_NEAR(canvasRect()->rect().width, 2560.0f, 0.01f);
    ExpectCorners(corner, {2350, 960}, {2550, 1060}, 0.01f);
}

TEST_F(RectTransformTest, OffsetsAndSizeSettersKeepTheOtherEdges) {
    RectTransform* rt = Element("Panel", canvasRect(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->set_offsetMin(Vector2(10, 20));
    rt->set_offsetMax(Vector2(-30, -40));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    ExpectCorners(rt, {10, 20}, {1890, 1040});

    RectTransform* box = Element("Box", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0});
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    EXPECT_EQ(box->sizeDelta(), Vector2(250, 100));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 500);   // stretched: sizeDelta absorbs the span
    EXPECT_NEAR(rt->rect().height, 500.0f, 1e-3f);

    box->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 60);
    EXPECT_EQ(box->anchorMin().y, 1.0f);
    EXPECT_EQ(box->anchorMax().y, 1.0f);
    ExpectCorners(box, {960, 1080 - 75}, {1210, 1080 - 15});
}

TEST_F(RectTransformTest, ReparentingKeepsLayoutValuesOrWorldPlacement) {
    RectTransform* left = Element("Left", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {-300, 0});
    RectTransform* right = Element("Right", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {300, 0});
    RectTransform* item = Element("Item", left, {0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 10});
    ExpectCorners(item, {470, 350}, {520, 400});

    item->SetParent(right, false);   // keeps the local layout: same corner of the new parent
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 10));
    EXPECT_EQ(item->sizeDelta(), Vector2(50, 50));
    ExpectCorners(item, {1170, 450}, {1220, 500});

    item->SetParent(left, true);   // keeps the world placement
    ExpectCorners(item, {1170, 450}, {1220, 500});
    EXPECT_NEAR(item->anchoredPosition().x, 710.0f, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().y, 110.0f, 1e-3f);

    // A move through the base Transform is taken into anchoredPosition and survives a resize
    // of the parent.
    Transform* asTransform = item;
    asTransform->set_position(Vector3(500, 400, 0));
    EXPECT_NEAR(item->anchoredPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().y, 60.0f, 1e-3f);
    left->set_sizeDelta(Vector2(600, 400));   // left edge moves 100 to the left
    ExpectCorners(item, {400, 400}, {450, 450});

    // A parent's move carries the child without touching its layout values.
    left->set_anchoredPosition(Vector2(-200, 0));
    ExpectCorners(item, {500, 400}, {550, 450});
    EXPECT_NEAR(item->anchoredPosition().x, 40.0f, 1e-3f);
}

TEST_F(RectTransformTest, CopiesKeepTheirLayoutUnderANewParent) {
    RectTransform* left = Element("Left", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {-300, 0});
    RectTransform* right = Element("Right", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {300, 0});
    RectTransform* item = Element("Item", left, {1, 0}, {1, 0}, {1, 0}, {50, 30}, {-5, 5});
    GameObject* copy = Instantiate(item->gameObject(), right);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-5, 5));
    EXPECT_EQ(rt->anchorMin(), Vector2(1, 0));
    ExpectCorners(rt, {1305, 445}, {1355, 475});   // at the bottom-right corner of Right
    // The original is untouched.
    ExpectCorners(item, {805, 345}, {855, 375});
}

TEST_F(RectTransformTest, CameraCanvasesWithoutACameraActAsOverlaysAndWorldCanvasesAreNotDriven) {
    canvas->renderMode = RenderMode::ScreenSpaceCamera;   // no camera: an overlay
    EXPECT_EQ(canvasRect()->rect(), Rect(-960, -540, 1920, 1080));
    EXPECT_TRUE(canvas->isScreenSpaceOverlayLike());

    canvas->renderMode = RenderMode::WorldSpace;   // placed like any object
    canvasRect()->set_sizeDelta(Vector2(4, 3));
    canvasRect()->set_anchoredPosition(Vector2(10, 0));
    Screen::SetResolution(800, 600);
    EXPECT_EQ(canvasRect()->rect(), Rect(-2, -1.5f, 4, 3));
    EXPECT_FALSE(canvas->isScreenSpaceOverlayLike());
    EXPECT_EQ(canvas->worldCamera(), nullptr);

    // A nested canvas is laid out by its parent, and sorts with its root unless it overrides.
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 3;
    RectTransform* inner = Element("Inner", canvasRect(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0});
    auto* nested = inner->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    EXPECT_EQ(nested->effectiveSortingOrder(), 3);
    nested->overrideSorting = true;
    EXPECT_EQ(nested->effectiveSortingOrder(), 0);
    ExpectCorners(inner, {50, 50}, {750, 550});
}

// The frame's layout pass looks only at what may have changed; each change below is made
// without a RectTransform call, so only the pass itself can bring the elements up to date,
// and they are read through the plain Transform (which does not lay anything out).
TEST_F(RectTransformTest, TheFramesLayoutCatchesChangesMadeBetweenFrames) {
    RectTransform* panel = Element("Panel", canvasRect(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-200, -100}, {0, 0});
    RectTransform* inner = Element("Inner", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
    RectTransform* dot = Element("Dot", inner, {1, 1}, {1, 1}, {1, 1}, {4, 4}, {0, 0});
    RectTransform* mark = Element("Mark", panel, {0, 0}, {0, 0}, {0, 0}, {4, 4}, {2, 3});
    RectTransform* other = Element("Other", canvasRect(), {0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0});
    GameObject* plain = GameObject::Create("Plain", canvasRect());
    RectTransform* badge = Element("Badge", plain->transform(), {1, 1}, {1, 1}, {0, 0}, {10, 10}, {0, 0});
    Engine::Instance().Frame(0.02f);
    auto local = [](const RectTransform* rt) { return static_cast<const Transform*>(rt)->localPosition(); };
    EXPECT_EQ(local(dot), Vector3(850, 480, 0));   // the inner rect: 1700 x 960 around its centre

    // The screen drives the canvas; the stretched panel, the inner rect and its dot follow.
    Screen::SetResolution(1280, 720);
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(local(dot), Vector3(530, 300, 0));
    EXPECT_EQ(local(mark), Vector3(-540 + 2, -310 + 3, 0));

    // A move through the base Transform is taken into the layout values: the element stays
    // at its offset from its anchor when its parent's rect changes afterwards.
    static_cast<Transform*>(mark)->set_localPosition(Vector3(-500, -300, 0));   // (40, 10) from the anchor
    Engine::Instance().Frame(0.02f);
    Screen::SetResolution(1920, 1080);
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(local(mark), Vector3(-860 + 40, -490 + 10, 0));

    // Re-parented keeping its layout values: placed in the new parent's rect.
    static_cast<Transform*>(dot)->SetParent(other, false);
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(local(dot), Vector3(300, 300, 0));

    // A plain parent has no rect; made a rect transform, its children are laid out in its rect.
    EXPECT_EQ(local(badge), Vector3(0, 0, 0));
    plain->AddComponent<RectTransform>();
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(local(badge), Vector3(50, 50, 0));
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAndContainment) {
    RectTransform* rt = Element("Box", canvasRect(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {300, 200});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Vector2(320, 210), local));
    EXPECT_NEAR(local.x, 20.0f, 1e-3f);
    EXPECT_NEAR(local.y, 10.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(349, 224)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(351, 200)));
    // World positions under an overlay canvas are screen pixels.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(rt->position()), Vector2(300, 200));
}

} // namespace
