#include "vehicles_traffic/transformers/transformer.h"

#include <cmath>

#include "core/pool/pool_manager.h"

namespace game {

void Transformer::Start() { Init(currentForm == TransformerForm::Car); }

void Transformer::Init(bool startInCar) {
    if (inited) return;
    if (robotModel) robotModel->SetActive(true);
    currentForm = startInCar ? TransformerForm::Car : TransformerForm::Robot;
    if (transformationModel) transformationModel->SetActive(false);
    if (BoxCollider* collider = transformationCollider.get()) {
        // Grows from nothing while the robot turns into a car. The authored size is taken the
        // first time only: a later set-up (after a death) would find the shrunk one.
        if (!colliderTaken_) {
            trColSize = collider->size();
            trColCenter = collider->center();
            colliderTaken_ = true;
        }
        collider->set_size(Vector3::zero);
        collider->set_center(Vector3::zero);
        collider->set_enabled(false);
    }
    inited = true;
    if (DebugLog) Debug::Log(gameObject()->name + ": transformer set up");
}

void Transformer::DeInit() {
    StopAllCoroutines();
    transformating = false;
    if (transformationCollider) transformationCollider->set_enabled(false);
    if (transformationModel) transformationModel->SetActive(false);
    inited = false;
}

void Transformer::ResetToRobotForm() {
    StopAllCoroutines();
    transformating = false;
    if (currentForm == TransformerForm::Car) {
        if (GameObject* form = car.get()) {
            Transform* carTransform = form->transform();
            transform()->SetParent(nullptr);
            Vector3 place = carTransform->position() - carTransform->rotation() * carOffset;
            Vector3 heading = Vector3::ProjectOnPlane(carTransform->forward(), Vector3::up);
            if (!(heading.sqrMagnitude() > 1e-6f) || !std::isfinite(heading.x)) heading = Vector3::forward;
            transform()->set_position(place);
            transform()->set_rotation(Quaternion::LookRotation(heading.normalized(), Vector3::up));
            bool pooled = false;
            try {
                pooled = PoolManager::Instance().ReturnToPool(form);
            } catch (const Failure&) {
            }
            if (!pooled) Destroy(form);
        } else if (transform()->parent()) {
            transform()->SetParent(nullptr);
        }
    }
    car = nullptr;
    if (robotModel) robotModel->SetActive(true);
    if (transformationModel) transformationModel->SetActive(false);
    currentForm = TransformerForm::Robot;
}

} // namespace game
