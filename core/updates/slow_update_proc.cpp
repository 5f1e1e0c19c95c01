#include "core/updates/slow_update_proc.h"

namespace game {

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate callback, float period)
    : slowUpdate(std::move(callback)), updateTime(period) {}

void SlowUpdateProc::ProceedOnFixedUpdate() {
    if (updateCurrentTime <= 0.0f) {
        if (slowUpdate) slowUpdate();
        // Read again after the callback: a new period counts at once.
        updateCurrentTime = updateCurrentTime + updateTime;
    }
    updateCurrentTime -= Time::deltaTime;
}

} // namespace game
