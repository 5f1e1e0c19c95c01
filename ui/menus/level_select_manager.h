#pragma once
// Level select: one button per level built from a template, showing each level's stars; a
// level that is not yet available has a button that cannot be pressed. Level 1 is always
// available. Choosing a level shows the loading panel at once and loads "Game" half a
// second later.
#include <functional>

#include "core/game.h"
#include "ui/hud/levels_profile.h"

namespace game {

class MenuPanelManager;

class LevelButtonController : public Behaviour {
    COMPONENT(LevelButtonController)
public:
    using LevelSelected = std::function<void(int)>;

    // editor values
    std::vector<Ref<GameObject>> Stars;
    Ref<platform::Text> LevelText;
    Ref<platform::Button> Button;

    void Init(LevelSelected levelSelected, const LevelInfo& levelInfo, int level);
    // called by the button
    void SelectLevel();

    int Level() const { return level_; }

private:
    LevelSelected selected_;
    LevelInfo info_;
    int level_ = 0;
};

class LevelSelectManager : public Behaviour {
    COMPONENT(LevelSelectManager)
public:
    // editor values
    Ref<game::MenuPanelManager> MenuPanelManager;
    Ref<Animator> LoadingPanel;
    Ref<LevelButtonController> LevelButtonTemplate;
    int LevelsCount = 0;

    void Awake() override;
    void SelectLevel(int level);
    // called by name half a second after a level is chosen
    void LoadLevel();

    const std::vector<Ref<LevelButtonController>>& Buttons() const { return buttons_; }

private:
    std::vector<Ref<LevelButtonController>> buttons_;
};

} // namespace game
