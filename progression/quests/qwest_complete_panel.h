#pragma once
// The reward panel: shown when a quest completes (header "任务完成") or an achievement unlocks
// (header "成就解锁"), one line per part of the reward; it keeps the game paused while it is up.
#include <string>

#include "core/game.h"
#include "progression/quests/universal_reward.h"

namespace game {

class QwestCompleteLineContent : public Behaviour {
    COMPONENT(QwestCompleteLineContent)
public:
    Ref<Image> ImageSample;
    Ref<Text> TextSample;
};

class QwestCompletePanel : public Behaviour {
    COMPONENT(QwestCompletePanel)
public:
    // The panel that woke last; fails with "Qwest Complete Panel Not Find" without one.
    static QwestCompletePanel& Instance();
    static QwestCompletePanel* TryInstance() { return instance_.get(); }

    // editor values
    float DeactivateDelay = 0.0f;
    Ref<platform::CanvasGroup> CanvasGroup;
    Ref<GameObject> MissionCompletePanel;
    Ref<Transform> ContentContainer;
    Ref<GameObject> LineWithTextSample;
    Ref<GameObject> LineWithImageSample;
    Ref<Text> HeaderText;

    // Fills and shows the panel; nothing for a reward that gives nothing.
    void ShowCompletedQwestInfo(const std::string& headerMessage, const UniversalReward& reward);
    void AddTextInfo(const std::string& text, const Color& color);
    void AddImageInfo(const std::shared_ptr<Sprite>& image);
    GameObject* CreateNewLine(GameObject* sample);
    // The close button: the panel goes once its fade has brought the alpha to 0.1 or below.
    void HideQwestInfo();

    bool RewardShown() const { return rewardShow; }
    // The texts of the lines shown, in order.
    std::vector<std::string> LineTexts() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Routine Hide();
    bool timeWasFreezed = false;
    bool rewardShow = false;
    static inline Ref<QwestCompletePanel> instance_;
};

} // namespace game
