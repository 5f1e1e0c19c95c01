#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace platform {
class AudioClip;
class AudioMixer;
class AudioSource;
class BoxCollider;
}

namespace game {

// An ambient sound zone around its object: its sounds start when the hero comes within
// SwitchingDistance (sphere zone) or a collider enters its trigger (box zone), fade toward
// their minimum near the edge or while an inner zone plays, and stop beyond it. Detection
// runs every 0.5 s; the fade every frame while the zone plays.
class AmbientSoundPoint : public Behaviour {
    COMPONENT(AmbientSoundPoint)
public:
    enum class ZoneType { Sphere = 0, Box = 1 };

    struct AmbientPoint {
        std::string Name;
        Ref<platform::AudioSource> AudioSource;            // of its pooled sound object, set at initialisation
        std::shared_ptr<platform::AudioMixer> AudioMixer;  // of that source's output group
        float CurrentVolume = 0.0f;
        std::shared_ptr<AudioClip> AmbientSound;
        float MaxVolume = 1.0f;
        float MinVolume = 0.0f;
    };

    static constexpr const char* AmbiantSoundLayerName = "AmbiantSound";
    static constexpr const char* PointsParetName = "AudioSorses";
    static constexpr float MuteLerpSpeed = 0.5f;
    static constexpr float DetectTimeOut = 0.5f;
    static constexpr float MuteLerpSensitivity = 0.9f;
    static constexpr float SwithOfset = 20.0f;

    // editor values
    ZoneType CurrZoneType = ZoneType::Sphere;
    float SwitchingDistance = 10.0f;
    Vector3 BoxRect;
    Ref<GameObject> SoundObjectPrefab;   // the pooled sound object (an audio source on a mixer group)
    std::vector<AmbientPoint> AmbientPoints;
    bool IsPlaing = false;
    Color GizmosColor = Color::cyan;
    static inline int AmbiantSoundLayer = -1;
    static inline bool AllGizmos = false;

    // lifecycle
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Moves every sound's volume toward its minimum (mute) or maximum; true while the fade
    // is still under way.
    bool Mute(bool mute);
    void PlayStopSounds(bool play);
    // The zone should fade: near its edge, or while an inner zone of this object plays.
    bool CheckChildsPoints();

    float CurrentVolume() const { return currentVolume_; }
    bool Muting() const { return muting_; }

    // Called by a delayed call 0.5 s after the zone starts.
    void Initialize();

private:
    Routine Detect();
    Routine SoftStop();
    float DistanceToHero() const;
    void OnGameSoundChanged(float value);
    Transform* Hero() const;

    Ref<Transform> hero_;
    Ref<Transform> pointsParent_;
    std::vector<Ref<AmbientSoundPoint>> zones_;
    Ref<BoxCollider> trigger_;
    bool muting_ = false;
    float currentVolume_ = 1.0f;
    EventToken soundToken_ = 0;
};

} // namespace game
