#include "vehicles_traffic/lights/traffic_light.h"

#include <cmath>
#include <string>

namespace game {

namespace {

double Now() { return static_cast<double>(Time::time); }

} // namespace

void TrafficLight::Awake() {
    // The end colours close two half-cycles each: half their time in either.
    if (!LightAndObjects.empty()) {
        LightAndObjects.front().ActiveTime *= 0.5f;
        if (LightAndObjects.size() > 1) LightAndObjects.back().ActiveTime *= 0.5f;
    }
    cycleTime = 0.0;
    bool sane = true;
    for (const LightObjects& entry : LightAndObjects) {
        if (!std::isfinite(entry.ActiveTime) || entry.ActiveTime < 0.0f) sane = false;
        cycleTime += static_cast<double>(entry.ActiveTime);
    }
    hasPhases = sane && cycleTime > 0.0 && std::isfinite(cycleTime);
    if (!hasPhases) {
        Debug::LogWarning("Traffic light '" + gameObject()->name +
                          "' has no phases (no colour with a finite, positive time): it stays dark");
    }
    for (const LightObjects& entry : LightAndObjects)
        for (const Ref<GameObject>& object : entry.Objects)
            if (GameObject* o = object.get()) o->SetActive(false);
}

void TrafficLight::OnEnable() {
    if (hasPhases) SyncWithClock();
}

void TrafficLight::SyncWithClock() {
    const double now = Now();
    // The cycle count and the phase come from the same division, so that the phase lies in
    // [0, cycleTime) and agrees with the count's parity.
    double count = std::floor(now / cycleTime);
    double phase = now - count * cycleTime;
    if (phase < 0.0) {
        count -= 1.0;
        phase += cycleTime;
    } else if (phase >= cycleTime) {
        count += 1.0;
        phase -= cycleTime;
    }
    const bool evenCycle = std::fmod(count, 2.0) == 0.0;
    double left = 0.0;
    bool localRedPhase = false;
    const TrafficLightColor color = CalculateCurrentColor(phase, evenCycle, left, localRedPhase);
    redPhase = localRedPhase;
    ActivateLight(color);
    currentSignalLength = left;
}

TrafficLight::TrafficLightColor TrafficLight::CalculateCurrentColor(double phaseTime, bool evenCycle,
                                                                    double& signalLength,
                                                                    bool& localRedPhase) const {
    localRedPhase = RedFirst == evenCycle;
    signalLength = 0.0;
    const int count = static_cast<int>(LightAndObjects.size());
    if (count == 0) return TrafficLightColor::None;
    double end = 0.0;
    for (int step = 0; step < count; ++step) {
        const LightObjects& entry = LightAndObjects[static_cast<size_t>(localRedPhase ? step : count - 1 - step)];
        end += static_cast<double>(entry.ActiveTime);
        if (end > phaseTime) {
            signalLength = end - phaseTime;
            return entry.TrafficLight;
        }
    }
    // Only rounding puts the phase past the last end: that colour, ending now.
    return LightAndObjects[static_cast<size_t>(localRedPhase ? count - 1 : 0)].TrafficLight;
}

void TrafficLight::FixedUpdate() {
    if (!hasPhases) return;
    // Colours of no time pass within the same step; the bound keeps a step finite whatever
    // the entries hold.
    const double now = Now();
    for (size_t guard = 0; guard <= 2 * LightAndObjects.size(); ++guard) {
        if (now < lastSignalChangeTime + currentSignalLength) break;
        NextSignal();
    }
}

void TrafficLight::NextSignal() {
    // The switch happens at the end of the colour that ran out, not at the step that noticed
    // it, so the chain of switches keeps to the clock.
    const double switchTime = lastSignalChangeTime + currentSignalLength;
    const int next = CalculateNextLightIndex();
    if (next >= 0 && next < static_cast<int>(LightAndObjects.size())) {
        ActivateLight(static_cast<TrafficLightColor>(next));
    } else {
        // The end colour stays for its whole (halved) time in the new half-cycle, also when
        // the light was switched on partway through it.
        redPhase = !redPhase;
        currentSignalLength = 0.0;
        for (const LightObjects& entry : LightAndObjects)
            if (entry.TrafficLight == currentTrafficLight) {
                currentSignalLength = static_cast<double>(entry.ActiveTime);
                break;
            }
    }
    lastSignalChangeTime = switchTime;
}

int TrafficLight::CalculateNextLightIndex() const {
    return static_cast<int>(currentTrafficLight) + (redPhase ? 1 : -1);
}

const char* TrafficLight::ColorName(TrafficLightColor color) {
    switch (color) {
        case TrafficLightColor::Red: return "red";
        case TrafficLightColor::Yellow: return "yellow";
        case TrafficLightColor::Green: return "green";
        case TrafficLightColor::None: break;
    }
    return "dark";
}

void TrafficLight::ActivateLight(TrafficLightColor color) {
    if (ShowDebug && color != currentTrafficLight)
        Debug::Log("Traffic light " + gameObject()->name + " turns " + ColorName(color));
    if (currentTrafficLight != TrafficLightColor::None) SetLightObjectsStatus(currentTrafficLight, false);
    currentSignalLength = static_cast<double>(SetLightObjectsStatus(color, true));
    currentTrafficLight = color;
    lastSignalChangeTime = Now();
}

float TrafficLight::SetLightObjectsStatus(TrafficLightColor color, bool active) {
    for (LightObjects& entry : LightAndObjects) {
        if (entry.TrafficLight != color) continue;
        for (const Ref<GameObject>& object : entry.Objects)
            if (GameObject* o = object.get()) o->SetActive(active);
        return entry.ActiveTime;
    }
    return 0.0f;
}

} // namespace game
