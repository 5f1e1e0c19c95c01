/*
 * Checks, frame by frame, how an animator chooses and blends states: conditions, exit times,
 * triggers, interruptions, nested machines and states requested by code. A test typically builds a
 * controller, attaches it through the fixture, writes parameters and then steps the engine, since
 * writes and requests change the state only in an update. The outcome is read from the state info
 * and from the animator's journal, which records writes, entries and transitions and so shows what
 * happened between two reads. Further tests cover refused writes, resets, copies of an animator
 * and the builder's errors.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller_builder.h"
#include "platform/object/instantiate.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
using Kind = AnimatorJournal::Kind;

namespace {

// 0.125 s frames: normalised times of 1 s clips stay exact in binary floats.
constexpr float kDt = 0.125f;

class StateMachineTest : public fixtures::EngineTest {
protected:
    Animator* Make(std::shared_ptr<AnimatorController> controller, const char* name = "rig") {
        auto* animator = GameObject::Create(name)->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(std::move(controller));
        return animator;
    }
    void Step(int frames = 1) { Frames(frames, kDt); }
};

// A gate to test, with the parameter writes that must leave it shut and those that must open it.
// The condition callback runs while the builder has a transition open, so what it adds lands on
// that transition.
struct ConditionCase {
    const char* name;
    std::function<void(AnimatorControllerBuilder&)> condition;
    std::function<void(Animator&)> fails;   // leaves the condition false
    std::function<void(Animator&)> holds;
};

// Each case stays in Idle for three frames with the condition false, then must leave in a single
// frame once it holds. The comparisons are strict, so their boundary is the failing side: 0.5 is
// neither greater nor less than 0.5, and 1 is not greater than 1.
TEST_F(StateMachineTest, EachConditionModeGatesItsTransition) {
    const ConditionCase cases[] = {
        {"Greater", [](auto& b) { b.Greater("f", 0.5f); }, [](Animator& a) { a.SetFloat("f", 0.5f); },
         [](Animator& a) { a.SetFloat("f", 0.6f); }},
        {"Less", [](auto& b) { b.Less("f", 0.5f); }, [](Animator& a) { a.SetFloat("f", 0.5f); },
         [](Animator& a) { a.SetFloat("f", 0.4f); }},
        {"Greater on int", [](auto& b) { b.Greater("i", 1.0f); }, [](Animator& a) { a.SetInteger("i", 1); },
         [](Animator& a) { a.SetInteger("i", 2); }},
        {"Equals", [](auto& b) { b.Equals("i", 2); }, [](Animator& a) { a.SetInteger("i", 3); },
         [](Animator& a) { a.SetInteger("i", 2); }},
        {"NotEqual", [](auto& b) { b.NotEqual("i", 2); }, [](Animator& a) { a.SetInteger("i", 2); },
         [](Animator& a) { a.SetInteger("i", -2); }},
        {"If", [](auto& b) { b.If("b"); }, [](Animator& a) { a.SetBool("b", false); },
         [](Animator& a) { a.SetBool("b", true); }},
        {"IfNot", [](auto& b) { b.IfNot("on"); }, [](Animator& a) { a.SetBool("on", true); },
         [](Animator& a) { a.SetBool("on", false); }},
        {"all conditions together", [](auto& b) { b.If("b").Greater("f", 0.0f); },
         [](Animator& a) { a.SetBool("b", true); a.SetFloat("f", 0.0f); },
         [](Animator& a) { a.SetBool("b", true); a.SetFloat("f", 1.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorControllerBuilder builder("Conditions");
        builder.Float("f").Int("i").Bool("b").Bool("on", true);
        builder.State("Idle").Clip("Idle", 1.0f, true).Transition("Go");
        // Order matters: the condition must be added after Transition and before the next State,
        // because the builder attaches it to the transition opened last.
        c.condition(builder);
        builder.State("Go").Clip("Go", 1.0f, true);
        Animator* animator = Make(builder.Build());

        c.fails(*animator);
        Step(3);
        EXPECT_EQ(animator->currentStateName(), "Base Layer.Idle");
        c.holds(*animator);
        // No duration was given, so the transition completes within the update that takes it.
        Step();
        EXPECT_EQ(animator->currentStateName(), "Base Layer.Go");
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Go"));
        Object::Destroy(animator->gameObject());
        Step();
    }
}

TEST_F(StateMachineTest, ExitTimeFiresInTheUpdateThatPassesIt) {
    auto controller = AnimatorControllerBuilder("ExitTime")
                          .State("Idle").Clip("Idle", 1.0f, true)
                          .Transition("Go").ExitTime(0.75f)
                          .State("Go").Clip("Go", 1.0f, true)
                          .Build();
    Animator* animator = Make(controller);
    Step(5);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.625f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    Step();   // 0.625 -> 0.75
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Go");
    const auto* start = animator->journal().Last(Kind::TransitionStart);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->name, "Base Layer.Idle -> Base Layer.Go");
    EXPECT_FLOAT_EQ(start->normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

// A transition with an exit time is tested only in the update that crosses it. Below 1 the
// crossing comes round in each loop, at 0.75, 1.75 and so on; above 1 it comes once.
TEST_F(StateMachineTest, ExitTimeBelowOneIsTestedEveryLoopAndAboveOneOnce) {
    // With a condition false at the crossing, a looping exit time waits for the next loop.
    auto looping = AnimatorControllerBuilder("Loops")
                       .Bool("b")
                       .State("Idle").Clip("Idle", 1.0f, true)
                       .Transition("Go").ExitTime(0.75f).If("b")
                       .State("Go").Clip("Go", 1.0f, true)
                       .Build();
    Animator* a = Make(looping, "a");
    Step(7);   // 0.875: past the crossing
    a->SetBool("b", true);
    Step(6);   // 1.625
    EXPECT_EQ(a->currentStateName(), "Base Layer.Idle") << "the condition came true after the crossing";
    Step();    // 1.75
    EXPECT_EQ(a->currentStateName(), "Base Layer.Go");
    EXPECT_FLOAT_EQ(a->journal().Last(Kind::TransitionStart)->normalizedTime, 1.75f);

    auto once = AnimatorControllerBuilder("Once")
                    .Bool("b")
                    .State("Idle").Clip("Idle", 1.0f, true)
                    .Transition("Go").ExitTime(1.5f).If("b")
                    .State("Go").Clip("Go", 1.0f, true)
                    .Build();
    Animator* o = Make(once, "o");
    Step(13);   // 1.625: the single crossing at 1.5 went by with b false
    o->SetBool("b", true);
    // Twenty-nine frames reach 3.625. A repeating exit time would have fired at 2.5 or 3.5 with b
    // true, so staying in Idle shows that the crossing does not come back.
    Step(16);   // to 3.625
    EXPECT_EQ(o->currentStateName(), "Base Layer.Idle");
}

// Follows a trigger through its life: set, consumed by the transition that tests it, held while
// the current state has no use for it, and cleared by hand. Jump lasts 0.5 s, so a visit takes
// four frames after the one that enters it by transition.
TEST_F(StateMachineTest, TriggerIsConsumedOnceAndWaitsUntilUsed) {
    auto controller = AnimatorControllerBuilder("Jump")
                          .Trigger("jump")
                          .State("Idle").Clip("Idle", 1.0f, true)
                          .Transition("Jump").If("jump")
                          .State("Jump").Clip("Jump", 0.5f)
                          .Transition("Idle").ExitTime(1.0f)
                          .Build();
    Animator* animator = Make(controller);
    Step();
    animator->SetTrigger("jump");
    // A trigger is a flag, not a counter, so a second set before use adds nothing.
    animator->SetTrigger("jump");
    EXPECT_TRUE(animator->GetBool("jump"));
    Step();
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Jump");
    EXPECT_FALSE(animator->GetBool("jump")) << "taking the transition uses the trigger up";
    EXPECT_EQ(animator->journal().Count(Kind::TriggerConsumed, "jump"), 1);
    Step(4);   // the 0.5 s jump ends and play returns to Idle
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Idle");
    Step(4);
    EXPECT_EQ(animator->journal().Count(Kind::StateEnter, "Base Layer.Jump"), 1) << "two sets make one jump";

    // Set while nothing tests it, the trigger waits for a state that does.
    animator->Play("Jump");
    Step();
    animator->SetTrigger("jump");
    // With the frame that started it, the jump is now 0.375 s in, and its sole way out tests the
    // exit time, not the trigger.
    Step(2);
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Jump");
    Step(3);   // back in Idle, the waiting trigger fires at once
    EXPECT_EQ(animator->journal().Count(Kind::StateEnter, "Base Layer.Jump"), 3);
    EXPECT_FALSE(animator->GetBool("jump"));

    // A reset trigger fires nothing.
    Step(6);
    ASSERT_EQ(animator->currentStateName(), "Base Layer.Idle");
    animator->SetTrigger("jump");
    animator->ResetTrigger("jump");
    Step(2);
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Idle");
    EXPECT_EQ(animator->journal().Count(Kind::ResetTrigger, "jump"), 1);
}

// Duration counts seconds, NormalizedDuration a share of the source clip: 0.25 s is two frames,
// while 0.25 of Idle's 2 s is 0.5 s, or four frames.
TEST_F(StateMachineTest, FixedAndNormalisedDurationsBlendForTheirLength) {
    auto controller = AnimatorControllerBuilder("Blend")
                          .Bool("fixed").Bool("normalised")
                          .State("Idle").Clip("Idle", 2.0f, true)
                          .Transition("Go").If("fixed").Duration(0.25f)
                          .Transition("Go").If("normalised").NormalizedDuration(0.25f)   // 0.5 s of Idle
                          .State("Go").Clip("Go", 1.0f, true)
                          .Build();
    struct Case {
        const char* parameter;
        int blendFrames;
    };
    for (const Case c : {Case{"fixed", 2}, Case{"normalised", 4}}) {
        SCOPED_TRACE(c.parameter);
        // A new animator per case starts with both flags false; otherwise fixed, left true by the
        // first case, would start its own blend in the second.
        Animator* animator = Make(controller);
        Step();
        animator->SetBool(c.parameter, true);
        Step();
        // The update that takes the transition starts the blend at progress 0. Until it ends, the
        // source stays the current state and the destination is the next one.
        ASSERT_TRUE(animator->IsInTransition(0));
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Go"));
        EXPECT_EQ(animator->GetAnimatorTransitionInfo(0).hasFixedDuration, std::string(c.parameter) == "fixed");
        for (int f = 1; f < c.blendFrames; ++f) {
            Step();
            ASSERT_TRUE(animator->IsInTransition(0)) << "frame " << f;
            EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime,
                            static_cast<float>(f) / static_cast<float>(c.blendFrames));
            // Clip info covers the current state only, so its weight falls as progress rises: 0.5
            // in the two-frame blend, and 0.75, 0.5 and 0.25 in the four-frame one.
            const auto clips = animator->GetCurrentAnimatorClipInfo(0);
            ASSERT_EQ(clips.size(), 1u);
            EXPECT_FLOAT_EQ(clips[0].weight, 1.0f - static_cast<float>(f) / static_cast<float>(c.blendFrames));
        }
        Step();
        EXPECT_FALSE(animator->IsInTransition(0));
        EXPECT_EQ(animator->currentStateName(), "Base Layer.Go");
        EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).valid());
        // The destination played through the blend.
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.blendFrames * kDt);
        Object::Destroy(animator->gameObject());
        Step();
    }
}

// A has two ways out, with C listed ahead of B. With Source, a transition of the state being left
// may still break into the 1 s blend to B; with None, C's condition has no effect while the blend
// runs.
TEST_F(StateMachineTest, InterruptionSourceDecidesWhoMayCutIn) {
    auto build = [](TransitionInterruptionSource source) {
        return AnimatorControllerBuilder("Interrupt")
            .Bool("toC").Bool("toB")
            .State("A").Clip("A", 1.0f, true)
            .Transition("C").If("toC")
            .Transition("B").If("toB").Duration(1.0f).Interruption(source)
            .State("B").Clip("B", 1.0f, true)
            .State("C").Clip("C", 1.0f, true)
            .Build();
    };
    Animator* cut = Make(build(TransitionInterruptionSource::Source), "cut");
    Animator* none = Make(build(TransitionInterruptionSource::None), "none");
    Step();
    for (Animator* a : {cut, none}) a->SetBool("toB", true);
    Step(2);
    for (Animator* a : {cut, none}) {
        ASSERT_TRUE(a->IsInTransition(0));
        // Clearing toB does not call the blend off: the condition matters when the transition
        // starts, not while it runs.
        a->SetBool("toB", false);
        a->SetBool("toC", true);
    }
    Step();
    EXPECT_EQ(cut->currentStateName(), "Base Layer.C") << "A's earlier transition cuts into A -> B";
    // B was entered when the blend began, so cutting to C must also record its exit.
    EXPECT_EQ(cut->journal().Count(Kind::StateExit, "Base Layer.B"), 1);
    EXPECT_TRUE(none->IsInTransition(0)) << "an uninterruptible blend runs on";
    // The blend stood at 0.25 s, so eight more frames take it past its 1 s end. The flag toC is
    // still true, but only A tests it.
    Step(8);
    EXPECT_EQ(none->currentStateName(), "Base Layer.B");
}

// A transition that names a sub-state machine enters that machine's first state, and an exit from
// inside it returns to the default state of the parent.
TEST_F(StateMachineTest, AnyStateAndSubStateMachines) {
    auto controller = AnimatorControllerBuilder("Climber")
                          .Trigger("climb").Bool("done").Bool("fail")
                          .State("Idle").Clip("Idle", 1.0f, true).Tag("Calm")
                          .Transition("Climb").If("climb")
                          .SubStateMachine("Climb")
                              .State("Start").Clip("ClimbStart", 0.5f)
                              .Transition("Loop").ExitTime(1.0f)
                              .State("Loop").Clip("ClimbLoop", 1.0f, true).Tag("Climbing")
                              .ExitTransition().If("done")
                          .EndSubStateMachine()
                          .State("Fail").Clip("Fail", 1.0f)
                          .AnyStateTransition("Fail").If("fail").CanTransitionToSelf(false)
                          .Build();
    Animator* animator = Make(controller);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Calm"));
    animator->SetTrigger("climb");
    Step();
    const AnimatorStateInfo start = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(start.IsName("Start"));
    // A state answers to its short name, its full path and the hash of that path; the path
    // includes the sub-state machine.
    EXPECT_TRUE(start.IsName("Base Layer.Climb.Start"));
    EXPECT_TRUE(start.IsName(Animator::StringToHash("Base Layer.Climb.Start")));
    EXPECT_EQ(start.shortNameHash, Animator::StringToHash("Start"));
    EXPECT_FALSE(start.IsName("Idle"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Base Layer.Climb.Loop")));

    Step(4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Climbing"));
    animator->SetBool("done", true);
    // The climb trigger was consumed on the way in, so Idle does not climb again at once; done
    // stays true, but only Loop tests it.
    Step();
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Idle") << "the exit leads to the parent's default state";

    animator->SetBool("fail", true);
    Step(5);
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Fail");
    EXPECT_EQ(animator->journal().Count(Kind::StateEnter, "Base Layer.Fail"), 1)
        << "without transition to self, the held condition enters once";
}

// Play and the cross-fades queue a request that the next update carries out before it advances
// time, so the new state has already moved by one frame when it is first read: 0.125 s of Go's 2 s
// clip is 0.0625.
TEST_F(StateMachineTest, PlayAndCrossFadeTakeEffectAtTheNextUpdate) {
    auto controller = AnimatorControllerBuilder("Play")
                          .State("Idle").Clip("Idle", 1.0f, true)
                          .State("Go").Clip("Go", 2.0f, true)
                          .Build();
    Animator* animator = Make(controller);
    Step();
    animator->Play("Go");
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Idle");
    Step();
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Go");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0625f);

    animator->Play("Go");   // already playing: no restart
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    EXPECT_EQ(animator->journal().Count(Kind::StateEnter, "Base Layer.Go"), 1);
    animator->Play("Base Layer.Go", 0, 0.5f);   // a time restarts it
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5625f);
    EXPECT_EQ(animator->journal().Count(Kind::StateEnter, "Base Layer.Go"), 2);

    animator->CrossFadeInFixedTime("Idle", 0.25f);
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    Step(2);
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Idle");

    animator->CrossFade(Animator::StringToHash("Go"), 0.5f);   // half of Idle's 1 s
    // The fade already advances in the update that begins it, so 0.5 s ends on the fourth frame. A
    // blend started by a condition spends its first update at progress 0 and needs one more.
    Step(3);
    EXPECT_TRUE(animator->IsInTransition(0));
    Step();
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Go");

    // An unknown name is refused at the call, with a warning and no queued request, so the
    // following update leaves Go playing.
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Animator.GotoState: State could not be found"));
    Step();
    EXPECT_EQ(animator->currentStateName(), "Base Layer.Go");
}

TEST_F(StateMachineTest, SpeedsScaleNormalisedTime) {
    auto controller = AnimatorControllerBuilder("Speed")
                          .Float("mul", 1.0f)
                          .State("Run").Clip("Run", 1.0f, true).Speed(2.0f).SpeedParameter("mul")
                          .Build();
    Animator* animator = Make(controller);
    animator->SetFloat("mul", 0.5f);
    animator->speed = 0.5f;
    Step(4);   // 0.5 s at 2 × 0.5 × 0.5
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    // The info keeps the factors apart: speed is the state's own, speedMultiplier is the
    // parameter's value, and the animator's speed appears in neither.
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f) << "the clip's length at the state's own speed";
    EXPECT_TRUE(info.loop);
}

// Name and hash reach the same parameter. A write must also match the parameter's type; a mismatch
// is treated like an unknown name, so the warning says that it does not exist, and the stored
// value stays.
TEST_F(StateMachineTest, ParametersByNameAndIdWithWarningsForUnknownOnes) {
    auto controller = AnimatorControllerBuilder("Params")
                          .Float("f", 0.25f).Int("i", 3).Bool("b", true).Trigger("t")
                          .State("Idle")
                          .Build();
    Animator* animator = Make(controller);
    EXPECT_FLOAT_EQ(animator->GetFloat("f"), 0.25f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("i")), 3);
    EXPECT_TRUE(animator->GetBool("b"));
    animator->SetFloat(Animator::StringToHash("f"), 2.0f);
    animator->SetInteger("i", 7);
    EXPECT_FLOAT_EQ(animator->GetFloat("f"), 2.0f);
    EXPECT_EQ(animator->GetInteger("i"), 7);
    EXPECT_EQ(animator->parameterCount(), 4);

    log.Clear();
    animator->SetFloat("missing", 1.0f);
    animator->SetInteger("f", 1);   // a float is not an int
    animator->SetTrigger("b");      // nor is a bool a trigger
    animator->SetBool(12345, true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'missing' does not exist."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'f' does not exist."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'b' does not exist."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'Hash 12345' does not exist."));
    EXPECT_FLOAT_EQ(animator->GetFloat("f"), 2.0f);
    EXPECT_TRUE(animator->GetBool("b"));

    // Refused writes are journalled too, flagged as ignored. SetInteger on f is not among these
    // entries, because the journal files a write under the kind of the call.
    const auto writes = animator->journal().Of(Kind::SetFloat);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].name, "f");
    EXPECT_FLOAT_EQ(writes[0].floatValue, 2.0f);
    EXPECT_FALSE(writes[0].ignored);
    EXPECT_EQ(writes[1].name, "missing");
    EXPECT_TRUE(writes[1].ignored);

    animator->logWarnings = false;
    log.Clear();
    animator->SetFloat("missing", 1.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Initialisation follows the object's activity and the component's enabled flag at once, with no
// frame in between. Deactivation puts parameters back to their defaults unless
// keepAnimatorStateOnDisable is set.
TEST_F(StateMachineTest, InitialisedOnlyWhileEnabledOnAnActiveObject) {
    auto controller = AnimatorControllerBuilder("Panel").Bool("Open").State("Closed").Build();
    auto* go = GameObject::Create("panel");
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(controller);
    EXPECT_FALSE(animator->isInitialized());
    // An uninitialised animator warns and drops the value, but still journals the attempt.
    animator->SetBool("Open", true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Animator is not playing an AnimatorController"));
    ASSERT_NE(animator->journal().Last(Kind::SetBool, "Open"), nullptr);
    EXPECT_TRUE(animator->journal().Last(Kind::SetBool, "Open")->ignored);

    go->SetActive(true);
    EXPECT_TRUE(animator->isInitialized());
    EXPECT_FALSE(animator->GetBool("Open")) << "the refused write left no trace";
    animator->SetBool("Open", true);
    go->SetActive(false);
    EXPECT_FALSE(animator->isInitialized());
    go->SetActive(true);
    EXPECT_FALSE(animator->GetBool("Open")) << "deactivation resets the parameters";

    animator->keepAnimatorStateOnDisable = true;
    animator->SetBool("Open", true);
    // This time the component is disabled instead of the object, and the kept state brings Open
    // back as true.
    animator->set_enabled(false);
    animator->set_enabled(true);
    EXPECT_TRUE(animator->GetBool("Open"));

    // Rebind resets the parameters even with keepAnimatorStateOnDisable still set.
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("Open")) << "Rebind returns to the defaults";
    EXPECT_EQ(animator->journal().Count(Kind::Rebind), 1);
}

// The damped overload moves the stored value toward the target by one SmoothDamp step per call,
// using the dt it is given, so no engine frames are run. The loop computes the same recurrence
// beside it; in both, the velocity carries over from call to call.
TEST_F(StateMachineTest, DampedSetFloatConvergesLikeSmoothDamp) {
    auto controller = AnimatorControllerBuilder("Damp").Float("Forward").State("Idle").Build();
    Animator* animator = Make(controller);
    const float dt = 0.02f;
    float expected = 0.0f, velocity = 0.0f, previous = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        animator->SetFloat("Forward", 1.0f, 0.1f, dt);
        expected = Mathf::SmoothDamp(expected, 1.0f, velocity, 0.1f, Mathf::Infinity, dt);
        const float value = animator->GetFloat("Forward");
        ASSERT_FLOAT_EQ(value, expected) << "frame " << frame;
        // Strict growth is asked of the first 30 frames only: near 1 the increments can become too
        // small to change a float, so later frames may repeat a value.
        if (frame < 30) {
            ASSERT_GT(value, previous) << "frame " << frame;
        }
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, 1.0f);
        previous = value;
    }
    EXPECT_GT(previous, 0.999f);
    EXPECT_LT(animator->GetFloat("Forward"), 1.0f + 1e-6f);
    // A plain write sets the value outright and forgets the damper's speed.
    animator->SetFloat("Forward", 0.5f);
    animator->SetFloat("Forward", 0.0f, 0.1f, dt);
    float v0 = 0.0f;
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), Mathf::SmoothDamp(0.5f, 0.0f, v0, 0.1f, Mathf::Infinity, dt));
    // The 60 damped writes in the loop, the plain one and the last damped one make 62.
    EXPECT_EQ(animator->journal().Count(Kind::SetFloat, "Forward"), 62);
}

// A copy shares the controller but not what happened at run time: its parameters start from the
// defaults, its state from Idle, and its journal without the original's entries.
TEST_F(StateMachineTest, InstantiatedCopiesKeepTheirOwnState) {
    auto controller = AnimatorControllerBuilder("Copy")
                          .Float("f").Trigger("go")
                          .State("Idle").Clip("Idle", 1.0f, true)
                          .Transition("Go").If("go")
                          .State("Go").Clip("Go", 1.0f, true)
                          .Build();
    Animator* original = Make(controller, "npc");
    original->SetFloat("f", 3.0f);
    original->SetTrigger("go");
    Step();
    GameObject* copyObject = Instantiate(original->gameObject());
    Animator* copy = copyObject->GetComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isInitialized());
    EXPECT_EQ(copy->runtimeAnimatorController(), controller);
    EXPECT_FLOAT_EQ(copy->GetFloat("f"), 0.0f);
    Step();
    EXPECT_EQ(copy->currentStateName(), "Base Layer.Idle");
    EXPECT_EQ(original->currentStateName(), "Base Layer.Go");
    copy->SetFloat("f", 9.0f);
    EXPECT_FLOAT_EQ(original->GetFloat("f"), 3.0f);
    EXPECT_EQ(copy->journal().Count(Kind::SetFloat), 1);
}

// Names are resolved in Build, because a transition may name a state declared after it, as other
// tests here do. Build gathers the problems and throws one Failure that lists them.
TEST_F(StateMachineTest, BuilderRejectsUnknownTargetsAndParameters) {
    AnimatorControllerBuilder bad("Bad");
    // The first transition has an unknown target and a known parameter, the second the reverse, so
    // both messages must appear.
    bad.Bool("b").State("Idle").Transition("Nowhere").If("b").Transition("Idle").If("missing");
    try {
        bad.Build();
        FAIL() << "expected a failure";
    } catch (const Failure& f) {
        const std::string text = f.what();
        EXPECT_NE(text.find("unknown state 'Nowhere'"), std::string::npos) << text;
        EXPECT_NE(text.find("unknown parameter 'missing'"), std::string::npos) << text;
    }
    // Tag describes the state opened last; with none open it throws on the spot, before Build.
    EXPECT_THROW(AnimatorControllerBuilder("NoState").Tag("x"), Failure);
}

} // namespace
