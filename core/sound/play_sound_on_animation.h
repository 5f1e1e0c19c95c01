#pragma once
#include <memory>

#include "core/game.h"
#include "core/sound/type_of_sound.h"
#include "platform/animation/state_machine_behaviour.h"

namespace platform {
class AudioClip;
}

namespace game {

// Sounds a clip at the animator's position when its state is entered.
class PlaySoundOnAnimation : public StateMachineBehaviour {
public:
    std::shared_ptr<AudioClip> sound;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// Sounds a clip of the given type at the animator's position when its state is entered.
class PlaySoundTypeOnAnimation : public StateMachineBehaviour {
public:
    TypeOfSound soundType = TypeOfSound::None;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace game
