// The settings panel's sound switch and slider, and the back key.
#include "ui/settings/sound_settings.h"

#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "core/saved_data/base_profile.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/menus/back_button.h"

namespace game {
namespace {

// Exercises the settings controls through the volume they share, which is held by SoundManager,
// saved in BaseProfile and mirrored by the slider and the switch. SetUp wires a SoundButtonToggle
// to a toggle and a slider while their object is off, then enables it. Tests call a control's
// handler or tap it, then check that all the holders of the value agree. The last test is separate
// and covers which back button answers the Escape key.
class SoundSettingsTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = content::ui_kit::MakeCanvas();
        slider = content::ui_kit::MakeSlider("MusicSlider", canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), 0, 1);
        // Starts as "SOUND"; the first test reads another text, so the label is replaced by the
        // time SetUp ends.
        label = content::ui_kit::Label("Label", canvas->transform(), "SOUND", Vector2(0, 0), Vector2(0, 0), Vector2(10, 10));
        GameObject* box = content::ui_kit::Element("MusicToggle", canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 200),
                                                   Vector2(80, 80));
        // Off while it is being built, so that the sound switch is enabled with its Type and
        // ValueSlider already set.
        box->SetActive(false);
        box->AddComponent<Image>();
        toggle = box->AddComponent<Toggle>();
        sound = box->AddComponent<SoundButtonToggle>();
        sound->Type = SoundManager::SoundType::Music;
        sound->ValueSlider = slider;
        // The toggle passes its new state to ToggleAction, so a tap and a direct call in the tests
        // run the same code.
        toggle->onValueChanged.AddPersistentListener(sound, "ToggleAction");
        box->SetActive(true);
        Frame();
    }
    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    Text* label = nullptr;
    Toggle* toggle = nullptr;
    SoundButtonToggle* sound = nullptr;
};

TEST_F(SoundSettingsTest, SwitchingOnGivesTheVolumeBackOrHalfWhenItWasNone) {
    EXPECT_EQ(label->text, "音效") << "the settings labels are Chinese in every build";
    // Switching on keeps a volume above 0 and replaces 0 with 0.5. The slider follows only if it
    // stood at 0: with volume 0 and the slider at 0.3, the volume becomes 0.5 and the slider stays
    // at 0.3. Switching off sets both to 0.
    struct Case {
        const char* what;
        float before;
        float sliderBefore;
        bool on;
        float stored;
        float sliderAfter;
    } cases[] = {
        {"on at 0", 0.0f, 0.0f, true, 0.5f, 0.5f},
        {"on at 0.8", 0.8f, 0.8f, true, 0.8f, 0.8f},
        {"on, the slider elsewhere", 0.0f, 0.3f, true, 0.5f, 0.3f},
        {"off", 0.8f, 0.8f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SoundManager::instance().SetValueByType(c.before, SoundManager::SoundType::Music);
        // Placed without a notification, so that setting up the case cannot change the volume
        // stored just above.
        slider->SetValueWithoutNotify(c.sliderBefore);
        sound->ToggleAction(c.on);
        EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), c.stored) << c.what;
        EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), c.stored) << c.what << ": saved";
        EXPECT_FLOAT_EQ(slider->value(), c.sliderAfter) << c.what;
        // The handler was called directly, without touching the toggle, so isOn is right only if
        // it is brought into line with the volume.
        EXPECT_EQ(toggle->isOn(), c.stored > 0.0f) << c.what << ": the switch follows the volume";
    }
    // A tap on the switch goes the same way.
    SoundManager::instance().SetValueByType(0.0f, SoundManager::SoundType::Music);
    // The tap flips the switch, so it must be off here for the tap to mean "on".
    ASSERT_FALSE(toggle->isOn());
    UITesting::Click("UI/Canvas/MusicToggle");
    Frames(3);
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.5f);
    EXPECT_TRUE(log.ContainsSubstring("Settings: music on, volume 0.5"));
}

TEST_F(SoundSettingsTest, TheSliderSetsItsVolumeAndIgnoresANonFiniteOne) {
    // The slider's handler is called directly with its value; its type must be set first, since
    // that decides which volume it writes.
    auto* volume = slider->gameObject()->AddComponent<SoundSliderController>();
    volume->SoundType = SoundManager::SoundType::Music;
    volume->ChangeValue(0.25f);
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.25f);
    // NaN compares false with everything, so a plain range check could let it through. It must
    // leave the earlier 0.25 in place.
    volume->ChangeValue(NAN);
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.25f);
    EXPECT_TRUE(log.ContainsSubstring("a volume that is not a number is ignored"));
}

// Two panels with back buttons: the key presses only the one shown last, once.
TEST_F(SoundSettingsTest, TheBackKeyPressesOnlyTheLastShownBackButton) {
    int first = 0, second = 0;
    Button* a = content::ui_kit::MakeButton("BackA", canvas->transform(), "", Vector2(0, 0), Vector2(0, 0));
    Button* b = content::ui_kit::MakeButton("BackB", canvas->transform(), "", Vector2(0, 0), Vector2(0, 0));
    a->onClick.AddListener([&] { ++first; });
    b->onClick.AddListener([&] { ++second; });
    // The order matters: B's component is added after A's, which makes B the last one shown.
    a->gameObject()->AddComponent<BackButton>();
    b->gameObject()->AddComponent<BackButton>();
    Frame();
    Input::TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // With B hidden, A is the last one still shown, so the next key press falls to it.
    b->gameObject()->SetActive(false);
    Input::TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(first, 1);
    // A static switch that covers every back button. A is still shown and would answer otherwise,
    // so its unchanged count is due to the switch alone.
    BackButton::ChangeBackButtonsStatus(false);
    Input::TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(first, 1) << "switched off while a panel forbids it";
}

} // namespace
} // namespace game
