#pragma once

namespace game {

// The offer mode the host sets: 1 to 4 schedule an interstitial after the hero's death, 5 a
// non-gift video (after a death, and after every eighth jump).
class FreeMoneyManager {
public:
    static inline int gemsgems = 0;
};

} // namespace game
