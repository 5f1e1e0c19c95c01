#pragma once
// The lights, the siren and the mini-map mark of a police car: while an officer sits in it
// the red and blue lights take turns every ChangeLightTime seconds, the siren loops and the
// car's mark blinks red and blue every ChangeMarkerWaitingFrame frames. All of it stops when
// the car goes back to the pool or its officer gets out.
#include <memory>

#include "core/game.h"
#include "core/pool/i_initable.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class DummyDriver;

class PoliceSiren : public Behaviour, public IInitable {
    COMPONENT(PoliceSiren)
public:
    static constexpr int ChangeMarkerWaitingFrame = 15;
    static constexpr float InitDummyDriverDelay = 0.2f;

    PoliceSiren() = default;
    PoliceSiren(const PoliceSiren& other);

    // editor values
    Ref<GameObject> BlueLight;
    Ref<GameObject> RedLight;
    Ref<GameObject> BlueMark;
    Ref<GameObject> RedMark;
    float ChangeLightTime = 0.5f;
    Ref<AudioSource> SirenAudioSource;
    std::shared_ptr<AudioClip> SirenSound;

    // run-time state
    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
    Ref<DummyDriver> currentDummyDriver;

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;

    // the pool's hooks
    void Init() override;
    void DeInit() override;

    // Finds the officer below the car and starts the lights, the siren and the marks (called
    // by name InitDummyDriverDelay seconds after the car is taken from the pool).
    void InitDummyDriver();

private:
    void SwitchOff();
    void FlipLights();
    Routine MarkRoutine();
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    EventToken exitToken_ = 0;
};

} // namespace game
