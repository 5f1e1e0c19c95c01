/*
 * OnEnable turns the cloth off and loads a counter, which Update runs down. With Frames at 1 the
 * first Update counts to 0 and the second turns the cloth on.
 */
#include "character/people/cloak_resetter.h"

namespace game {

void CloakResetter::Start() {
    if (!cloak) cloak = GetComponent<Cloth>();
}

void CloakResetter::OnEnable() {
    Cloth* cloth = cloak.get();
    if (!cloth) return;
    cloth->set_enabled(false);
    reseted = false;
    framesToWait = Frames;
}

void CloakResetter::Update() {
    if (reseted) return;
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    Cloth* cloth = cloak.get();
    if (!cloth) return;
    cloth->set_enabled(true);
    reseted = true;
    if (DebugLog) Debug::Log("Cloak reseted");
}

} // namespace game
