#pragma once
#include "platform/object/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off switch. A click flips it; set_isOn sets it and invokes onValueChanged when the
// value changes, SetIsOnWithoutNotify sets it silently. In an active group, switching one
// on switches the others off (notifying them the same way), and the last one on cannot be
// switched off unless the group allows it. `graphic` (the checkmark) fades to alpha 1 when
// on and 0 when off (at once with toggleTransition None).
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    COMPONENT(Toggle)
public:
    enum class ToggleTransition { None, Fade };

    // editor values
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    void set_group(ToggleGroup* group);
    // Editor form: the group the toggle joins when enabled (no side effects now).
    void SetGroupWithoutNotify(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void InternalToggle();
    void PlayEffect(bool instant);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace platform
