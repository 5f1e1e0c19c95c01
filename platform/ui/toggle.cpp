/*
 * Implements an on/off switch and the group that keeps its toggles exclusive. Clicks and submits
 * reach Set, which stores the value, consults the group, fades the graphic and raises the
 * callback. The group switches the other toggles off through their own Set, so the two classes
 * call each other. Toggles are registered while enabled, and the group sees only registered ones.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/log/debug.h"
#include "platform/object/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle_group.h"

namespace platform {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::set_group(ToggleGroup* group) { SetToggleGroup(group, true); }

void Toggle::SetGroupWithoutNotify(ToggleGroup* group) { group_ = group; }

// With setMemberValue false only the registration changes, not group_. OnDisable uses this to
// leave the group while remembering it, and OnEnable to rejoin.
void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    if (setMemberValue) group_ = newGroup;
    // Registration must come first, since NotifyToggleOn rejects a toggle that is not in the list.
    if (newGroup && IsActive()) newGroup->RegisterToggle(this);
    if (newGroup && isOn_ && IsActive()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    // Stored before the group is asked, which is what ends the recursion. If A is on and B is
    // switched on, B's notification calls A's Set(false); AnyTogglesOn then finds B on, so A stays
    // off.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // Reached also when the last toggle on is being switched off and the group forbids it:
            // the value goes back to true, and the fade and callback below use that.
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.get();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    // Applies to user input only; set_isOn from code works regardless.
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

// ---------------------------------------------------------------- ToggleGroup

std::vector<Toggle*> ToggleGroup::toggles() const {
    // Builds a fresh list without destroyed toggles, so callbacks run while looping over it can
    // register or unregister toggles without breaking the loop.
    std::vector<Toggle*> out;
    for (auto& r : *toggles_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    auto& list = *toggles_;
    if (std::find(list.begin(), list.end(), Ref<Toggle>(toggle)) == list.end()) list.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    auto& list = *toggles_;
    // Also clears out entries whose toggle has been destroyed.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Toggle>& r) { return !r || r.get() == toggle; }),
               list.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    auto& list = *toggles_;
    if (std::find(list.begin(), list.end(), Ref<Toggle>(toggle)) == list.end()) {
        Debug::LogError("Toggle " + (toggle ? toggle->gameObject()->name : std::string("null")) +
                        " is not part of ToggleGroup " + gameObject()->name);
        return;
    }
    for (Toggle* t : toggles()) {
        // Toggles that are already off return early from Set, so they raise no callback.
        if (t == toggle) continue;
        if (sendCallback) t->set_isOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Otherwise the last toggle on would switch itself back on in Set.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (sendCallback) t->set_isOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto list = toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !list.empty()) {
        list.front()->set_isOn(true);
        NotifyToggleOn(list.front());
    }
    auto on = ActiveToggles();
    if (on.size() > 1) {
        // Registration order decides: with B and C on, in that order, C is switched off. B is
        // still on, so Set does not undo it.
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->set_isOn(false);
    }
}

} // namespace platform
