/*
 * Small independent menu behaviours that act on objects set in the editor and do nothing when
 * those are absent; the walking figure alone keeps state between frames.
 */
#include "ui/menus/menu_behaviours.h"

#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace game {

// Runs after the frame's Update calls, so the camera aims at where the player has ended up.
void MenuCameraBehavior::LateUpdate() {
    if (Transform* player = Player.get()) transform()->LookAt(player->position());
}

void MenuNPCLerDirrection::Start() {
    Transform* npc = NPC.get();
    if (!npc || points.empty() || !points[0]) return;
    npc->LookAt(points[0]->position());
    // The helper is a child of the figure and holds the rotation to turn toward.
    compas_ = GameObject::Create("Compas", npc)->transform();
}

void MenuNPCLerDirrection::Update() {
    Transform* npc = NPC.get();
    Transform* compas = compas_.get();
    if (!npc || !compas || points.empty()) return;
    Transform* point = points[static_cast<std::size_t>(index_)].get();
    if (!point) return;
    // Within 1 unit of its point the figure takes the next one, and after the last comes the
    // first: with three points, index 2 leads to 0. Only rotation is changed here, not position.
    if (Vector3::Distance(npc->position(), point->position()) < 1.0f) {
        index_ = (index_ + 1) % static_cast<int>(points.size());
        point = points[static_cast<std::size_t>(index_)].get();
        if (!point) return;
        turning_ = true;
        compas->LookAt(point->position());
    }
    if (turning_) {
        // Turning the figure also turns its child, so the helper's world rotation is saved first
        // and put back afterwards. Without that the target would drift with each step.
        const Quaternion target = compas->rotation();
        npc->set_rotation(Quaternion::Lerp(npc->rotation(), target, 0.1f));
        compas->set_rotation(target);
        if (Quaternion::Angle(npc->rotation(), target) < 0.1f) turning_ = false;
    } else {
        npc->LookAt(point->position());
    }
}

void SkyboxRotate::FixedUpdate() {
    if (auto sky = RenderSettings::skybox) sky->SetFloat("_Rotation", Time::time * 0.35f);
}

void OpenBackGround::OnEnable() {
    if (BackGroundPanel) BackGroundPanel->SetActive(true);
}

void OpenBackGround::OnDisable() {
    if (BackGroundPanel) BackGroundPanel->SetActive(false);
}

void ButtonOnDown::OnPointerDown(PointerEventData&) { OnDownEvents.Invoke(); }
void ButtonOnUp::OnPointerUp(PointerEventData&) { OnUpEvents.Invoke(); }

} // namespace game
