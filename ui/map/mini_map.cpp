/*
 * Runs the map: builds its textured plane, follows a target, scrolls and zooms, and casts rays for
 * touches. Awake sizes the camera and lays the plane; after that Update either keeps the rig over
 * Target or, while IsFullScreen is set, hands the frame to FullMapFrame. ChangeMapSize flips that
 * flag together with the camera size and the hero's mark. Touches arrive as offsets from the
 * camera, and CastDown turns them into hits on the layer mask that BuildPlane gave the camera.
 * Without a Target, Update moves nothing in either mode.
 */
#include "ui/map/mini_map.h"

#include <algorithm>
#include <cmath>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "platform/frame/reset_hooks.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/math/layer_mask.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/ui/rect_transform.h"
#include "ui/map/mark_for_mini_map.h"

namespace game {

METHODS(MiniMap, {"OpenFullMap", &MiniMap::OpenFullMap}, {"CloseFullMap", &MiniMap::CloseFullMap});

namespace {
int miniMapLayer = -1;
const platform::ResetHook forgetLayer([] { miniMapLayer = -1; });

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Point(const Vector3& p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buffer;
}
} // namespace

int MiniMap::MiniMapLayer() {
    // A negative result does not count as an answer: the next call looks the name up again.
    if (miniMapLayer < 0) miniMapLayer = LayerMask::NameToLayer(MiniMapLayerName);
    return miniMapLayer;
}

MiniMap* MiniMap::Instance() {
    // Searching the scene lets a mark whose Awake runs before the map's still find it.
    if (!instance_) instance_ = FindObjectOfType<MiniMap>();
    return instance_.get();
}

void MiniMap::Awake() {
    MiniMapLayer();
    if (!instance_) instance_ = this;
    if (Camera* camera = MiniMapCamera.get()) camera->orthographicSize = MiniMapOrthographicSize;
    if (PlayerMark) PlayerMark->SetActive(false);
    BuildPlane();
}

void MiniMap::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void MiniMap::BuildPlane() {
    RectTransform* world = WorldSpace.get();
    const int layer = MiniMapLayer();
    // The mask holds one bit, and CastDown reuses it, so its rays pass by colliders on other
    // layers.
    if (Camera* camera = MiniMapCamera.get(); camera && layer >= 0) camera->cullingMask = 1 << layer;
    if (!world) {
        Debug::LogWarning("MiniMap: no WorldSpace; the map has no plane");
        return;
    }
    // The engine's plane primitive: 10 x 10 units, with its collider, turned to face the map.
    GameObject* plane = GameObject::Create("MapPlane");
    plane->transform()->set_localEulerAngles(Vector3(0, 180, 0));
    plane->transform()->set_position(world->localPosition());
    const Vector2 size = world->sizeDelta();
    // Dividing by the primitive's 10 units gives the world's extent: a width of 4000 needs a scale
    // of 400.
    plane->transform()->set_localScale(Vector3(size.x / 10.0f, 1.0f, size.y / 10.0f));
    if (layer >= 0) plane->layer = layer;
    plane->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Plane));
    auto material = std::make_shared<Material>(MapPlaneShader ? MapPlaneShader : Shader::Find("Standard"));
    material->set_mainTexture(MapTexture);
    material->set_color(tintColor);
    material->SetColor(ShaderSpecularColorPropertyName, specularColor);
    material->SetColor(ShaderEmissionPropertyName, emessiveColor);
    plane->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
    // CastDown needs this collider; without it a press on bare map would hit nothing and no
    // waypoint could be placed.
    plane->AddComponent<BoxCollider>()->set_size(Vector3(10.0f, 0.01f, 10.0f));
    plane_ = plane;
}

void MiniMap::SetTarget(Transform* target) { Target = target; }

void MiniMap::ResetTarget() {
    PlayerManager* players = PlayerManager::Instance();
    game::Player* hero = players ? players->Player.get() : nullptr;
    Target = hero ? hero->transform() : nullptr;
}

void MiniMap::Update() {
    Transform* target = Target.get();
    if (!target) return;
    if (IsFullScreen) {
        FullMapFrame();
        return;
    }
    const Vector3 p = target->position();
    transform()->set_position(Vector3(p.x, 0.0f, p.z));
    // Heading grows clockwise seen from above while z turns counter-clockwise on screen, hence the
    // minus: a heading of 90 gives -90, a quarter turn to the right.
    if (Transform* icon = PlayerIcon.get()) icon->set_eulerAngles(Vector3(0, 0, -target->eulerAngles().y));
    if (Transform* cone = VisibleAreaImage.get(); cone && GameCamera)
        cone->set_eulerAngles(Vector3(0, 0, -GameCamera->eulerAngles().y));
}

void MiniMap::FullMapFrame() {
    Camera* camera = MiniMapCamera.get();
    if (!camera) return;
    const float size = camera->orthographicSize;
    const float horizontal = CrossPlatformInputManager::GetVirtualOnlyAxis(HorizontalScrollAxis);
    const float vertical = CrossPlatformInputManager::GetVirtualOnlyAxis(VerticalScrollAxis);
    // The minus moves the view against the axis, as if the map were pulled; multiplying by size
    // keeps the scroll's pace on screen alike at each zoom.
    Vector3 candidate = transform()->position() + Vector3(-horizontal, 0.0f, -vertical) * (ScrollSpeed * size);
    const float z = CrossPlatformInputManager::GetAxis(ZoomAxis) * ZoomSpeed;
    const float width = WorldSpace ? WorldSpace->sizeDelta().x : 0.0f;
    const float limit = width * 0.5f + AdditionalBorderSize;
    // std::clamp needs its low bound no higher than its high one, which the min ensures on a small
    // world. A width of 4000 gives limit 3000 and sizes from 250 to 3000; a non-finite zoom counts
    // as 0.
    const float newSize = std::clamp(size + (std::isfinite(z) ? z : 0.0f), std::min(MinOrthographicSize, limit), limit);
    Vector3 centre = WorldSpace ? WorldSpace->position() : Vector3::zero;
    centre.y = 0.0f;
    Vector3 flat = candidate;
    flat.y = 0.0f;
    // The view's centre may stray limit - newSize from the world's: 3000 - 550 = 2450 in that
    // case. Height is left out of the distance.
    if (!Finite(candidate) || Vector3::Distance(flat, centre) > limit - newSize) {
        // The scroll would leave the world: refused; zooming out pulls the view back inside.
        candidate = transform()->position();
        if (z > 0.0f && newSize < limit) candidate = Vector3::MoveTowards(candidate, centre, z);
    }
    transform()->set_position(candidate);
    camera->orthographicSize = newSize;
}

void MiniMap::ChangeMapSize(bool fullScreen) {
    IsFullScreen = fullScreen;
    Camera* camera = MiniMapCamera.get();
    if (fullScreen) {
        if (camera) camera->orthographicSize = FullMapOrthographicSize;
        // The mark is placed and turned once, at opening; FullMapFrame does not move it while the
        // full map stays open.
        if (PlayerMark && Target) {
            PlayerMark->transform()->set_position(Target->position());
            if (auto* mark = PlayerMark->GetComponent<MarkForMiniMap>()) mark->RotateIcon(Target->eulerAngles());
        }
    } else if (camera) {
        camera->orthographicSize = MiniMapOrthographicSize;
    }
    if (PlayerMark) PlayerMark->SetActive(fullScreen);
    Debug::Log(std::string("MiniMap: ") + (fullScreen ? "full map open" : "mini-map"));
}

bool MiniMap::CastDown(const Vector3& offset, RaycastHit& hit, const char* what) {
    Camera* camera = MiniMapCamera.get();
    if (!camera) return false;
    if (!Finite(offset)) {
        Debug::LogWarning(std::string("MiniMap: ") + what + " at a point that is not a number; ignored");
        return false;
    }
    const Vector3 from = camera->transform()->position() + offset;
    return Physics::Raycast(from, Vector3::down, hit, camera->farClipPlane, camera->cullingMask);
}

bool MiniMap::LocateUserMark(const Vector3& offset) {
    RaycastHit hit;
    if (!CastDown(offset, hit, "a waypoint")) {
        if (Finite(offset)) Debug::Log("MiniMap: no map under the press; no waypoint placed");
        return false;
    }
    // The plane stands for the city's ground wherever the map lies (ours lies below the city,
    // out of the game's casts): the waypoint is the city's point the press was on.
    Vector3 point = hit.point;
    // A hit at height -50 on a plane at -50 gives 0.
    if (WorldSpace) point.y -= WorldSpace->position().y;
    if (GameObject* mark = UserMark.get()) {
        mark->transform()->set_position(point);
        mark->SetActive(true);
    }
    Debug::Log("MiniMap: waypoint at " + Point(point));
    return true;
}

// The ray stops at the nearest collider. An icon with SortLayer 0 lies 1 unit above the plane, so
// it is hit first; a hit on the bare plane finds no MarkButton and returns false.
bool MiniMap::MarkOnClick(const Vector3& offset) {
    RaycastHit hit;
    if (!CastDown(offset, hit, "a tap")) return false;
    Collider* collider = hit.collider.get();
    auto* button = collider ? collider->gameObject()->GetComponent<MarkButton>() : nullptr;
    if (!button) return false;
    button->OnMarkClick();
    return true;
}

} // namespace game
