/*
 * Moves an index through the object list and keeps the label in step with it. NextCamera changes
 * the active object before ShowName reads the new index; enabling the component only refreshes the
 * label.
 */
#include "camera_input/samples/camera_switch.h"

#include "platform/ui/text.h"

namespace game {

METHODS(CameraSwitch, {"NextCamera", &CameraSwitch::NextCamera});

void CameraSwitch::OnEnable() { ShowName(); }

void CameraSwitch::NextCamera() {
    if (objects.empty()) return;
    const int count = static_cast<int>(objects.size());
    // With three objects, index 2 gives 3 >= 3 and wraps to 0.
    const int next = m_CurrentActiveObject + 1 >= count ? 0 : m_CurrentActiveObject + 1;
    for (int i = 0; i < count; ++i)
        if (GameObject* object = objects[static_cast<size_t>(i)].get()) object->SetActive(i == next);
    m_CurrentActiveObject = next;
    ShowName();
}

void CameraSwitch::ShowName() {
    Text* label = text.get();
    if (!label || m_CurrentActiveObject < 0 || m_CurrentActiveObject >= static_cast<int>(objects.size())) return;
    GameObject* current = objects[static_cast<size_t>(m_CurrentActiveObject)].get();
    label->text = current ? current->name : "";
}

} // namespace game
