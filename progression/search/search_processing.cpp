/*
 * Paces a search by counting fixed steps down to its next pass, and stays idle until Init has
 * found a process to run.
 */
#include "progression/search/search_process.h"

namespace game {

void SearchProcessing::Init() {
    if (!process) {
        Debug::LogWarning("SearchProcessing: Init without a search; nothing is marked");
        return;
    }
    isInit = true;
    process->Initialize();
    nextPass = 0.0f;
}

void SearchProcessing::FixedUpdate() {
    if (!isInit) return;
    nextPass -= Time::fixedDeltaTime;
    if (nextPass > 0.0f) return;
    nextPass = Period;
    process->Processing();
}

void SearchProcessing::OnDestroy() {
    if (isInit && process) process->Release();
    isInit = false;
}

const std::vector<SearchMark>& SearchProcessing::Marks() const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<SearchMark> none;
    return process ? process->Marks() : none;
}

} // namespace game
