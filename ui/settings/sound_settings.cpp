/*
 * Keeps a switch and a slider in step through the sound manager, which holds the volume for each
 * sound type. Changes reach the switch by a subscription and are shown without notifying, so
 * displaying a value never counts as a click. A click stores the volume first and moves the slider
 * second; the slider's own callback then finds the value already stored and stops.
 */
#include "ui/settings/sound_settings.h"

#include <cmath>

#include "core/utils/invariant_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui/settings/setting_on_enable.h"

namespace game {

METHODS(SoundButtonToggle, {"ToggleAction", &SoundButtonToggle::ToggleAction});
METHODS(SoundSliderController, {"ChangeValue", &SoundSliderController::ChangeValue});

namespace {
const char* TypeName(SoundManager::SoundType type) {
    switch (type) {
    case SoundManager::SoundType::Music: return "music";
    case SoundManager::SoundType::GameSound: return "game sound";
    default: return "sound";
    }
}

// The settings panel's labels, in Chinese whatever the build's language.
const std::pair<const char*, const char*> kLabels[] = {
    {"SOUND", "音效"}, {"QUALITY", "画质"}, {"View Distence", "距离"}, {"Traffic density", "交通密度"}};
} // namespace

void SoundButtonToggle::Awake() {
    Ref<SoundButtonToggle> self = this;
    // The token is what OnDestroy needs to remove this subscription from the manager, which is
    // reached through a shared instance and not owned by the switch.
    token_ = SoundManager::instance().AddValueChangeByType(Type, [self](float value) {
        if (self) self->ShowValue(value);
    });
}

void SoundButtonToggle::OnDestroy() { SoundManager::instance().RemoveValueChangeByType(Type, token_); }

void SoundButtonToggle::ShowValue(float value) {
    if (auto* toggle = GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(value > 0.0f);
}

void SoundButtonToggle::Start() {
    ShowValue(SoundManager::instance().GetValueByType(Type));
    Transform* slider = ValueSlider ? ValueSlider->transform() : nullptr;
    if (!slider) return;
    // The search starts at the slider's root and includes inactive objects, so hidden pages are
    // translated too. Matching is exact, and a label already turned into Chinese matches no key,
    // so a second switch's Start leaves it alone.
    for (Text* text : slider->root()->gameObject()->GetComponentsInChildren<Text>(true)) {
        for (const auto& [english, chinese] : kLabels) {
            if (text->text != english) continue;
            // Must be read before the text is overwritten on the next line.
            const bool sound = text->text == std::string("SOUND");
            text->text = chinese;
            if (sound && !text->GetComponent<SettingOnEnable>()) text->gameObject()->AddComponent<SettingOnEnable>();
        }
    }
}

void SoundButtonToggle::ToggleAction(bool isChecked) {
    SoundManager& sounds = SoundManager::instance();
    const float current = sounds.GetValueByType(Type);
    // Switching on at 0.3 keeps 0.3; at 0, or at a value that is not finite, it gives 0.5.
    // Switching off gives 0 in each case.
    const float stored = !isChecked ? 0.0f : (current <= 0.0f || !std::isfinite(current) ? 0.5f : current);
    sounds.SetValueByType(stored, Type);
    Debug::Log(std::string("Settings: ") + TypeName(Type) + (isChecked ? " on, volume " : " off, volume ") +
               InvariantText(stored));
    Slider* slider = ValueSlider.get();
    if (!slider) return;
    // The slider moves only when it disagrees with the switch: on from 0 sets it to 0.5, while a
    // slider already above 0 stays where it is.
    if (!isChecked && slider->value() > 0.0f) slider->set_value(0.0f);
    if (isChecked && slider->value() == 0.0f) slider->set_value(stored);
}

void SoundSliderController::Awake() {
    if (auto* slider = GetComponent<Slider>()) slider->SetValueWithoutNotify(SoundManager::instance().GetValueByType(SoundType));
}

void SoundSliderController::ChangeValue(float value) {
    // NaN equals nothing, itself included, so the comparison below would let it through to be
    // stored.
    if (!std::isfinite(value)) {
        Debug::LogWarning("SoundSliderController: a volume that is not a number is ignored");
        return;
    }
    if (SoundManager::instance().GetValueByType(SoundType) == value) return;
    SoundManager::instance().SetValueByType(value, SoundType);
    Debug::Log(std::string("Settings: ") + TypeName(SoundType) + " volume " + InvariantText(value));
}

} // namespace game
