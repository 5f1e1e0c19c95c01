/*
 * Supplies the built-in collision parameter sets and loads them in three steps: defaults, then the
 * config path, then the base class's working copies.
 */
#include "camera_input/config/collision_config.h"

#include "camera_input/config/config_builder.h"

namespace game {

using namespace config_builder;

void CollisionConfig::LoadDefault() {
    // The order matters: SetDefaultSets replaces both tables and would drop anything loaded
    // earlier, while Config::LoadDefault copies the "Default" set as the earlier calls left it.
    SetDefaultSets(DefaultSets());
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

std::vector<std::pair<std::string, Config::ParamTable>> CollisionConfig::DefaultSets() {
    // Range takes the value first, then its limits. The 0 in CollisionAlgorithm is an index into
    // the names, so "Simple" is selected.
    const ParamTable base = Set(
        P("MinDistance", Range(0.5f, 0.0f, 10.0f)),
        P("ReturnSpeed", Range(0.4f, 0.0f, 1.0f)),
        P("ClipSpeed", Range(0.05f, 0.0f, 1.0f)),
        P("IgnoreCollisionTag", Text("Player")),
        P("TransparentCollisionTag", Text("CameraTransparent")),
        P("TargetSphereRadius", Range(0.5f, 0.0f, 1.0f)),
        P("RaycastTolerance", Range(0.5f, 0.0f, 1.0f)),
        P("TargetClipSpeed", Range(0.1f, 0.0f, 1.0f)),
        P("ReturnTargetSpeed", Range(0.1f, 0.0f, 1.0f)),
        P("SphereCastRadius", Range(0.1f, 0.0f, 1.0f)),
        P("SphereCastTolerance", Range(0.5f, 0.0f, 1.0f)),
        P("CollisionAlgorithm", Choice(0, {"Simple", "Spherical", "Volumetric"})),
        P("ConeRadius", Vec2(0.5f, 1.0f)),
        P("ConeSegments", Range(3.0f, 3.0f, 10.0f)),
        P("HeadOffset", Range(1.6f, 0.0f, 10.0f)),
        P("NearClipPlane", Range(0.01f, 0.0f, 1.0f)));
    return Copies(base, {"Default", "Transformer"});
}

} // namespace game
