#pragma once
#include "platform/animation/animator_state_info.h"

namespace platform {

class Animator;

// Code attached to a state (or a state machine) of a controller. The controller is shared
// data, so it holds factories; every Animator makes its own instances when it is
// initialised and drops them when its state is reset (disable, Rebind). A behaviour on a
// state machine receives the state callbacks of every state inside it.
//
// Order within an animator update: OnStateEnter when a state starts playing (a transition
// to it begins, Play, or the first update); OnStateUpdate on each later update while it
// plays; OnStateExit when it stops (its outgoing transition ends, or Play replaces it).
// The animator's object is `animator.gameObject()`.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // Play moved into / out of the state machine this behaviour is attached to.
    virtual void OnStateMachineEnter(Animator&, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator&, int /*stateMachinePathHash*/) {}
};

} // namespace platform
