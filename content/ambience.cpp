// The city's sound content. The ambient zones sit on the trigger boxes the city's places put
// on "AmbiantSound" (city_places.h) plus the second park and the avenue z = 0 east and west of the centre; each plays its clips
// through a pooled 3D sound object. Their layer meets the characters' layer only (the
// project's physics settings): the zones are there to hear the hero, and sensors, ragdoll
// parts, vehicles, props and the ground passing through them would only cost contact
// work. The radio's five stations play the catalogue's clips under
// "NewMusic/Radio/" through the background music's source whenever the hero sits in a car
// with a radio (every car of the city has one).
#include "content/ambience.h"

#include <string>
#include <vector>

#include "content/city/city_kit.h"
#include "content/city/city_places.h"
#include "core/sound/ambient_sound_point.h"
#include "core/sound/background_music.h"
#include "core/sound/radio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace content {

using namespace game;

namespace {

struct ZoneSound {
    const char* clip;
    float maxVolume;
};

// The pooled object each ambient sound plays from: a looping 3D source.
GameObject* SoundObjectTemplate(Scene& scene) {
    GameObject* sound = scene.CreateTemplate("AmbientSoundObject");
    auto* source = sound->AddComponent<platform::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    return sound;
}

void Zone(GameObject* zone, GameObject* soundObject, const Vector3& size, const std::vector<ZoneSound>& sounds) {
    auto* point = zone->AddComponent<AmbientSoundPoint>();
    point->CurrZoneType = AmbientSoundPoint::ZoneType::Box;
    point->BoxRect = size;
    point->SoundObjectPrefab = soundObject;
    for (const ZoneSound& sound : sounds) {
        AmbientSoundPoint::AmbientPoint ambient;
        ambient.Name = sound.clip;
        ambient.AmbientSound = Resources::Load<AudioClip>(std::string("Sounds/Ambient/") + sound.clip);
        if (!ambient.AmbientSound) Debug::LogWarning(std::string("Ambience: no clip Sounds/Ambient/") + sound.clip);
        ambient.MaxVolume = sound.maxVolume;
        ambient.MinVolume = 0.0f;
        point->AmbientPoints.push_back(ambient);
    }
}

// The layer collision matrix's row of the ambient zones: the characters only.
void LimitAmbientLayer() {
    for (int layer = 0; layer < 32; ++layer)
        Physics::IgnoreLayerCollision(city::layer::AmbiantSound, layer, layer != city::layer::Character);
}

void BuildAmbientZones(Scene& scene, GameObject* city) {
    Transform* zonesGroup = city ? city->transform()->Find("AmbientZones") : nullptr;
    GameObject* zones = zonesGroup ? zonesGroup->gameObject() : nullptr;
    if (!zones) {
        Debug::LogWarning("Ambience: the city has no ambient zones; the streets are silent");
        return;
    }
    GameObject::Create(AmbientSoundPoint::PointsParetName, zones->transform()->root());
    GameObject* soundObject = SoundObjectTemplate(scene);
    auto cityZone = [&](const char* name) { return zones->transform()->Find(name); };
    using namespace city;

    if (Transform* park = cityZone("Park")) Zone(park->gameObject(), soundObject, ParkZone.size, {{"Park", 0.6f}, {"City", 0.2f}});
    if (Transform* harbour = cityZone("Harbour")) Zone(harbour->gameObject(), soundObject, HarbourZone.size, {{"Water", 0.8f}});
    if (Transform* traffic = cityZone("Traffic"))
        Zone(traffic->gameObject(), soundObject, TrafficZone.size, {{"Traffic", 0.7f}, {"City", 0.3f}});

    // The second park, and the avenue z = 0 leading east and west out of the centre (the
    // avenue x = 0 north of the centre stays clear: the benchmark's run looks along it).
    const Area southPark{Vector3(Parks[1].center.x, 5.0f, Parks[1].center.z), Vector3(Parks[1].size.x, 10.0f, Parks[1].size.z)};
    const Area avenueEast{Vector3(300.0f, 5.0f, 0.0f), Vector3(180.0f, 20.0f, AvenueWidth + 20.0f)};
    const Area avenueWest{Vector3(-300.0f, 5.0f, 0.0f), Vector3(180.0f, 20.0f, AvenueWidth + 20.0f)};
    const std::pair<const char*, Area> more[] = {{"SouthPark", southPark}, {"AvenueEast", avenueEast}, {"AvenueWest", avenueWest}};
    for (const auto& [name, area] : more) {
        GameObject* zone = city::TriggerBox(name, zones->transform(), area.center, Vector3::zero, area.size,
                                            city::layer::AmbiantSound);
        if (std::string(name) == "SouthPark") Zone(zone, soundObject, area.size, {{"Park", 0.6f}, {"City", 0.2f}});
        else Zone(zone, soundObject, area.size, {{"Traffic", 0.7f}, {"City", 0.3f}});
    }
}

void BuildRadio() {
    // The source the radio plays through; the menu's copy, when one came along, wins.
    GameObject* musicObject = GameObject::Create("BackgroundMusic");
    auto* source = musicObject->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    musicObject->AddComponent<BackgroundMusic>()->TimeQuestClip = Resources::Load<AudioClip>("NewMusic/TimeQuest");

    auto* radio = GameObject::Create("RadioManager")->AddComponent<RadioManager>();
    struct Station {
        const char* name;
        const char* clipPrefix;
        int clips;
    };
    const Station stations[] = {
        {"RoosteR FM", "RoosterFM_0", 4}, {"Carnivorous", "Carnivorous_0", 3}, {"City wave", "CityWave_0", 4},
        {"Discharge", "Discharge_0", 3},  {"Walkie-Talkie", "WalkieTalkie_0", 3},
    };
    for (const Station& s : stations) {
        RadioManager::RadioStation station;
        station.Name = s.name;
        for (int k = 1; k <= s.clips; ++k) station.AudioClipNames.push_back(s.clipPrefix + std::to_string(k));
        radio->Stations.push_back(station);
    }
}

} // namespace

void BuildAmbience(Scene& scene, GameObject* city) {
    LimitAmbientLayer();
    BuildRadio();
    BuildAmbientZones(scene, city);
}

} // namespace content
