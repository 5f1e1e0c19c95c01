#pragma once
// The view of one screen mark: an icon whose opacity hides it. UIMarkView adds the distance
// label of the quest mark ("12 M") and a colour pulse that runs in real time.
#include "core/game.h"
#include "platform/animation/animation_curve.h"

namespace game {

class UIMarkViewBase : public Behaviour {
    COMPONENT(UIMarkViewBase)
public:
    Ref<Image> m_Image;
    Ref<CanvasGroup> m_CanvasGroup;

    RectTransform* Rect();
    Color IconColor() const;
    void set_IconColor(const Color& color);
    void SetIconSprite(std::shared_ptr<Sprite> sprite);
    // Opacity 0 when hidden, else 1.
    void Hide(bool value);
    bool Hidden() const;

private:
    Ref<RectTransform> m_Rect;
};

class UIMarkView : public UIMarkViewBase {
    COMPONENT(UIMarkView)
public:
    Ref<platform::Text> m_DistanceLabel;
    Color m_ColorA = Color::white;
    Color m_ColorB = Color::yellow;
    AnimationCurve m_Curve;
    int lastDistance = -1;

    void Start() override;
    void Update() override;
    // The label shows the whole metres followed by " M", rewritten only when they change.
    void UpdateDistanceLabel(float dist);

private:
    float started_ = 0.0f;
};

} // namespace game
