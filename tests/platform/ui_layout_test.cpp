/*
 * Builds small UI trees, runs a frame so that the layout is worked out, and compares world corners
 * with positions computed by hand on a 1920 x 1080 screen. The fixture supplies a canvas with a
 * raycaster, which the scroll tests need for their drags. Those tests add a masked view with
 * taller content and move it with simulated touches. Values changed between frames are checked
 * after another frame.
 */
#include <gtest/gtest.h>

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class UiLayoutTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    // The new rect stays centred in its parent unless its anchors are changed, so its size alone
    // gives the ranges noted in the tests.
    RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size) {
        auto* rt = dynamic_cast<RectTransform*>(CreateUIObject(name, parent)->transform());
        rt->set_sizeDelta(size);
        return rt;
    }
    // The 40 x 40 size is only a start. A group that controls its children uses the preferred
    // height instead.
    RectTransform* Item(Transform* parent, int i, float preferredHeight) {
        RectTransform* rt = Rect("Item" + std::to_string(i), parent, {40, 40});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->set_preferredHeight(preferredHeight);
        return rt;
    }
    // Corner 0 is the bottom left and corner 2 the top right. The object's name is added to a
    // failure, since one test checks several boxes.
    static void ExpectBox(const RectTransform* rt, float left, float bottom, float right, float top) {
        const auto c = rt->GetWorldCorners();
        EXPECT_NEAR(c[0].x, left, 1e-3f) << rt->gameObject()->name;
        EXPECT_NEAR(c[0].y, bottom, 1e-3f) << rt->gameObject()->name;
        EXPECT_NEAR(c[2].x, right, 1e-3f) << rt->gameObject()->name;
        EXPECT_NEAR(c[2].y, top, 1e-3f) << rt->gameObject()->name;
    }
    GameObject* canvas = nullptr;
};

// Padding leaves x 820..1100 and a top at 730. Each item takes 50 and each gap 5, so the tops are
// 730, 675 and 620.
TEST_F(UiLayoutTest, VerticalGroupStacksChildrenFromTheTop) {
    RectTransform* panel = Rect("Panel", canvas->transform(), {300, 400});   // 810..1110 x 340..740
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset(10, 10, 10, 10);
    group->spacing = 5;
    group->childForceExpandHeight = false;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(Item(panel, i, 50));
    Frame();
    ExpectBox(items[0], 820, 680, 1100, 730);
    ExpectBox(items[1], 820, 625, 1100, 675);
    ExpectBox(items[2], 820, 570, 1100, 620);
    // Padding 20, three items of 50 and two gaps of 5 make 180, whatever the panel's real height
    // is.
    EXPECT_NEAR(group->preferredHeight(), 180.0f, 1e-4f);

    // Expanding shares the free height; an ignoring element drops out of the layout.
    group->childForceExpandHeight = true;
    items[2]->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    Frame();
    // Padding leaves 380 of the 400. Two items and one gap need 105, and each item gets half of
    // the remaining 275: 50 + 137.5 = 187.5. The second item then ends at 350, exactly on the
    // bottom padding.
    const float h = 50.0f + (380.0f - 105.0f) / 2.0f;
    ExpectBox(items[0], 820, 730 - h, 1100, 730);
    ExpectBox(items[1], 820, 730 - 2 * h - 5, 1100, 730 - h - 5);
}

TEST_F(UiLayoutTest, HorizontalGroupAlignsChildrenItDoesNotSize) {
    RectTransform* panel = Rect("Panel", canvas->transform(), {300, 100});   // 810..1110 x 490..590
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With control and expansion off in both directions, the group only places its children and
    // they keep their own sizes.
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Rect("A", panel, {40, 20});
    RectTransform* b = Rect("B", panel, {60, 30});
    Frame();
    // The row is 40 + 10 + 60 = 110 wide and centred on 960, so it runs from 905 to 1015. Each
    // child is centred on y 540 by its own height.
    ExpectBox(a, 905, 530, 945, 550);
    ExpectBox(b, 955, 525, 1015, 555);
    group->reverseArrangement = true;
    Frame();
    // The row keeps its span, but B now comes first: 905..965, then the gap, then A from 975.
    ExpectBox(b, 905, 525, 965, 555);
    ExpectBox(a, 975, 530, 1015, 550);
}

TEST_F(UiLayoutTest, GridPlacesCellsRowByRow) {
    RectTransform* panel = Rect("Grid", canvas->transform(), {400, 400});   // 760..1160 x 340..740
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(100, 50);
    grid->spacing = Vector2(10, 10);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // The 400 px panel has room for three columns (320 px), so the two columns come from this
    // limit and not from the width.
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Rect("Cell" + std::to_string(i), panel, {10, 10}));
    Frame();
    ExpectBox(cells[0], 760, 690, 860, 740);
    ExpectBox(cells[1], 870, 690, 970, 740);
    ExpectBox(cells[2], 760, 630, 860, 680);
    // Steps are 110 across and 60 down. The fifth cell opens the third row, at 740 - 2 * 60 = 620.
    // Three rows give the height 3 * 50 + 2 * 10 = 170.
    ExpectBox(cells[4], 760, 570, 860, 620);
    EXPECT_NEAR(grid->preferredHeight(), 170.0f, 1e-4f);
    EXPECT_NEAR(grid->preferredWidth(), 210.0f, 1e-4f);
}

TEST_F(UiLayoutTest, ContentSizeFitterFollowsTheGroupsPreferredSize) {
    RectTransform* content = Rect("Content", canvas->transform(), {200, 10});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Item(content, i, 30);
    Frame();
    // The fitter replaces the starting height of 10 with the group's 132.
    EXPECT_NEAR(content->rect().height, 4 * 30 + 3 * 4, 1e-4f);
    auto* label = CreateUIObject("Label", content)->AddComponent<Text>();
    label->text = "two\nlines";
    label->fontSize = 20;
    Frame();
    // The label is a fifth child, so it adds a gap as well as two lines of 20 * 1.15 each: 120 +
    // 16 + 46 = 182.
    EXPECT_NEAR(content->rect().height, 4 * 30 + 4 * 4 + 2 * 20 * 1.15f, 1e-3f);
}

class ScrollTest : public UiLayoutTest {
protected:
    void Build(ScrollRect::MovementType type) {
        RectTransform* view = Rect("View", canvas->transform(), {300, 300});   // 810..1110 x 390..690
        // Content has no graphic of its own, so the view needs one for the finger to hit at the
        // screen centre.
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<Mask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->movementType = type;
        // Without inertia the content stops where the drag leaves it, so positions can be compared
        // exactly.
        scroll->inertia = false;
        scroll->horizontal = false;
        content = Rect("Content", view, {0, 900});
        // Anchors and pivot sit on the top edge, so anchoredPosition.y is the distance scrolled: 0
        // at the top and 900 - 300 = 600 at the end.
        content->set_anchorMin(Vector2(0, 1));
        content->set_anchorMax(Vector2(1, 1));
        content->set_pivot(Vector2(0.5f, 1));
        scroll->content = content;
        auto* below = Rect("Below", content, {100, 100});   // in the content, under the view
        below->set_anchoredPosition(Vector2(0, 80));   // 270..370, the view starts at 390
        below->gameObject()->AddComponent<Image>();
        scroll->onValueChanged.AddListener([this](Vector2 v) { values.push_back(v); });
        Frame();
    }
    // The first frame presses, four frames move the finger by a quarter of dy each, and the last
    // one lifts it.
    void DragBy(float dy) {
        UITesting::Drag(Vector2(960, 540), Vector2(0, dy), 0.5f);
        for (int i = 0; i < 6; ++i) Frame(0.125f);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> values;
};

TEST_F(ScrollTest, DraggingScrollsTheContentWithinItsRange) {
    Build(ScrollRect::MovementType::Clamped);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // The content below the view is masked out of raycasts.
    EXPECT_TRUE(UITesting::RaycastAll(Vector2(960, 330)).empty());

    DragBy(200);   // the drag starts 50 px in, after the threshold
    EXPECT_NEAR(content->anchoredPosition().y, 150.0f, 1e-3f);
    // Position 1 is the top and 0 the bottom, so 150 of the 600 px range gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 0.75f, 1e-5f);

    DragBy(1000);   // clamped at the bottom of the content
    // The drag counts 750 px after its first step of 250. Added to 150 that would be 900, so the
    // clamp holds it at 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);

    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(ScrollTest, ElasticContentOvershootsAndSpringsBack) {
    Build(ScrollRect::MovementType::Elastic);
    UITesting::Drag(Vector2(960, 540), Vector2(0, -200), 0.5f);   // past the top: rubber band
    for (int i = 0; i < 5; ++i) Frame(0.125f);                  // still held
    const float overshoot = content->anchoredPosition().y;
    // Of the 200 px, 150 count after the threshold step. The pull is damped against the view
    // height of 300: 150 * 0.55 / 300 = 0.275, and (1 - 1 / 1.275) * 300 is about 64.7. The sign
    // is negative because the content is below its top position.
    const float expected = -(1.0f - 1.0f / (150.0f * 0.55f / 300.0f + 1.0f)) * 300.0f;
    EXPECT_NEAR(overshoot, expected, 1e-2f);
    Frame(0.02f);   // released: springs back
    EXPECT_GT(content->anchoredPosition().y, overshoot);
    // 60 frames of 0.02 s give the spring 1.2 s to settle. The velocity must then be exactly zero,
    // so the spring has to stop and not creep on.
    Frames(60, 0.02f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
}

} // namespace
