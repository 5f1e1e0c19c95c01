/*
 * Fills one sound manager with two template sound objects and a table of clips, each row tying a
 * name and a type to a resource path and a volume. The manager's object is switched off before the
 * component is added and switched on as the last step, so the manager starts with its templates
 * and clips in place.
 */
#include "content/point_sounds.h"

#include "core/sound/point_sound_manager.h"
#include "platform/audio/audio_source.h"

namespace content {

using namespace game;

namespace {

// The source gets no clip here, so one template can serve every sound. A blend of 0 is flat and 1
// fully positional; 0.8 leaves part of the sound independent of where the listener stands.
GameObject* SoundObject(Scene& scene, const char* name, float spatialBlend) {
    GameObject* sound = scene.CreateTemplate(name);
    auto* source = sound->AddComponent<AudioSource>();
    source->spatialBlend = spatialBlend;
    return sound;
}

} // namespace

void BuildPointSounds(Scene& scene) {
    GameObject* holder = GameObject::Create("PointSoundManager");
    // Adding the component to an active object would wake it at once, with no templates and an
    // empty clip list.
    holder->SetActive(false);
    auto* sounds = holder->AddComponent<PointSoundManager>();
    sounds->pointSound = SoundObject(scene, "PointSound", 0.8f);
    sounds->SamplePointSound3D = SoundObject(scene, "PointSound3D", 1.0f);
    const struct {
        const char* name;
        const char* clip;
        TypeOfSound type;
        float volume;
    } clips[] = {
        {"Explosion", "Sounds/Explosion", TypeOfSound::Explosion, 1.0f},
        {"Hit", "Sounds/Hit", TypeOfSound::hit, 1.0f},
        {"CarHit", "Sounds/CarHit", TypeOfSound::CarHit, 1.0f},
        {"CarHitHuman", "Sounds/CarHitHuman", TypeOfSound::CarHitHuman, 1.0f},
        {"CarHitCar", "Sounds/CarHitCar", TypeOfSound::CarHitCar, 1.0f},
        {"Klaxon", "Sounds/Klaxon", TypeOfSound::Klaxon, 0.8f},
        {"StrongCarHit", "Sounds/StrongCarHit", TypeOfSound::StrongCarHit, 1.0f},
        {"KickHumen", "Sounds/KickHumen", TypeOfSound::KickHumen, 1.0f},
        {"KickCar", "Sounds/KickCar", TypeOfSound::KickCar, 1.0f},
        {"KickObj", "Sounds/KickObj", TypeOfSound::KickObj, 1.0f},
        {"NormalLanding", "Sounds/Landing", TypeOfSound::NormalLanding, 0.8f},
        {"HardLanding", "Sounds/SuperLanding", TypeOfSound::HardLanding, 1.0f},
        {"RopeShoot", "Sounds/RopeShoot", TypeOfSound::RopeShoot, 0.8f},
        {"TransformationMain", "Sounds/TransformationMain", TypeOfSound::TransformationMain, 1.0f},
        {"GetAchievment", "Sounds/GetAchievment", TypeOfSound::GetAchievment, 1.0f},
        {"GetCollectionItem", "Sounds/GetCollectionItem", TypeOfSound::GetCollectionItem, 1.0f},
        {"Fail", "Sounds/Fail", TypeOfSound::Fail, 1.0f},
        {"OpenDoorSound", "Sounds/OpenDoorSound", TypeOfSound::OpenDoorSound, 1.0f},
        // A failed quest asks for its sound by name.
        {"QwestFailed", "Sounds/Fail", TypeOfSound::None, 1.0f},
    };
    for (const auto& c : clips) {
        // The order here follows the manager's entry, not the table above: volume comes before
        // type, and the second slot stays null.
        sounds->AudioClips.push_back({c.name, nullptr, Resources::Load<AudioClip>(c.clip), c.volume, c.type});
    }
    holder->SetActive(true);
}

} // namespace content
