#pragma once
// The two achievement lists: the in-game list, one pooled line per achievement of the running
// game-event manager, and the menu list, one line per achievement of the manager's template,
// filled from the saved values. Each line shows the title, the description, the icon, the
// progress (a slider and "counter / target") and whether it is done.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class Achievement;

// What the menu list knows of an achievement: the template's texts and icon, and the saved
// progress when there is one (`showFullInfo`).
struct AchievmentInfo {
    std::string id = "NoNameAchievment";
    std::string description = "NoNameAchievment";
    std::shared_ptr<Sprite> icon;
    bool isDone = false;
    int currentProgress = 0;
    int targetValue = 0;
    bool showFullInfo = false;
};

// One line of either list.
class AchievementPanelItem : public Behaviour {
    COMPONENT(AchievementPanelItem)
public:
    // editor values
    Ref<Text> AchievName;
    Ref<Text> AchievDescription;
    Ref<Image> AchievIcon;
    Ref<Slider> StatusSlider;
    Ref<Text> StatusText;
    Ref<RectTransform> DoneContrainer;
    Ref<RectTransform> NotDoneContainer;

    // Fills the line from a running achievement, then puts the build's texts in.
    void Init(const Achievement& achievement);
    // Fills the line from a menu info: only the texts and icon unless the progress is known.
    void InitInfo(const AchievmentInfo& info);

    // The Chinese text of an achievement list's English text, or the text itself.
    static std::string Swapped(const std::string& english);

private:
    void Fill(const std::string& name, const std::string& description, const std::shared_ptr<Sprite>& icon, bool done,
              int counter, int target);
    void SwapTexts();
};

// The in-game list, filled each time it is shown.
class AchievmentPanel : public Behaviour {
    COMPONENT(AchievmentPanel)
public:
    // editor values
    Ref<RectTransform> achievHolder;
    Ref<GameObject> AchievPanelItem;   // the line template

    std::vector<Ref<AchievementPanelItem>> achievItems;

    void OnEnable() override;
    void OnDisable() override;
};

// The menu list, built from the game-event manager's template and the saved values.
class AchievmentsViewController : public Behaviour {
    COMPONENT(AchievmentsViewController)
public:
    // editor values
    Ref<RectTransform> achievHolder;
    Ref<GameObject> AchievPanelItem;
    Ref<GameObject> GameEventManagerPrefab;

    void OnEnable() override;
};

// Writes a filled line to the log: its shown title, progress and state.
void LogAchievementLine(const char* list, const AchievementPanelItem& line);

} // namespace game
