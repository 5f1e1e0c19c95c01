/*
 * Shared groundwork for the camera modes: it links a mode to the camera, its target and the
 * collision component, keeps the look point cameraTarget, and gives typed reads of the current
 * parameter set. Init fills the references that the other methods test for null, so it comes
 * first, and a derived mode attaches its config afterwards. GameUpdate steps the parameter sets,
 * the projection switch and the marker. The follow pose itself is left to a derived PostUpdate,
 * which builds it from cameraTarget and targetDistance.
 */
#include "camera_input/modes/camera_mode.h"

#include <algorithm>
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/config.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/utils/profiler.h"

namespace game {

namespace {

// Indexed by the numeric value of Type, so the order has to match the enum: entry 11 is "Fly".
const char* const kTypeNames[CameraMode::TypeCount] = {
    "ThirdPerson", "ThirdPersonVehicle", "RTS", "RPG", "LookAt", "Orbit", "Dead",
    "FPS",         "Debug",              "None", "Shop", "Fly",  "ThirdPersonBig",
};

} // namespace

std::string CameraMode::TypeName(Type type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= TypeCount) return std::to_string(i);
    return kTypeNames[i];
}

Config* CameraMode::Configuration() const { return config.get(); }

// Two flags limit the warning to one per loss. targetWasSet_ keeps a mode that never had a target
// silent, and targetLossLogged_ stays up until a live target is seen again or SetCameraTarget is
// called.
Transform* CameraMode::LiveTarget() {
    Transform* target = Target.get();
    if (target) {
        targetWasSet_ = true;
        targetLossLogged_ = false;
    } else if (targetWasSet_ && !targetLossLogged_) {
        targetLossLogged_ = true;
        Debug::LogWarning(std::string(ClassName()) + ": the camera target was destroyed; the camera holds its pose.");
    }
    return target;
}

void CameraMode::Init() {
    CameraManager* manager = CameraManager::Instance();
    if (manager) VelmoCamera = manager->VelmoCamera;
    InputManager = Ref<game::InputManager>(game::InputManager::Instance());
    // A target assigned beforehand wins; the manager's is only the fallback.
    if (!Target && manager) Target = manager->CameraTarget;
    if (Transform* target = LiveTarget()) {
        cameraTarget = target->position();
        if (Camera* camera = VelmoCamera.get())
            targetDistance = Vector3::Distance(target->position(), camera->transform()->position());
    }
    collision = Ref<CameraCollision>(CameraCollision::Instance());
}

void CameraMode::SetCameraTarget(Transform* target) {
    Target = target;
    targetLossLogged_ = false;
    // Setting null on purpose lowers the flag, so LiveTarget does not report it as a destroyed
    // target.
    targetWasSet_ = target != nullptr;
}

void CameraMode::SetCameraConfigMode(const std::string& name) {
    if (Config* c = config.get()) c->SetCameraMode(name);
}

void CameraMode::GameUpdate() {
    if (Input::GetKeyDown(KeyCode::O)) EnableOrthoCamera(!IsOrthoCamera());
    UpdateTargetDummy();
    if (Config* c = config.get()) {
        c->EnableLiveGUI(EnableLiveGUI);
        // The set's own component takes this step too, so transitions run at twice the
        // frame time.
        c->Update();
        if (c->IsBool("Orthographic")) {
            // A set with no Bool entry of this name leaves the projection as it is, so a switch
            // made with the O key lasts.
            const Config::Param* p = c->CurrentParams().Find("Orthographic");
            if (p && p->Type() == Config::ConfigValue::Bool) EnableOrthoCamera(c->GetBool("Orthographic"));
        }
    }
}

void CameraMode::EnableOrthoCamera(bool status) {
    Camera* camera = VelmoCamera.get();
    // Asking for the state already in force must change nothing: a second switch to orthographic
    // would recompute the size and lose any zoom made since.
    if (!camera || camera->orthographic == status) return;
    Transform* t = camera->transform();
    if (status) {
        camera->orthographic = true;
        // Half the distance here and twice the size on the way back make the switch reversible: a
        // distance of 20 gives size 10, and leaving puts the camera 20 behind the look point
        // again. A zoom made in between carries over.
        camera->orthographicSize = Vector3::Distance(t->position(), cameraTarget) * 0.5f;
    } else {
        camera->orthographic = false;
        t->set_position(cameraTarget - t->forward() * (2.0f * camera->orthographicSize));
    }
}

bool CameraMode::IsOrthoCamera() const {
    const Camera* camera = VelmoCamera.get();
    return camera && camera->orthographic;
}

void CameraMode::EnableCollision(bool status) {
    if (CameraCollision* c = collision.get()) c->Enable(status);
}

Vector3 CameraMode::GetTargetHeadPos() const {
    float h = 0.0f;
    if (const CameraCollision* c = collision.get()) h = c->GetHeadOffset();
    if (const game::InputManager* input = InputManager.get()) {
        const auto& crouch = input->GetInput(InputType::Crouch);
        if (crouch.Valid) {
            // Crouching replaces the head offset instead of adding to it: with an offset of 1.8
            // the result is 1.2 above the target, not 3.0.
            if (const bool* held = std::get_if<bool>(&crouch.Value); held && *held) h = 1.2f;
        }
    }
    const Transform* target = Target.get();
    return (target ? target->position() : cameraTarget) + Vector3::up * h;
}

float CameraMode::GetZoomFactor() const {
    const Camera* camera = VelmoCamera.get();
    if (!camera) return 0.0f;
    const float d = camera->orthographic ? camera->orthographicSize
                                         : Vector3::Distance(camera->transform()->position(), cameraTarget);
    // The factor grows more slowly than the distance: 10 gives about 10 / 3.3 = 3.03. At exactly 1
    // the logarithm is 0 and both branches give 1, so there is no jump.
    return d > 1.0f ? d / (Mathf::Log(d) + 1.0f) : d;
}

void CameraMode::CreateTargetDummy() {
    GameObject* dummy = GameObject::Create("TargetDummy", transform());
    dummy->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Sphere));
    auto material = Material::Create("Diffuse");
    material->set_color(Color::magenta);
    dummy->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
    dummy->transform()->set_position(cameraTarget);
    dummy->SetActive(ShowTargetDummy);
    targetDummy = dummy;
}

void CameraMode::UpdateTargetDummy() {
    GameObject* dummy = targetDummy.get();
    if (!dummy) return;
    dummy->SetActive(ShowTargetDummy);
    if (const Camera* camera = VelmoCamera.get()) {
        const float d = Vector3::Distance(camera->transform()->position(), dummy->transform()->position());
        // The marker grows with distance, so it looks about the same size on screen up to 70
        // units: at 35 its scale is 0.5, and beyond 70 it stays at 1.
        const float s = std::min(d, 70.0f) / 70.0f;
        dummy->transform()->set_localScale(Vector3(s, s, s));
    }
    dummy->transform()->set_position(cameraTarget);
}

void CameraMode::OnGUI() {
    const std::vector<std::string> lines = utils::Profiler::GetResults();
    for (size_t i = 0; i < lines.size(); ++i)
        GUI::Label(Rect(static_cast<float>(Screen::width) - 300.0f, 10.0f + 20.0f * static_cast<float>(i), 500.0f, 30.0f),
                   lines[i]);
}

float CameraMode::ParamFloat(const std::string& key, float fallback) const {
    const Config* c = config.get();
    if (!c) return fallback;
    const Config::Param* p = c->CurrentParams().Find(key);
    // The cast gives null both for a missing key and for a parameter of another type, so both end
    // in the fallback.
    const auto* range = dynamic_cast<const Config::RangeParam*>(p);
    return range ? range->value : fallback;
}

Vector3 CameraMode::ParamVector3(const std::string& key, const Vector3& fallback) const {
    const Config* c = config.get();
    if (!c) return fallback;
    const auto* v = dynamic_cast<const Config::Vector3Param*>(c->CurrentParams().Find(key));
    return v ? v->value : fallback;
}

Vector2 CameraMode::ParamVector2(const std::string& key, const Vector2& fallback) const {
    const Config* c = config.get();
    if (!c) return fallback;
    const auto* v = dynamic_cast<const Config::Vector2Param*>(c->CurrentParams().Find(key));
    return v ? v->value : fallback;
}

bool CameraMode::ParamBool(const std::string& key, bool fallback) const {
    const Config* c = config.get();
    if (!c) return fallback;
    const auto* v = dynamic_cast<const Config::BoolParam*>(c->CurrentParams().Find(key));
    return v ? v->value : fallback;
}

// Forward and right are flattened before they are normalized, so the pitch does not shorten the
// offset: z = 2 moves two units along the ground even when the camera looks steeply down. Without
// a camera only the height is applied.
Vector3 CameraMode::OffsetFromCamera(const Vector3& o) const {
    const Camera* camera = VelmoCamera.get();
    if (!camera) return Vector3::up * o.y;
    Vector3 f = camera->transform()->forward();
    f.y = 0.0f;
    Vector3 r = camera->transform()->right();
    r.y = 0.0f;
    return f.normalized() * o.z + r.normalized() * o.x + Vector3::up * o.y;
}

} // namespace game
