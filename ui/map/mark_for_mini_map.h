#pragma once
// An object's mark on the map: an icon lying flat on the map's layer over the object, kept at
// its place each frame (larger on the full map, so it stays readable zoomed out), and, for a
// mark with an arrow sprite, an arrow on the edge of the mini-map's view pointing at an object
// out of view.
#include <memory>

#include "core/game.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/ui/event_interfaces.h"

namespace game {

class MiniMap;
class MarkForMiniMap;

class MarkForMiniMap : public Behaviour {
    COMPONENT(MarkForMiniMap)
public:
    static constexpr int MMLayer = 21;
    static constexpr float MarkVisibleOffset = 13.0f;
    static constexpr float ScaleCounterReduction = 8.0f;

    // editor values
    std::shared_ptr<Sprite> IconImage;
    std::shared_ptr<Sprite> ArrowImage;   // none: never an arrow
    bool RotateArrow = true;
    bool FullMapArrow = true;
    float NotFullMapVisibleRange = 0.0f;
    platform::Color Color = platform::Color::white;   // tint of icon and arrow
    float IconScale = 20.0f;
    float ArrowScale = 90.0f;
    float SortLayer = 0.0f;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    virtual void DrawIcon();
    void DrawArrow(const Vector3& position, bool draw);
    void ShowIcon();
    void HideIcon();
    void RotateIcon(const Vector3& eulerRotation);
    void ScaleControll();
    virtual void MarckOnClick() {}

    GameObject* Icon() const { return icon_.get(); }
    GameObject* Arrow() const { return arrow_.get(); }
    bool Drawing() const { return drawing; }
    // The icon or arrow is shown (drawing, and not hidden by the arrow).
    bool IconShown() const;
    bool ArrowShown() const;
    float VisibleRange() const { return visibleRange; }

protected:
    Ref<MiniMap> map_;
    Ref<GameObject> icon_;
    Ref<SpriteRenderer> iconRenderer_;
    Ref<GameObject> arrow_;
    Ref<SpriteRenderer> arrowRenderer_;
    bool drawing = false;
    float iconY = 0.0f;
    float visibleRange = 107.0f;

private:
    Routine Visibility();
    void Tint(float alpha);
    void ArrowCheck();
    Coroutine visibility_;
    bool routineRunning_ = false;
};

// A metro station's mark: its icon is clickable on the map (a collider and a MarkButton).
class MetroMarkForMiniMap : public MarkForMiniMap {
    COMPONENT(MetroMarkForMiniMap)
public:
    static constexpr float ColliderScaleRate = 2.0f;
    Ref<GameObject> MainMetro;   // the station it stands for

    void DrawIcon() override;
    void MarckOnClick() override;
    void Select();
    void SetCurrent();
    void DisableSelected();
    void SetMetroSprite(std::shared_ptr<Sprite> sprite);
    void SetNormalSprite(std::shared_ptr<Sprite> sprite);
};

// On a clickable icon: a tap on the map that hits it clicks its mark.
class MarkButton : public Behaviour {
    COMPONENT(MarkButton)
public:
    Ref<MarkForMiniMap> mark;
    void Init(MarkForMiniMap* owner) { mark = owner; }
    void OnMarkClick() {
        if (MarkForMiniMap* owner = mark.get()) owner->MarckOnClick();
    }
};

// The full map's touch area: a press held still for TouchTime (0.01 a frame: 100 frames)
// places the user's waypoint; every release tries a click on a mark.
class TouchPadForUserMark : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    COMPONENT(TouchPadForUserMark)
public:
    static constexpr float DraggingTolerance = 10.0f;
    float TouchTime = 1.0f;
    Ref<RectTransform> MainRect;
    Vector2 resolutionIdeal = Vector2(1920, 1080);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Update() override;

    // The map offset of a screen position (x and z, in world units from the map camera).
    Vector3 OffsetOf(const Vector2& pointer) const;
    bool Touching() const { return touching_; }

private:
    bool touching_ = false;
    float timer_ = 0.0f;
    Vector2 pressPosition_;
    Vector2 currentPosition_;
    Vector3 pressOffset_;
};

// The full map's pinch: registers the named axis while enabled; two touches on the area moving
// together give a positive value (zoom out), apart a negative one.
class ZoomPinch : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    COMPONENT(ZoomPinch)
public:
    std::string AxisName = "MapZoom";
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData&) override { touching_ = true; }
    void OnPointerUp(PointerEventData&) override { touching_ = false; }
    float LastValue() const { return last_; }

private:
    bool touching_ = false;
    float last_ = 0.0f;
    std::shared_ptr<CrossPlatformInputManager::VirtualAxis> axis_;
};

} // namespace game
