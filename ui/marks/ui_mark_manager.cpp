/*
 * Keeps screen marks over world objects: one static quest mark and a list of dynamic ones built
 * from catalogue entries. Each frame Update decides whether a mark shows, by dialog, target and
 * distance, and PlaceMark then projects the target to the screen. A target outside the view
 * rectangle or behind the camera has its mark moved to the rectangle's border. Removal empties a
 * slot at once, and Update drops the empty slots after its pass, so the indexes hold while it
 * runs.
 */
#include "ui/marks/ui_mark_manager.h"

#include <cmath>

#include "character/vehicles/player_interactions_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace game {

// Destroys the view's whole object, not just its component. Whoever still holds the container is
// left with an empty one, and a second call does nothing more.
void MarkContainer::Free() {
    target = nullptr;
    if (UIMarkViewBase* view = mark.get()) Object::Destroy(view->gameObject());
    mark = nullptr;
}

void UIMarkManager::Awake() { instance_ = this; }

void UIMarkManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

bool UIMarkManager::IsCanViewMark() const { return !(m_DialogWindow && m_DialogWindow->activeInHierarchy()); }

void UIMarkManager::HideMark(MarkContainer& mark, bool value) {
    if (UIMarkViewBase* view = mark.mark.get()) view->Hide(value);
}

void UIMarkManager::ActivateStaticMark(bool value) {
    UIMarkViewBase* view = m_StaticMark.mark.get();
    if (view && view->gameObject()->activeSelf() != value) view->gameObject()->SetActive(value);
}

float UIMarkManager::DistanceToTarget(const MarkContainer& mark) const {
    Transform* target = mark.target.get();
    // A lost target counts as distance 0, which hides the static mark when its MinDistanceView is
    // above 0.
    if (!target) return 0.0f;
    Vector3 from;
    PlayerInteractionsManager* hero = PlayerInteractionsManager::Instance();
    if (hero) from = hero->GetPlayerPosition();
    else if (Camera* camera = m_Camera.get()) from = camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.5f));
    return Vector3::Distance(from, target->position());
}

// Finds where the segment meets the rectangle's border, trying right, left, top, then bottom. For
// a rectangle from 0.1 to 0.9, going from (0.5, 0.5) to (1.5, 0.5) meets x = 0.9 at t = 0.4, so
// the result is (0.9, 0.5). A segment that crosses no edge gives (0, 0).
Vector2 UIMarkManager::BorderCrossing(const Vector2& from, const Vector2& to, const Rect& rect) {
    const float right = rect.x + rect.width, top = rect.y + rect.height;
    const Vector2 d = to - from;
    auto atX = [&](float x, Vector2& out) {
        if (d.x == 0.0f) return false;
        const float t = (x - from.x) / d.x;
        if (t < 0.0f || t > 1.0f) return false;
        const float y = from.y + t * d.y;
        if (y < rect.y || y > top) return false;
        out = Vector2(x, y);
        return true;
    };
    auto atY = [&](float y, Vector2& out) {
        if (d.y == 0.0f) return false;
        const float t = (y - from.y) / d.y;
        if (t < 0.0f || t > 1.0f) return false;
        const float x = from.x + t * d.x;
        if (x < rect.x || x > right) return false;
        out = Vector2(x, y);
        return true;
    };
    Vector2 hit;
    if (atX(right, hit) || atX(rect.x, hit) || atY(top, hit) || atY(rect.y, hit)) return hit;
    return Vector2(0.0f, 0.0f);
}

Vector3 UIMarkManager::MarkViewportPoint(const Camera& camera, const Vector3& world, const Vector3& offset,
                                         const Rect& rect) {
    Vector3 v = camera.WorldToViewportPoint(world + offset);
    const bool inside = v.x >= rect.x && v.x <= rect.x + rect.width && v.y >= rect.y && v.y <= rect.y + rect.height;
    if (!(v.z >= 0.0f && inside)) {
        Vector3 far = v;
        if (v.z < 0.0f) {
            // A point behind the camera projects mirrored: turn the direction round.
            const Vector3 w = camera.WorldToViewportPoint(world);
            Vector3 away = CenterViewPort - Vector3(w.x, w.y, 0.0f);
            // Twenty units out lies well past a viewport-sized border, so the segment crosses it.
            // With the centre at (0.5, 0.5), a target behind the camera that projects to (0.7,
            // 0.5) gets far at (-19.5, 0.5) and its mark on the left edge.
            far = CenterViewPort + away.normalized() * 20.0f;
        }
        const Vector2 at = BorderCrossing(Vector2(CenterViewPort.x, CenterViewPort.y), Vector2(far.x, far.y), rect);
        v.x = at.x;
        v.y = at.y;
    }
    v.z = 0.0f;
    return v;
}

void UIMarkManager::PlaceMark(MarkContainer& mark) {
    Transform* target = mark.target.get();
    Camera* camera = m_Camera ? m_Camera.get() : Camera::main();
    UIMarkViewBase* view = mark.mark.get();
    if (!target || !camera || !view) return;
    const Vector3 position = target->position();
    // A non-finite position would spread into the view's transform; the mark keeps its last place
    // instead.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    viewportPos = MarkViewportPoint(*camera, position, mark.offset, m_RectView);
    const Vector3 screen = camera->ViewportToScreenPoint(viewportPos);
    if (RectTransform* rect = view->Rect()) rect->set_position(screen);
}

void UIMarkManager::Update() {
    // The quest mark.
    if (m_StaticMark.mark) {
        if (!IsCanViewMark()) {
            HideMark(m_StaticMark, true);
        } else {
            const float d = DistanceToTarget(m_StaticMark);
            // A MinDistanceView of 0 turns the near limit off; at exactly the limit the mark
            // shows.
            if (m_StaticMark.MinDistanceView > 0.0f && d < m_StaticMark.MinDistanceView) {
                HideMark(m_StaticMark, true);
            } else {
                HideMark(m_StaticMark, false);
                PlaceMark(m_StaticMark);
                if (auto* view = dynamic_cast<UIMarkView*>(m_StaticMark.mark.get())) view->UpdateDistanceLabel(d);
            }
        }
    }
    // The dynamic marks present when the pass starts; a removed one leaves an empty slot.
    const std::size_t count = m_DinamicMarks.size();
    for (std::size_t i = 0; i < count && i < m_DinamicMarks.size(); ++i) {
        // The copied pointer keeps the container alive even if its slot is emptied during this
        // step.
        std::shared_ptr<MarkContainer> mark = m_DinamicMarks[i];
        if (!mark) continue;
        Transform* target = mark->target.get();
        bool show = IsCanViewMark() && target && target->gameObject()->activeInHierarchy();
        if (show && mark->MinDistanceView > 0.0f) show = DistanceToTarget(*mark) >= mark->MinDistanceView;
        HideMark(*mark, !show);
        if (show) PlaceMark(*mark);
    }
    std::erase_if(m_DinamicMarks, [](const std::shared_ptr<MarkContainer>& mark) { return !mark; });
}

// Returns the container, which the caller needs for RemoveDinamicMarks, or null for an unknown
// type. Without a view template the container is still added, and hiding or placing it does
// nothing.
std::shared_ptr<MarkContainer> UIMarkManager::AddDinamicMark(Transform* target, const std::string& typeMark) {
    const int index = m_MarksData ? m_MarksData->GetIndexByType(typeMark) : -1;
    if (index < 0) {
        Debug::LogError("UIMarkManager: no mark type '" + typeMark + "' in the catalogue; no mark added");
        return nullptr;
    }
    const MarkDetails& details = (*m_MarksData)[index];
    auto mark = std::make_shared<MarkContainer>();
    mark->target = target;
    if (UIMarkViewBase* sample = m_MarkViewTemplate.get()) {
        GameObject* copy = Instantiate(sample->gameObject(), m_MarkParent ? m_MarkParent.get() : transform(), false);
        copy->SetActive(true);
        UIMarkViewBase* view = copy->GetComponent<UIMarkViewBase>();
        mark->mark = view;
        view->SetIconSprite(details.icon);
        view->set_IconColor(details.color);
        view->transform()->set_localScale(details.scale);
    }
    mark->MinDistanceView = details.hideDistance;
    mark->offset = Vector3(details.offset.x, details.offset.y, 0.0f);
    m_DinamicMarks.push_back(mark);
    return mark;
}

// Matches by pointer, so the caller must pass the container that AddDinamicMark returned; one
// already removed or not in the list changes nothing.
void UIMarkManager::RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark) {
    if (!mark || m_DinamicMarks.empty()) return;
    for (auto& slot : m_DinamicMarks) {
        if (slot != mark) continue;
        slot->Free();
        slot = nullptr;   // dropped at the end of the frame's update
        return;
    }
}

} // namespace game
