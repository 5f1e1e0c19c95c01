#pragma once
// The enumerations every damage and faction rule shares.

namespace game {

// What kind of harm a hit does; defences are kept per kind.
enum class DamageType { Instant = 0, MeleeHit = 1, Bullet = 2, Explosion = 3, Water = 4, Collision = 5, Energy = 6 };

// Who an entity fights for.
enum class Faction {
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
    Boss = 10,
};

// How one faction stands towards another.
enum class Relations { Friendly = 0, Neutral = 1, Hostile = 2 };

// Which particle effect a hit on the entity shows.
enum class HitEffectType { Blood = 0, Sparks = 1 };

const char* FactionName(Faction faction);

} // namespace game
