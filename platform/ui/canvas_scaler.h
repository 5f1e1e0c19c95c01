#pragma once
#include "platform/math/vector2.h"
#include "platform/object/component.h"

namespace platform {

// Sets the scale factor of the root canvas on its object from the screen size.
//  - ConstantPixelSize: scaleFactor as given;
//  - ScaleWithScreenSize: relative to referenceResolution; MatchWidthOrHeight blends the
//    width and height ratios logarithmically by matchWidthOrHeight (0 = width, 1 = height),
//    Expand takes the smaller ratio, Shrink the larger;
//  - ConstantPhysicalSize: screen dpi (fallbackScreenDPI when unknown) over the unit's dpi.
class CanvasScaler : public Behaviour {
    COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    // editor values
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    Vector2 referenceResolution = Vector2(800.0f, 600.0f);
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float dynamicPixelsPerUnit = 1.0f;

    // The scale factor for the current screen.
    float ComputeScaleFactor() const;
};

} // namespace platform
