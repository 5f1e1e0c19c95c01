/*
 * Runs the UI widgets on a small canvas and checks their state, their notifications and what they
 * show. Input takes two routes: setters called from code, which take effect at once, and taps or
 * clicks through UITesting, which need frames to be delivered. Fades also advance only with
 * frames, so the tests choose the frame times to land on known points. Listeners push into local
 * lists, which lets a test check the order and number of calls as well as the final value.
 */
#include <gtest/gtest.h>

#include "platform/object/instantiate.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_testing.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class UiWidgetsTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Screen state is static and outlives a test, so it is reset both before and after.
        Screen::Reset();
        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        // Taps reach a widget through the raycaster, which finds the graphic under the pointer.
        canvas->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    // An inactive widget object with an image, placed at a screen position.
    GameObject* Element(const std::string& name, Vector2 position, Vector2 size = Vector2(100, 100),
                        Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent ? parent : canvas->transform());
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        // With both anchors on the parent's bottom left corner, sizeDelta is the real size and
        // anchoredPosition is measured from that corner. With the pivot in the middle, the
        // position is the element's centre, which is where the tests tap.
        rt->set_anchorMin(Vector2::zero);
        rt->set_anchorMax(Vector2::zero);
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        // The image gives the pointer something to hit and serves as the graphic that a button
        // tints or swaps.
        go->AddComponent<Image>();
        return go;
    }
    GameObject* canvas = nullptr;
};

// Counts calls made by name through a persistent listener.
class Counter : public Behaviour {
    COMPONENT(Counter)
public:
    int count = 0;
    float last = 0.0f;
    void Bump() { ++count; }
    void Take(float v) {
        ++count;
        last = v;
    }
};
// Persistent listeners look methods up by these strings, so a method left out here cannot be
// called by name.
METHODS(Counter, {"Bump", &Counter::Bump}, {"Take", &Counter::Take});

TEST_F(UiWidgetsTest, ToggleSetWithoutNotifyingKeepsListenersQuiet) {
    auto* toggle = Element("Toggle", {100, 100})->AddComponent<Toggle>();
    std::vector<bool> calls;
    toggle->onValueChanged.AddListener([&](bool on) { calls.push_back(on); });

    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(calls.empty());
    toggle->set_isOn(true);   // no change, no call
    EXPECT_TRUE(calls.empty());
    toggle->set_isOn(false);
    EXPECT_EQ(calls, std::vector<bool>{false});

    // A click flips it and notifies.
    Frame();
    UITesting::Tap(Vector2(100, 100));
    // A tap needs two frames: one for the press and one for the release, which makes the click.
    Frames(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    toggle->set_interactable(false);
    UITesting::Tap(Vector2(100, 100));
    Frames(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UiWidgetsTest, ToggleGroupKeepsOneOn) {
    GameObject* groupObject = CreateUIObject("Group", canvas->transform());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> calls;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Element("T" + std::to_string(i), {100.0f + 150.0f * i, 100}, {100, 100}, groupObject->transform());
        // Kept inactive until the group and the listener are set, so the toggle is not enabled as
        // a toggle without a group.
        go->SetActive(false);
        auto* t = go->AddComponent<Toggle>();
        t->SetGroupWithoutNotify(group);
        // The index is captured by value because the loop variable changes; "2+" in the list means
        // that toggle 2 went on.
        t->onValueChanged.AddListener([&calls, i](bool on) { calls.push_back(std::to_string(i) + (on ? "+" : "-")); });
        go->SetActive(true);
        toggles.push_back(t);
    }
    Frame();   // the group's Start switches the first one on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(calls, std::vector<std::string>{"0+"});

    calls.clear();
    toggles[2]->set_isOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle that was on goes off, and tells its listeners, before the new one reports that it
    // is on.
    EXPECT_EQ(calls, (std::vector<std::string>{"0-", "2+"}));

    calls.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    // Setting without notifying still obeys the group: toggle 2 goes off, but neither toggle calls
    // its listeners.
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
    EXPECT_TRUE(calls.empty());

    toggles[1]->set_isOn(false);   // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    toggles[1]->set_isOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());

    // A disabled toggle leaves its group.
    toggles[2]->gameObject()->SetActive(false);
    // Deactivating the object takes the toggle out of the list, leaving two of the three.
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(UiWidgetsTest, SliderClampsRoundsAndMovesItsFill) {
    GameObject* go = Element("Slider", {500, 100}, {400, 20});
    // The slider stays inactive until its fill rect is assigned, so it is first enabled with all
    // its parts in place.
    go->SetActive(false);
    auto* slider = go->AddComponent<Slider>();
    GameObject* fillArea = CreateUIObject("Fill Area", go->transform());
    auto* areaRt = dynamic_cast<RectTransform*>(fillArea->transform());
    // Stretched anchors with no extra size make the area match the slider, so the fill's right
    // anchor is directly the filled fraction.
    areaRt->set_anchorMin(Vector2::zero);
    areaRt->set_anchorMax(Vector2::one);
    areaRt->set_sizeDelta(Vector2::zero);
    GameObject* fill = CreateUIObject("Fill", fillArea->transform());
    slider->fillRect = dynamic_cast<RectTransform*>(fill->transform());
    go->SetActive(true);

    std::vector<float> calls;
    slider->onValueChanged.AddListener([&](float v) { calls.push_back(v); });
    // The value is still 0 and stays in range, so widening the range adds no entry to the calls
    // checked below.
    slider->set_maxValue(10.0f);
    slider->set_value(25.0f);
    EXPECT_EQ(slider->value(), 10.0f);
    // 25 is clamped to 10, the full range, so the fill reaches the right edge.
    EXPECT_EQ(slider->fillRect->anchorMax(), Vector2(1, 1));
    slider->set_value(2.5f);
    EXPECT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_EQ(slider->fillRect->anchorMax(), Vector2(0.25f, 1));
    slider->SetValueWithoutNotify(-3.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    // The clamp from -3 to 0 changed the value silently; only the two set_value calls were
    // reported, and with clamped values.
    EXPECT_EQ(calls, (std::vector<float>{10.0f, 2.5f}));
    slider->set_wholeNumbers(true);
    slider->set_value(6.6f);
    EXPECT_EQ(slider->value(), 7.0f);
    // The value 7 falls below the new minimum.
    slider->set_minValue(8.0f);   // re-clamps and notifies
    EXPECT_EQ(slider->value(), 8.0f);
    EXPECT_EQ(calls, (std::vector<float>{10.0f, 2.5f, 7.0f, 8.0f}));

    // A press on the slider sets the value from the pointer (75% along).
    Frame();
    UITesting::Tap(Vector2(500 + 100, 100));
    Frames(2);
    // The slider is 400 wide around x = 500, so it runs from 300 to 700 and x = 600 is 0.75 along.
    // In the range 8 to 10 that is 9.5, which whole numbers round to 10.
    EXPECT_EQ(slider->value(), 10.0f);
    slider->set_minValue(0.0f);
    UITesting::Tap(Vector2(500 - 120, 100));
    Frames(2);
    // x = 380 is 80 of 400 pixels from the left edge.
    EXPECT_EQ(slider->value(), 2.0f);   // 20% of 0..10
}

TEST_F(UiWidgetsTest, ButtonClicksOnlyWhenInteractableAndSwapsSprites) {
    GameObject* go = Element("Button", {300, 300});
    auto* button = go->AddComponent<Button>();
    // The sprites need no texture, because the test only compares which object is in use.
    auto pressed = std::make_shared<Sprite>();
    pressed->name = "pressed";
    auto disabled = std::make_shared<Sprite>();
    disabled->name = "disabled";
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite = pressed;
    button->spriteState.disabledSprite = disabled;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();

    UITesting::Click("Canvas/Button");
    // The first frame delivers the press and swaps the sprite; the second delivers the release,
    // which runs the listeners and removes the swap.
    Frame();
    EXPECT_EQ(button->image()->activeSprite(), pressed);   // held down
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->image()->overrideSprite, nullptr);

    // Not interactable: no click, the disabled sprite.
    button->set_interactable(false);
    // The setter swaps the sprite at once, with no frame needed.
    EXPECT_EQ(button->image()->overrideSprite, disabled);
    UITesting::Click("Canvas/Button");
    Frames(2);
    EXPECT_EQ(clicks, 1);

    // A canvas group above can make it not interactable as well.
    button->set_interactable(true);
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    // The group's flag is a plain field, so no setter tells the button about the change; it is
    // checked after a frame.
    Frame();
    // The button's own interactable flag is still true here; the state combines it with the
    // group's.
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(button->image()->overrideSprite, disabled);
    UITesting::Click("Canvas/Button");
    Frames(2);
    EXPECT_EQ(clicks, 1);
    button->onClick.Invoke();   // from code the listeners always run
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiWidgetsTest, ColorTintFadesTheTargetGraphic) {
    GameObject* go = Element("Button", {300, 300});
    auto* button = go->AddComponent<Button>();
    button->colors.fadeDuration = 0.1f;
    auto* renderer = go->GetComponent<CanvasRenderer>();
    ASSERT_NE(renderer, nullptr);
    button->set_interactable(false);
    // Five frames of 0.02 s make up the whole 0.1 s fade.
    Frames(5, 0.02f);
    EXPECT_EQ(renderer->GetColor(), button->colors.disabledColor);
    button->set_interactable(true);
    Frame(0.05f);
    // 0.05 s of a 0.1 s fade is half the way back from the disabled colour to white.
    const Color halfway = Color::Lerp(button->colors.disabledColor, Color::white, 0.5f);
    EXPECT_NEAR(renderer->GetColor().a, halfway.a, 1e-4f);
    Frame(0.05f);
    EXPECT_EQ(renderer->GetColor(), Color::white);

    auto* image = go->GetComponent<Image>();
    // The last argument is false, so the fade follows the time scale.
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    Time::timeScale = 0.5f;
    Frame(0.2f);   // a tenth of a second of game time
    // 0.2 s at half speed is 0.1 s of a one second fade from 1 to 0, which leaves 0.9.
    EXPECT_NEAR(renderer->GetAlpha(), 0.9f, 1e-4f);
    EXPECT_TRUE(image->isFading());
}

TEST_F(UiWidgetsTest, PersistentListenersFollowTheirCopies) {
    GameObject* panel = CreateUIObject("Panel", canvas->transform());
    auto* counter = panel->AddComponent<Counter>();
    GameObject* buttonObject = Element("Button", {100, 100}, {100, 100}, panel->transform());
    auto* button = buttonObject->AddComponent<Button>();
    // The target lies inside the panel that is copied below, so the copy's listener has to point
    // at the copied counter and not at this one.
    button->onClick.AddPersistentListener(counter, "Bump");
    auto* slider = buttonObject->AddComponent<Slider>();
    slider->onValueChanged.AddPersistentListener(counter, "Take");

    GameObject* copy = Instantiate(panel, canvas->transform());
    auto* copiedCounter = copy->GetComponent<Counter>();
    auto* copiedButton = copy->transform()->Find("Button")->gameObject()->GetComponent<Button>();
    copiedButton->onClick.Invoke();
    EXPECT_EQ(copiedCounter->count, 1);
    EXPECT_EQ(counter->count, 0);
    copy->transform()->Find("Button")->gameObject()->GetComponent<Slider>()->set_value(0.5f);
    EXPECT_EQ(copiedCounter->last, 0.5f);

    button->onClick.AddPersistentListener(counter, "Missing");
    button->onClick.Invoke();
    // The unknown name is logged when the event is invoked, and the valid listener on the same
    // event still runs.
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(log.ContainsSubstring("Missing method Missing on Counter"));
}

TEST_F(UiWidgetsTest, ImageFillAndNativeSize) {
    auto* image = Element("Image", {100, 100})->GetComponent<Image>();
    image->set_fillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->set_fillAmount(-0.2f);
    EXPECT_EQ(image->fillAmount(), 0.0f);

    auto texture = Texture2D::Create(256, 128);
    // The sprite covers only part of the texture, so the native size must be 64 by 32 and not 256
    // by 128.
    image->sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f), 100.0f);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64, 32));
    EXPECT_EQ(image->preferredWidth(), 64.0f);
    image->sprite->pixelsPerUnit = 200.0f;   // twice as dense: half the size in canvas units
    // 32 pixels at 200 per unit, against the 100 at which one pixel was one canvas unit, give 16.
    EXPECT_EQ(image->preferredHeight(), 16.0f);
}

TEST_F(UiWidgetsTest, TextWrapsAtTheRectAndBestFitFindsTheLargestSize) {
    GameObject* go = CreateUIObject("Label", canvas->transform());
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->set_sizeDelta(Vector2(100, 50));
    auto* text = go->AddComponent<Text>();
    text->text = "<b>aaaa bbbb</b> cccc";   // 14 characters of 10 px at size 20
    text->fontSize = 20;
    EXPECT_EQ(text->plainText(), "aaaa bbbb cccc");
    // A line holds ten characters. "aaaa bbbb" takes 90 px and adding " cccc" would make 140, so
    // the text breaks at the space, which is dropped. The tags take no width.
    EXPECT_EQ(text->lines(), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    // The preferred width ignores the rect and measures the text on one line; the preferred height
    // counts the wrapped lines, each 20 * 1.15 = 23 high.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 140.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * 23.0f);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->lines().size(), 1u);

    // Two lines of height 1.15 s fit 50 px up to s = 21; one line of width 7 s fits 100 px up
    // to s = 14 (with overflow); the minimum when nothing fits.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 40;
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->text = "aaaa\nbbbb";
    // At 21 the two lines take 48.3 px of the 50; at 22 they would take 50.6.
    EXPECT_EQ(text->fontSizeUsedForBestFit(), 21);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->text = "abcdefghijklmn";
    // At 14 the line takes 98 px of the 100; at 15 it would take 105.
    EXPECT_EQ(text->fontSizeUsedForBestFit(), 14);
    rt->set_sizeDelta(Vector2(10, 5));
    // Even size 8 needs 56 px of width here, so the minimum is returned although the text does not
    // fit.
    EXPECT_EQ(text->fontSizeUsedForBestFit(), 8);
}

TEST_F(UiWidgetsTest, SpriteRendererBoundsAndSwitching) {
    GameObject* go = GameObject::Create("Icon");
    go->transform()->set_position(Vector3(10, 0, 5));
    auto* renderer = go->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(renderer->isVisible());
    renderer->sprite = Sprite::Create(Texture2D::Create(200, 100), Rect(0, 0, 200, 100), Vector2(0, 0), 100.0f);
    EXPECT_TRUE(renderer->isVisible());
    // 200 by 100 pixels at 100 per unit.
    EXPECT_EQ(renderer->drawnSize(), Vector2(2, 1));
    const Bounds b = renderer->bounds();   // pivot at the bottom left
    EXPECT_EQ(b.min(), Vector3(10, 0, 5));
    EXPECT_EQ(b.max(), Vector3(12, 1, 5));
    renderer->flipX = true;
    // The flip mirrors around the pivot at x = 10, so the span from 10 to 12 becomes 8 to 10.
    EXPECT_EQ(renderer->bounds().min(), Vector3(8, 0, 5));
    renderer->set_enabled(false);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(renderer->isVisible());
    renderer->drawMode = SpriteRenderer::DrawMode::Sliced;
    renderer->size = Vector2(3, 3);
    // A sliced sprite takes its size from the field instead of the sprite's own 2 by 1, and
    // reports it even while disabled.
    EXPECT_EQ(renderer->drawnSize(), Vector2(3, 3));
}

} // namespace
