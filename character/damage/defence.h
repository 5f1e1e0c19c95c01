#pragma once
// The fraction of damage absorbed per damage type: 0 absorbs nothing, 1 absorbs everything.
#include <vector>

#include "character/damage/damage_types.h"

namespace game {

class Defence {
public:
    struct DefencePrimitive {
        game::DamageType DamageType = game::DamageType::Instant;
        float DefenceMultiplier = 0.0f;
    };

    std::vector<DefencePrimitive> defencePrimitives;
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;

    // Reserves room for `capacity` entries.
    void Init(int capacity);
    // 0 without an entry of the type; else the multiplier of the last entry of that type.
    float GetValue(DamageType type) const;
    // Clamps into [MinLimit, MaxLimit] and writes the first entry of the type, or appends one.
    // A value that is not a number is refused with a log line.
    void SetValue(DamageType type, float defValue);
    // Takes the other's limits, then sets each of its entries in order (clamped by them).
    void Set(const Defence& other);
    // Sums the limits, then adds each of the other's multipliers to this one's.
    void Add(const Defence& other);
    // Sums the limits, then subtracts each of the other's multipliers from this one's.
    void Sub(const Defence& other);

    friend Defence operator+(const Defence& a, const Defence& b);
    friend Defence operator-(const Defence& a, const Defence& b);
    friend Defence operator*(const Defence& a, float k);
};

} // namespace game
