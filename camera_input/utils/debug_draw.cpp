/*
 * Shows debug spheres from a fixed set of slots. Sphere finds or creates the drawer and then picks
 * a slot: first one whose sphere is hidden, then one without a sphere, and last the one closest to
 * running out. Update counts the timers down and hides spent spheres, which frees them for reuse.
 */
#include "camera_input/utils/debug_draw.h"

#include <algorithm>

#include "camera_input/camera/camera_instance.h"
#include "platform/render/render.h"
#include "platform/frame/reset_hooks.h"

namespace game::utils {

namespace {
// A reset engine draws its debug shapes again, as a new run does.
const ResetHook drawAgain([] { DebugDraw::Enabled = true; });
} // namespace

DebugDraw* DebugDraw::Instance() {
    if (DebugDraw* existing = instance_.get()) return existing;
    instance_ = CameraInstance::CreateInstance<DebugDraw>("DebugDraw");
    return instance_.get();
}

void DebugDraw::Awake() {
    instance_ = this;
    if (!debugRoot) debugRoot = GameObject::Create("DebugRoot", transform());
}

void DebugDraw::Update() {
    // Only the root is switched, so the timers below keep running while the shapes are hidden.
    if (GameObject* root = debugRoot.get()) root->SetActive(Enabled);
    for (DbgObject& slot : dbgObjects) {
        GameObject* sphere = slot.obj.get();
        if (!sphere) continue;
        // With a timer of 2 the sphere stays on through two updates and goes off in the third.
        if (--slot.timer < 0) sphere->SetActive(false);
    }
}

void DebugDraw::Show(DbgObject& slot, const Vector3& pos, float scale, const Color& color, int time) {
    GameObject* sphere = slot.obj.get();
    sphere->SetActive(true);
    sphere->transform()->set_position(pos);
    sphere->transform()->set_localScale(Vector3(scale, scale, scale));
    slot.timer = time;
    if (auto* renderer = sphere->GetComponent<MeshRenderer>())
        if (auto material = renderer->sharedMaterial()) material->set_color(color);
}

void DebugDraw::Sphere(const Vector3& pos, float scale, const Color& color, int time) {
    DebugDraw* draw = Instance();
    if (!draw) return;
    auto& slots = draw->dbgObjects;
    // activeSelf ignores the parent, so hiding the root does not make running spheres look free.
    for (DbgObject& slot : slots)
        if (slot.obj && !slot.obj->activeSelf()) {
            draw->Show(slot, pos, scale, color, time);
            return;
        }
    DbgObject* empty = nullptr;
    for (DbgObject& slot : slots)
        if (!slot.obj) empty = &slot;
    if (empty) {
        if (!draw->debugRoot) draw->debugRoot = GameObject::Create("DebugRoot", draw->transform());
        GameObject* sphere = GameObject::Create("Sphere", draw->debugRoot->transform());
        sphere->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Sphere));
        auto material = Material::Create("VertexLit");
        // A material of its own lets each sphere change colour without affecting the others.
        material->set_color(color);
        sphere->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
        sphere->transform()->set_position(pos);
        empty->obj = sphere;
        empty->timer = time;
        return;
    }
    // With all slots running, timers 5, 2 and 9 would give up the 2. Sorting moves the slots
    // themselves, so a reference to a slot may name another sphere afterwards.
    std::stable_sort(slots.begin(), slots.end(), [](const DbgObject& a, const DbgObject& b) { return a.timer < b.timer; });
    draw->Show(slots.front(), pos, scale, color, time);
}

} // namespace game::utils
