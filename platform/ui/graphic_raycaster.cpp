/*
 * Works out which graphics of a canvas lie under a pointer and appends them front to back to a
 * result list that callers can pass through several raycasters. Enabled raycasters sit in one
 * static list, which OnEnable and OnDisable keep up to date. A raycast walks the whole tree below
 * the root canvas, keeps the graphics that belong to its own canvas and accept the point, sorts
 * them by draw depth, then adds distance and position. The priority methods let results of
 * different canvases be ordered against one another.
 */
#include "platform/ui/graphic_raycaster.h"

#include <algorithm>

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"
#include "platform/object/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_camera_hooks.h"
#include "platform/ui/ui_module.h"

namespace platform {

namespace {

std::vector<BaseRaycaster*>& Raycasters() {
    static std::vector<BaseRaycaster*> all;
    return all;
}

// Where an object sits in the loaded hierarchy: scene, then sibling indices from the root.
std::vector<int> HierarchyKey(const GameObject* go) {
    // Built from the leaf upwards and then reversed, so that comparing two keys as vectors
    // compares scenes first and parents before children. The second child of the fourth root
    // object in scene 0 gets {0, 3, 1}.
    std::vector<int> key;
    const Transform* t = go->transform();
    while (t->parent()) {
        key.push_back(t->GetSiblingIndex());
        t = t->parent();
    }
    key.push_back(t->GetSiblingIndex());
    int sceneIndex = 0;
    const auto& scenes = Engine::Instance().scenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == go->scene()) sceneIndex = static_cast<int>(i);
    // One past the last loaded scene index, so these objects sort after those of all loaded
    // scenes.
    if (go->scene() == Engine::Instance().dontDestroyScene()) sceneIndex = static_cast<int>(scenes.size());
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace

void BaseRaycaster::OnEnable() {
    UIModule::Ensure();
    auto& all = Raycasters();
    // A raycaster already in the list is not added again, so enabling it twice can't make it
    // report its hits twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void BaseRaycaster::OnDisable() {
    auto& all = Raycasters();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Returns a copy, so the caller's list stays unchanged when raycasters are enabled or disabled
// during a loop over it.
std::vector<BaseRaycaster*> BaseRaycaster::all() { return Raycasters(); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    if (!c || c->isScreenSpaceOverlayLike()) return nullptr;
    if (Camera* cam = c->rootCanvas()->worldCamera()) return cam;
    const UICameraHooks* hooks = GetUICameraHooks();
    if (c->rootCanvas()->renderMode == RenderMode::WorldSpace && hooks && hooks->mainCamera) return hooks->mainCamera();
    return nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->isScreenSpaceOverlayLike()) return c->effectiveSortingOrder();
    return INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (!c || !c->isScreenSpaceOverlayLike()) return INT_MIN;
    // Root canvases render in hierarchy order: later ones on top.
    Canvas* root = c->rootCanvas();
    const std::vector<int> mine = HierarchyKey(root->gameObject());
    int rank = 0;
    // The rank is the number of other root canvases that come earlier in the hierarchy: with two
    // before it the result is 2. Nested canvases take the rank of their root.
    for (Canvas* other : Canvas::allCanvases())
        if (other != root && other->isRootCanvas() && HierarchyKey(other->gameObject()) < mine) ++rank;
    return rank;
}

const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    Canvas* c = canvas();
    if (!c) return this;
    Canvas* root = c->rootCanvas();
    // A disabled raycaster on the root doesn't count; this one then stands for itself.
    if (auto* r = root->GetComponent<GraphicRaycaster>(); r && r->enabled()) return r;
    return this;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    const bool overlay = c->isScreenSpaceOverlayLike();
    Camera* camera = eventCamera();
    if (!overlay && !camera) return;
    const UICameraHooks* hooks = GetUICameraHooks();
    if (!overlay && (!hooks || !hooks->screenPointToRay)) return;
    const Vector2 point = eventData.position;

    struct Hit {
        Graphic* graphic;
        int depth;
    };
    std::vector<Hit> hits;
    int depth = 0;
    auto visit = [&](auto&& self, Transform* t) -> void {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        for (Graphic* g : go->GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            // The depth goes up for graphics that are no target or belong to another canvas too.
            // Nested canvases walk the same tree from the same root, so their depths can be
            // compared.
            const int d = depth++;
            if (!g->raycastTarget || g->canvas() != c) continue;
            if (!g->ContainsScreenPoint(point, camera) || !g->Raycast(point, camera)) continue;
            hits.push_back({g, d});
        }
        for (Transform* child : t->children()) self(self, child);
    };
    visit(visit, c->rootCanvas()->transform());
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

    // Hooks may be null here only for an overlay, which never reaches the right-hand call.
    const Vector3 forward = overlay || !hooks->cameraForward ? Vector3::forward : hooks->cameraForward(camera);
    Ray ray;
    if (!overlay) ray = hooks->screenPointToRay(camera, point);
    for (const Hit& h : hits) {
        Transform* t = h.graphic->transform();
        // A graphic turned half round about y has a dot product of -1 and is skipped, as is one
        // seen exactly edge-on (0).
        if (ignoreReversedGraphics && Vector3::Dot(forward, t->rotation() * Vector3::forward) <= 0.0f) continue;
        float distance = 0.0f;
        if (!overlay) {
            const Vector3 tf = t->forward();
            const float along = Vector3::Dot(tf, ray.direction);
            if (along == 0.0f) continue;
            // Ray against the plane of the graphic: a plane 10 units straight ahead gives 10 / 1 =
            // 10. A ray parallel to the plane would divide by zero, and a negative distance lies
            // behind the origin; both are skipped.
            distance = Vector3::Dot(tf, t->position() - ray.origin) / along;
            if (distance < 0.0f) continue;
        }
        RaycastResult r;
        r.gameObject = h.graphic->gameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = point;
        // Counts on from results already in the list, so indices keep rising across raycasters
        // that share it.
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = h.depth;
        r.sortingLayer = c->sortingLayerID;
        r.sortingOrder = c->effectiveSortingOrder();
        r.worldPosition = overlay ? Vector3(point.x, point.y, t->position().z) : ray.GetPoint(distance);
        r.worldNormal = -t->forward();
        resultAppendList.push_back(r);
    }
}

} // namespace platform
