#include "vehicles_traffic/lights/traffic_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using Color = TrafficLight::TrafficLightColor;

const char* Name(Color c) {
    switch (c) {
        case Color::None: return "None";
        case Color::Red: return "Red";
        case Color::Yellow: return "Yellow";
        case Color::Green: return "Green";
    }
    return "?";
}

class TrafficLightTest : public fixtures::EngineTest {
protected:
    struct Lamps {
        GameObject* red = nullptr;
        GameObject* yellow = nullptr;
        GameObject* green = nullptr;
    };

    // A light with one lamp per colour (red r, yellow y, green g), switched off until asked.
    TrafficLight* MakeLight(const char* name, bool redFirst, float r, float y, float g, Lamps* lamps = nullptr) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* light = object->AddComponent<TrafficLight>();
        light->RedFirst = redFirst;
        Lamps made;
        made.red = GameObject::Create("Red", object->transform());
        made.yellow = GameObject::Create("Yellow", object->transform());
        made.green = GameObject::Create("Green", object->transform());
        light->LightAndObjects = {{Color::Red, r, {made.red}},
                                  {Color::Yellow, y, {made.yellow}},
                                  {Color::Green, g, {made.green}}};
        if (lamps) *lamps = made;
        return light;
    }

    // The game clock put forward to `t` (the frames that follow count on from there).
    static void SetClock(float t) {
        Time::time = t;
        Time::fixedTime = t;
    }

    static Color Showing(const Lamps& lamps) {
        const bool r = lamps.red->activeSelf(), y = lamps.yellow->activeSelf(), g = lamps.green->activeSelf();
        if (r + y + g != 1) return Color::None;
        return r ? Color::Red : (y ? Color::Yellow : Color::Green);
    }
};

// The phase read from the clock when a light is switched on: with r = 10, y = 3, g = 10 a
// half-cycle lasts 5 + 3 + 5 = 13 s.
TEST_F(TrafficLightTest, TakesItsColourAndTimeLeftFromTheClockWhenSwitchedOn) {
    struct Case {
        float t;
        bool redFirst;
        Color color;
        double left;
    } cases[] = {
        {0.0f, true, Color::Red, 5.0},       // first half-cycle runs forward
        {0.0f, false, Color::Green, 5.0},    // ... backward without RedFirst
        {6.0f, true, Color::Yellow, 2.0},
        {12.0f, false, Color::Red, 1.0},
        {13.0f, true, Color::Green, 5.0},    // exactly at a boundary: the new end colour, whole
        {13.0f, false, Color::Red, 5.0},
        {20.0f, true, Color::Yellow, 1.0},   // second half-cycle, phase 7
        {20.0f, false, Color::Yellow, 1.0},  // yellow at the same moment
        {26.0f, true, Color::Red, 5.0},      // third half-cycle starts over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " RedFirst=" << c.redFirst);
        Engine::Instance().Reset();
        SetClock(c.t);
        Lamps lamps;
        TrafficLight* light = MakeLight("Light", c.redFirst, 10, 3, 10, &lamps);
        light->gameObject()->SetActive(true);
        EXPECT_NEAR(light->CycleTime(), 13.0, 1e-9);
        EXPECT_EQ(Name(light->CurrentColor()), std::string(Name(c.color)));
        EXPECT_EQ(Name(Showing(lamps)), std::string(Name(c.color)));
        EXPECT_NEAR(light->TimeLeft(c.t), c.left, 1e-4);
    }
}

// Red 5, yellow 3, green 5 + 5 across the turn, yellow 3, red 5 + 5...: the lamps follow, one
// colour at a time.
TEST_F(TrafficLightTest, RunsTheColoursBackAndForthWithTheEndColoursAcrossTheTurn) {
    Lamps lamps;
    TrafficLight* light = MakeLight("Light", true, 10, 3, 10, &lamps);
    light->gameObject()->SetActive(true);
    struct Switch {
        double at;
        Color to;
    } expected[] = {{5, Color::Yellow}, {8, Color::Green}, {18, Color::Yellow}, {21, Color::Red}, {31, Color::Yellow},
                    {34, Color::Green}, {44, Color::Yellow}};
    std::vector<Switch> seen;
    Color last = light->CurrentColor();
    EXPECT_EQ(last, Color::Red);
    for (int step = 0; step < 45 * 50; ++step) {
        Frame();
        EXPECT_EQ(Showing(lamps), light->CurrentColor()) << "at " << Time::time;
        if (light->CurrentColor() != last) {
            last = light->CurrentColor();
            seen.push_back({static_cast<double>(Time::time), last});
        }
    }
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].at, expected[i].at, 0.021) << i;
        EXPECT_EQ(seen[i].to, expected[i].to) << i;
    }
}

// Hours into a session, with times that are no multiple of the fixed step, a light that runs
// on shows what a light switched on just now reads from the clock, every second for ten
// minutes; and it does so also when it was itself switched on partway through an end colour.
TEST_F(TrafficLightTest, StaysInStepWithTheClockLateInASession) {
    // Half-cycles of 5.125 + 3.125 + 4.25 = 12.5 s; 10 h in, 10 s into an even half-cycle:
    // 2.5 s before the end of green.
    SetClock(36000.0f + 10.0f);
    TrafficLight* running = MakeLight("Running", true, 10.25f, 3.125f, 8.5f);
    running->gameObject()->SetActive(true);
    ASSERT_EQ(running->CurrentColor(), Color::Green);
    ASSERT_NEAR(running->TimeLeft(Time::time), 2.5, 1e-3);
    TrafficLight* probe = MakeLight("Probe", true, 10.25f, 3.125f, 8.5f);
    int compared = 0;
    for (int second = 1; second <= 600; ++second) {
        Frames(50);
        probe->gameObject()->SetActive(true);
        const double now = Time::time;
        const double left = probe->TimeLeft(now);
        // Away from a switch by more than a step, the two agree.
        if (left > 0.05) {
            EXPECT_EQ(Name(running->CurrentColor()), std::string(Name(probe->CurrentColor()))) << "at " << now;
            EXPECT_NEAR(running->TimeLeft(now), left, 0.03) << "at " << now;
            ++compared;
        }
        probe->gameObject()->SetActive(false);
    }
    EXPECT_GT(compared, 500);
}

// A light with no colours, or with a time that is not a number, says so once and stays dark;
// lamps destroyed under a running light are skipped.
TEST_F(TrafficLightTest, ALightWithNoPhasesStaysDarkAndDestroyedLampsAreSkipped) {
    GameObject* empty = GameObject::Create("Empty");
    empty->SetActive(false);
    auto* none = empty->AddComponent<TrafficLight>();
    Lamps broken;
    TrafficLight* nan = MakeLight("NotANumber", true, 10, std::nanf(""), 10, &broken);
    empty->SetActive(true);
    nan->gameObject()->SetActive(true);
    Frames(100);
    EXPECT_EQ(none->CurrentColor(), Color::None);
    EXPECT_EQ(nan->CurrentColor(), Color::None);
    EXPECT_FALSE(broken.red->activeSelf() || broken.yellow->activeSelf() || broken.green->activeSelf());
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Traffic light 'Empty' has no phases (no colour with a finite, positive time): it stays dark"));
    EXPECT_TRUE(log.ContainsSubstring("Traffic light 'NotANumber' has no phases"));

    Lamps lamps;
    TrafficLight* light = MakeLight("Light", true, 10, 3, 10, &lamps);
    light->gameObject()->SetActive(true);
    Object::Destroy(lamps.yellow);
    Frames(10 * 50);   // from red at 2 s through yellow into green
    EXPECT_EQ(light->CurrentColor(), Color::Green);
    EXPECT_TRUE(lamps.green->activeSelf());
    EXPECT_FALSE(lamps.red->activeSelf());
    EXPECT_EQ(light->SetLightObjectsStatus(Color::None, true), 0.0f);
}

} // namespace
} // namespace game
