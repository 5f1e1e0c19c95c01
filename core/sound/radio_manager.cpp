/*
 * Runs a car radio on the audio source borrowed from the background music. Switching on picks a
 * random station, and releasing the control steps to a neighbouring one. Leaving a station records
 * the time and clip position, so that coming back can continue as if it had played on meanwhile.
 * The fixed step starts another clip when one ends. The source is fetched in EnableRadio, so
 * playback depends on that call coming first.
 */
#include "core/sound/radio_manager.h"

#include "camera_input/controls/controls.h"
#include "core/sound/background_music.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud/in_game_log_manager.h"

namespace game {

std::shared_ptr<AudioClip> RadioManager::RadioStation::GetAudioClip(int ClipIndex) {
    if (ClipIndex < 0 || ClipIndex >= static_cast<int>(AudioClipNames.size())) return nullptr;
    const std::string& name = AudioClipNames[ClipIndex];
    const std::string path = RadioFolder + name;
    // Asking again for the loaded clip returns it without another load; the full resource path is
    // the key.
    if (currentAudioClip && currentAudioClip->path() == path) return currentAudioClip;
    currentAudioClip.reset();   // at most one loaded clip per station
    currentAudioClip = Resources::Load<AudioClip>(path);
    return currentAudioClip;
}

void RadioManager::Awake() { instance_ = this; }

void RadioManager::OnDestroy() {
    // Only the stored manager clears the pointer, so destroying an older one doesn't drop its
    // successor.
    if (instance_.get() == this) instance_ = nullptr;
}

std::string RadioManager::getChineseStr(const std::string& name) {
    static const std::string tail = "arnivorous";
    if (name == "RoosteR FM") return "公鸡调频";
    if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        return "食肉的";
    if (name == "City wave") return "城市波浪";
    if (name == "Discharge") return "释放";
    if (name == "Walkie-Talkie") return "对讲机";
    if (name == "Off") return "关闭";
    // Names not listed give an empty string, which EnableStation then shows and logs.
    return "";
}

int RadioManager::GetRandomIndex(int start, int end, int exclusion) {
    // The end is exclusive. Ranges of one or no entry return 0 before the loop, which could never
    // end if the only candidate were excluded. Callers pass start 0, so 0 is the single entry's
    // index.
    if (end == start || end == start + 1) return 0;
    if (end < start) return 0;   // an empty range has no index to give
    // Draws again until the index differs: range 0 to 3 with exclusion 1 gives 0 or 2.
    int index = Random::Range(start, end);
    while (index == exclusion) index = Random::Range(start, end);
    return index;
}

RadioManager::RadioStation* RadioManager::CurrentStation() {
    // The pointer refers into Stations, so it holds only until that list changes.
    if (stationIndex_ < 0 || stationIndex_ >= static_cast<int>(Stations.size())) return nullptr;
    return &Stations[stationIndex_];
}

void RadioManager::EnableRadio() {
    if (BlockRadio) return;
    if (GameObject* panel = RadioPanel.get()) panel->SetActive(true);
    isOn_ = true;
    BackgroundMusic* music = BackgroundMusic::instance();
    // Fetched at each switch-on; without background music the source is null and the radio stays
    // silent though its panel shows.
    source_ = music ? music->GetAudioSource() : nullptr;
    if (Stations.empty()) return;   // a radio without stations plays nothing
    stationIndex_ = Random::Range(0, static_cast<int>(Stations.size()));
    EnableStation(stationIndex_);
}

void RadioManager::EnableStation(int index) {
    if (index < 0 || index >= static_cast<int>(Stations.size())) return;
    RadioStation& station = Stations[index];
    const std::string shown = getChineseStr(station.Name);
    if (Image* logo = RadioLogoImage.get()) logo->sprite = station.LogoSprite;
    if (Text* name = RadioNameText.get()) name->text = shown;
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::RadioName, shown);
    else
        Debug::Log("Radio: " + shown);

    AudioSource* source = source_.get();
    if (station.AudioClipNames.empty()) {
        // Without this stop the previous station's clip would go on under the new station's name.
        if (source && source->isPlaying()) source->Stop();
        return;
    }
    const float elapsed = Time::fixedTime - station.LastTime;
    std::shared_ptr<AudioClip> current = station.GetAudioClip(station.CurrentClipIndex);
    const float length = current ? current->length() : 0.0f;
    float offset = 0.0f;
    // The station is treated as having played on while away. A 200 s clip left at 50 s and
    // revisited 30 s later resumes at 80 s, provided 30 plus ClipOffset is below the 150 s that
    // remained.
    if (elapsed + ClipOffset < length - station.LastClipTime) {
        offset = elapsed + station.LastClipTime;
        if (station.StationEnabled) {
            PlayClip(current, offset);
            station.StationEnabled = true;
            return;
        }
    }
    // The current index is excluded, so a station with several clips doesn't repeat the one just
    // heard.
    station.CurrentClipIndex = GetRandomIndex(0, static_cast<int>(station.AudioClipNames.size()), station.CurrentClipIndex);
    PlayClip(station.GetAudioClip(station.CurrentClipIndex), offset);
    station.StationEnabled = true;
}

void RadioManager::PlayClip(const std::shared_ptr<AudioClip>& clip, float offset) {
    AudioSource* source = source_.get();
    if (!source || !clip) return;   // a missing clip resource plays nothing
    // Keeps the start at least ClipOffset before the end; a clip shorter than that starts at 0.
    const float last = std::max(0.0f, clip->length() - ClipOffset);
    // An offset of exactly 0 means no known position and gives a random one, as when tuning into a
    // running broadcast.
    const float position = offset != 0.0f ? std::clamp(offset, 0.0f, last) : Random::Range(0.0f, last);
    source->set_clip(clip);
    source->set_time(position);
    if (!source->isPlaying()) source->Play();
}

// Must run before the index changes and before EnableStation gives the source another clip, or the
// time would be stored for the wrong station.
void RadioManager::LeaveStation() {
    RadioStation* station = CurrentStation();
    if (!station) return;
    station->LastTime = Time::fixedTime;
    AudioSource* source = source_.get();
    station->LastClipTime = source ? source->time() : 0.0f;
}

void RadioManager::NextStation() {
    if (Stations.empty()) return;
    LeaveStation();
    // Wraps at the end: with 3 stations, 2 is followed by 0.
    stationIndex_ = stationIndex_ + 1 >= static_cast<int>(Stations.size()) ? 0 : stationIndex_ + 1;
    EnableStation(stationIndex_);
}

void RadioManager::PrevStation() {
    if (Stations.empty()) return;
    LeaveStation();
    // Wraps the other way: with 3 stations, 0 is followed by 2.
    stationIndex_ = stationIndex_ - 1 < 0 ? static_cast<int>(Stations.size()) - 1 : stationIndex_ - 1;
    EnableStation(stationIndex_);
}

void RadioManager::FixedUpdate() {
    if (!isOn_) return;
    AudioSource* source = source_.get();
    RadioStation* station = CurrentStation();
    if (!source || !station || station->AudioClipNames.empty() || source->isPlaying()) return;
    station->CurrentClipIndex =
        GetRandomIndex(0, static_cast<int>(station->AudioClipNames.size()), station->CurrentClipIndex);
    // If the clip fails to load, the source stays silent and the next fixed step draws again.
    if (std::shared_ptr<AudioClip> clip = station->GetAudioClip(station->CurrentClipIndex)) {
        source->set_clip(clip);
        source->set_time(0.0f);
        source->Play();
    }
}

void RadioManager::Update() {
    if (!isOn_) return;
    // A station changes when the control is released, not when it is pressed.
    const float axis = Controls::GetAxis("Radio");
    // Axis readings 0, 1, 1, 0 change the station once, at the last reading; a negative press
    // steps back the same way.
    if (axis == 0.0f && previousAxis_ > 0.0f) NextStation();
    else if (axis == 0.0f && previousAxis_ < 0.0f) PrevStation();
    // Stored last, because the tests above need the reading from the frame before.
    previousAxis_ = axis;
}

void RadioManager::DisableRadio() {
    // The source is shared, so a radio that is already off must not stop menu or quest music
    // playing on it.
    if (!isOn_) return;
    if (GameObject* panel = RadioPanel.get()) panel->SetActive(false);
    isOn_ = false;
    if (AudioSource* source = source_.get(); source && source->isPlaying()) source->Stop();
}

} // namespace game
