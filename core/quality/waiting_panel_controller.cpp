/*
 * Shows a panel, runs the caller's work shortly after and hides the panel by frame count. The
 * coroutine and LateUpdate work apart: hiding does not wait for the callback to finish.
 */
#include "core/quality/waiting_panel_controller.h"

namespace game {

WaitingPanelController* WaitingPanelController::Instance() {
    if (!instance) instance = FindObjectOfType<WaitingPanelController>();
    return instance.get();
}

void WaitingPanelController::Awake() { instance = this; }

void WaitingPanelController::StartWaiting(std::function<void()> callback) {
    if (PanelWaiting) PanelWaiting->SetActive(true);
    // Started at frame 200 this gives 210, and LateUpdate hides the panel at the first count not
    // below that.
    hideFrame_ = static_cast<float>(Time::frameCount + HideAfterFrames);
    StartCoroutine(WaitTwoFrames(std::move(callback)));
}

Routine WaitingPanelController::WaitTwoFrames(std::function<void()> callback) {
    co_await WaitForEndOfFrame();   // the end of this frame
    co_await WaitForEndOfFrame();   // the end of the next one
    if (callback) callback();
}

void WaitingPanelController::LateUpdate() {
    if (hideFrame_ != 0.0f && !(hideFrame_ > static_cast<float>(Time::frameCount))) {
        if (PanelWaiting) PanelWaiting->SetActive(false);
        hideFrame_ = 0.0f;
    }
}

} // namespace game
