#pragma once
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class RTSProjector;

// What the camera package's demo drivers share: immediate-mode buttons that switch the
// camera mode and input preset for the configured character, and buttons that play the
// camera effects.
class DemoBase : public Behaviour {
    COMPONENT(DemoBase)
public:
    // editor values
    Ref<Transform> Character;         // the character the modes follow
    Ref<RTSProjector> GroundMarker;   // shown by the strategy and role-playing set-ups

    // the GUI's toggles
    bool showEffects = false;
    bool showModes = true;

    void OnGUI() override;

    // The set-up behind a mode button; false for a name the driver does not offer.
    virtual bool SetUp(const std::string& mode);
    // The effect behind an effect button; false for a name the driver does not offer.
    bool PlayEffect(const std::string& effect);

    virtual std::vector<std::string> ModeButtons() const;
    virtual std::vector<std::string> EffectButtons() const;
    // The labels of the two toggles.
    virtual const char* ModesToggle() const { return "Game modes"; }
    const char* EffectsToggle() const { return "Camera effects"; }

protected:
    // The set-up shared by the drivers: target, preset, camera mode and ground marker.
    bool ApplyMode(const std::string& mode);
    virtual void DrawExtra(float&) {}
};

} // namespace game
