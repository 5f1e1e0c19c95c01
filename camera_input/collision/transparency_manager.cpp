/*
 * Runs the fades from one table of marked objects. UpdateObject adds an entry or refreshes its
 * timer, and Update then moves the material's alpha each frame, toward TransparencyMax while the
 * marks keep coming and back to the saved alpha once they stop. An entry leaves the table when its
 * alpha has returned or its object is gone, and RestoreAll ends all fades at once.
 */
#include "camera_input/collision/transparency_manager.h"

#include "camera_input/camera/camera_instance.h"

namespace game {

namespace {

constexpr float kArrived = 1e-5f;

void SetMaterialAlpha(Material& material, float alpha) {
    Color c = material.color();
    c.a = alpha;
    material.set_color(c);
}

} // namespace

TransparencyManager* TransparencyManager::Instance() {
    if (TransparencyManager* stored = instance_.get()) return stored;
    instance_ = CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
    return instance_.get();
}

// A manager that wakes without going through Instance() registers here too, so Instance() finds it
// instead of creating another.
void TransparencyManager::Awake() { instance_ = this; }

std::shared_ptr<Material> TransparencyManager::SharedMaterial(const GameObject* obj) {
    if (!obj) return nullptr;
    const MeshRenderer* renderer = obj->GetComponent<MeshRenderer>();
    return renderer ? renderer->sharedMaterial() : nullptr;
}

float TransparencyManager::GetAlpha(const GameObject* obj) {
    const auto material = SharedMaterial(obj);
    return material ? material->color().a : 1.0f;
}

void TransparencyManager::SetAlpha(GameObject* obj, float alpha) {
    if (const auto material = SharedMaterial(obj)) SetMaterialAlpha(*material, alpha);
}

bool TransparencyManager::IsTracked(const GameObject* obj) const {
    // The cast only serves to build a Ref for its key; the object is not changed.
    return obj && objects.count(Ref<GameObject>(const_cast<GameObject*>(obj)).Key()) != 0;
}

void TransparencyManager::UpdateObject(GameObject* obj) {
    if (!obj) return;
    const uint64_t key = Ref<GameObject>(obj).Key();
    auto it = objects.find(key);
    if (it != objects.end()) {
        // A repeated mark only restarts the timer and the fade. The saved alpha must stay as it
        // is, because the material may already be partly faded and reading it again would lose the
        // original.
        it->second.fadeIn = true;
        it->second.fadeoutTimer = 0.0f;
        return;
    }
    TransObject entry;
    entry.obj = obj;
    entry.material = SharedMaterial(obj);
    entry.originalAlpha = GetAlpha(obj);
    // A material already faded for another object: its alpha from before that fade.
    if (entry.material) {
        // If one object has faded a material from 1 to 0.6, a second object using it saves 1, not
        // 0.6, so the material does not end up restored to 0.6.
        for (const auto& [otherKey, other] : objects)
            if (other.material == entry.material) entry.originalAlpha = other.originalAlpha;
    }
    entry.fadeIn = true;
    objects.emplace(key, std::move(entry));
}

void TransparencyManager::Update() {
    const float dt = Time::deltaTime;
    for (auto it = objects.begin(); it != objects.end();) {
        TransObject& o = it->second;
        GameObject* obj = o.obj.get();
        if (!obj) {
            // The object went away: its material gets its alpha back.
            if (o.material) SetMaterialAlpha(*o.material, o.originalAlpha);
            it = objects.erase(it);
            continue;
        }
        o.fadeoutTimer += dt;
        // With 0.03 s frames the timer reads 0.03, 0.06, 0.09, 0.12 after the last mark, so the
        // fade back begins in the fourth Update.
        if (o.fadeoutTimer > fadeoutTimerMax) o.fadeIn = false;
        float a = o.material ? o.material->color().a : 1.0f;
        if (o.fadeIn) {
            a = Mathf::SmoothDamp(a, TransparencyMax, fadeVelocity, TransparencyFadeIn, Mathf::Infinity, dt);
        } else {
            a = Mathf::SmoothDamp(a, o.originalAlpha, fadeVelocity, TransparencyFadeOut, Mathf::Infinity, dt);
            // The smoothing stalls a rounding step short of the goal, so "arrived" is within
            // a small tolerance; the exact original alpha is then put back.
            if (Mathf::Abs(a - o.originalAlpha) < kArrived) {
                if (o.material) SetMaterialAlpha(*o.material, o.originalAlpha);
                objects.erase(it);
                return;   // the others wait for the next frame
            }
        }
        if (o.material) SetMaterialAlpha(*o.material, a);
        ++it;
    }
}

void TransparencyManager::RestoreAll() {
    for (auto& [key, o] : objects)
        if (o.material) SetMaterialAlpha(*o.material, o.originalAlpha);
    // With the table empty, a second call, such as OnDestroy after quitting, has nothing left to
    // write.
    objects.clear();
}

void TransparencyManager::OnDestroy() {
    RestoreAll();
    // Another manager may have registered since; its registration must survive this one's end.
    if (instance_.get() == this) instance_ = nullptr;
}

void TransparencyManager::OnApplicationQuit() { RestoreAll(); }

} // namespace game
