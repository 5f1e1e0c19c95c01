// The danger indicator: shown with the first message while active, hidden again, pulsing
// between its alphas while shown; a panel without an image is reported when it wakes.
#include "ui/hud/danger_indicator.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class DangerIndicatorTest : public fixtures::EngineTest {
protected:
    DangerIndicator* Build(bool withImage) {
        panel = GameObject::Create("DangerPanel");
        if (withImage) image = panel->AddComponent<Image>();
        text = GameObject::Create("DangerText", panel->transform())->AddComponent<Text>();
        GameObject* holder = GameObject::Create("DangerIndicator");
        holder->SetActive(false);
        auto* indicator = holder->AddComponent<DangerIndicator>();
        indicator->Panel = panel;
        indicator->Text = text;
        indicator->Duration = 0.5f;
        holder->SetActive(true);
        return indicator;
    }
    GameObject* panel = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(DangerIndicatorTest, ShowsTheFirstMessageUntilDeactivatedAndPulses) {
    DangerIndicator* indicator = Build(true);
    EXPECT_EQ(DangerIndicator::Instance(), indicator);
    EXPECT_FALSE(panel->activeSelf()) << "hidden when it wakes";
    indicator->Activate("You are too high");
    indicator->Activate("Something else");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "You are too high");
    EXPECT_TRUE(log.Contains(LogType::Log, "HUD: You are too high"));
    // Full alpha at first: it fades towards the lower alpha, then back up.
    Frames(20, 0.02f);
    EXPECT_LT(image->canvasRenderer()->GetAlpha(), 0.5f);
    Frames(30, 0.02f);
    EXPECT_GT(image->canvasRenderer()->GetAlpha(), 0.4f);
    indicator->Deactivate();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(indicator->IsActive);
    indicator->Activate("Come down");
    EXPECT_EQ(text->text, "Come down");
}

TEST_F(DangerIndicatorTest, APanelWithoutAnImageIsReported) {
    DangerIndicator* indicator = Build(false);
    EXPECT_TRUE(log.Contains(LogType::Error, "Set panel for danger indicator and check that panel have component 'Image'"));
    indicator->Activate("Sinking");
    Frames(5, 0.02f);
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
} // namespace game
