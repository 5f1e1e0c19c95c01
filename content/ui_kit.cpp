/*
 * Builds interface objects in code, from the canvas down to labels, buttons and sliders, each hung
 * under the transform the caller passes. NewElement supplies the RectTransform and the UI layer;
 * Element pins such an object to one point with a fixed size, Panel stretches it over its parent,
 * and the controls are put together from these two. FindCanvas looks for the names that MakeCanvas
 * gives, so the two have to change together.
 */
#include "content/ui_kit.h"
#include "content/layers.h"

namespace content::ui_kit {

namespace {

// Element and Panel fetch the RectTransform without a null check, so it has to be added here.
GameObject* NewElement(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    go->layer = layers::UI;
    return go;
}
} // namespace

// Does not look for an existing canvas: callers try a search first, or the scene ends up with a
// second "UI" root and a second event system.
GameObject* MakeCanvas() {
    GameObject* root = GameObject::Create("UI");
    root->layer = layers::UI;
    GameObject* canvas = NewElement("Canvas", root->transform());
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    // Without an event system the canvas would draw, but its buttons and sliders would get no
    // input.
    GameObject::Create("EventSystem", root->transform())->AddComponent<EventSystem>();
    return canvas;
}

GameObject* FindCanvas(Scene& scene) {
    // A root named "UI" that has no "Canvas" child does not end the search; the next roots are
    // still tried.
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root->name != "UI") continue;
        if (Transform* canvas = root->transform()->Find("Canvas")) return canvas->gameObject();
    }
    return nullptr;
}

// With both anchors on the same point, sizeDelta is the element's real size. Anchor (1, 0) with
// offset (-160, 260) puts it 160 left of and 260 above the parent's bottom right corner.
GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* go = NewElement(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->set_anchorMin(anchor);
    rect->set_anchorMax(anchor);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(offset);
    return go;
}

// With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
// zero means equal to it, also after the parent is resized.
GameObject* Panel(const std::string& name, Transform* parent) {
    GameObject* go = NewElement(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->set_anchorMin(Vector2(0, 0));
    rect->set_anchorMax(Vector2(1, 1));
    rect->set_sizeDelta(Vector2(0, 0));
    return go;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor, Vector2 offset,
            Vector2 size, int fontSize) {
    auto* label = Element(name, parent, anchor, offset, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor, Vector2 offset,
                   Component* target, const std::string& method) {
    GameObject* go = Element(name, parent, anchor, offset, Vector2(320, 80));
    auto* image = go->AddComponent<Image>();
    image->sprite = Resources::Load<Sprite>("UI/Common/UISprite");
    auto* button = go->AddComponent<Button>();
    // The method is bound by its name as text, so renaming it means changing the string at the
    // caller too. A target with an empty name gets no listener.
    if (target && !method.empty()) button->onClick.AddPersistentListener(target, method);
    Panel("Text", go->transform())->AddComponent<Text>()->text = text;
    return button;
}

Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 anchor, Vector2 offset, float minValue,
                   float maxValue) {
    GameObject* go = Element(name, parent, anchor, offset, Vector2(600, 40));
    go->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/Background");
    // The slider moves the fill and the handle by their anchors within their parents, so each gets
    // an area of its own that spans the slider.
    GameObject* fillArea = Panel("Fill Area", go->transform());
    GameObject* fill = Panel("Fill", fillArea->transform());
    fill->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/UISprite");
    GameObject* handleArea = Panel("Handle Slide Area", go->transform());
    GameObject* handle = Element("Handle", handleArea->transform(), Vector2(0, 0.5f), Vector2(0, 0), Vector2(40, 40));
    handle->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/Knob");
    auto* slider = go->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->set_minValue(minValue);
    slider->set_maxValue(maxValue);
    return slider;
}

// Built on the first call and then shared, so a change made through one panel's pointer reaches
// the others. Setting "Open" leads from Closed to Opened in 0.1 s, and clearing it leads back.
std::shared_ptr<AnimatorController> PanelController() {
    static std::shared_ptr<AnimatorController> controller = AnimatorControllerBuilder("MenuPanel")
                                                                 .Bool("Open")
                                                                 .State("Closed")
                                                                 .Clip("PanelClosed", 0.25f, true)
                                                                 .Transition("Opened")
                                                                 .If("Open")
                                                                 .Duration(0.1f)
                                                                 .State("Opened")
                                                                 .Clip("PanelOpened", 0.25f, true)
                                                                 .Transition("Closed")
                                                                 .IfNot("Open")
                                                                 .Duration(0.1f)
                                                                 .Build();
    return controller;
}

} // namespace content::ui_kit
