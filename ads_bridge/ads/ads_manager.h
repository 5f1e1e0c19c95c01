#pragma once

namespace game {

// The legacy advertising entry points kept by the game's screens.
class AdsManager {
public:
    // Asks for a full-screen ad before a scene change; this build shows none.
    static void ShowFullscreenAd() {}
};

} // namespace game
