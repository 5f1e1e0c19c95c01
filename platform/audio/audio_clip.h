#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/app/resources.h"

namespace platform {

namespace detail {
struct AudioClipAccess;
}

// A sound: its name and its length. Nothing is decoded; the length (and the sample
// layout) is what playback advances against. Clips are shared objects.
class AudioClip {
public:
    AudioClip() = default;
    // A clip of `lengthSamples` sample frames at `frequency` Hz (the engine family's
    // AudioClip.Create; the stream flag is accepted and ignored).
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency,
                                             bool stream = false);
    // A clip of `seconds` at 44.1 kHz stereo: for content and tests.
    static std::shared_ptr<AudioClip> FromLength(const std::string& name, float seconds, int frequency = 44100,
                                                 int channels = 2);

    std::string name;

    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
    int samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // The resource path the clip was loaded from ("" for clips made in code).
    const std::string& path() const { return path_; }
    bool preloadAudioData = true;
    bool loadInBackground = false;
    bool LoadAudioData() { return true; }
    bool UnloadAudioData() { return true; }

private:
    friend struct detail::AudioClipAccess;
    int samples_ = 0;
    int frequency_ = 44100;
    int channels_ = 2;
    std::string path_;
};

// The clips the assets folder holds, read from the catalogue "catalogues/audio.json":
//     {"clips": [{"path": "NewMusic/Radio/Track1", "length": 182.5,
//                 "frequency": 44100, "channels": 2}, ...]}
// (frequency and channels optional). Resources::Load<AudioClip>(path) and LoadAll(folder)
// read it. A clip is created once per path and shared by every load until the engine is
// reset. Content and tests may add clips in code with Register.
class AudioCatalogue {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Every clip in `folder` and its subfolders ("NewMusic/Radio" or "NewMusic/Radio/";
    // "" for all), ordered by path.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& folder);
    static bool Contains(const std::string& path);
    static void Register(const std::string& path, float seconds, int frequency = 44100, int channels = 2);
    // Forgets the loaded clips and the catalogue (it is read again on the next load).
    static void Reset();
};

template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path);
template <>
std::vector<std::shared_ptr<AudioClip>> Resources::LoadAll<AudioClip>(const std::string& folder);

} // namespace platform
