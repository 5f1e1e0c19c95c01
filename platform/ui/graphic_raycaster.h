#pragma once
#include <climits>
#include <vector>

#include "platform/ui/event_data.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class Camera;
class Canvas;

// Finds what is under a pointer for the event system. Every enabled raycaster takes part.
class BaseRaycaster : public UIBehaviour {
public:
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* eventCamera() const = 0;
    // Ordering between raycasters (higher first); INT_MIN when the raycaster has no say.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // The raycaster of the root canvas this one's results are drawn with (itself by default).
    virtual const BaseRaycaster* rootRaycaster() const { return this; }

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled raycaster, in the order they were enabled.
    static std::vector<BaseRaycaster*> all();
};

// The raycaster of a canvas: every graphic of that canvas (graphics whose nearest enabled
// canvas it is) that is active, enabled and a raycast target, whose rectangle holds the
// point and whose filters let it through (see Graphic::Raycast), front to back.
//
// Screen-space overlay canvases (and camera canvases without a camera) need no camera.
// Camera and world-space canvases use their worldCamera (world space: the main camera when
// none is set), through the camera part of the UI; without it they are not hit.
class GraphicRaycaster : public BaseRaycaster {
    COMPONENT(GraphicRaycaster)
public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    // editor values
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;
    int blockingMask = -1;

    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const BaseRaycaster* rootRaycaster() const override;

    Canvas* canvas() const;
};

} // namespace platform
