/*
 * Keeps the camera out of obstacles by turning a wanted distance into an allowed one.
 * ProcessCollision first settles the point to look from, between the head and the camera target,
 * then passes it to the strategy named in the current config set, and last picks the near clip
 * plane for the resulting distance. Awake must have built the strategies before this has any
 * effect, and Start supplies the standard near plane. Settings are looked up by key through Float
 * and Text.
 */
#include "camera_input/collision/camera_collision.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/config/collision_config.h"

namespace game {

// Unlike the manager's Instance, this does not search the scene, so it gives null until an Awake
// has run.
CameraCollision* CameraCollision::Instance() { return instance_.get(); }

// The strategies are left out of the copy. Until its own Awake builds them, a copy passes
// distances through unchanged.
CameraCollision::CameraCollision(const CameraCollision& other)
    : Behaviour(other), velmoCamera(other.velmoCamera), config(other.config), Enabled(other.Enabled),
      standartNeapClipPlane(other.standartNeapClipPlane), cameraNearClipPlanes(other.cameraNearClipPlanes) {}

void CameraCollision::Awake() {
    instance_ = this;
    Enabled = true;
    if (CameraManager* manager = CameraManager::Instance()) velmoCamera = manager->VelmoCamera;
    config = Ref<Config>(GetComponent<CollisionConfig>());
    Config* c = config.get();
    targetCollision = std::make_unique<TargetCollision>(c);
    simpleCollision = std::make_unique<SimpleCollision>(c);
    sphericalCollision = std::make_unique<SphericalCollision>(c);
    volumetricCollision = std::make_unique<VolumetricCollision>(c);
}

// Asks the manager again while the camera is unset, because the manager may not have had its
// camera yet when Awake ran here.
Camera* CameraCollision::GameCamera() {
    if (!velmoCamera)
        if (CameraManager* manager = CameraManager::Instance()) velmoCamera = manager->VelmoCamera;
    return velmoCamera.get();
}

void CameraCollision::Start() {
    standartNeapClipPlane = Float("NearClipPlane");
    if (Camera* camera = GameCamera()) camera->nearClipPlane = standartNeapClipPlane;
    // Remembers the plane last applied, so ProcessCollision touches the camera only on a change.
    cameraNearClipPlanes = standartNeapClipPlane;
}

void CameraCollision::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void CameraCollision::ProcessCollision(const Vector3& cameraTarget, const Vector3& targetHead, const Vector3& dir,
                                       float distance, float& collisionTarget, float& collisionDistance) {
    // Missing strategies count as disabled: the full target weight and the wanted distance are
    // returned. The near plane choice below still runs.
    if (!Enabled || !targetCollision) {
        collisionTarget = 1.0f;
        collisionDistance = distance;
    } else {
        collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
        // collisionTarget is a weight, 1 at the camera target and 0 at the head. With the head at
        // x = 0, the target at x = 1 and a weight of 0.25, p lies at x = 0.25.
        const Vector3 p = cameraTarget * collisionTarget + targetHead * (1.0f - collisionTarget);
        ViewCollision* strategy = GetCollisionAlgorithm(Text("CollisionAlgorithm"));
        if (strategy) {
            collisionDistance = strategy->Process(p, dir, distance);
        } else {
            // A set whose algorithm names no strategy: the camera stands at the wanted
            // distance rather than keeping whatever was passed in.
            if (!missingStrategyLogged_) {
                // Without this flag the error would be logged on each call while the setting stays
                // wrong.
                missingStrategyLogged_ = true;
                Debug::LogError("CameraCollision: \"CollisionAlgorithm\" \"" + Text("CollisionAlgorithm") +
                                "\" names no strategy; the camera is not kept out of walls.");
            }
            collisionDistance = distance;
        }
    }
    // Uses the distance after collision, so a camera pushed close by a wall switches planes even
    // when the wanted distance was long.
    const float wanted = collisionDistance < DistanceToSwitchNearClipPlanes ? LowDistanceNearClipPlanes
                                                                             : standartNeapClipPlane;
    if (wanted != cameraNearClipPlanes) {
        if (Camera* camera = GameCamera()) camera->nearClipPlane = wanted;
        cameraNearClipPlanes = wanted;
    }
}

float CameraCollision::Float(const char* key) const {
    const Config* c = config.get();
    if (!c) return 0.0f;
    // The cast gives null both for an absent key and for a parameter of another kind, so either
    // case reads as 0.
    const auto* p = dynamic_cast<const Config::RangeParam*>(c->CurrentParams().Find(key));
    return p ? p->value : 0.0f;
}

std::string CameraCollision::Text(const char* key) const {
    const Config* c = config.get();
    if (!c) return {};
    const Config::Param* p = c->CurrentParams().Find(key);
    if (const auto* s = dynamic_cast<const Config::StringParam*>(p)) return s->value;
    if (const auto* sel = dynamic_cast<const Config::SelectionParam*>(p)) {
        // The index may lie outside the list: with three entries, index 3 or -1 falls through to
        // the empty text.
        if (sel->index >= 0 && sel->index < static_cast<int>(sel->value.size()))
            return sel->value[static_cast<size_t>(sel->index)];
    }
    return {};
}

// These getters read the current set on each call and store nothing, so a change of set shows up
// at the next call.
float CameraCollision::GetClipSpeed() const { return Float("ClipSpeed"); }
float CameraCollision::GetReturnSpeed() const { return Float("ReturnSpeed"); }
float CameraCollision::GetTargetClipSpeed() const { return Float("TargetClipSpeed"); }
float CameraCollision::GetReturnTargetSpeed() const { return Float("ReturnTargetSpeed"); }
float CameraCollision::GetHeadOffset() const { return Float("HeadOffset"); }
float CameraCollision::GetRaycastTolerance() const { return Float("RaycastTolerance"); }

ViewCollision::CollisionClass CameraCollision::GetCollisionClass(const Collider* collider) const {
    return ViewCollision::GetCollisionClass(collider, Text("IgnoreCollisionTag"), Text("TransparentCollisionTag"));
}

void CameraCollision::SetCollisionConfig(const std::string& name) {
    if (Config* c = config.get()) c->SetCameraMode(name);
}

// The match is exact and case-sensitive: "simple" gives null, as does the empty text of a missing
// config. The component keeps ownership of the returned strategy.
ViewCollision* CameraCollision::GetCollisionAlgorithm(const std::string& name) const {
    if (name == "Simple") return simpleCollision.get();
    if (name == "Spherical") return sphericalCollision.get();
    if (name == "Volumetric") return volumetricCollision.get();
    return nullptr;
}

} // namespace game
