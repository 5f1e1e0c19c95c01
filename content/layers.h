#pragma once
// The project's layers (numbers in core/layers.h, names registered here) and the masks the
// content's templates share.
#include "core/layers.h"

namespace content {

namespace layers = game::layers;

namespace masks {
// What an explosion pushes and hurts: people, props, ragdolls and vehicles.
constexpr int ExplosionAffected =
    layers::Mask(layers::Character, layers::SimpleStaticObject, layers::SmallDynamic, layers::BigDynamic);
// What shelters from an explosion: buildings and walls.
constexpr int ExplosionBlocker = layers::Mask(layers::ComplexStaticObject);
// What a ragdoll getting up looks for below it: the ground and static objects.
constexpr int RagdollGround = layers::Mask(layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject);
} // namespace masks

// The project's layer names and tags, the same for all content and tests.
void RegisterLayersAndTags();

} // namespace content
