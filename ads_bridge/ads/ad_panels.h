#pragma once
// Small components placed on panels: interstitials when a panel opens or closes, and panels
// that hide themselves in some ad modes. All go through the host bridge, which applies the
// mode and the gap between interstitials.
#include <string>

#include "core/game.h"

namespace game {

// Interstitials around a panel: in mode 3, `disableTime` seconds after it opens and after it
// closes; in other modes at once when it opens, unless `isGG3Show`.
class InertOnableDisable : public Behaviour {
    COMPONENT(InertOnableDisable)
public:
    int disableTime = 1;
    bool isGG3Show = false;

    void OnEnable() override;
    void OnDisable() override;
    void iv();
};

// An interstitial once panels with this component have been shown `startAdtime` times in
// the run (counted over every such panel).
class InertEnable : public Behaviour {
    COMPONENT(InertEnable)
public:
    bool isdelay = false;
    static inline int intime = 0;

    void OnEnable() override;
    void iv();
};

// Hides its object when shown in mode 1.
class GG1Hide : public Behaviour {
    COMPONENT(GG1Hide)
public:
    void OnEnable() override;
};

// Hides its object shortly after it is shown when the ads are off (mode 0).
class ADGGType : public Behaviour {
    COMPONENT(ADGGType)
public:
    void OnEnable() override;
    void Check();
};

// Hides the panel's native-ad strip (the parent of the object at `proname`) when shown.
class AdbtnScript : public Behaviour {
    COMPONENT(AdbtnScript)
public:
    std::string proname;
    void OnEnable() override;
};

} // namespace game
