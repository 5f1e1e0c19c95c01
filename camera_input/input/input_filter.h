#pragma once
#include <vector>

#include "core/game.h"

namespace game {

// A weighted moving average of the newest samples: the newest counts 1, the one before
// weightCoef, then weightCoef^2, and so on. Of numSamples held entries the newest
// numSamples - 1 count; the oldest held entry does not.
template <class V>
class WeightedSampleFilter {
public:
    V value{};
    std::vector<V> samples;
    float weightCoef = 0.5f;
    int numSamples = 2;

    // At least two samples are kept (with fewer there would be nothing to average).
    WeightedSampleFilter(int samplesNum, float coef)
        : samples(static_cast<size_t>(samplesNum < 2 ? 2 : samplesNum)), weightCoef(coef),
          numSamples(samplesNum < 2 ? 2 : samplesNum) {}

    void AddSample(const V& sample) {
        for (int k = numSamples - 1; k >= 1; --k) samples[static_cast<size_t>(k)] = samples[static_cast<size_t>(k - 1)];
        samples[0] = sample;
        V sum{};
        float weights = 0.0f;
        float w = 1.0f;
        for (int k = 0; k < numSamples - 1; ++k) {
            sum += samples[static_cast<size_t>(k)] * w;
            weights += w;
            w *= weightCoef;
        }
        value = sum / weights;
    }

    const V& GetValue() const { return value; }
    const std::vector<V>& GetSamples() const { return samples; }
    // Sets every held sample; the value stays until the next sample.
    void Reset(const V& resetVal) {
        for (V& s : samples) s = resetVal;
    }
};

// 2D samples: stick and pointer smoothing of the input presets, velocity smoothing.
class InputFilter : public WeightedSampleFilter<Vector2> {
public:
    using WeightedSampleFilter<Vector2>::WeightedSampleFilter;
};

// 3D samples: the camera modes smooth the followed position with it.
class PositionFilter : public WeightedSampleFilter<Vector3> {
public:
    using WeightedSampleFilter<Vector3>::WeightedSampleFilter;
};

} // namespace game
