/*
 * Keeps a sparse list of multipliers in which a missing damage type counts as 0. Set, Add, Sub and
 * the scaling operator write through SetValue, which clamps to the limits in force at that moment,
 * so limits are changed before entries. The operators work on a fresh result and leave their
 * operands as they were.
 */
#include "character/damage/defence.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"

namespace game {

void Defence::Init(int capacity) {
    if (capacity > 0) defencePrimitives.reserve(static_cast<size_t>(capacity));
}

float Defence::GetValue(DamageType type) const {
    for (auto it = defencePrimitives.rbegin(); it != defencePrimitives.rend(); ++it)
        if (it->DamageType == type) return it->DefenceMultiplier;
    return 0.0f;
}

void Defence::SetValue(DamageType type, float defValue) {
    // The clamp alone would let NaN through, since its comparisons with NaN are false.
    if (!std::isfinite(defValue)) {
        Debug::LogWarning("Defence: a multiplier that is not a finite number was refused");
        return;
    }
    // Clamp as min(max(v, Min), Max): limits that cross keep the upper one.
    const float value = std::min(std::max(defValue, MinLimit), MaxLimit);
    for (DefencePrimitive& primitive : defencePrimitives) {
        if (primitive.DamageType == type) {
            primitive.DefenceMultiplier = value;
            return;
        }
    }
    defencePrimitives.push_back({type, value});
}

// This merges rather than replaces: types the other lacks keep their present value, even one
// outside the new limits.
void Defence::Set(const Defence& other) {
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    const auto entries = other.defencePrimitives;   // `other` may be this object
    for (const DefencePrimitive& primitive : entries) SetValue(primitive.DamageType, primitive.DefenceMultiplier);
}

// With default limits on both sides, 0.6 plus 0.7 is stored as 1.3, because the upper limit has
// already grown to 2.
void Defence::Add(const Defence& other) {
    MinLimit += other.MinLimit;
    MaxLimit += other.MaxLimit;
    // A copy, because SetValue may grow the list being walked when an object is added to itself.
    const auto entries = other.defencePrimitives;
    for (const DefencePrimitive& primitive : entries)
        SetValue(primitive.DamageType, GetValue(primitive.DamageType) + primitive.DefenceMultiplier);
}

void Defence::Sub(const Defence& other) {
    MinLimit += other.MinLimit;
    MaxLimit += other.MaxLimit;
    const auto entries = other.defencePrimitives;
    for (const DefencePrimitive& primitive : entries)
        SetValue(primitive.DamageType, GetValue(primitive.DamageType) - primitive.DefenceMultiplier);
}

Defence operator+(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Add(b);
    return result;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Sub(b);
    return result;
}

Defence operator*(const Defence& a, float k) {
    Defence result;
    result.Set(a);
    // The limits are not scaled: 0.6 times 2 is stored as 1 under the default upper limit.
    for (const Defence::DefencePrimitive& primitive : std::vector<Defence::DefencePrimitive>(result.defencePrimitives))
        result.SetValue(primitive.DamageType, primitive.DefenceMultiplier * k);
    return result;
}

} // namespace game
