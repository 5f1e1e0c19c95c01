/*
 * Keeps at most one spawned character, held in character. Spawn creates it at SpawnPosition and
 * hands it the camera with the manager's start mode; Despawn destroys it and clears the camera
 * mode. Both can be called by name or from the buttons.
 */
#include "camera_input/samples/spawn_despawn.h"

#include "camera_input/camera/camera_manager.h"

namespace game {

METHODS(SpawnDespawn, {"Spawn", &SpawnDespawn::Spawn}, {"Despawn", &SpawnDespawn::Despawn});

void SpawnDespawn::Start() {
    if (!CharacterPrefab) Debug::LogWarning("SpawnDespawn: no character template; nothing to spawn");
}

void SpawnDespawn::Spawn() {
    GameObject* prefab = CharacterPrefab.get();
    // A second Spawn does nothing while the first character exists.
    if (!prefab || character) return;
    GameObject* copy = Instantiate(prefab, SpawnPosition, Quaternion::identity);
    copy->SetActive(true);
    character = copy;
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetCameraTarget(copy->transform());
        cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
    }
}

void SpawnDespawn::Despawn() {
    GameObject* current = character.get();
    if (!current) return;
    // The position is saved before the object is destroyed, so the next Spawn continues from
    // there.
    SpawnPosition = current->transform()->position();
    Object::Destroy(current);
    character = nullptr;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(static_cast<CameraMode*>(nullptr), false);
}

void SpawnDespawn::OnGUI() {
    if (GUI::Button(Rect(10, 10, 120, 30), GUIContent("Spawn"))) Spawn();
    if (GUI::Button(Rect(10, 50, 120, 30), GUIContent("Despawn"))) Despawn();
}

} // namespace game
