/*
 * Samples one shared noise field along a line that moves with game time, so calls at the same time
 * and speed agree.
 */
#include "camera_input/effects/smooth_random.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine makes its noise afresh, as a new run does.
const ResetHook forgetNoise([] { SmoothRandom::ResetNoise(); });
} // namespace

FractalNoise& SmoothRandom::Noise() {
    if (!s_Noise) s_Noise = std::make_unique<FractalNoise>(1.27f, 2.04f, 8.36f);
    return *s_Noise;
}

void SmoothRandom::ResetNoise() { s_Noise.reset(); }

Vector3 SmoothRandom::GetVector3(float speed) {
    const float t = Time::time * 0.01f * speed;
    FractalNoise& n = Noise();
    // The separate y values give each axis its own curve from the same t.
    return Vector3(n.HybridMultifractal(t, 15.73f, 0.0f), n.HybridMultifractal(t, 63.94f, 0.0f),
                   n.HybridMultifractal(t, 0.2f, 0.0f));
}

float SmoothRandom::Get(float speed) {
    // The second 0.01 makes this move 100 times slower than GetVector3 at equal speed.
    return Noise().HybridMultifractal(Time::time * 0.01f * speed * 0.01f, 15.7f, 0.65f);
}

} // namespace game
