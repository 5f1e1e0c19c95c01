// A cutscene plays its frames in turn: a frame ends when its steps have ended, or when its
// main step ends if the frame says so; a frame that outlasts its time ends the whole cutscene
// by force. Only one of the two callbacks runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/cutscenes/cutscene_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// A step that ends by itself after `endAfter` seconds (never when 0), keeping a journal.
class TimedStep : public Cutscene {
    COMPONENT(TimedStep)
public:
    float endAfter = 0.0f;
    float played = 0.0f;
    std::vector<std::string>* journal = nullptr;

    // Resetting the count here makes a replayed step run its full time again instead of ending on
    // its first update.
    void StartScene() override {
        Cutscene::StartScene();
        played = 0.0f;
        if (journal) journal->push_back("start " + Name);
    }
    // The flag separates a step that ends by itself (Update passes true, "report") from one ended
    // from outside ("ended"). The line is written before the base call, so whatever that call sets
    // off, such as the next frame's "start", lands after it in the journal.
    void EndScene(bool isCheck) override {
        if (journal) journal->push_back((isCheck ? "report " : "ended ") + Name);
        Cutscene::EndScene(isCheck);
    }
    void Update() override {
        if (!IsPlaying || endAfter <= 0.0f) return;
        played += Time::deltaTime;
        if (played >= endAfter) EndScene(true);
    }
};

class CutsceneTest : public fixtures::EngineTest {
protected:
    // Each step gets its own object, so a test can destroy one alone, and all write to the
    // fixture's one journal, which gives a single order across steps.
    TimedStep* Step(const std::string& name, float endAfter, bool main = false) {
        auto* step = GameObject::Create(name)->AddComponent<TimedStep>();
        step->Name = name;
        step->endAfter = endAfter;
        step->IsMainAction = main;
        step->journal = &journal;
        return step;
    }
    // The default of 10 s outlasts the steps of the tests that expect a normal end, so the time
    // limit plays no part there.
    CutsceneManager::Frame FrameOf(const std::string& name, std::vector<TimedStep*> steps, float time = 10.0f,
                                   bool endMain = false) {
        CutsceneManager::Frame frame;
        frame.Name = name;
        frame.Time = time;
        frame.EndMainAction = endMain;
        for (TimedStep* s : steps) frame.Scenes.emplace_back(s);
        return frame;
    }
    // Both callbacks write to the steps' journal, so a test sees which one ran, how often, and
    // where among the steps.
    void Play(CutsceneManager& cutscene) {
        cutscene.Init([this] { journal.push_back("normal"); }, [this] { journal.push_back("forced"); });
    }

    std::vector<std::string> journal;
};

TEST_F(CutsceneTest, FramesPlayInTurnAndTheNormalCallbackRunsAfterTheLast) {
    auto* cutscene = GameObject::Create("Intro")->AddComponent<CutsceneManager>();
    cutscene->Scenes = {FrameOf("one", {Step("a", 0.5f), Step("b", 1.0f)}), FrameOf("two", {Step("c", 0.3f)})};
    Play(*cutscene);
    EXPECT_TRUE(cutscene->Inited());
    Frames(40);   // 0.8 s: a has ended, b still plays
    EXPECT_EQ(cutscene->CurrentIndex(), 0);
    // 60 frames of 0.02 s make 1.2 s: b ended at about 1.0 s, and c, needing 0.3 s more, is still
    // playing.
    Frames(20);
    EXPECT_EQ(cutscene->CurrentIndex(), 1) << "the frame ends when all its steps have ended";
    Frames(30);
    EXPECT_FALSE(cutscene->Inited());
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "start b", "report a", "report b", "start c", "report c",
                                                 "normal"}));
}

TEST_F(CutsceneTest, AFrameWithEndMainActionEndsWithItsMainStepAndEndsTheOthersQuietly) {
    auto* cutscene = GameObject::Create("Walk")->AddComponent<CutsceneManager>();
    // The camera step has a time of 0 and never ends by itself, so only the main step can end this
    // frame before its limit.
    cutscene->Scenes = {FrameOf("walk", {Step("walk", 1.0f, true), Step("camera", 0.0f)}, 10.0f, true)};
    Play(*cutscene);
    Frames(60);
    EXPECT_FALSE(cutscene->Inited());
    EXPECT_EQ(journal, (std::vector<std::string>{"start walk", "start camera", "report walk", "ended camera", "normal"}));
}

TEST_F(CutsceneTest, AFrameThatOutlastsItsTimeEndsTheCutsceneByForceAndOnlyTheForcedCallbackRuns) {
    auto* cutscene = GameObject::Create("Long")->AddComponent<CutsceneManager>();
    // A walk of 12 s in a frame of 10 s.
    cutscene->Scenes = {FrameOf("walk", {Step("walk", 12.0f)}, 10.0f), FrameOf("after", {Step("after", 1.0f)})};
    Play(*cutscene);
    Frames(499);   // 9.98 s
    EXPECT_TRUE(cutscene->Inited());
    // Two more frames reach 10.02 s, just past the limit.
    Frames(2);
    EXPECT_FALSE(cutscene->Inited());
    // Four more seconds pass the walk's own 12 s, so a late "report walk", a "start after" or a
    // "normal" would show in the journal.
    Frames(200);
    EXPECT_EQ(journal, (std::vector<std::string>{"start walk", "forced", "ended walk"}));
    EXPECT_TRUE(log.ContainsSubstring("ran out of time"));
}

TEST_F(CutsceneTest, AStepDestroyedBeforeItsFrameIsSkippedAndACutsceneWithoutFramesEndsAtOnce) {
    auto* cutscene = GameObject::Create("Gone")->AddComponent<CutsceneManager>();
    TimedStep* gone = Step("gone", 0.2f);
    cutscene->Scenes = {FrameOf("one", {Step("a", 0.2f)}), FrameOf("two", {gone, Step("b", 0.2f)})};
    // The step is destroyed after frame two was built, so that frame still lists it when the
    // cutscene starts.
    Object::Destroy(gone->gameObject());
    Frame();
    Play(*cutscene);
    Frames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "report a", "start b", "report b", "normal"}));

    journal.clear();
    auto* empty = GameObject::Create("Empty")->AddComponent<CutsceneManager>();
    // No frame runs after this call, so the normal callback must come from within Init itself.
    Play(*empty);
    EXPECT_FALSE(empty->Inited());
    EXPECT_EQ(journal, (std::vector<std::string>{"normal"}));
}

} // namespace
