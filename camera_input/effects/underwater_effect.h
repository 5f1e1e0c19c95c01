#pragma once
#include "core/game.h"

namespace game {

// The underwater look: while the game camera is at least 0.1 below the water height that
// the hero's surface sensor reports, the scene fog becomes a short fog of FogColor and the
// camera clears to that colour; on surfacing the normal fog and sky come back.
class UnderwaterEffect : public Behaviour {
    COMPONENT(UnderwaterEffect)
public:
    static constexpr float NoWater = -1000.0f;

    // The stored instance; when none is stored, the first one in the scene.
    static UnderwaterEffect* Instance();

    // editor values
    Color FogColor = Color(0.1f, 0.3f, 0.4f, 1.0f);
    float FogStartDistance = 20.0f;

    // state
    Color noramalColor;
    Ref<Camera> gameCamera;
    float depth = NoWater;
    bool effectEnabled = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The water surface height under which the camera is under water; reported on every
    // fixed step while the hero is in water.
    void SetDepth(float d) { depth = d; }
    void EnableEffect();
    void DisableEffect();

private:
    Camera* GameCamera();
    static inline Ref<UnderwaterEffect> instance_;
};

} // namespace game
