#pragma once
// The shop's highlights for a guided tour: shown a target item, the shop shows only the
// target's category (and the money and bonus ones), and a moving highlight points at the
// target's category, then at the item, then the buy button is highlighted.
#include <vector>

#include "core/game.h"

namespace game {

class GameItem;
class ShopCategory;
class ShopItem;

class UIHighlightsManager : public Behaviour {
    COMPONENT(UIHighlightsManager)
public:
    // editor values
    std::vector<Ref<GameObject>> m_ShopButtons;
    Ref<GameObject> m_ExitShopButton;
    Ref<GameObject> m_BuyShopButton;
    Ref<GameObject> m_DinamicHighLights;

    Ref<GameItem> targetItem;
    Ref<ShopCategory> targetCategory;
    Ref<ShopItem> targetShopItem;

    static UIHighlightsManager* Instance() { return instance_.get(); }
    static bool InstanceExist() { return instance_.get() != nullptr; }

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.get() == this) instance_ = nullptr;
    }
    void Update() override;

    // None: every category shown again and the targets forgotten.
    void SetTargetItem(GameItem* item);
    void ActivateShopButtonsHighlights(bool value);
    void ActivateExitShopButtonsHighlights(bool value);
    void ActivateBuyShopButtonsHighlights(bool value);
    void ActivateDinamicHighLight(bool value);
    void SetPositionDinamicHighLight(const Vector3& position);

private:
    static inline Ref<UIHighlightsManager> instance_;
};

} // namespace game
