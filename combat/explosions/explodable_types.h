#pragma once

namespace game {

// What a blast found on a collider's object.
enum class ExplodableTypes { None = 0, Rigidbody = 1, HitEntity = 2, BodyPartDMGReceiver = 3, PDO = 4, Ragdoll = 5 };

} // namespace game
