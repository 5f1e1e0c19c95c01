/*
 * Turns the steps of a read script into engine calls as session time passes. PlayDue moves one
 * cursor, next_, over the steps and hands each due one to Play, which switches on its action. Most
 * actions go straight to the engine's static interfaces, but `place` and `clock` work through the
 * placer and clock set on the player beforehand, and `expect` through the log search given at
 * construction.
 */
#include "app/script_player.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/simulated_clock.h"
#include "platform/app/clock.h"
#include "platform/host/host_messages.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/input/input.h"
#include "platform/log/debug.h"
#include "platform/ui/ui_testing.h"

namespace app {

using namespace platform;

namespace {
// A step is due when the session time has reached it; the time is a multiple of the frame
// time, so a small allowance keeps 0.1 + 0.2 from landing a frame late.
constexpr double kDueSlack = 1e-6;
} // namespace

ScriptPlayer::ScriptPlayer(Script script, LogSearch logContains, Report report)
    : script_(std::move(script)), logContains_(std::move(logContains)), report_(std::move(report)) {}

// One call may play several steps: with steps at 1.0, 1.2 and 2.0, a call at 1.5 plays the first
// two and leaves next_ at 2. The loop stops at the first step not yet due, so it relies on the
// ascending times that ScriptReader enforces.
void ScriptPlayer::PlayDue(double seconds) {
    while (next_ < script_.steps.size() && script_.steps[next_].seconds <= seconds + kDueSlack) {
        // Take the index first: a step may not run twice whatever it does.
        const ScriptStep& step = script_.steps[next_++];
        Play(step, seconds);
    }
}

int ScriptPlayer::FramesToReach(double seconds, int framesPerSecond) {
    // Written as a negated comparison so that NaN, which fails it too, gives 0 instead of reaching
    // the conversion to int.
    if (!(seconds > 0.0) || framesPerSecond <= 0) return 0;
    // Takes off the same slack as PlayDue, scaled to frames, so that both agree on the frame. At
    // 60 frames a second, 0.5 s gives 30 and 0.51 s (30.6) gives 31.
    return static_cast<int>(std::ceil(seconds * framesPerSecond - kDueSlack * framesPerSecond));
}

std::vector<const ScriptStep*> ScriptPlayer::Unplayed() const {
    std::vector<const ScriptStep*> steps;
    // The pointers lead into script_.steps, so they must not outlive the player.
    for (std::size_t i = next_; i < script_.steps.size(); ++i) steps.push_back(&script_.steps[i]);
    return steps;
}

std::string ScriptPlayer::Where(const ScriptStep& step) const {
    return script_.file + ":" + std::to_string(step.line);
}

void ScriptPlayer::Play(const ScriptStep& step, double seconds) {
    switch (step.action) {
        case ScriptAction::Axis:
            CrossPlatformInputManager::SetAxis(step.name, static_cast<float>(step.x));
            break;
        case ScriptAction::Press:
            CrossPlatformInputManager::SetButtonDown(step.name);
            break;
        case ScriptAction::Release:
            CrossPlatformInputManager::SetButtonUp(step.name);
            break;
        case ScriptAction::Tap:
            if (!UITesting::Click(step.name))
                Debug::LogWarning("script " + Where(step) + ": nothing to tap at '" + step.name + "'");
            break;
        case ScriptAction::Drag:
            if (!UITesting::Drag(step.name, Vector2(static_cast<float>(step.x), static_cast<float>(step.y)),
                                 static_cast<float>(step.duration)))
                Debug::LogWarning("script " + Where(step) + ": nothing to drag at '" + step.name + "'");
            break;
        case ScriptAction::Key:
            Input::TapKey(step.key);
            break;
        case ScriptAction::Touch:
            UITesting::Tap(Vector2(static_cast<float>(step.x), static_cast<float>(step.y)));
            break;
        case ScriptAction::Host:
            HostMessages::Post(step.name, step.method, step.text);
            break;
        case ScriptAction::Place:
            if (!placer_)
                Debug::LogWarning("script " + Where(step) + ": nothing here places the hero");
            else
                placer_(static_cast<float>(step.x), static_cast<float>(step.y), static_cast<float>(step.heading),
                        Where(step));
            break;
        case ScriptAction::Clock: {
            if (!clock_) {
                Debug::LogWarning("script " + Where(step) + ": no simulated clock here; the clock is not changed");
                break;
            }
            // A text means an absolute time; without one, x holds the seconds to move.
            if (!step.text.empty()) {
                if (auto local = DateTime::ParseExact(step.text, "yyyy-MM-dd HH:mm")) clock_->Set(*local);
            } else {
                clock_->Advance(step.x);
            }
            if (report_) report_("script: the clock shows " + clock_->Now().ToString("yyyy-MM-dd HH:mm"));
            break;
        }
        // The log is searched once, when the step comes due, so text logged later does not count.
        // Without a log search, the step counts as missed.
        case ScriptAction::Expect: {
            if (logContains_ && logContains_(step.text)) {
                ++expectsMet_;
                break;
            }
            ++expectsMissed_;
            char when[32];
            // This is the session time of the frame, which can be a little later than the step's
            // own time.
            std::snprintf(when, sizeof when, "%.2f", seconds);
            if (report_)
                report_("city: " + Where(step) + ": expected \"" + step.text + "\" in the log by " + when +
                         " s, not found");
            break;
        }
    }
}

} // namespace app
