/*
 * Works in two stages around one reset. SwitchOff puts everything into the idle state and serves
 * Awake, DeInit, the officer's exit and the first step of Init. Init then loads the clip and
 * schedules InitDummyDriver, which starts the effects if it finds a driver. From there the lights
 * advance on fixed updates while working is set, and the marks in a coroutine that counts frames.
 */
#include "vehicles_traffic/police/police_siren.h"

#include <cmath>

#include "vehicles_traffic/drivers/dummy_driver.h"

namespace game {

METHODS(PoliceSiren, {"InitDummyDriver", &PoliceSiren::InitDummyDriver});

namespace {

void Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

} // namespace

// Editor values only: the run-time state of a copy starts afresh.
PoliceSiren::PoliceSiren(const PoliceSiren& other)
    : Behaviour(other),
      BlueLight(other.BlueLight),
      RedLight(other.RedLight),
      BlueMark(other.BlueMark),
      RedMark(other.RedMark),
      ChangeLightTime(other.ChangeLightTime),
      SirenAudioSource(other.SirenAudioSource),
      SirenSound(other.SirenSound) {}

void PoliceSiren::Awake() { SwitchOff(); }

void PoliceSiren::SwitchOff() {
    // A period that is not a positive number would never flip the lights (or flip every step).
    const float period = std::isfinite(ChangeLightTime) && ChangeLightTime > 0.0f ? ChangeLightTime : 0.5f;
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { FlipLights(); }, period);
    if (AudioSource* siren = SirenAudioSource.get()) {
        siren->Stop();
        siren->set_clip(nullptr);
    }
    Show(BlueLight.get(), false);
    Show(RedLight.get(), false);
    Show(BlueMark.get(), false);
    Show(RedMark.get(), false);
    working = false;
    // The callback captures this car, so it must go before the driver is forgotten, or an earlier
    // driver's exit could stop a later chase. The exit handler clears currentDummyDriver first, so
    // nothing is unsubscribed while the event is being raised.
    if (DummyDriver* dummy = currentDummyDriver.get()) dummy->DummyExitEvent.Unsubscribe(exitToken_);
    exitToken_ = 0;
    currentDummyDriver = nullptr;
    StopAllCoroutines();
    // Cancels a start still waiting out its delay, so a car returned 0.1 s after being taken does
    // not light up in the pool.
    CancelInvoke("InitDummyDriver");
}

void PoliceSiren::Init() {
    SwitchOff();
    if (AudioSource* siren = SirenAudioSource.get(); siren && SirenSound) siren->set_clip(SirenSound);
    Invoke("InitDummyDriver", InitDummyDriverDelay);
}

void PoliceSiren::DeInit() { SwitchOff(); }

void PoliceSiren::InitDummyDriver() {
    DummyDriver* dummy = GetComponentInChildren<DummyDriver>();
    if (!dummy || !dummy->HaveDriver()) return;
    currentDummyDriver = dummy;
    exitToken_ = dummy->DummyExitEvent.Subscribe([this] {
        // The officer got out: everything stops (the event is cleared after it is raised).
        exitToken_ = 0;
        currentDummyDriver = nullptr;
        SwitchOff();
    });
    if (AudioSource* siren = SirenAudioSource.get()) {
        siren->loop = true;
        siren->Play();
    }
    working = true;
    StartCoroutine(MarkRoutine());
}

void PoliceSiren::FixedUpdate() {
    if (working && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PoliceSiren::FlipLights() {
    // SwitchOff leaves this flag alone, so a new chase carries on from the last colour instead of
    // always opening with red.
    activeRedLight = !activeRedLight;
    Show(RedLight.get(), activeRedLight);
    Show(BlueLight.get(), !activeRedLight);
}

Routine PoliceSiren::MarkRoutine() {
    // Has no exit of its own: StopAllCoroutines in SwitchOff ends it.
    for (;;) {
        activeRedMark = !activeRedMark;
        Show(RedMark.get(), activeRedMark);
        Show(BlueMark.get(), !activeRedMark);
        for (int i = 0; i < ChangeMarkerWaitingFrame; ++i) co_await NextFrame();
    }
}

} // namespace game
