#pragma once
// Editor tools of the hero: switching the hero model by hand, and placing copies of a template
// under holder objects.
#include <vector>

#include "core/game.h"

namespace game {

class PlayerSwitchTest : public Behaviour {
    COMPONENT(PlayerSwitchTest)
public:
    Ref<GameObject> NewPlayerPref;
    bool testStart = false;
    bool testStop = false;

    void StartTest();
    void StopTest();
};

// A holder of PrefabsSetuper that asks for a template of its own instead of the shared one.
class PrefabHolder : public Behaviour {
    COMPONENT(PrefabHolder)
public:
    Ref<GameObject> Prefab;
};

class PrefabsSetuper : public Behaviour {
    COMPONENT(PrefabsSetuper)
public:
    Ref<GameObject> Prefab;
    std::vector<Ref<Transform>> Holders;
    bool SetUp = false;
    bool Clear = false;
    std::vector<Ref<GameObject>> lastCreated;

    // A copy under each holder, at its position and rotation: of the holder's own template
    // when it carries a PrefabHolder with one, else of Prefab.
    void SetMeUp();
    void DeleteLastCreated();
};

} // namespace game
