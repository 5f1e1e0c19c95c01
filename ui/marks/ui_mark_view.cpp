/*
 * Looks up mark entries by type name and drives the icon, opacity, colour pulse and distance label
 * of a mark's view. Hiding changes only the canvas group's opacity, so it leaves the object's
 * active state alone. The image, canvas group and label are each optional: without one, the
 * matching setter shows nothing.
 */
#include "ui/marks/ui_mark_view.h"

#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/marks/mark_list_base.h"

namespace game {

int MarkListBase::GetIndexByType(const std::string& type) const {
    for (std::size_t i = 0; i < m_Details.size(); ++i)
        if (m_Details[i].markType == type) return static_cast<int>(i);
    return -1;
}

// The result refers into m_Details, so it is valid only while that list is unchanged. Unknown
// types throw; GetIndexByType returns -1 instead.
const MarkDetails& MarkListBase::GetMarkByType(const std::string& type) const {
    const int index = GetIndexByType(type);
    if (index < 0) throw std::out_of_range("no mark type '" + type + "' in the catalogue");
    return m_Details[static_cast<std::size_t>(index)];
}

RectTransform* UIMarkViewBase::Rect() {
    if (!m_Rect) m_Rect = dynamic_cast<RectTransform*>(transform());
    return m_Rect.get();
}

Color UIMarkViewBase::IconColor() const { return m_Image ? m_Image->color : Color::white; }

void UIMarkViewBase::set_IconColor(const Color& color) {
    if (m_Image) m_Image->color = color;
}

void UIMarkViewBase::SetIconSprite(std::shared_ptr<Sprite> sprite) {
    if (m_Image) m_Image->sprite = std::move(sprite);
}

void UIMarkViewBase::Hide(bool value) {
    if (m_CanvasGroup) m_CanvasGroup->alpha = value ? 0.0f : 1.0f;
}

bool UIMarkViewBase::Hidden() const { return m_CanvasGroup && m_CanvasGroup->alpha == 0.0f; }

void UIMarkView::Start() { started_ = Time::unscaledTime; }

void UIMarkView::Update() {
    // The pulse keeps going while the game is paused.
    set_IconColor(Color::Lerp(m_ColorA, m_ColorB, m_Curve.Evaluate(Time::unscaledTime - started_)));
}

// The fraction is cut off, so 12.9 shows "12 M". The clamp to 2e9 either way keeps the cast within
// int, and a NaN or infinite distance leaves the old label.
void UIMarkView::UpdateDistanceLabel(float dist) {
    if (!std::isfinite(dist)) return;
    const int n = static_cast<int>(std::trunc(std::fmin(std::fmax(dist, -2e9f), 2e9f)));
    if (n == lastDistance) return;
    lastDistance = n;
    if (m_DistanceLabel) m_DistanceLabel->text = std::to_string(n) + " M";
}

} // namespace game
