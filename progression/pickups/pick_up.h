#pragma once
// A pooled object in the world that spins in place and is taken when the hero, or a vehicle
// the hero drives, touches it. Each kind gives its effect and posts its HUD message in
// TakePickUp, then the base tells the manager and goes back to the pool. Every 2 seconds a
// pick-up outside the active sectors goes back as well.
#include "core/game.h"
#include "core/updates/slow_update_proc.h"
#include "ui/hud/message_type.h"

namespace game {

class PickUp : public Behaviour {
    COMPONENT(PickUp)
public:
    static constexpr float SlowUpdatePeriod = 2.0f;
    static constexpr float DegreesPerFrame = 1.0f;

    PickUp() = default;
    // A copy builds its own periodic check when it is enabled.
    PickUp(const PickUp& other) : Behaviour(other), RotateCenter(other.RotateCenter) {}

    // editor values
    Ref<Transform> RotateCenter;   // the part that spins (this object when unset)

    // lifecycle
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // The kind's effect and message; the base records the taking and returns the pick-up.
    virtual void TakePickUp();
    // Back to the pool; destroyed when the pool does not hold it.
    void ReturnPickup();

    // Whether a collider entering the trigger takes the pick-up: the hero's character sensor,
    // or a vehicle of the Player faction (the one the hero drives).
    static bool IsTaker(Collider& other);

protected:
    // The world position of the pick-up (messages, sounds, drops).
    Vector3 Position() const { return transform()->position(); }
    // A line of the HUD's message log, when the scene has one.
    static void PostMessage(MessageType type, const std::string& text);

private:
    void SlowUpdate();

    SlowUpdateProc slowUpdateProc;
};

} // namespace game
