/*
 * Ties the UI into the engine's frame loop. Canvases are updated at frame start, so pointer input
 * meets current rectangles, and again after late update, to take in changes made during the frame
 * before selectable states and fades advance.
 */
#include "platform/ui/ui_module.h"

#include "platform/ui/ui_camera_hooks.h"

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace platform {

namespace {

class UIEngineModule : public EngineModule {
public:
    UIEngineModule() { order = -100; }   // after Input (-200)

    void FrameStart() override {
        UIModule::UpdateCanvases();
        PointerInput::Process();
    }
    void AfterLateUpdate() override {
        UIModule::UpdateCanvases();
        Selectable::UpdateAllStates();
        Graphic::TickFades(Time::deltaTime, Time::unscaledDeltaTime);
    }
    void OnReset() override {
        PointerInput::Reset();
        EventSystem::ResetSelection();
    }
};

UIEngineModule& Module() {
    // One static instance, so HasModule can recognise it by address and repeated Ensure calls add
    // it once.
    static UIEngineModule module;
    return module;
}

} // namespace

void UIModule::Ensure() {
    Input::EnsureModule();
    InstallUICameraHooks();   // canvases in camera and world space project through Camera
    Engine& engine = Engine::Instance();
    if (!engine.HasModule(&Module())) engine.AddModule(&Module());
}

void UIModule::UpdateCanvases() {
    // Layout goes first, so that the sync sees the rebuilt rectangles.
    LayoutRebuilder::RebuildAll();
    RectTransform::SyncAll();
}

} // namespace platform
