/*
 * Shows a reward as a list of lines and holds the game paused until the panel is closed.
 * ShowCompletedQwestInfo clears the old lines, adds one for each part it has to show and pauses
 * the game; HideQwestInfo starts the coroutine that waits for the fade, resumes and hides. Two
 * flags tie these together: rewardShow says a reward is up, and timeWasFreezed says that the pause
 * in force was made here and must be undone here.
 */
#include "progression/quests/qwest_complete_panel.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_or_none.h"
#include "core/updates/gameplay_utils.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/quests/quest_enum_names.h"

namespace game {

METHODS(QwestCompletePanel, {"HideQwestInfo", &QwestCompletePanel::HideQwestInfo});

QwestCompletePanel& QwestCompletePanel::Instance() {
    if (QwestCompletePanel* panel = instance_.get()) return *panel;
    throw Failure("Qwest Complete Panel Not Find");
}

void QwestCompletePanel::Awake() { instance_ = this; }

void QwestCompletePanel::OnDestroy() {
    // A panel that woke later may have taken the place, so a panel being destroyed clears the
    // pointer just when it still points to itself.
    if (instance_.get() == this) instance_ = nullptr;
}

GameObject* QwestCompletePanel::CreateNewLine(GameObject* sample) {
    Transform* container = ContentContainer.get();
    if (!sample || !container) return nullptr;
    PoolManager* pools = PoolOrNone();
    GameObject* line = pools ? pools->GetFromPool(sample) : Instantiate(sample);
    if (!line) return nullptr;
    line->transform()->SetParent(container, false);
    // The scale is set again because a line from the pool can come back with the scale of its last
    // use.
    line->transform()->set_localScale(Vector3::one);
    line->SetActive(true);
    return line;
}

void QwestCompletePanel::AddTextInfo(const std::string& text, const Color& color) {
    GameObject* line = CreateNewLine(LineWithTextSample.get());
    QwestCompleteLineContent* content = line ? line->GetComponent<QwestCompleteLineContent>() : nullptr;
    if (Text* label = content ? content->TextSample.get() : nullptr) {
        label->text = text;
        label->color = color;
    }
}

void QwestCompletePanel::AddImageInfo(const std::shared_ptr<Sprite>& image) {
    GameObject* line = CreateNewLine(LineWithImageSample.get());
    QwestCompleteLineContent* content = line ? line->GetComponent<QwestCompleteLineContent>() : nullptr;
    if (Image* picture = content ? content->ImageSample.get() : nullptr) picture->sprite = image;
}

void QwestCompletePanel::ShowCompletedQwestInfo(const std::string& headerMessage, const UniversalReward& reward) {
    if (!reward.IsHaveReward()) return;
    if (GameObject* panel = MissionCompletePanel.get()) panel->SetActive(true);
    if (Text* header = HeaderText.get()) header->text = headerMessage;
    if (Transform* container = ContentContainer.get()) {
        // The children are copied out first: returning or destroying a line can change the
        // container's child list, and a walk by index would then skip lines. A line the pool does
        // not take back is destroyed.
        std::vector<GameObject*> lines;
        for (int i = 0; i < container->childCount(); ++i) lines.push_back(container->GetChild(i)->gameObject());
        PoolManager* pools = PoolOrNone();
        for (GameObject* line : lines)
            if (!pools || !pools->ReturnToPool(line)) Object::Destroy(line);
    }
    const bool vip = PlayerInfoManager::VipLevel() > 0;
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    const bool transformer = hero && hero->IsTransformer;
    if (reward.MoneyReward > 0) {
        const std::string amount = std::to_string(reward.MoneyReward) + UniversalReward::VipPart(reward.MoneyReward, PlayerInfoType::Money);
        // A transformer hero gets a line for money just with a VIP level above 0, and it is worded
        // as experience. For other heroes gems are shown without the VIP part and money with it.
        if (transformer) {
            if (vip) AddTextInfo("+" + amount + " 经验!", Color::white);
        } else if (reward.RewardInGems) {
            AddTextInfo("+" + std::to_string(reward.MoneyReward) + " 宝石!", Color::white);
        } else {
            AddTextInfo("+" + amount + " 金钱!", Color::white);
        }
    }
    if (reward.ExperienceReward > 0)
        AddTextInfo("+" + std::to_string(reward.ExperienceReward) + UniversalReward::VipPart(reward.ExperienceReward, PlayerInfoType::Experience) + " 经验!",
                    Color::white);
    if (ItemsManager* items = ItemsManager::Instance())
        if (items->GetItem(reward.ItemRewardID)) AddImageInfo(nullptr);
    // The line tells the direction of the change and not its size; a change of exactly 0 adds no
    // line.
    for (const FactionRelationReward& relation : reward.RelationRewards) {
        if (relation.ChangeRelationValue > 0.0f) AddTextInfo("+" + quest_names::Name(relation.Faction) + " respect", Color::green);
        else if (relation.ChangeRelationValue < 0.0f) AddTextInfo("-" + quest_names::Name(relation.Faction) + " respect", Color::red);
    }
    // A pause made elsewhere is left to its owner: the flag stays unset, and Hide then does not
    // resume a game this panel did not pause.
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFreezed = true;
    }
    rewardShow = true;
}

void QwestCompletePanel::Update() {
    // Covers a reward that came up during a pause made elsewhere: once that pause ends, the panel
    // takes its own, so the game does not run on behind it.
    if (rewardShow && !timeWasFreezed && !GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFreezed = true;
    }
}

void QwestCompletePanel::HideQwestInfo() { StartCoroutine(Hide()); }

// Waits for at least one frame end before looking at the alpha. Without a canvas group there is no
// fade to wait for, and the panel closes after that first wait.
Routine QwestCompletePanel::Hide() {
    while (true) {
        co_await WaitForEndOfFrame();
        ::platform::CanvasGroup* group = CanvasGroup.get();
        if (!group || group->alpha <= 0.1f) break;
    }
    if (timeWasFreezed) GameplayUtils::ResumeGame();
    timeWasFreezed = false;
    if (GameObject* panel = MissionCompletePanel.get()) panel->SetActive(false);
    rewardShow = false;
}

std::vector<std::string> QwestCompletePanel::LineTexts() const {
    std::vector<std::string> texts;
    Transform* container = ContentContainer.get();
    if (!container) return texts;
    for (int i = 0; i < container->childCount(); ++i) {
        QwestCompleteLineContent* content = container->GetChild(i)->gameObject()->GetComponent<QwestCompleteLineContent>();
        if (Text* label = content ? content->TextSample.get() : nullptr) texts.push_back(label->text);
    }
    return texts;
}

} // namespace game
