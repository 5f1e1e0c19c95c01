/*
 * Arithmetic on weighted template lists. Mixes are combined by adding equal templates into one
 * list and scaling that list to 100, and distance mixes first scale each part by its share.
 * Drawing walks the running total in list order, so the order of Chances decides which template a
 * given value hits.
 */
#include "vehicles_traffic/traffic/prefab_distribution.h"

#include <cmath>

#include "core/utils/invariant_text.h"

namespace game {

namespace {

// Two decimals, halves to even.
float RoundToHundredths(double value) { return static_cast<float>(std::nearbyint(value * 100.0) / 100.0); }

// Templates match by reference. A new one goes to the end, so the first mix sets the order.
void AddInto(PrefabDistribution& sum, const PrefabDistribution& distribution) {
    for (const PrefabDistribution::Chance& chance : distribution.Chances) {
        bool added = false;
        for (PrefabDistribution::Chance& existing : sum.Chances)
            if (existing.Prefab == chance.Prefab) {
                existing.Percent += chance.Percent;
                added = true;
                break;
            }
        if (!added) sum.Chances.push_back(chance);
    }
}

} // namespace

float PrefabDistribution::Total() const {
    float total = 0.0f;
    for (const Chance& chance : Chances) total += chance.Percent;
    return total;
}

PrefabDistribution& PrefabDistribution::Normalize() {
    const float sum = Total();
    // A zero or non-finite sum cannot be used as a divisor, so the weights stay untouched.
    if (sum == 0.0f || !std::isfinite(sum)) return *this;
    // Each percent is rounded on its own, so the total may miss 100: three equal weights become
    // 33.33 each, 99.99 together.
    for (Chance& chance : Chances) chance.Percent = RoundToHundredths(100.0 * chance.Percent / sum);
    return *this;
}

PrefabDistribution PrefabDistribution::AverageDistribution(const std::vector<const PrefabDistribution*>& distributions) {
    PrefabDistribution result;
    for (const PrefabDistribution* distribution : distributions)
        if (distribution) AddInto(result, *distribution);
    result.Normalize();
    return result;
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance) {
    float a = 0.0f;
    for (const auto& [distribution, distance] : distributionToDistance) a += 1.0f / distance;
    std::vector<PrefabDistribution> weighted;
    weighted.reserve(distributionToDistance.size());
    for (const auto& [distribution, distance] : distributionToDistance) {
        if (!distribution) continue;
        PrefabDistribution copy = *distribution;
        copy.Normalize();
        for (Chance& chance : copy.Chances) {
            // The shares add up to 1: distances 1 and 3 give a = 1.333, so the parts weigh 0.75
            // and 0.25.
            chance.Percent *= (1.0f / a) * (1.0f / distance);
            if (chance.Percent < 0.1f) chance.Percent = 0.0f;
        }
        weighted.push_back(std::move(copy));
    }
    // The pointers are taken once weighted is complete, since growth could move its elements.
    std::vector<const PrefabDistribution*> parts;
    for (const PrefabDistribution& part : weighted) parts.push_back(&part);
    PrefabDistribution result = AverageDistribution(parts);
    result.Normalize();
    return result;
}

GameObject* PrefabDistribution::PrefabAt(float r) const {
    if (Chances.empty()) return nullptr;
    float running = 0.0f;
    for (const Chance& chance : Chances) {
        running += chance.Percent;
        // The comparison is strict: with weights 30 and 70, r = 30 picks the second. A zero weight
        // can win only through the fallback below.
        if (running > r) return chance.Prefab.get();
    }
    return Chances.back().Prefab.get();
}

GameObject* PrefabDistribution::GetRandomPrefab() const {
    if (Chances.empty()) return nullptr;
    // Draws up to the real total, so the list need not be normalised.
    return PrefabAt(Random::Range(0.0f, Total()));
}

std::string PrefabDistribution::GetStatusForLog() const {
    std::string text;
    for (const Chance& chance : Chances) {
        GameObject* prefab = chance.Prefab.get();
        text += InvariantText(chance.Percent) + "% - " + (prefab ? prefab->name : std::string("null")) + "\n";
    }
    return text;
}

} // namespace game
