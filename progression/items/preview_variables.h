#pragma once
// What the shop's preview room needs to show an item: the model, where the camera, the dummy
// and the item stand, and the pose the dummy takes.
#include "core/game.h"

namespace game {

// Counter is written with a Cyrillic first letter in the authored data; the code uses the
// plain letter.
enum class PreviewCameraPositions {
    Counter = 0,
    Wardrobe = 1,
    Weaponry = 2,
    Garage = 3,
    WardrobeHead = 4,
    WardrobeLegs = 5,
    GarageRobot = 6,
    CounterHigh = 7,
};
enum class PreviewDummyPositions { None = 0, Wardrobe = 1, Weaponry = 2, Garage = 3 };
enum class PreviewItemPositions { None = 0, Counter = 1, Garage = 2 };

// The preview dummy's poses (the preview room's animation controller plays them).
enum class PreviewAnimType {
    None = -1,
    Idle = 0,
    Rifle = 1,
    Pistol = 2,
    Melee = 3,
    Shotgun = 4,
    Minigun = 5,
    RPG = 6,
    Braslet = 7,
    Body = 8,
    Hands = 9,
    Legs = 10,
    Knife = 11,
    BaseBoll = 12,
    ShowMeThatShit = 13,
    AXE = 14,
    IronFly = 15,
    ShootRope = 16,
    SuperLanding = 17,
    ClimbWalls = 18,
    SuperKick = 19,
};

struct PreviewVariables {
    Ref<GameObject> PreviewModel;
    PreviewCameraPositions CameraPosition = PreviewCameraPositions::Weaponry;
    float AdditionalCameraDistance = 0.0f;
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::Weaponry;
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    Vector3 PositionOffset = Vector3::zero;
    PreviewAnimType PreviewAnimation = PreviewAnimType::None;
};

} // namespace game
