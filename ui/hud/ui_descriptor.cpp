/*
 * ShowInfo moves the bubble under the target widget, shifts it beside that widget, fills in the
 * text and starts a countdown coroutine; the countdown's end, a call to HideInfo or the component
 * being disabled takes it away again. timerRunning_ says whether timer_ still names a live
 * countdown, so whichever path ends one clears the flag.
 */
#include "ui/hud/ui_descriptor.h"

#include <cmath>

#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

void UIDescriptor::Awake() { instance_ = this; }

void UIDescriptor::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void UIDescriptor::OnDisable() { HideInfo(); }

void UIDescriptor::ShowInfo(RectTransform* target, const std::string& description, float showedTime) {
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (!target || !own) return;
    if (Container) Container->gameObject()->SetActive(true);
    own->SetParent(target, false);
    // Zeroed first, so that the position read next is the target's place and not an offset kept
    // from an earlier showing.
    own->set_localPosition(Vector3::zero);
    // Toward the screen's centre: down from the upper half, left from the right half.
    const Vector3 at = own->position();
    const float vertical = at.y > static_cast<float>(Screen::height) * 0.5f ? -1.0f : 1.0f;
    const float horizontal = at.x > static_cast<float>(Screen::width) * 0.5f ? -1.0f : 1.0f;
    const Rect mine = own->rect();
    const Rect theirs = target->rect();
    // Half of both sizes: widths 200 and 100 shift it 150 sideways.
    own->set_localPosition(Vector3(horizontal * (mine.width * 0.5f + theirs.width * 0.5f),
                                   vertical * (mine.height * 0.5f + theirs.height * 0.5f), 0.0f));
    own->set_localScale(Vector3::one);
    if (DescriptionText) DescriptionText->text = description;
    // An older countdown left running would hide the new text early.
    if (timerRunning_) StopCoroutine(timer_);
    const float seconds = std::isfinite(showedTime) && showedTime > 0.0f ? showedTime : 0.0f;
    timerRunning_ = true;
    timer_ = StartCoroutine(HideLater(seconds));
}

Routine UIDescriptor::HideLater(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    // Cleared before HideInfo, which would otherwise stop the coroutine it is being called from.
    timerRunning_ = false;
    HideInfo();
}

void UIDescriptor::HideInfo() {
    if (Container) Container->gameObject()->SetActive(false);
    if (timerRunning_) {
        timerRunning_ = false;
        StopCoroutine(timer_);
    }
}

} // namespace game
