#pragma once
// One set of traffic lights: it cycles its lamps and, with each colour, switches a group of
// scene objects on and off (the visible lamps and the invisible barrier colliders on the
// layer "TrafficPseudoObstacles" that traffic drivers stop at).
//
// Every light of the city takes its phase from the game clock, so the lights stay in step
// however often their objects are switched off and on (the stash does so by sector). The
// colours run back and forth: with Red r, Yellow y and Green g a `RedFirst` light shows red
// r, yellow y, green g, yellow y, red r... and a light with `RedFirst` cleared shows green
// while the first shows red. A half-cycle (one run from one end colour to the other) lasts
// r / 2 + y + g / 2: the end colours show half their time in each of the two half-cycles
// they close.
#include <vector>

#include "core/game.h"

namespace game {

class TrafficLight : public Behaviour {
    COMPONENT(TrafficLight)
public:
    enum class TrafficLightColor { None = -1, Red = 0, Yellow = 1, Green = 2 };

    // One colour: how long it shows in a full phase and the objects that show with it.
    struct LightObjects {
        TrafficLightColor TrafficLight = TrafficLightColor::None;
        float ActiveTime = 0.0f;
        std::vector<Ref<GameObject>> Objects;
    };

    static constexpr const char* TrafficObstaclesLayerName = "TrafficPseudoObstacles";
    // Switches on the drawing of the barriers in their lamp's colour (no drawing here: the
    // engine is headless; the switch is kept for the tools that read it).
    static inline bool IsDebug = false;

    // editor values
    bool RedFirst = true;
    // Logs every change of colour (for a light someone watches; the city has many).
    bool ShowDebug = false;
    // The colours in the order Red, Yellow, Green: an entry's index is its colour's value.
    std::vector<LightObjects> LightAndObjects;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // Switches the current colour's objects off (unless it is None) and the new colour's on;
    // the new colour shows for its whole time from now.
    void ActivateLight(TrafficLightColor color);
    // Switches every object still there of the first entry of `color` on or off and gives
    // that entry's time (0 when no entry has the colour).
    float SetLightObjectsStatus(TrafficLightColor color, bool active);
    // The colour showing at `phaseTime` seconds into a half-cycle: the entries are walked
    // from the first forward when the half-cycle runs toward green (`RedFirst` equal to
    // `evenCycle`), else from the last backward. Gives the time left in that colour and the
    // direction. None (with no time left) when the light has no colours.
    TrafficLightColor CalculateCurrentColor(double phaseTime, bool evenCycle, double& signalLength,
                                            bool& localRedPhase) const;
    // The next colour in the current direction; at an end the direction turns and the end
    // colour stays for another stretch of its time.
    void NextSignal();
    // The current colour's value + 1 while running toward green, else - 1.
    int CalculateNextLightIndex() const;

    // run-time state, read by tests and tools
    TrafficLightColor CurrentColor() const { return currentTrafficLight; }
    // Seconds the current colour still shows from the game time `now`.
    double TimeLeft(double now) const { return lastSignalChangeTime + currentSignalLength - now; }
    double CycleTime() const { return cycleTime; }
    bool RedPhase() const { return redPhase; }
    static const char* ColorName(TrafficLightColor color);

private:
    // Takes the phase from the game clock.
    void SyncWithClock();

    // Times are kept in double precision: the switches are chained one after the other from
    // the clock's phase, and must still agree with it hours into a session.
    double lastSignalChangeTime = 0.0;
    TrafficLightColor currentTrafficLight = TrafficLightColor::None;
    double currentSignalLength = 0.0;
    bool redPhase = false;
    double cycleTime = 0.0;
    bool hasPhases = false;
};

} // namespace game
