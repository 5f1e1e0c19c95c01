#pragma once

namespace platform {

// The UI's part of the frame, registered with the engine when the first canvas, graphic,
// raycaster or event system is enabled (or a UI test helper is used):
//  - frame start (after Input has latched): layout, then the pointer events of this
//    frame's touches and mouse;
//  - after LateUpdate: layout, selectable states, graphic cross-fades;
//  - reset: pointer state, selection and fades are forgotten.
class UIModule {
public:
    static void Ensure();
    // Layout groups and fitters, then every RectTransform brought up to date.
    static void UpdateCanvases();
};

} // namespace platform
