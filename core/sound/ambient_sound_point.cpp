/*
 * Plays a zone's ambient sounds while the hero is in range and fades them by distance and by
 * nested zones. Start subscribes to the game volume and schedules Initialize, which takes sound
 * objects from the pool, sets up the trigger of a box zone and then starts Detect. Detect polls
 * the hero's distance: a sphere zone switches its sounds there, while a box zone leaves that to
 * the trigger callbacks. IsPlaing lets Update fade the volumes, and muting_ gives the direction.
 */
#include "core/sound/ambient_sound_point.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "core/pool/pool_manager.h"
#include "core/sound/sound_manager.h"
#include "core/world/activate_on_trigger_stay_hack.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] { AmbientSoundPoint::AmbiantSoundLayer = -1; });
} // namespace

// Invoke in Start finds the method by this string, so the two must stay the same.
METHODS(AmbientSoundPoint, {"Initialize", &AmbientSoundPoint::Initialize});

void AmbientSoundPoint::Start() {
    AmbiantSoundLayer = LayerMask::NameToLayer(AmbiantSoundLayerName);
    Invoke("Initialize", DetectTimeOut);
    SoundManager& sounds = SoundManager::instance();
    currentVolume_ = sounds.GetSoundValue();
    soundToken_ = sounds.GameSoundChanged.Subscribe(this, &AmbientSoundPoint::OnGameSoundChanged);
}

void AmbientSoundPoint::OnDestroy() {
    // A zero token means Start never subscribed; zeroing it afterwards makes a second call
    // harmless.
    if (soundToken_) SoundManager::instance().GameSoundChanged.Unsubscribe(soundToken_);
    soundToken_ = 0;
}

void AmbientSoundPoint::OnGameSoundChanged(float value) {
    // The manager still holds its previous sound value while it announces the new one.
    currentVolume_ = SoundManager::instance().GetSoundValue() * value;
}

Transform* AmbientSoundPoint::Hero() const {
    // The current hero, as the vehicle-interaction manager hands it out.
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    Player* player = interactions ? interactions->Player() : nullptr;
    return player ? player->transform() : nullptr;
}

void AmbientSoundPoint::Initialize() {
    hero_ = Hero();
    if (Transform* parent = transform()->root()->Find(PointsParetName)) pointsParent_ = parent;
    zones_.clear();
    // The search includes inactive children and this zone itself, which is why CheckChildsPoints
    // skips this. The list is built once, so zones added later are not seen.
    for (AmbientSoundPoint* zone : GetComponentsInChildren<AmbientSoundPoint>(true)) zones_.emplace_back(zone);
    // A negative number means the layer name is unknown, and the object then keeps its own layer.
    if (AmbiantSoundLayer >= 0) gameObject()->layer = AmbiantSoundLayer;

    GameObject* prefab = SoundObjectPrefab.get();
    for (std::size_t i = 0; i < AmbientPoints.size(); ++i) {
        AmbientPoint& point = AmbientPoints[i];
        if (!prefab) {
            Debug::LogWarning("AmbientSoundPoint " + gameObject()->name + ": no sound object template; the zone is silent");
            break;
        }
        GameObject* soundObject = PoolManager::Instance().GetFromPool(prefab);
        if (!soundObject) continue;
        if (Transform* parent = pointsParent_.get()) soundObject->transform()->SetParent(parent, true);
        soundObject->transform()->set_position(transform()->position());
        soundObject->name = gameObject()->name + "_" + std::to_string(i);
        auto* source = soundObject->GetComponent<platform::AudioSource>();
        point.AudioSource = source;
        // Starting at the minimum makes the first Update calls fade the sound in.
        point.CurrentVolume = point.MinVolume;
        if (!source) continue;
        source->set_clip(point.AmbientSound);
        source->set_volume(point.CurrentVolume * currentVolume_);
        source->maxDistance = SwitchingDistance;
        if (source->outputAudioMixerGroup) point.AudioMixer = source->outputAudioMixerGroup->audioMixer();
    }
    if (CurrZoneType == ZoneType::Box) {
        // A trigger box already placed on the zone's object becomes the zone's, so that the
        // zone never answers two boxes.
        BoxCollider* box = GetComponent<BoxCollider>();
        if (!box || !box->isTrigger()) box = gameObject()->AddComponent<BoxCollider>();
        box->set_size(BoxRect);
        box->set_isTrigger(true);
        trigger_ = box;
        gameObject()->AddComponent<ActivateOnTriggerStayHack>();
        // The mean side replaces the editor's distance: a box of 30 by 10 by 20 gives 20. It has
        // to be set before Detect starts, which compares against it.
        SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3.0f;
    }
    StartCoroutine(Detect());
}

// Infinity without a hero makes every "nearer than" test fail.
float AmbientSoundPoint::DistanceToHero() const {
    Transform* hero = hero_.get();
    return hero ? Vector3::Distance(transform()->position(), hero->position()) : Mathf::Infinity;
}

Routine AmbientSoundPoint::Detect() {
    for (;;) {
        // Waits here until a hero exists, at the start or after the last one is gone; muting_
        // keeps its last value meanwhile.
        while (!hero_) {
            co_await WaitForSeconds(DetectTimeOut);
            hero_ = Hero();
        }
        const float d = DistanceToHero();
        if (CurrZoneType == ZoneType::Sphere) {
            // Both tests are strict, so at exactly SwitchingDistance the zone stays as it was.
            if (d < SwitchingDistance && !IsPlaing) {
                PlayStopSounds(true);
                IsPlaing = true;
            }
            if (d > SwitchingDistance && IsPlaing) {
                PlayStopSounds(false);
                IsPlaing = false;
            }
        } else if (BoxCollider* box = trigger_.get()) {
            // The trigger is on only near the hero: with a distance of 20 and an offset of 5 it is
            // enabled at 24 and disabled at 25.
            box->set_enabled(d < SwitchingDistance + SwithOfset);
        }
        muting_ = CheckChildsPoints();
        co_await WaitForSeconds(DetectTimeOut);
    }
}

bool AmbientSoundPoint::CheckChildsPoints() {
    if (!hero_) return false;
    // With a sensitivity of 0.8 and a distance of 20, fading out begins beyond 16, before a sphere
    // zone stops at 20.
    if (DistanceToHero() > MuteLerpSensitivity * SwitchingDistance) return true;
    for (const Ref<AmbientSoundPoint>& zone : zones_)
        if (zone && zone.get() != this && zone->IsPlaing) return true;   // an inner zone takes over
    return false;
}

void AmbientSoundPoint::Update() {
    if (IsPlaing) Mute(muting_);
}

bool AmbientSoundPoint::Mute(bool mute) {
    for (AmbientPoint& point : AmbientPoints) {
        const float target = mute ? point.MinVolume : point.MaxVolume;
        // CurrentVolume stays free of the game volume, which is multiplied in only at the source,
        // so a volume change does not disturb the fade. Each step covers a share of what is left:
        // at a share of 0.1, going from 0 to 1 gives 0.1, then 0.19. The target is approached but
        // hardly reached, hence the 0.001 tolerance below.
        point.CurrentVolume = Mathf::Lerp(point.CurrentVolume, target, Time::deltaTime * MuteLerpSpeed);
        platform::AudioSource* source = point.AudioSource.get();
        if (!source) continue;
        source->set_volume(point.CurrentVolume * currentVolume_);
        const float v = source->volume();
        if ((mute && v <= point.MinVolume + 0.001f) || (!mute && v >= point.MaxVolume - 0.001f)) return false;
    }
    return true;
}

void AmbientSoundPoint::PlayStopSounds(bool play) {
    for (AmbientPoint& point : AmbientPoints) {
        platform::AudioSource* source = point.AudioSource.get();
        if (!source) continue;
        if (play) {
            source->Stop();
            source->Play();   // each from the beginning
        } else {
            source->Stop();
        }
    }
}

void AmbientSoundPoint::OnTriggerEnter(Collider&) {
    if (IsPlaing) return;
    PlayStopSounds(true);
    IsPlaing = true;
}

void AmbientSoundPoint::OnTriggerExit(Collider&) {
    if (!IsPlaing) return;
    // Cleared before the fade starts, so that Update stops calling Mute and cannot pull the volume
    // back up against SoftStop.
    IsPlaing = false;
    StartCoroutine(SoftStop());
}

// Mute returns false once a source is at its limit, which ends the wait; only then are the sources
// stopped. Waiting about one frame per step matches the deltaTime that Mute scales by.
Routine AmbientSoundPoint::SoftStop() {
    while (Mute(true)) co_await WaitForSeconds(Time::deltaTime);
    PlayStopSounds(false);
}

} // namespace game
