#pragma once
#include <memory>
#include <string>

#include "core/game.h"

namespace content {

// Small helpers for authoring interface objects, the way the editor's menus create them.
namespace ui_kit {

using namespace platform;

// A scene root "UI" holding a screen-space canvas "Canvas" (with its raycaster) and the
// scene's event system; returns the canvas's object.
GameObject* MakeCanvas();
// The canvas "UI/Canvas" of a scene, also while the scene is being built (when the engine's
// search by path does not see it yet); none when the scene has none.
GameObject* FindCanvas(Scene& scene);

// An element under `parent`: anchored at the normalised point `anchor` of its parent,
// placed `offset` from it, of `size`.
GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 offset, Vector2 size);
// An element filling its parent.
GameObject* Panel(const std::string& name, Transform* parent);

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor, Vector2 offset,
            Vector2 size, int fontSize = 24);
// A button with a label; a click calls `method` (by name) on `target` when one is given.
Button* MakeButton(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor, Vector2 offset,
                   Component* target = nullptr, const std::string& method = "");
// A horizontal slider with a fill and a handle.
Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 anchor, Vector2 offset, float minValue,
                   float maxValue);

// The menu panels' animator controller: the bool "Open".
std::shared_ptr<AnimatorController> PanelController();

} // namespace ui_kit
} // namespace content
