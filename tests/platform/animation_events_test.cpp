/*
 * Plays small animator controllers frame by frame and checks which callbacks arrive, in what order
 * and at what normalised time. Builders describe the states, Make puts a controller on a rig with
 * a Receiver, and Step advances the engine. Clip events reach the Receiver's methods by name,
 * while state callbacks reach Tracer instances that append to a list shared by the whole test. The
 * last test drives the older Animation component, which plays clips without a controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller_builder.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
using Kind = AnimatorJournal::Kind;

namespace {

// An eighth of a second is exact in binary, so repeated steps add up without rounding: four make
// exactly 0.5, and events land on the expected frame.
constexpr float kDt = 0.125f;

// Receives animation events; notes the state time the animator shows at each call.
class Receiver : public Behaviour {
    COMPONENT(Receiver)
public:
    struct Call {
        std::string what;
        float stateTime;
    };
    std::vector<Call> calls;

    // Keeps one decimal of the strength as a whole number, so 2.5 is noted as "Hit 25".
    void Hit(float strength) { Note("Hit " + std::to_string(static_cast<int>(strength * 10.0f))); }
    void Step() { Note("Step"); }
    void Say(std::string text) { Note("Say " + text); }
    void Count(int n) { Note("Count " + std::to_string(n)); }
    void Stop() {
        // Noted before the animator is switched off, so that the state time is read while it is
        // still playing.
        Note("Stop");
        if (auto* a = GetComponent<Animator>()) a->set_enabled(false);
    }

private:
    void Note(std::string what) {
        auto* a = GetComponent<Animator>();
        // A time of -1 marks a call on an object without an Animator, as when the legacy component
        // plays the clip.
        calls.push_back({std::move(what), a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : -1.0f});
    }
};
// The strings are the names that clip events call by; an event naming a method that is not on the
// object is logged as an error.
METHODS(Receiver, {"Hit", &Receiver::Hit}, {"Step", &Receiver::Step}, {"Say", &Receiver::Say},
        {"Count", &Receiver::Count}, {"Stop", &Receiver::Stop});

// Writes its callbacks to a shared list as "<label>.<callback>@<normalised time>".
class Tracer : public StateMachineBehaviour {
public:
    // Shared so that tracers on several states write to one list, which then shows their relative
    // order. It must be set before the first callback, since each of them writes through it.
    std::shared_ptr<std::vector<std::string>> out;
    std::string label;
    bool disableOnEnter = false;
    bool failOnUpdate = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override {
        Note("Enter", info, layer);
        // Comes after the note, so the entry is recorded even when this tracer switches its
        // animator off.
        if (disableOnEnter) animator.set_enabled(false);
    }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) override {
        EXPECT_NE(animator.gameObject(), nullptr);
        Note("Update", info, layer);
        // Thrown after the note, to show how the animator treats a failing callback.
        if (failOnUpdate) throw Failure("tracer failed on purpose");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override { Note("Exit", info, layer); }
    void OnStateMachineEnter(Animator&, int hash) override {
        // The hash is checked against the machine's full path. A different one adds a "?" to the
        // text, which makes the comparison with the expected list fail.
        out->push_back(label + ".MachineEnter" + (hash == StringToHash("Base Layer.Climb") ? "" : "?"));
    }
    void OnStateMachineExit(Animator&, int hash) override {
        out->push_back(label + ".MachineExit" + (hash == StringToHash("Base Layer.Climb") ? "" : "?"));
    }

private:
    void Note(const char* what, const AnimatorStateInfo& info, int layer) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", static_cast<double>(info.normalizedTime));
        // The layer is named only when it is not the base layer, so single-layer traces stay
        // short.
        out->push_back(label + "." + what + "@" + time + (layer == 0 ? "" : " layer " + std::to_string(layer)));
    }
};

class EventsTest : public fixtures::EngineTest {
protected:
    // Each call points receiver at the new rig, so after a second Make the earlier rig's calls can
    // no longer be read through it.
    Animator* Make(std::shared_ptr<AnimatorController> controller, const char* name = "rig") {
        auto* go = GameObject::Create(name);
        receiver = go->AddComponent<Receiver>();
        auto* animator = go->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(std::move(controller));
        return animator;
    }
    void Step(int frames = 1) { Frames(frames, kDt); }

    static auto Trace(std::shared_ptr<std::vector<std::string>> out, std::string label) {
        // The returned function sets up one tracer. Capturing by value keeps the list alive with
        // the controller and gives each instance the same list and label.
        return [out, label](Tracer& t) {
            t.out = out;
            t.label = label;
        };
    }

    Receiver* receiver = nullptr;
};

TEST_F(EventsTest, EventCallsItsMethodWhenPlaybackPassesItsTime) {
    auto clip = AnimationClip::Create("Punch", 1.0f, true);
    clip->AddEvent(0.5f, "Hit", 2.5f);
    auto controller = AnimatorControllerBuilder("Fighter").State("Punch").Clip(clip).Build();
    Animator* animator = Make(controller);
    // Three steps reach 0.375, just short of the event at 0.5.
    Step(3);
    EXPECT_TRUE(receiver->calls.empty());
    Step();   // 0.375 -> 0.5
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].what, "Hit 25");
    EXPECT_FLOAT_EQ(receiver->calls[0].stateTime, 0.5f);
    // Sixteen steps are two seconds, from 0.5 to 2.5. The normalised time keeps counting across
    // loops, so the event at 0.5 is seen again at 1.5 and 2.5.
    Step(16);   // two more loops
    ASSERT_EQ(receiver->calls.size(), 3u);
    EXPECT_FLOAT_EQ(receiver->calls[1].stateTime, 1.5f);
    EXPECT_FLOAT_EQ(receiver->calls[2].stateTime, 2.5f);
    // The journal records the same firings on its own, with the full state path and the event's
    // argument.
    const auto fired = animator->journal().Of(Kind::Event, "Hit");
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[2].state, "Base Layer.Punch");
    EXPECT_FLOAT_EQ(fired[2].normalizedTime, 2.5f);
    EXPECT_FLOAT_EQ(fired[2].floatValue, 2.5f);
}

TEST_F(EventsTest, LoopingAndOneShotClipsAndLongFrames) {
    struct Case {
        const char* name;
        bool loop;
        float length;
        float frame;
        int frames;
        size_t expected;
    };
    // Event times are fractions of the clip, so 0.5 in a 0.1 s clip is 0.05 s in. 24 steps of
    // 0.125 s make three loops of a 1 s clip, and a single 0.3 s frame makes three loops of a 0.1
    // s clip; each passed loop must fire, even within one frame.
    const Case cases[] = {
        {"a one-shot clip fires once", false, 1.0f, kDt, 24, 1},
        {"a looping clip fires every loop", true, 1.0f, kDt, 24, 3},
        {"one long frame passes three loops", true, 0.1f, 0.3f, 1, 3},
        {"a long frame fires a one-shot clip once", false, 0.1f, 0.3f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AnimationClip::Create("Walk", c.length, c.loop);
        clip->AddEvent(0.5f, "Step");
        Animator* animator = Make(AnimatorControllerBuilder("Walker").State("Walk").Clip(clip).Build());
        Frames(c.frames, c.frame);
        EXPECT_EQ(receiver->calls.size(), c.expected);
        // Removes the rig and runs a frame, so it is gone before the next case builds its own.
        Object::Destroy(animator->gameObject());
        Step();
    }
}

TEST_F(EventsTest, EventArgumentsReachTheMethodAndAMissingReceiverIsLogged) {
    auto controller = AnimatorControllerBuilder("Args")
                          .State("Talk").Clip("Talk", 1.0f)
                          .Event(0.0f, "Say", std::string("hello"))
                          .Event(0.25f, "Count", 3)
                          .Event(0.5f, "Nobody")
                          .Build();
    Make(controller);
    // Four steps reach 0.5, so all three events are passed. The one without a receiver adds a log
    // entry but no call, leaving two calls.
    Step(4);
    ASSERT_EQ(receiver->calls.size(), 2u);
    EXPECT_EQ(receiver->calls[0].what, "Say hello") << "an event at 0 fires as the state starts";
    EXPECT_EQ(receiver->calls[1].what, "Count 3");
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "AnimationEvent 'Nobody' on animation 'Talk' has no receiver! Are you missing a component?"));
}

TEST_F(EventsTest, DisablingTheAnimatorFromAnEventStopsTheUpdateSafely) {
    auto controller = AnimatorControllerBuilder("Stopper")
                          .State("Go").Clip("Go", 1.0f, true).Event(0.25f, "Stop").Event(0.25f, "Step")
                          .Build();
    Animator* animator = Make(controller);
    Step(4);
    // Both events stand at 0.25, with Stop first. Disabling the animator inside the first call
    // must keep the second from being delivered, and later frames must not deliver it either.
    ASSERT_EQ(receiver->calls.size(), 1u) << "the rest of the update was abandoned";
    EXPECT_FALSE(animator->isInitialized());
    EXPECT_FALSE(animator->enabled());
}

TEST_F(EventsTest, BehaviourGetsEnterThenUpdatesThenExit) {
    auto out = std::make_shared<std::vector<std::string>>();
    auto controller = AnimatorControllerBuilder("Traced")
                          .Bool("go")
                          .State("Idle").Clip("Idle", 1.0f, true).Behaviour<Tracer>(Trace(out, "Idle"))
                          .Transition("Go").If("go").Duration(0.25f)
                          .State("Go").Clip("Go", 1.0f, true).Behaviour<Tracer>(Trace(out, "Go"))
                          .Build();
    Animator* animator = Make(controller);
    // The first step only enters Idle; updates begin with the second, at 0.25.
    Step(2);
    animator->SetBool("go", true);
    // The blend starts on the first of these steps with Go at 0, and takes two more to cover its
    // 0.25. While it lasts both states are updated, the source first; on the step that ends it
    // Idle gets an exit in place of an update.
    Step(4);
    const std::vector<std::string> expected = {
        "Idle.Enter@0.000",    // the first update
        "Idle.Update@0.250",
        "Go.Enter@0.000",      // the blend begins
        "Idle.Update@0.375",
        "Idle.Update@0.500", "Go.Update@0.125",
        "Idle.Exit@0.625",     // the blend is over
        "Go.Update@0.250",
        "Go.Update@0.375",
    };
    EXPECT_EQ(*out, expected);

    // Each animator makes its own instances.
    Animator* other = Make(controller, "other");
    Tracer* mine = animator->GetBehaviour<Tracer>();
    Tracer* theirs = other->GetBehaviour<Tracer>();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(mine, theirs);
    // One tracer for each of the two states, counted for this animator alone.
    EXPECT_EQ(animator->GetBehaviours<Tracer>().size(), 2u);
    EXPECT_EQ(mine->label, "Idle");
}

TEST_F(EventsTest, MachineBehavioursSeeTheirStatesAndTheMachineBoundary) {
    auto out = std::make_shared<std::vector<std::string>>();
    auto controller = AnimatorControllerBuilder("Climber")
                          .Trigger("climb").Trigger("stop")
                          .State("Idle").Clip("Idle", 1.0f, true)
                          .Transition("Climb").If("climb")
                          .SubStateMachine("Climb").MachineBehaviour<Tracer>(Trace(out, "Climb"))
                              .State("Up").Clip("Up", 0.25f)
                              .Transition("Hold").ExitTime(1.0f)
                              .State("Hold").Clip("Hold", 1.0f, true)
                              .ExitTransition().If("stop")
                          .EndSubStateMachine()
                          .Build();
    Animator* animator = Make(controller);
    // Idle has no tracer, so nothing is written until the machine is entered.
    Step();
    animator->SetTrigger("climb");
    // The first step enters Up, the second brings its 0.25 s clip to 0.5 and the third to 1.0,
    // where the exit time lets Hold take over. Moving between states inside the machine gives no
    // machine enter or exit.
    Step(3);
    animator->SetTrigger("stop");
    // Hold advances one step to 0.125, then leaves through the exit transition, and the animator
    // returns to Idle.
    Step();
    // As in the engine family, a transition enters its destination before it leaves its
    // source, even when it takes no time.
    const std::vector<std::string> expected = {
        "Climb.MachineEnter", "Climb.Enter@0.000",   // Idle -> Up
        "Climb.Update@0.500",
        "Climb.Enter@0.000", "Climb.Exit@1.000",     // Up -> Hold, inside the machine
        "Climb.Exit@0.125", "Climb.MachineExit",     // Hold -> out
    };
    EXPECT_EQ(*out, expected);
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Idle");
}

TEST_F(EventsTest, AFailingBehaviourIsLoggedAndAnimatorDisabledOnEnterIsSafe) {
    // Not compared in this test, but the tracers write to it and so need it set.
    auto out = std::make_shared<std::vector<std::string>>();
    auto failing = AnimatorControllerBuilder("Failing")
                       .State("Idle").Clip("Idle", 1.0f, true)
                       .Behaviour<Tracer>(Trace(out, "F"), [](Tracer& t) { t.failOnUpdate = true; })
                       .Build();
    Animator* a = Make(failing, "failing");
    Step(3);
    EXPECT_EQ(log.Texts(LogType::Exception), (std::vector<std::string>(2, "tracer failed on purpose")))
        << "one failure per OnStateUpdate (the first update only enters)";
    // Three steps of time have passed, so the failing callback cost the state no progress.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f) << "the animator plays on";

    auto disabling = AnimatorControllerBuilder("Disabling")
                         .State("Idle").Clip("Idle", 1.0f, true)
                         .Behaviour<Tracer>(Trace(out, "D"), [](Tracer& t) { t.disableOnEnter = true; })
                         .Build();
    Animator* d = Make(disabling, "disabling");
    // The first step enters the state and disables the animator in the middle of its own update;
    // the second checks that a frame after that causes no trouble.
    Step(2);
    EXPECT_FALSE(d->enabled());
    EXPECT_FALSE(d->isInitialized());
}

TEST_F(EventsTest, LegacyAnimationPlaysNamedClips) {
    auto* go = GameObject::Create("door");
    auto* receiverOnDoor = go->AddComponent<Receiver>();
    auto* animation = go->AddComponent<Animation>();
    auto open = AnimationClip::Create("Open", 0.5f);
    open->AddEvent(1.0f, "Step");
    auto idle = AnimationClip::Create("Idle", 1.0f, true);
    animation->AddClip(open);
    animation->AddClip(idle);
    EXPECT_EQ(animation->GetClipCount(), 2);
    // Adding clips does not start one.
    EXPECT_FALSE(animation->isPlaying());

    EXPECT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // Three steps reach 0.375 of the 0.5 s clip, so it is still running.
    Step(3);
    EXPECT_TRUE(animation->isPlaying());
    Step();   // 0.5 s: a one-shot clip ends and rewinds
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->GetState("Open")->time, 0.0f);
    ASSERT_EQ(receiverOnDoor->calls.size(), 1u) << "the event at the very end fires";

    animation->Play("Idle");
    // Twenty steps are 2.5 s, well past the end of the 1 s clip.
    Step(20);
    EXPECT_TRUE(animation->IsPlaying("Idle")) << "a looping clip plays on";
    animation->Play("Open");
    EXPECT_FALSE(animation->IsPlaying("Idle")) << "playing a clip stops the others";
    animation->set_enabled(false);
    // Eight steps would be enough to finish the clip twice over if the disabled component still
    // advanced.
    Step(8);
    EXPECT_FLOAT_EQ(animation->GetState("Open")->time, 0.0f) << "a disabled component does not advance";
    animation->set_enabled(true);
    Step();
    // Playback carries on once the component is enabled again, without another Play, and counts
    // only the step taken since.
    EXPECT_FLOAT_EQ(animation->GetState("Open")->time, kDt);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());

    // An unknown name is refused with false and a log message; nothing is thrown.
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(log.ContainsSubstring("The animation state Missing could not be played"));

    auto* auto_ = GameObject::Create("prop")->AddComponent<Animation>();
    auto_->clip = idle;
    // The component was already enabled when the clip was assigned, so it is switched off and on
    // to go through enabling with a clip in place.
    auto_->set_enabled(false);
    auto_->set_enabled(true);
    EXPECT_TRUE(auto_->IsPlaying("Idle")) << "playAutomatically plays the default clip when enabled";
}

} // namespace
