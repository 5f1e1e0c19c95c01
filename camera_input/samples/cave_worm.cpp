/*
 * Turns the state chosen by EnemyAI into a clip and a speed. Animate runs after the chase in the
 * same frame, so the agentSpeed set here drives the next frame's movement.
 */
#include "camera_input/samples/cave_worm.h"

#include "camera_input/samples/zombie_hud.h"
#include "platform/animation/animation.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace game {

void CaveWorm::Start() {
    EnemyAI::Start();
    if (!animation) animation = GetComponentInChildren<platform::Animation>();
}

void CaveWorm::Play(const char* clip) {
    platform::Animation* a = animation.get();
    // Animate asks for its clip every frame; without the IsPlaying test the fade would be started
    // again each time.
    if (a && !a->IsPlaying(clip)) a->CrossFade(clip);
}

void CaveWorm::Animate() {
    NavMeshAgent* a = agent.get();
    switch (animState) {
        case Idle:
            targetSpeed = 0.0f;
            if (a && a->isOnNavMesh()) a->set_isStopped(true);
            Play(IdleClip);
            break;
        case Walking:
            targetSpeed = 2.0f;
            Play(MoveClip);
            break;
        case Running: Play(MoveClip); break;   // keeps the pace it has
        case Attacking:
            targetSpeed = 0.5f;
            Play(AttackClip);
            break;
        default: break;
    }
    agentSpeed = targetSpeed;
}

void CaveWorm::OnEnemyDead() {
    if (platform::Animation* a = animation.get()) {
        // Stopping first leaves the death clip to play alone; a dead enemy's Update returns before
        // Animate, so no other clip replaces it.
        a->Stop();
        a->Play(DeathClip);
    }
    if (ZombieHUD* hud = ZombieHUD::Instance()) hud->WormKilled();
}

} // namespace game
