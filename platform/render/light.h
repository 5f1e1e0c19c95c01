#pragma once
#include "platform/math/color.h"
#include "platform/object/component.h"

namespace platform {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

// A light: its kind, colour, intensity and reach. Nothing is lit; the values are kept for
// the game and tests (switch it with set_enabled).
class Light : public Behaviour {
    COMPONENT(Light)
public:
    Light() = default;
    Light(const Light&) = default;

    LightType type = LightType::Point;
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    float bounceIntensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    int cullingMask = -1;
    LightRenderMode renderMode = LightRenderMode::Auto;
    float colorTemperature = 6570.0f;
};

} // namespace platform
