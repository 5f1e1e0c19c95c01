/*
 * These steps take over the hero, the camera or the panel image while a cutscene frame plays, and
 * hand them back when it ends. Each step's StartScene looks up what it needs and keeps it in Ref
 * fields, its per-frame method works only while IsPlaying, and its EndScene undoes the changes
 * before the base class's EndScene runs. The walk and the fade end themselves by calling
 * EndScene(true) from Update, whereas the camera step only holds its pose and waits for an
 * EndScene call from elsewhere.
 */
#include "progression/cutscenes/cutscene_steps.h"

#include "camera_input/camera/camera_manager.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_manager.h"
#include "platform/ui/image.h"

namespace game {

namespace {

// Null both when there is no player manager and when it has no hero, so callers need a single
// check.
Player* CurrentHero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player.get() : nullptr;
}

} // namespace

// ---- the hero's walk ----

void CutscenePlayerMoveToPoint::StartScene() {
    Cutscene::StartScene();
    // A fresh filter, so that a step played again does not start with directions sampled on its
    // last run.
    velocityFilter = InputFilter(10, 1.0f);
    Player* hero = CurrentHero();
    player = hero;
    playerTransform = hero ? hero->transform() : nullptr;
    agent = hero ? hero->GetComponent<NavMeshAgent>() : nullptr;
    repathTimer_ = 0.0f;   // the first check on the first frame
    if (!hero) return;
    // From here on only EndScene turns the Player component on again, so every way out of the walk
    // has to pass through it.
    hero->set_enabled(false);
    if (NavMeshAgent* a = agent.get()) {
        a->set_enabled(true);
        if (Transform* end = EndPosition.get()) a->SetDestination(end->position());
    }
}

void CutscenePlayerMoveToPoint::EndScene(bool isCheck) {
    // The flag is read before it is cleared: only a step that was playing switches the agent off
    // and the hero back on. A repeated call, or one for a step that never played, leaves both
    // alone.
    const bool wasPlaying = IsPlaying;
    IsPlaying = false;
    if (wasPlaying) {
        if (NavMeshAgent* a = agent.get()) a->set_enabled(false);
        if (Player* hero = player.get()) hero->set_enabled(true);
    }
    Cutscene::EndScene(isCheck);
}

// Both endings go through EndScene, which gives control back to the hero. After a false result the
// caller must not touch the walk any more in that frame.
bool CutscenePlayerMoveToPoint::CheckWalk() {
    Transform* hero = playerTransform.get();
    Transform* end = EndPosition.get();
    if (!hero || !end || !player) {
        Debug::LogWarning("Cutscene step \"" + Name + "\": the hero or the point to walk to is gone; the walk ends");
        EndScene(true);
        return false;
    }
    // The distance is three-dimensional, so a difference in height counts too. Reaching exactly
    // DistanceToPoint is enough.
    if (Vector3::Distance(hero->position(), end->position()) <= DistanceToPoint) {
        EndScene(true);
        return false;
    }
    // The destination is set again at each check, so a moving EndPosition is followed.
    if (NavMeshAgent* a = agent.get(); a && a->enabled()) a->SetDestination(end->position());
    return true;
}

void CutscenePlayerMoveToPoint::Update() {
    if (!IsPlaying) return;
    repathTimer_ -= Time::deltaTime;
    if (repathTimer_ <= 0.0f) {
        // The timer is reset, not added to, so any overshoot is lost. With frames of 0.1 s it runs
        // 0.25, 0.15, 0.05, -0.05, and the checks come every third frame, 0.3 s apart.
        repathTimer_ = RepathPeriod;
        if (!CheckWalk()) return;
    }
    Player* hero = player.get();
    Transform* end = EndPosition.get();
    if (!hero || !end) return;   // the next check ends the walk
    const Vector3 here = hero->transform()->position();
    NavMeshAgent* a = agent.get();
    // The agent's next corner leads the hero around obstacles; without a working agent he is
    // animated straight towards the point.
    const Vector3 toward = a && a->enabled() ? a->steeringTarget() : end->position();
    const Vector3 direction = (toward - here).normalized();
    velocityFilter.AddSample(Vector2(direction.x, direction.z));
    // Normalising again after the height is dropped keeps slopes from slowing the walk: a
    // direction of (0.6, 0.8, 0) gives the sample (0.6, 0), and a filtered value of (0.6, 0)
    // becomes (1, 0) before MoveSpeed scales it.
    const Vector2 smooth = velocityFilter.GetValue().normalized();
    AnimationController::Input input;
    input.camMove = Vector3(smooth.x, 0.0f, smooth.y) * MoveSpeed;
    input.inputMove = Vector3::zero;
    input.lookPos = end->position() + Vector3::up;
    if (AnimationController* animation = hero->AnimController()) animation->Move(input);
}

// ---- the camera held ----

void CustscenCameraControl::StartScene() {
    Cutscene::StartScene();
    warned_ = false;
    Player* hero = CurrentHero();
    // The hero replaces whatever Target was set in the editor, and Target becomes null when there
    // is no hero.
    Target = hero ? hero->transform() : nullptr;
    CameraManager* cameras = CameraManager::Instance();
    cameraTransform = cameras && cameras->VelmoCamera ? cameras->VelmoCamera->transform() : nullptr;
    // The component type is written game::CameraMode in this class because the member CameraMode,
    // the template, hides the class name.
    cameraMode = nullptr;
    if (GameObject* modeTemplate = CameraMode.get()) {
        try {
            if (GameObject* copy = PoolManager::Instance().GetFromPool(modeTemplate))
                cameraMode = copy->GetComponent<game::CameraMode>();
        } catch (const std::exception& e) {
            Debug::LogWarning("Cutscene step \"" + Name + "\": no camera mode from the pool: " + e.what());
        }
    }
    if (cameras && cameraMode) {
        cameras->SetMode(cameraMode.get(), false);
        cameraMode->SetCameraTarget(Target.get());
    }
    // Posed at once, so the camera does not wait for the first LateUpdate to be in place.
    HoldCamera();
    // The next frame's camera step takes the camera over from this one.
    isChangeMode = true;
    if (CutsceneManager* manager = mainManager.get()) {
        // With three frames and CurrentIndex 1, frame 2 is searched for a camera step; at index 2
        // the next would be 3, which is out of range, so isChangeMode stays true and the start
        // mode returns.
        const int next = manager->CurrentIndex() + 1;
        if (next < static_cast<int>(manager->Scenes.size()))
            for (const Ref<Cutscene>& step : manager->Scenes[static_cast<std::size_t>(next)].Scenes)
                if (dynamic_cast<CustscenCameraControl*>(step.get())) isChangeMode = false;
    }
}

// The pooled mode goes back first, and a failure there is only logged, so the camera manager's
// start mode is still restored.
void CustscenCameraControl::EndScene(bool isCheck) {
    const bool wasPlaying = IsPlaying;
    IsPlaying = false;
    if (wasPlaying) {
        if (game::CameraMode* mode = cameraMode.get()) {
            try {
                PoolManager::Instance().ReturnToPool(mode->gameObject());
            } catch (const std::exception& e) {
                Debug::LogWarning(std::string("Cutscene step: the camera mode goes back to no pool: ") + e.what());
            }
        }
        cameraMode = nullptr;
        CutsceneManager* manager = mainManager.get();
        // The handover to the next frame counts only while the manager exists and reports Inited.
        // Otherwise the start mode is restored even if isChangeMode is false, since the camera
        // would else be left without a mode.
        const bool running = manager && manager->Inited();
        if (isChangeMode || !running)
            if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
    }
    Cutscene::EndScene(isCheck);
}

// The pose is set again every frame, after the frame's Update calls, so movement of the hero or of
// CameraPosition is followed without a lag.
void CustscenCameraControl::LateUpdate() {
    if (IsPlaying) HoldCamera();
}

void CustscenCameraControl::HoldCamera() {
    Transform* camera = cameraTransform.get();
    Transform* place = CameraPosition.get();
    if (!camera || !place) {
        // One warning per run of the step: StartScene clears the flag, and without it the log
        // would get a line every frame.
        if (!warned_) Debug::LogWarning("Cutscene step \"" + Name + "\": no camera or no place to hold it; the camera is left as it is");
        warned_ = true;
        return;
    }
    camera->set_position(place->position());
    // The aim is one unit above the target's position. If the camera stands exactly there, for
    // example place (0, 2, 0) and target (0, 1, 0), there is no direction to look in, and the
    // place's own rotation is used.
    if (Transform* target = Target.get(); target && (target->position() + Vector3::up - place->position()).sqrMagnitude() > 0.0f)
        camera->LookAt(target->position() + Vector3::up);
    else
        camera->set_rotation(place->rotation());
}

// ---- the panel's fade ----

void AnimatePanel::StartScene() {
    CutscenePanel* panel = CutscenePanel::Instance();
    img = panel && panel->CutsceneAnimator ? panel->CutsceneAnimator->GetComponent<Image>() : nullptr;
    Cutscene::StartScene();
    timer = 0.0f;
    CurrentColor = StartColor;
    if (Image* image = img.get()) image->color = CurrentColor;
}

void AnimatePanel::Update() {
    if (!IsPlaying) return;
    // Tested before the timer advances, so the step outlasts TimeOut a little: with TimeOut 1 and
    // frames of 0.25 s, the timer is 1.0 after four frames, 1.25 after five, and the sixth ends
    // the step.
    if (timer > TimeOut) {
        EndScene(true);
        return;
    }
    // The blend starts from the current colour, not from StartColor, and its share grows with the
    // timer: at Speed 1 and frames of 0.02 s it is 0.01 at half a second and 0.02 at one second.
    // EndColor is therefore approached but need not be reached by TimeOut.
    timer += Time::deltaTime;
    // An ease that speeds up as the step goes on.
    CurrentColor = Color::Lerp(CurrentColor, EndColor, Time::deltaTime * timer * Speed);
    if (Image* image = img.get()) image->color = CurrentColor;
}

// There is no IsPlaying check here, so any call clears the image, even for a step that is not
// playing.
void AnimatePanel::EndScene(bool isCheck) {
    if (Image* image = img.get()) image->color = Color(0, 0, 0, 0);
    Cutscene::EndScene(isCheck);
}

} // namespace game
