/*
 * Supplies the fallback parameters of a camera that zooms, turns and moves over a bounded map.
 * DefaultSets builds one table and returns it under a single name; LoadDefault registers that
 * before it reads the default path and hands over to the base class.
 */
#include "camera_input/config/rts_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void RTSConfig::LoadDefault() {
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> RTSConfig::DefaultSets() {
    // Distance, DistanceMin and DistanceMax share the range 0 to 100, so the ranges do not order
    // them; the chosen values do, with 10 lying between 2 and 50. OrthoMin and OrthoMax likewise
    // rely on their values, 1 and 50.
    const ParamTable base = Set(
        P("FOV", Range(60.0f, 20.0f, 100.0f)),
        P("Distance", Range(10.0f, 0.0f, 100.0f)),
        P("DistanceMin", Range(2.0f, 0.0f, 100.0f)),
        P("DistanceMax", Range(50.0f, 0.0f, 100.0f)),
        P("ZoomSpeed", Range(0.5f, 0.0f, 10.0f)),
        P("EnableZoom", Flag(true)),
        P("EnableRotation", Flag(true)),
        P("DefaultAngleX", Range(45.0f, -180.0f, 180.0f)),
        P("RotationSpeed", Range(8.0f, 0.0f, 10.0f)),
        P("GroundOffset", Range(0.0f, -100.0f, 100.0f)),
        P("AngleY", Range(50.0f, 0.0f, 85.0f)),
        P("AngleZoomMin", Range(50.0f, 0.0f, 85.0f)),
        P("FollowTargetY", Flag(true)),
        P("DraggingMove", Flag(true)),
        P("ScreenBorderMove", Flag(true)),
        P("ScreenBorderOffset", Range(10.0f, 1.0f, 500.0f)),
        P("ScreenBorderSpeed", Range(1.0f, 0.0f, 10.0f)),
        P("KeyMove", Flag(true)),
        P("MoveSpeed", Range(1.0f, 0.0f, 10.0f)),
        P("MapCenter", Vec2(0.0f, 0.0f)),
        P("MapSize", Vec2(100.0f, 100.0f)),
        P("SoftBorder", Range(5.0f, 0.0f, 20.0f)),
        P("DisableHorizontal", Flag(false)),
        P("DisableVertical", Flag(false)),
        P("DragMomentum", Range(1.0f, 0.0f, 3.0f)),
        P("Orthographic", Flag(false)),
        P("OrthoMin", Range(1.0f, 0.0f, 100.0f)),
        P("OrthoMax", Range(50.0f, 0.0f, 100.0f)));
    return Copies(base, {"Default"});
}

} // namespace game
