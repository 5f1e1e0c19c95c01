/*
 * Turns the enemy's state into a smoothed pace, which drives both the animator and the agent's
 * speed. The animator and the HUD are optional: without them the pace is still computed and a
 * death is simply not shown or counted.
 */
#include "camera_input/samples/zombie.h"

#include "camera_input/samples/zombie_hud.h"
#include "platform/animation/animator.h"

namespace game {

void Zombie::Start() {
    EnemyAI::Start();
    if (!animator) animator = GetComponentInChildren<Animator>();
    injured = Random::value() < 0.5f;
    if (Animator* a = animator.get()) a->SetBool("Injured", injured);
}

float Zombie::AgentSpeedFor(float pace) { return pace <= 0.5f ? 2.0f * pace : 0.5f + 7.0f * (pace - 0.5f); }

void Zombie::Animate() {
    switch (animState) {
        case Idle: targetSpeed = 0.0f; break;
        case Walking:
        case Attacking: targetSpeed = 0.5f; break;
        case Running: targetSpeed = 1.0f; break;
        default: break;
    }
    // Each frame closes part of the gap: at a 0.02 second frame a tenth of it, so 0 moves to 0.05
    // on the way to 0.5.
    speed = Mathf::Lerp(speed, targetSpeed, 5.0f * Time::deltaTime);
    agentSpeed = AgentSpeedFor(speed);
    if (Animator* a = animator.get()) a->SetFloat("Speed", speed);
}

void Zombie::OnEnemyDead() {
    if (Animator* a = animator.get()) a->SetBool("Die", true);
    if (ZombieHUD* hud = ZombieHUD::Instance()) hud->ZombieKilled();
}

} // namespace game
