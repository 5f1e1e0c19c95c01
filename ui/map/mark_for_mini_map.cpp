/*
 * Draws an object's icon and off-view arrow on the map, and turns touches on the full map into
 * waypoints, clicks and zoom. Awake finds the map and creates the icon, Update keeps it over the
 * object, and an end-of-frame coroutine picks between icon and arrow by distance from the map's
 * target. The drawing flag and the renderers' alpha switch a mark on and off without destroying
 * its objects. Metro marks add a collider and a MarkButton, so a tap travels from the touch pad
 * through MiniMap's ray back to MarckOnClick.
 */
#include "ui/map/mark_for_mini_map.h"

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "ui/map/mini_map.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_manager.h"

namespace game {

void MarkForMiniMap::Awake() { Init(); }

void MarkForMiniMap::Init() {
    MiniMap* map = MiniMap::Instance();
    map_ = map;
    if (!map) {
        Debug::LogWarning("MarkForMiniMap: '" + gameObject()->name + "' finds no map; it draws nothing");
        return;
    }
    // The range stops short of the camera's half-height, so the arrow lands inside the view's
    // edge: 120 - 13 = 107 units with the default sizes.
    visibleRange = map->MiniMapOrthographicSize - MarkVisibleOffset;
    iconY = (map->WorldSpace ? map->WorldSpace->position().y : 0.0f) + 1.0f + SortLayer;
    DrawIcon();
}

void MarkForMiniMap::DrawIcon() {
    MiniMap* map = map_.get();
    // Init can run twice, from RotateIcon and then from Awake, so an existing icon is kept rather
    // than drawn again.
    if (icon_ || !map) return;
    const Vector3 at = transform()->position();
    GameObject* icon = GameObject::Create("MapIcon");
    icon->transform()->set_position(Vector3(at.x, iconY, at.z));
    icon->transform()->set_eulerAngles(Vector3(90, 0, 0));
    icon->transform()->set_localScale(Vector3::one * IconScale);
    icon->layer = MMLayer;
    if (map->WorldSpace) icon->transform()->SetParent(map->WorldSpace.get(), true);
    auto* renderer = icon->AddComponent<SpriteRenderer>();
    renderer->sprite = IconImage;
    renderer->color = Color;
    icon_ = icon;
    iconRenderer_ = renderer;
    drawing = true;
}

void MarkForMiniMap::Tint(float alpha) {
    platform::Color tint = Color;
    tint.a = alpha;
    if (iconRenderer_) iconRenderer_->color = tint;
    if (arrowRenderer_) arrowRenderer_->color = tint;
}

void MarkForMiniMap::ShowIcon() {
    drawing = true;
    Tint(1.0f);
}

void MarkForMiniMap::HideIcon() {
    drawing = false;
    Tint(0.0f);
}

bool MarkForMiniMap::IconShown() const {
    return drawing && icon_ && icon_->activeSelf() && iconRenderer_ && iconRenderer_->color.a > 0.0f;
}

bool MarkForMiniMap::ArrowShown() const {
    return drawing && arrow_ && arrow_->activeSelf() && arrowRenderer_ && arrowRenderer_->color.a > 0.0f;
}

void MarkForMiniMap::OnEnable() {
    if (ArrowImage && !routineRunning_) {
        routineRunning_ = true;
        visibility_ = StartCoroutine(Visibility());
    }
    ShowIcon();
}

void MarkForMiniMap::OnDisable() {
    HideIcon();
    if (routineRunning_) StopCoroutine(visibility_);
    routineRunning_ = false;
}

void MarkForMiniMap::OnDestroy() {
    if (icon_) Object::Destroy(icon_.get());
    if (arrow_) Object::Destroy(arrow_.get());
}

void MarkForMiniMap::Update() {
    if (drawing && icon_) {
        const Vector3 at = transform()->position();
        icon_->transform()->set_position(Vector3(at.x, iconY, at.z));
    }
    ScaleControll();
}

// On the full map the camera's size adds to the base scale: 20 + 550 / 8 = 88.75 at the default
// opening size. Running each frame, it also restores the base scale on the mini-map.
void MarkForMiniMap::ScaleControll() {
    if (!icon_) return;
    MiniMap* map = map_.get();
    float scale = IconScale;
    if (map && map->IsFullScreen && map->MiniMapCamera) scale += map->MiniMapCamera->orthographicSize / ScaleCounterReduction;
    icon_->transform()->set_localScale(Vector3::one * scale);
}

void MarkForMiniMap::RotateIcon(const Vector3& euler) {
    // MiniMap calls this before it activates PlayerMark, so the mark's Awake may not have run yet;
    // Init creates the icon then.
    if (!icon_) Init();
    if (icon_) icon_->transform()->set_localEulerAngles(Vector3(0, 180, euler.y));
}

Routine MarkForMiniMap::Visibility() {
    while (true) {
        co_await WaitForEndOfFrame();
        ArrowCheck();
    }
}

// Compares the flat distance from the map's target with visibleRange. With a range of 107, a mark
// 300 units east of the target gets its arrow 107 units east of it, on the line between them. On
// the full map the icon shows at any distance.
void MarkForMiniMap::ArrowCheck() {
    MiniMap* map = map_.get();
    Transform* target = map ? map->Target.get() : nullptr;
    if (!target) return;
    Vector3 p = target->position();
    Vector3 m = transform()->position();
    p.y = m.y = iconY;
    const float d = Vector3::Distance(p, m);
    if (d <= visibleRange || map->IsFullScreen) {
        DrawArrow(Vector3::zero, false);
    } else if (FullMapArrow || d < NotFullMapVisibleRange) {
        DrawArrow(p + (m - p).normalized() * visibleRange, true);
    } else {
        DrawArrow(Vector3::zero, false);
    }
}

// Swaps arrow and icon: draw true shows the arrow and hides the icon, false does the reverse. The
// arrow is created on the first call, even one that hides it. While drawing is off nothing
// changes, so a hidden mark stays hidden.
void MarkForMiniMap::DrawArrow(const Vector3& position, bool draw) {
    if (!drawing) return;
    MiniMap* map = map_.get();
    if (!arrow_) {
        GameObject* arrow = GameObject::Create("ArrowIcon");
        arrow->transform()->set_eulerAngles(Vector3(-90, 0, 0));
        arrow->transform()->set_localScale(Vector3::one * ArrowScale);
        arrow->layer = MMLayer;
        if (map && map->WorldSpace) arrow->transform()->SetParent(map->WorldSpace.get(), true);
        auto* renderer = arrow->AddComponent<SpriteRenderer>();
        renderer->sprite = ArrowImage;
        renderer->color = Color;
        arrow_ = arrow;
        arrowRenderer_ = renderer;
    }
    if (draw) {
        arrow_->transform()->set_position(Vector3(position.x, iconY, position.z));
        if (RotateArrow) {
            const Vector3 m = transform()->position();
            arrow_->transform()->LookAt(Vector3(m.x, iconY, m.z));
        }
        // LookAt leaves a pitch of its own; setting x to 90 lays the sprite flat for the downward
        // camera and keeps the heading.
        Vector3 euler = arrow_->transform()->eulerAngles();
        euler.x = 90.0f;
        arrow_->transform()->set_eulerAngles(euler);
    }
    arrow_->SetActive(draw);
    if (icon_) icon_->SetActive(!draw);
}

// ---- metro stations ----

void MetroMarkForMiniMap::DrawIcon() {
    // The base call returns early when the icon exists, so this remembered state keeps a second
    // collider and button from being added.
    const bool had = static_cast<bool>(icon_);
    MarkForMiniMap::DrawIcon();
    if (had || !icon_) return;
    Vector2 size = Vector2::one;
    if (IconImage) {
        const Bounds bounds = IconImage->bounds();
        size = Vector2(bounds.size().x, bounds.size().y);
    }
    auto* box = icon_->AddComponent<BoxCollider>();
    box->set_size(Vector3(size.x * ColliderScaleRate, size.y * ColliderScaleRate, 0.01f));
    icon_->AddComponent<MarkButton>()->Init(this);
}

void MetroMarkForMiniMap::MarckOnClick() {
    Debug::Log("MiniMap: metro station " + (MainMetro ? MainMetro->name : gameObject()->name) + " tapped");
    // The metro acts on the tap only while the hero rides it (the manager decides).
    Metro* station = MainMetro ? MainMetro->GetComponent<Metro>() : nullptr;
    if (MetroManager* metros = MetroManager::TryInstance(); metros && station) metros->TapStation(station);
}

void MetroMarkForMiniMap::Select() {
    if (iconRenderer_) iconRenderer_->color = platform::Color::green;
}

void MetroMarkForMiniMap::SetCurrent() {
    const platform::Color yellow = platform::Color::yellow, red = platform::Color::red;
    if (iconRenderer_) iconRenderer_->color = platform::Color(yellow.r + red.r, yellow.g + red.g, yellow.b + red.b, yellow.a + red.a);
}

void MetroMarkForMiniMap::DisableSelected() {
    if (iconRenderer_) iconRenderer_->color = platform::Color::white;
}

void MetroMarkForMiniMap::SetMetroSprite(std::shared_ptr<Sprite> sprite) {
    if (iconRenderer_) iconRenderer_->sprite = std::move(sprite);
}

void MetroMarkForMiniMap::SetNormalSprite(std::shared_ptr<Sprite>) {
    if (!iconRenderer_) return;
    iconRenderer_->sprite = IconImage;
    icon_->transform()->set_localScale(Vector3::one * IconScale);
    iconRenderer_->color = platform::Color::white;
}

// ---- the full map's touches ----

Vector3 TouchPadForUserMark::OffsetOf(const Vector2& pointer) const {
    MiniMap* map = MiniMap::Instance();
    RectTransform* rect = MainRect.get();
    // NaN stands for no usable point; MiniMap's CastDown rejects it, so neither a waypoint nor a
    // click follows.
    if (!map || !map->MiniMapCamera || !rect) return Vector3(NAN, NAN, NAN);
    // Orthographic size is half the view's height, so 2 * size world units span the rect. With
    // size 550, a rect 1920 wide and a 1920-pixel screen, a touch 192 pixels right of the centre
    // is 192 * 1100 / 1920 = 110 units along x.
    const float size = map->MiniMapCamera->orthographicSize;
    const Vector3 centre = rect->position();
    const Rect r = rect->rect();
    const float sx = static_cast<float>(Screen::width) / resolutionIdeal.x;
    const float sy = static_cast<float>(Screen::height) / resolutionIdeal.y;
    if (r.width <= 0.0f || r.height <= 0.0f || sx <= 0.0f || sy <= 0.0f) return Vector3(NAN, NAN, NAN);
    return Vector3((pointer.x - centre.x) * (2.0f * size / r.width / sx), 0.0f,
                   (pointer.y - centre.y) * (2.0f * size / r.height / sy));
}

void TouchPadForUserMark::OnPointerDown(PointerEventData& eventData) {
    pressPosition_ = currentPosition_ = eventData.position;
    // The offset is fixed at the press, so small finger movement during the hold does not shift
    // the waypoint.
    pressOffset_ = OffsetOf(eventData.position);
    touching_ = true;
}

void TouchPadForUserMark::OnDrag(PointerEventData& eventData) { currentPosition_ = eventData.position; }

void TouchPadForUserMark::Update() {
    if (!touching_) return;
    if (Vector2::Distance(currentPosition_, pressPosition_) > DraggingTolerance) {
        touching_ = false;
        timer_ = 0.0f;
        return;
    }
    if (timer_ < TouchTime) {
        timer_ += 0.01f;
    } else {
        if (MiniMap* map = MiniMap::Instance()) map->LocateUserMark(pressOffset_);
        timer_ = 0.0f;
        touching_ = false;
    }
}

void TouchPadForUserMark::OnPointerUp(PointerEventData& eventData) {
    // A release clicks at the point where the finger lifts, also after a drag or a placed
    // waypoint.
    if (MiniMap* map = MiniMap::Instance()) map->MarkOnClick(OffsetOf(eventData.position));
    touching_ = false;
    timer_ = 0.0f;
}

void ZoomPinch::OnEnable() {
    axis_ = std::make_shared<CrossPlatformInputManager::VirtualAxis>(AxisName);
    // If the name cannot be registered the axis is dropped, so Update stays idle and OnDisable
    // does not unregister an axis this object never owned.
    if (!CrossPlatformInputManager::RegisterVirtualAxis(axis_)) axis_ = nullptr;
}

void ZoomPinch::OnDisable() {
    if (axis_) CrossPlatformInputManager::UnRegisterVirtualAxis(AxisName);
    axis_ = nullptr;
}

void ZoomPinch::Update() {
    if (!axis_) return;
    float value = 0.0f;
    if (touching_ && Input::touchCount() == 2) {
        const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        // Position less its delta is where each finger was a frame earlier: fingers 300 pixels
        // apart then and 260 now give 40, which zooms out.
        const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        const float now = Vector2::Distance(a.position, b.position);
        value = before - now;
    }
    last_ = value;
    // Zero is written when there is no pinch, so the map does not go on zooming with the last
    // value.
    axis_->Update(value);
}

} // namespace game
