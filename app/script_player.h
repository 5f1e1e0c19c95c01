#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/script_reader.h"

namespace app {

class SimulatedClock;

// Plays a read script against the running engine: before each frame the driver hands it
// the session time, and it carries out every step that has come due, in order. Input goes
// through the virtual-input registry, the keyboard, the UI's pointer gestures and the
// host's message queue, as a person and the phone would give it. An `expect` asks the
// session's log for its text; a miss is reported (and counted) with the script's file and
// line, and play goes on so that one run shows every miss.
class ScriptPlayer {
public:
    using LogSearch = std::function<bool(const std::string& text)>;
    using Report = std::function<void(const std::string& line)>;
    // Puts the hero at (x, z) facing `heading` degrees; `where` names the step for its messages.
    using Placer = std::function<bool(float x, float z, float heading, const std::string& where)>;

    ScriptPlayer(Script script, LogSearch logContains, Report report);

    // What carries out `place` steps (the app gives the game's; without one they are refused
    // with a warning).
    void SetPlacer(Placer placer) { placer_ = std::move(placer); }
    // The clock `clock` steps set and move (without one they are refused with a warning).
    void SetClock(SimulatedClock* clock) { clock_ = clock; }

    // Carries out the steps due by `seconds` of session time.
    void PlayDue(double seconds);

    // The number of frames, at `framesPerSecond`, a session must play so that a step at
    // `seconds` comes due: the step's time rounded up to a frame (a step between two frames
    // plays on the later one, never not at all).
    static int FramesToReach(double seconds, int framesPerSecond);

    // The steps not played yet, in order (empty once the script has played to its end).
    std::vector<const ScriptStep*> Unplayed() const;
    // "FILE:LINE" of a step, for the run's messages.
    std::string Where(const ScriptStep& step) const;

    bool finished() const { return next_ >= script_.steps.size(); }
    double endSeconds() const { return script_.EndSeconds(); }
    std::size_t stepsPlayed() const { return next_; }
    std::size_t stepCount() const { return script_.steps.size(); }
    int expectsMet() const { return expectsMet_; }
    int expectsMissed() const { return expectsMissed_; }
    const Script& script() const { return script_; }

private:
    void Play(const ScriptStep& step, double seconds);

    Script script_;
    LogSearch logContains_;
    Report report_;
    Placer placer_;
    SimulatedClock* clock_ = nullptr;
    std::size_t next_ = 0;
    int expectsMet_ = 0;
    int expectsMissed_ = 0;
};

} // namespace app
