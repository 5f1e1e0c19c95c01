// Screen marks: where a mark sits for targets on screen, off each edge and behind the camera;
// the quest mark's distance label; hiding by distance and under the dialog window.
#include "ui/marks/ui_mark_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/ui_kit.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// Checks the geometry, labels and lifetime of marks against a small scene built by hand: a camera,
// a canvas, a UIMarkManager, a catalogue with the single type "kill", a template view and a quest
// view. Geometry is first checked through the static MarkViewportPoint and then through a real
// target, to show that a frame's update puts the view at the same place. The other tests change a
// target, a dialog or the list of marks, step the engine with Frame, and only then read the views,
// because the manager does its work in the frame update.
class MarksTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        canvas = content::ui_kit::MakeCanvas();
        marks = canvas->AddComponent<UIMarkManager>();
        marks->m_Camera = camera;
        marks->m_MarkParent = canvas->transform();
        auto catalogue = std::make_shared<MarkListBase>();
        MarkDetails kill;
        kill.markType = "kill";
        kill.color = Color::red;
        kill.scale = Vector3(2, 2, 1);
        kill.offset = Vector2(0, 0);
        // Copied into each "kill" container as MinDistanceView. A target nearer than 3 hides its
        // mark, while one at exactly 3 still shows it.
        kill.hideDistance = 3.0f;
        catalogue->m_Details.push_back(kill);
        marks->m_MarksData = catalogue;
        marks->m_MarkViewTemplate = View("Template", false);
        // The template is switched off so that it never shows as a mark itself.
        marks->m_MarkViewTemplate->gameObject()->SetActive(false);
        marks->m_StaticMark.mark = View("Quest", true);
        // A distance cannot be below 0, so nearness never hides the quest mark and the dialog test
        // sees only the dialog's effect on it.
        marks->m_StaticMark.MinDistanceView = 0.0f;
        // Runs the first frame after every field is assigned, so the manager never updates with a
        // missing camera, catalogue or view.
        Frame();
    }
    // Builds a 64 by 64 view at the canvas centre. The quest flag picks the derived UIMarkView,
    // which alone has a distance label; the result is returned as the base type, so callers that
    // need the label must cast.
    UIMarkViewBase* View(const std::string& name, bool quest) {
        GameObject* object = content::ui_kit::Element(name, canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                                      Vector2(64, 64));
        UIMarkViewBase* view = quest ? object->AddComponent<UIMarkView>() : object->AddComponent<UIMarkViewBase>();
        view->m_Image = object->AddComponent<Image>();
        view->m_CanvasGroup = object->AddComponent<CanvasGroup>();
        // The cast holds only because the same flag chose the component's type above.
        if (quest)
            static_cast<UIMarkView*>(view)->m_DistanceLabel =
                content::ui_kit::Label("Distance", object->transform(), "", Vector2(0.5f, 0), Vector2(0, 0), Vector2(10, 10));
        return view;
    }
    // A world point that projects to the viewport point (x, y) at `depth` in front; with a
    // negative depth, the point as far behind the camera on the same side (the camera is at
    // the origin looking along +z).
    Vector3 At(float x, float y, float depth) const {
        const Vector3 front = camera->ViewportToWorldPoint(Vector3(x, y, std::fabs(depth)));
        // Negating z alone keeps the point on its own side. For At(0.45, 0.5, -20) x is slightly
        // negative, but dividing by the negative depth would mirror it to 0.55; the "behind" cases
        // therefore expect the left border, 0.1, and not the right one.
        return depth >= 0.0f ? front : Vector3(front.x, front.y, -front.z);
    }
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    UIMarkManager* marks = nullptr;
};

TEST_F(MarksTest, AMarkFollowsItsTargetInsideTheCentreAndHoldsTheBorderOutside) {
    // The border runs from 0.1 to 0.9 on both axes. A target outside is pulled back along the line
    // to the centre: for (2.0, 1.1) the direction is (1.5, 0.6), the right edge is met at 0.4 /
    // 1.5 = 0.267 of it and the top only at 0.4 / 0.6 = 0.667, so the mark stops at x 0.9, y 0.5 +
    // 0.6 * 0.267 = 0.66.
    struct Case {
        const char* what;
        float x, y, depth;
        float markX, markY;   // expected viewport point; NAN: only the side is checked
        float tolerance;
    } cases[] = {
        {"straight ahead", 0.5f, 0.5f, 20, 0.5f, 0.5f, 1e-3f},
        {"inside, off centre", 0.3f, 0.7f, 20, 0.3f, 0.7f, 1e-3f},
        {"on the rectangle's edge", 0.9f, 0.5f, 20, 0.9f, 0.5f, 1e-3f},
        {"right of the screen", 1.3f, 0.5f, 20, 0.9f, 0.5f, 1e-3f},
        {"left", -0.5f, 0.5f, 20, 0.1f, 0.5f, 1e-3f},
        {"above", 0.5f, 1.6f, 20, 0.5f, 0.9f, 1e-3f},
        {"below", 0.5f, -2.0f, 20, 0.5f, 0.1f, 1e-3f},
        {"up and right: the right edge first", 2.0f, 1.1f, 20, 0.9f, 0.5f + 0.4f * 0.6f / 1.5f, 1e-3f},
        {"behind, slightly left", 0.45f, 0.5f, -20, 0.1f, 0.5f, 1e-3f},
        {"behind, slightly right", 0.55f, 0.5f, -20, 0.9f, 0.5f, 1e-3f},
    };
    for (const Case& c : cases) {
        // The expected 0.1 and 0.9 come from the manager's m_RectView, which the fixture leaves at
        // its default; changing that default means changing the table too.
        const Vector3 v = UIMarkManager::MarkViewportPoint(*camera, At(c.x, c.y, c.depth), Vector3::zero, marks->m_RectView);
        EXPECT_NEAR(v.x, c.markX, c.tolerance) << c.what;
        EXPECT_NEAR(v.y, c.markY, c.tolerance) << c.what;
        EXPECT_EQ(v.z, 0.0f) << c.what;
    }
    // A placed mark sits at the screen point of that viewport point.
    GameObject* target = GameObject::Create("Target");
    target->transform()->set_position(At(1.3f, 0.5f, 20));
    marks->set_TargetStaticMark(target->transform());
    Frame();
    // The rect's position is compared directly with pixels, viewport 0.9 times the screen width,
    // to within half a pixel.
    const Vector3 screen = marks->m_StaticMark.mark->Rect()->position();
    EXPECT_NEAR(screen.x, 0.9f * static_cast<float>(Screen::width), 0.5f);
    EXPECT_NEAR(screen.y, 0.5f * static_cast<float>(Screen::height), 0.5f);
}

TEST_F(MarksTest, TheQuestLabelShowsWholeMetresAndChangesOnlyWithThem) {
    // Valid because SetUp built the quest view with the quest flag on.
    auto* view = static_cast<UIMarkView*>(marks->m_StaticMark.mark.get());
    Text* label = view->m_DistanceLabel.get();
    view->UpdateDistanceLabel(12.9f);
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(label->text, "12 M");
    // A marker text that the view would never write. If it survives a call, that call did not
    // touch the label.
    label->text = "untouched";
    for (float d : {12.0f, 12.5f, 12.99f}) {
        view->UpdateDistanceLabel(d);
        EXPECT_EQ(label->text, "untouched") << d;
    }
    view->UpdateDistanceLabel(13.0f);
    EXPECT_EQ(label->text, "13 M");
    // Going down counts as a change as well: 11.9 cuts to 11, which differs from the 13 shown
    // before.
    view->UpdateDistanceLabel(11.9f);
    EXPECT_EQ(label->text, "11 M");
}

// Without a hero the distance is from the camera's centre half a unit ahead.
TEST_F(MarksTest, MarksHideNearTheirTargetAndUnderTheDialogWindow) {
    GameObject* target = GameObject::Create("Target");
    std::shared_ptr<MarkContainer> kill = marks->AddDinamicMark(target->transform(), "kill");
    ASSERT_TRUE(kill);
    EXPECT_EQ(kill->MinDistanceView, 3.0f);
    EXPECT_EQ(kill->mark->IconColor(), Color::red);
    EXPECT_EQ(kill->mark->transform()->localScale(), Vector3(2, 2, 1));
    // Distances are added to this point along z, so a target at centre + 3 lies exactly on the
    // limit and pins the comparison as "less than", not "less or equal".
    const Vector3 centre = camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.5f));
    for (auto [distance, hidden] : {std::pair{2.5f, true}, {3.0f, false}, {10.0f, false}}) {
        target->transform()->set_position(centre + Vector3(0, 0, distance));
        Frame();
        EXPECT_EQ(kill->mark->Hidden(), hidden) << distance;
    }
    GameObject* dialog = GameObject::Create("Dialog");
    // The target was left 10 away, well past the limit, so the open dialog is the only thing that
    // can hide the two marks here.
    marks->m_DialogWindow = dialog;
    marks->set_TargetStaticMark(target->transform());
    Frame();
    EXPECT_TRUE(kill->mark->Hidden());
    EXPECT_TRUE(marks->m_StaticMark.mark->Hidden());
    // The manager still holds the dialog; switching the object off is enough to bring the marks
    // back.
    dialog->SetActive(false);
    Frame();
    EXPECT_FALSE(kill->mark->Hidden());
    EXPECT_FALSE(marks->m_StaticMark.mark->Hidden());
    // A target that is switched off, or destroyed, hides its mark until it is removed.
    target->SetActive(false);
    Frame();
    EXPECT_TRUE(kill->mark->Hidden());
    Object::Destroy(target);
    Frames(2);
    EXPECT_TRUE(kill->mark->Hidden());
}

TEST_F(MarksTest, AddingAndRemovingDynamicMarks) {
    GameObject* target = GameObject::Create("Target");
    // An unknown type returns a null container and adds no slot, which the count of 2 below
    // confirms.
    EXPECT_FALSE(marks->AddDinamicMark(target->transform(), "treasure"));
    EXPECT_TRUE(log.ContainsSubstring("no mark type 'treasure' in the catalogue"));
    auto a = marks->AddDinamicMark(target->transform(), "kill");
    auto b = marks->AddDinamicMark(target->transform(), "kill");
    // The reference is taken before the removal because it turns false once the object is
    // destroyed, which is how the last check sees the view go.
    const Ref<GameObject> viewA(a->mark->gameObject());
    // Removal has two stages: the target is cleared at once, while the slot and the view go with
    // the next update. Code that reads the list in between must expect a container without a
    // target.
    marks->RemoveDinamicMarks(a);
    EXPECT_EQ(marks->DinamicMarks().size(), 2u) << "the slot stays until the frame's update";
    EXPECT_FALSE(a->Target());
    marks->RemoveDinamicMarks(a);                              // again: nothing
    marks->RemoveDinamicMarks(std::make_shared<MarkContainer>());   // not in the list: nothing
    Frame();
    EXPECT_EQ(marks->DinamicMarks().size(), 1u);
    // Compared by pointer, so the survivor is the other container itself, and removing twice did
    // not cost it its slot.
    EXPECT_EQ(marks->DinamicMarks()[0], b);
    EXPECT_FALSE(viewA) << "the removed mark's view is destroyed";
}

} // namespace
} // namespace game
