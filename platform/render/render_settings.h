#pragma once
#include <memory>

#include "platform/math/color.h"

namespace platform {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

// The scene's render settings: fog, ambient light and sky. Global, as in the engine
// family; every value returns to its default when the engine is reset.
class RenderSettings {
public:
    static bool fog;                         // false
    static FogMode fogMode;                  // Exponential
    static Color fogColor;                   // (0.5, 0.5, 0.5, 1)
    static float fogDensity;                 // 0.01
    static float fogStartDistance;           // 0
    static float fogEndDistance;             // 300
    static AmbientMode ambientMode;          // Skybox
    static Color ambientLight;               // (0.212, 0.227, 0.259, 1)
    static Color ambientSkyColor;
    static Color ambientEquatorColor;
    static Color ambientGroundColor;
    static float ambientIntensity;           // 1
    static std::shared_ptr<Material> skybox;
    static float reflectionIntensity;        // 1
    static float haloStrength;
    static float flareStrength;

    static void Reset();
};

} // namespace platform
