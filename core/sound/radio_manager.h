#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace platform {
class AudioClip;
class AudioSource;
class Image;
class Sprite;
class Text;
}

namespace game {

// The car radio: stations of clips under "NewMusic/Radio/", played through the background
// music's audio source while the hero drives. A station left and found again continues where
// it would be had it played on; the "Radio" axis steps stations when the control is released.
class RadioManager : public Behaviour {
    COMPONENT(RadioManager)
public:
    static constexpr float ClipOffset = 1.5f;
    static constexpr const char* RadioFolder = "NewMusic/Radio/";

    struct RadioStation {
        std::string Name;
        std::shared_ptr<Sprite> LogoSprite;
        std::vector<std::string> AudioClipNames;
        int CurrentClipIndex = 0;
        bool StationEnabled = false;   // played before in this scene
        float LastTime = 0.0f;         // fixed-step clock when the station was last left
        float LastClipTime = 0.0f;     // playing position in its clip at that moment
        std::shared_ptr<AudioClip> currentAudioClip;

        // The clip of that index, loaded on demand; the previously held clip is let go, so a
        // station holds at most one. None for an index outside the list or a missing resource.
        std::shared_ptr<AudioClip> GetAudioClip(int ClipIndex);
    };

    // editor values
    Ref<GameObject> RadioPanel;
    Ref<Image> RadioLogoImage;
    Ref<Text> RadioNameText;
    std::vector<RadioStation> Stations;
    bool BlockRadio = false;

    // The manager that woke last; none when no scene holds one.
    static RadioManager* Instance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    void EnableRadio();
    void DisableRadio();
    void NextStation();
    void PrevStation();

    bool IsOn() const { return isOn_; }
    int CurrentStationIndex() const { return stationIndex_; }

    // The name shown and logged for a station ("" for names the table does not know).
    static std::string getChineseStr(const std::string& name);
    // 0 when end is start or start + 1; else a uniform integer in [start, end) other than
    // exclusion.
    static int GetRandomIndex(int start, int end, int exclusion);

private:
    void EnableStation(int index);
    void LeaveStation();
    void PlayClip(const std::shared_ptr<AudioClip>& clip, float offset);
    RadioStation* CurrentStation();

    static inline Ref<RadioManager> instance_;
    int stationIndex_ = 0;
    Ref<AudioSource> source_;
    bool isOn_ = false;
    float previousAxis_ = 0.0f;
};

} // namespace game
