#pragma once
// Reflection of the engine's small value structures that game values hold (positions, rotations,
// colours), so that the saved-value text form can write and read them as objects of their
// fields. Game code that registers a type with a field of one of these calls this first.
namespace game {

// Registers Vector2, Vector3, Vector4, Quaternion, Color and Color32 (once; later calls do
// nothing).
void RegisterEngineValueTypes();

} // namespace game
