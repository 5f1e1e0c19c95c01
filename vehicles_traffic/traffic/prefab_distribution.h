#pragma once
// A weighted list of templates: which pedestrians walk where, which driver sits in which car.
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"

namespace game {

class PrefabDistribution {
public:
    struct Chance {
        Ref<GameObject> Prefab;
        float Percent = 0.0f;   // a weight; the list sums to 100 once normalised
    };

    // The draw order.
    std::vector<Chance> Chances;

    // Scales the percents to sum to 100, each rounded to two decimals (halves to even). A list
    // whose percents sum to 0 (an empty one) stays as it is.
    PrefabDistribution& Normalize();
    // The sum of the percents.
    float Total() const;

    // The mixes added together, chance by chance (a template met again adds its percent to the
    // chance that came first), normalised.
    static PrefabDistribution AverageDistribution(const std::vector<const PrefabDistribution*>& distributions);
    // The mixes weighted in inverse proportion to their distance (in the order given), each
    // normalised first, percents under 0.1 dropped to 0, then averaged and normalised again.
    static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance);

    // A template drawn by weight: the first chance whose running total exceeds a uniform draw in
    // [0, total], the last one when none does; none for an empty list.
    GameObject* GetRandomPrefab() const;
    // The template drawn for the value r, as GetRandomPrefab does.
    GameObject* PrefabAt(float r) const;

    // "{percent}% - {template name}\n" per chance.
    std::string GetStatusForLog() const;
};

} // namespace game
