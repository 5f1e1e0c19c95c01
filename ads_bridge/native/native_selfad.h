#pragma once
// One native-ad view drawn by the game from the host's reply: a button label, a logo and a
// main picture (the visible ad). It asks for an ad when shown and when the HUD refreshes it,
// shows only complete replies, downloads the pictures (http and https only, size-capped,
// decoded as PNG or JPEG) and hides every other view's picture, so one native ad shows at a
// time. A picture that fails to download or decode leaves its image empty, with a warning.
#include <map>
#include <optional>
#include <string>

#include "core/game.h"

namespace game {

class Native_Selfad : public Behaviour {
    COMPONENT(Native_Selfad)
public:
    // editor values
    Ref<Text> adtext;
    Ref<Image> logo;
    Ref<Image> bg;
    bool isDelay = false;

    // Every view shown at least once, by its object.
    static std::map<int, Ref<Native_Selfad>>& allAd();

    // lifecycle
    void OnEnable() override;

    // The HUD's refresh: asks for a fresh ad.
    void flushAd();
    // The ad's button: tells the host, hides the picture.
    void onAdClick();
    static bool imageGeshe(const std::string& gs);

    // called by name
    void RequestAd();
    // The host's reply (nothing: no ad).
    void Receive(const std::optional<std::string>& reply);

    int LoadsStarted() const { return loadsStarted_; }

private:
    Routine loadImg(Ref<Image> image, std::string url);
    int loadsStarted_ = 0;
};

} // namespace game
