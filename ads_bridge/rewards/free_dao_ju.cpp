/*
 * Runs the free-gift panel, from choosing a gift to striking it off once received. showRandomLibao
 * picks among the gifts marked in lbs and passes one to showLiBao, which opens the panel;
 * onBtnClick then asks showvad for the gift. The selection and lbs are static, so they outlive any
 * one panel. Showing and closing the panel each queue an interstitial through InsertLater.
 */
#include "ads_bridge/rewards/free_dao_ju.h"

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/rewards/showvad.h"

namespace game {

METHODS(freeDaoJu, {"onClose", &freeDaoJu::onClose}, {"onBtnClick", &freeDaoJu::onBtnClick},
        {"onAdBtnClick", &freeDaoJu::onAdBtnClick}, {"showRandomLibao", &freeDaoJu::showRandomLibao});

void freeDaoJu::showLiBao(int id) {
    if (id < 0 || id >= GiftCount) {
        Debug::LogWarning("freeDaoJu: there is no gift " + std::to_string(id));
        return;
    }
    // Set before the panel is activated, because OnEnable draws whatever _currSelected holds. A
    // panel already active gets no new OnEnable and is redrawn directly.
    _currSelected = id;
    if (gameObject()->activeSelf())
        updatePro(id);
    else
        gameObject()->SetActive(true);
}

void freeDaoJu::showRandomLibao() {
    std::vector<int> offered;
    for (int i = 0; i < GiftCount; ++i)
        if (lbs[static_cast<size_t>(i)] == 1) offered.push_back(i);
    if (offered.empty()) offered.push_back(GiftCount - 1);
    // The upper bound is exclusive. With lbs {0,1,0,1,1,1}, offered is {1,3,4,5}, and a draw of 2
    // gives gift 4.
    showLiBao(offered[static_cast<size_t>(Random::Range(0, static_cast<int>(offered.size())))]);
}

void freeDaoJu::InsertLater(const char* when) {
    ADManager* bridge = ADManager::instance();
    if (bridge && bridge->getGGType() == 3)
        bridge->setTimeOut(std::string("freeDaoJu#") + when, [] {
            if (ADManager* later = ADManager::instance()) later->showInsert();
        }, 1.0f);
}

void freeDaoJu::OnEnable() {
    updatePro(_currSelected);
    if (!proname.empty()) {
        if (GameObject* strip = GameObject::Find(proname); strip && strip->transform()->parent())
            strip->transform()->parent()->gameObject()->SetActive(false);
    }
    InsertLater("shown");
}

void freeDaoJu::updatePro(int ind) {
    const size_t i = static_cast<size_t>(ind);
    // An index past the end of an array leaves the sprite as it was.
    if (Icon && i < IconArr.size()) Icon->sprite = IconArr[i];
    if (IconName && i < IconNameArr.size()) IconName->sprite = IconNameArr[i];
}

void freeDaoJu::onClose() {
    gameObject()->SetActive(false);
    InsertLater("closed");
}

void freeDaoJu::onBtnClick() {
    GameObject* holder = GameObject::Find(GiftPath);
    showvad* gifts = holder ? holder->GetComponent<showvad>() : nullptr;
    if (!gifts) throw Failure(std::string("freeDaoJu: no gift giver at ") + GiftPath);
    Ref<freeDaoJu> self(this);
    // Copied, since the shared _currSelected may change before the callback runs.
    const int selected = _currSelected;
    gifts->freeAd(selected, [self, selected] {
        // Gifts 0 to 4 are struck off; gift 5 stays marked, which keeps the random choice from
        // running empty.
        if (selected <= 4) lbs[static_cast<size_t>(selected)] = 0;
        if (self) self->gameObject()->SetActive(false);
    });
}

void freeDaoJu::onAdBtnClick() {
    if (!proname.empty()) {
        if (GameObject* strip = GameObject::Find(proname); strip && strip->transform()->parent())
            strip->transform()->parent()->gameObject()->SetActive(false);
    }
    if (ADManager* bridge = ADManager::instance()) bridge->nativeImageBtnClicked();
}

} // namespace game
