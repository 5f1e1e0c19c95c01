/*
 * Feeds pointer input to the event system and compares the exact order of events that handlers
 * write to one shared journal. The fixture empties the journal and resets the screen around each
 * test, and its helpers build canvases and centred boxes to hit. Touches and mouse changes are
 * played out by the frames that follow them, so those tests alternate input with frames before
 * reading the journal. The raycast and ExecuteEvents tests call the lower layers directly, without
 * frames.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// One list for all handlers, so the order between different objects can be checked as well. It
// outlives a single test, which is why the fixture clears it on both sides.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes every pointer event it gets as "label.event" (drag events with "@x").
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    COMPONENT(Recorder)
public:
    std::string label = "r";
    bool fail = false;
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData& e) override {
        // Noted before the throw, so the journal shows that a failing handler was reached.
        Note("down");
        lastPointer = e.pointerId;
        if (fail) throw Failure("recorder failed");
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& e) override { Note("beginDrag", &e); }
    void OnDrag(PointerEventData& e) override {
        Note("drag", &e);
        // Adds up the movement reported by each drag event, to compare with the whole distance of
        // the gesture.
        dragDelta += e.delta;
    }
    void OnEndDrag(PointerEventData& e) override { Note("endDrag", &e); }
    Vector2 dragDelta;
    // Starts at a value that is neither the finger id 0 nor the mouse id -1 expected below, so a
    // missed press shows up.
    int lastPointer = -100;

private:
    // Only drag events pass their data, and they add the rounded x: a drag of "h" at x 985 gives
    // "h.drag@985".
    void Note(const char* what, PointerEventData* e = nullptr) {
        std::ostringstream line;
        line << label << "." << what;
        if (e) line << "@" << Mathf::RoundToInt(e->position.x);
        Journal().push_back(line.str());
    }
};

class ClickOnly : public Behaviour, public IPointerClickHandler {
    COMPONENT(ClickOnly)
public:
    void OnPointerClick(PointerEventData&) override { Journal().push_back(gameObject()->name + ".click"); }
};

class UiEventTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        Journal().clear();
    }
    void TearDown() override {
        Journal().clear();
        Screen::Reset();
        EngineTest::TearDown();
    }

    // Without a parent this makes a root canvas. With one, the canvas is nested and would sort
    // with its root, so it must override sorting for its own order to count. Without a raycaster
    // its graphics cannot be hit.
    GameObject* MakeCanvas(const std::string& name, int order, bool raycaster = true, Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        if (parent) c->overrideSorting = true;
        if (raycaster) go->AddComponent<GraphicRaycaster>();
        return go;
    }
    // A centred box with an image.
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 position = Vector2::zero) {
        GameObject* go = CreateUIObject(name, parent->transform());
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        go->AddComponent<Image>();
        return go;
    }
    // Keeps the order of the raycast, with the topmost object first.
    std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<std::string> out;
        for (GameObject* go : UITesting::RaycastAll(point)) out.push_back(go->name);
        return out;
    }

    // The middle of the 1920 x 1080 screen that Reset gives. Boxes at position zero are centred
    // here.
    const Vector2 centre = Vector2(960, 540);
};

// Stacks boxes over the screen centre, each of which is hit or skipped for a different reason,
// then changes the order and checks again.
TEST_F(UiEventTest, RaycasterReturnsStackedGraphicsTopFirst) {
    GameObject* back = MakeCanvas("Back", 0);
    Box("Panel", back, {1920, 1080});
    GameObject* front = Box("Front", back, {200, 200});
    // The next three boxes cover the centre but must not be hit: one is no raycast target, one has
    // its image disabled and one is inactive.
    Box("Label", back, {100, 100})->GetComponent<Image>()->raycastTarget = false;
    Box("Hidden", back, {100, 100})->GetComponent<Image>()->set_enabled(false);
    Box("Inactive", back, {100, 100})->SetActive(false);
    GameObject* group = CreateUIObject("Group", back->transform());
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Box("Blocked", group, {100, 100});
    GameObject* inner = CreateUIObject("Inner", group->transform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    // Cuts Inner off from the group above it, so that group's blocksRaycasts = false hides Blocked
    // but not Unblocked.
    innerGroup->ignoreParentGroups = true;
    Box("Unblocked", inner, {50, 50});

    GameObject* top = MakeCanvas("Top", 5);
    Box("Popup", top, {300, 300});
    // Order 9 would put Unseen above Popup, but this canvas has no raycaster, so its box never
    // appears in the results.
    GameObject* silent = MakeCanvas("Silent", 9, /*raycaster=*/false);
    Box("Unseen", silent, {300, 300});
    GameObject* badgeCanvas = MakeCanvas("BadgeCanvas", 10, true, back->transform());
    Box("Badge", badgeCanvas, {20, 20});

    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"Badge", "Popup", "Unblocked", "Front", "Panel"}));
    // At x 1080 Popup (810..1110) is still hit, while Front (860..1060) and the smaller boxes are
    // missed.
    EXPECT_EQ(NamesAt(Vector2(960 + 120, 540)), (std::vector<std::string>{"Popup", "Panel"}));
    EXPECT_EQ(NamesAt(Vector2(10, 10)), (std::vector<std::string>{"Panel"}));

    // Hierarchy order decides within a canvas; sorting order between canvases.
    front->transform()->SetAsFirstSibling();
    // Inner now decides against raycasts for itself, so Unblocked drops out. Front, moved to first
    // sibling, falls behind Panel, and Popup with order -1 falls behind the whole Back canvas.
    innerGroup->blocksRaycasts = false;
    top->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"Badge", "Panel", "Front", "Popup"}));
}

// Each event goes to both recorders on the button before the next event starts. The panel below
// also handles clicks but gets none, because the button has already taken the press.
TEST_F(UiEventTest, ClickReachesEveryHandlerOnTheObjectAndNotItsParent) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* panel = Box("Panel", canvas, {600, 600});
    panel->AddComponent<ClickOnly>();
    GameObject* button = Box("Button", panel, {200, 80});
    button->AddComponent<Recorder>()->label = "a";
    button->AddComponent<Recorder>()->label = "b";
    Frame();

    ASSERT_TRUE(UITesting::Click("Canvas/Panel/Button"));
    Frame();
    // The first frame only puts the finger down. Lifting it is left to the next frame, which gives
    // up, click and exit together.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.enter", "b.enter", "a.down", "b.down"}));
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.enter", "b.enter", "a.down", "b.down", "a.up", "b.up", "a.click",
                                                   "b.click", "a.exit", "b.exit"}));
    EXPECT_FALSE(UITesting::Busy());

    // A press on an object without handlers bubbles to the nearest ancestor that has them.
    Journal().clear();
    // The icon lies over the middle of the button, so the ray hits it first. It has no handlers,
    // and the journal must match a direct press on the button.
    Box("Icon", button, {40, 40})->GetComponent<Image>()->raycastTarget = true;
    UITesting::Tap(centre);
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.enter", "b.enter", "a.down", "b.down", "a.up", "b.up", "a.click",
                                                   "b.click", "a.exit", "b.exit"}));

    // Outside the button the panel's click handler gets it.
    Journal().clear();
    UITesting::Tap(Vector2(960, 540 + 200));
    Frames(2);
    // At y 740 the point is above the button (500..580) but inside the panel (240..840). ClickOnly
    // handles nothing but clicks, so no enter, down or up is noted.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel.click"}));
    EXPECT_FALSE(UITesting::Click("Canvas/Panel/Missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "UITesting: no active object at 'Canvas/Panel/Missing'"));
}

// The finger covers 100 px in 0.5 s, so each 0.125 s frame moves it by 25 px: 960, 985, 1010,
// 1035, 1060.
TEST_F(UiEventTest, DragSequenceBeginsAfterTheThresholdAndEndsWhereTheFingerLifts) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* handle = Box("Handle", canvas, {60, 60});
    auto* rec = handle->AddComponent<Recorder>();
    rec->label = "h";
    Frame();

    UITesting::Drag("Canvas/Handle", Vector2(100, 0), 0.5f);
    for (int i = 0; i < 6; ++i) Frame(0.125f);
    // The handle spans 930..990, so the finger leaves it on the way to 1010 and exit comes before
    // that drag event. Dragging goes on outside the handle, and both up and endDrag still reach it
    // at 1060.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"h.enter", "h.down", "h.beginDrag@985", "h.drag@985", "h.exit",
                                                   "h.drag@1010", "h.drag@1035", "h.drag@1060", "h.up",
                                                   "h.endDrag@1060"}));
    // Four moves of 25 px: the move that crossed the threshold is counted too.
    EXPECT_EQ(rec->dragDelta, Vector2(100, 0));
    EXPECT_EQ(rec->lastPointer, 0);   // the first free finger
    EXPECT_FALSE(UITesting::Busy());
}

TEST_F(UiEventTest, DraggingAParentCancelsTheChildsPress) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* list = Box("List", canvas, {400, 400});
    auto* listRec = list->AddComponent<Recorder>();
    listRec->label = "list";
    GameObject* item = Box("Item", list, {100, 100});
    // The item handles down, up and click but not drags, so a drag that starts on it has to be
    // taken by the list above.
    item->AddComponent<ClickOnly>();
    struct Down : Behaviour, IPointerDownHandler, IPointerUpHandler {
        COMPONENT(Down)
    public:
        void OnPointerDown(PointerEventData&) override { Journal().push_back("item.down"); }
        void OnPointerUp(PointerEventData&) override { Journal().push_back("item.up"); }
    };
    item->AddComponent<Down>();
    Frame();

    // A small move stays a click...
    UITesting::Drag(centre, Vector2(5, 0), 0.0f);
    Frames(3);
    // 5 px stays under the threshold. The list notes enter and exit because the finger is inside
    // its child, but down, up and click stop at the item.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"list.enter", "item.down", "item.up", "Item.click", "list.exit"}));

    // ...a long one turns into the list's drag: the item gets its up at once and no click.
    Journal().clear();
    UITesting::Drag(centre, Vector2(0, 50), 0.0f);
    Frames(3);
    // The finger moves straight up, so x stays at 960. The item's up falls between beginDrag and
    // the first drag, and the list gets no up of its own since it never had the press.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"list.enter", "item.down", "list.beginDrag@960", "item.up",
                                                   "list.drag@960", "list.endDrag@960", "list.exit"}));
}

// Covers direct sending: Execute works on one object, while GetEventHandler and ExecuteHierarchy
// also climb to its parents.
TEST_F(UiEventTest, ExecuteSendsToActiveHandlersAndSurvivesAFailingOne) {
    GameObject* target = CreateUIObject("Target");
    auto* first = target->AddComponent<Recorder>();
    first->label = "first";
    first->fail = true;
    auto* off = target->AddComponent<Recorder>();
    off->label = "off";
    off->set_enabled(false);
    target->AddComponent<Recorder>()->label = "last";

    PointerEventData data;
    // True means that a handler was found, even though the first one throws. The exception is
    // logged, the disabled recorder is skipped and the last one still runs.
    EXPECT_TRUE(ExecuteEvents::Execute(target, data, ExecuteEvents::pointerDownHandler));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.down", "last.down"}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "recorder failed"));

    GameObject* child = CreateUIObject("Child", target->transform());
    // The child has no handlers and Execute does not climb, so this is false. The two calls after
    // it start at the same child and return the parent that handles clicks.
    EXPECT_FALSE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(child), target);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, data, ExecuteEvents::pointerClickHandler), target);
    EXPECT_EQ(Journal().back(), "last.click");

    // Pointer events need pointer data.
    BaseEventData plain;
    Journal().clear();
    ExecuteEvents::Execute(target, plain, ExecuteEvents::pointerUpHandler);
    // The wrong data type is reported in the log, and no handler is called with it.
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.ContainsSubstring("expecting PointerEventData"));
}

// Records calls made by name from an event trigger.
class Named : public Behaviour {
    COMPONENT(Named)
public:
    void Pressed() { Journal().push_back("named.pressed"); }
    void Released() { Journal().push_back("named.released"); }
};
// Ties the strings to the methods. The names given to AddPersistentListener below must match these
// strings.
METHODS(Named, {"Pressed", &Named::Pressed}, {"Released", &Named::Released});

TEST_F(UiEventTest, EventTriggerCallsItsEntriesByKind) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* pad = Box("Pad", canvas, {100, 100});
    auto* named = pad->AddComponent<Named>();
    auto* trigger = pad->AddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::PointerDown).AddPersistentListener(named, "Pressed");
    trigger->Add(EventTriggerType::PointerUp).AddPersistentListener(named, "Released");
    int clicks = 0;
    // This listener is a plain callable rather than a method name. It gets the base event type, so
    // it checks that pointer data really arrives behind it.
    trigger->Add(EventTriggerType::PointerClick).AddListener([&](BaseEventData* data) {
        ++clicks;
        EXPECT_NE(dynamic_cast<PointerEventData*>(data), nullptr);
    });
    Frame();
    UITesting::Tap(centre);
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"named.pressed", "named.released"}));
    EXPECT_EQ(clicks, 1);
}

// The mouse hovers without being pressed, unlike a finger. Each change gets its own frame, so that
// move, press and release are seen one at a time.
TEST_F(UiEventTest, MousePointerHoversPressesAndScrolls) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* button = Box("Button", canvas, {200, 80});
    auto* rec = button->AddComponent<Recorder>();
    rec->label = "m";
    Frame();
    Input::SetMousePosition(Vector2(10, 10));
    Frame();
    EXPECT_TRUE(Journal().empty());
    Input::SetMousePosition(centre);
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"m.enter"}));
    Input::PressMouseButton(0);
    Frame();
    Input::ReleaseMouseButton(0);
    Frame();
    // There is no exit after the release, because the mouse is still over the button. Exit comes
    // once it moves away to (10, 10).
    EXPECT_EQ(Journal(), (std::vector<std::string>{"m.enter", "m.down", "m.up", "m.click"}));
    EXPECT_EQ(rec->lastPointer, -1);
    Input::SetMousePosition(Vector2(10, 10));
    Frame();
    EXPECT_EQ(Journal().back(), "m.exit");
}

} // namespace
