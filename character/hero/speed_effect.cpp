/*
 * Maps the hero's speed each frame to this object's local z and shakes the object and its lines
 * while the speed is above the threshold.
 */
#include "character/hero/speed_effect.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"

namespace game {

void SpeedEffect::Update() {
    Rigidbody* hero = body.get();
    if (!hero) {
        PlayerManager* manager = PlayerManager::Instance();
        if (manager && manager->Player) hero = manager->Player->GetComponent<Rigidbody>();
    }
    Vector3 local = transform()->localPosition();
    // A missing or inactive hero counts as standing still.
    float speed = hero && hero->gameObject()->activeInHierarchy() ? hero->velocity().magnitude() : 0.0f;
    // The second test keeps the division below from a zero or negative range.
    if (speed > velocityForEnableEffect && velocityForMaxEffect > velocityForEnableEffect) {
        // With the default values a speed of 12.5 gives t = 0.5 and z = -6.
        float t = (Mathf::Clamp(speed, velocityForEnableEffect, velocityForMaxEffect) - velocityForEnableEffect) /
                  (velocityForMaxEffect - velocityForEnableEffect);
        local.z = minZPos + (maxZPos - minZPos) * t;
        transform()->set_localPosition(local);
        transform()->set_rotation(Quaternion::Euler(0, 0, Random::Range(-deltaRot, deltaRot)));
        for (const Ref<Transform>& line : lines) {
            if (!line) continue;
            Vector3 p = line->localPosition();
            // The jitter starts from lineLocalZPos each time, so it never accumulates.
            p.z = lineLocalZPos + Random::Range(-deltaZ, deltaZ);
            line->set_localPosition(p);
        }
    } else {
        local.z = minZPos;
        transform()->set_localPosition(local);
    }
}

} // namespace game
