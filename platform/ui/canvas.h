#pragma once
#include <string>
#include <vector>

#include "platform/math/rect.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

namespace platform {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree (or a nested part of one with its own sorting).
//
// A root canvas (no enabled canvas above it) in ScreenSpaceOverlay mode, or in
// ScreenSpaceCamera mode without a camera, drives its RectTransform: the rect is the screen
// size divided by the scale factor, placed so that world coordinates below it are screen
// pixels. In ScreenSpaceCamera mode with a camera it sits `planeDistance` in front of the
// camera and fills its view; in WorldSpace mode it is placed like any object.
//
// Graphics are drawn (and raycast) by canvas: overlay canvases above camera and world ones,
// a higher sortingOrder above a lower one, equal orders in hierarchy order. A nested canvas
// shares its root's sorting unless overrideSorting is set.
//
// The scale factor of a root screen-space canvas comes from an enabled CanvasScaler on the
// same object when there is one; set_scaleFactor sets it otherwise.
class Canvas : public Behaviour {
    COMPONENT(Canvas)
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    // editor values
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;
    float planeDistance = 100.0f;
    float referencePixelsPerUnit = 100.0f;
    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;
    int targetDisplay = 0;

    float scaleFactor() const;
    void set_scaleFactor(float value) { scaleFactor_ = value > 0.0f ? value : 0.0001f; }

    // The camera of a ScreenSpaceCamera or WorldSpace canvas (raycasts go through it).
    Camera* worldCamera() const;
    void set_worldCamera(Camera* camera);   // defined with the camera part of the UI

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one's graphics use: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    int effectiveSortingOrder() const { return sortingCanvas()->sortingOrder; }
    bool isScreenSpaceOverlayLike() const;
    // The canvas's rectangle in screen pixels (root screen-space canvases).
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // Lays out and places everything now (the engine does it once a frame).
    static void ForceUpdateCanvases();
    // Every enabled canvas in an active object.
    static std::vector<Canvas*> allCanvases();

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine side: sets the values of the RectTransform a root screen-space canvas drives;
    // false when it does not drive it.
    bool DriveRootTransform(RectTransform& rect) const;

private:
    float scaleFactor_ = 1.0f;
    Ref<Behaviour> worldCamera_;   // a Camera
};

} // namespace platform
