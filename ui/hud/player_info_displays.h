#pragma once
// The HUD's and the shop's displays of one player value each: a number with a prefix, the
// experience against the next level's threshold, the VIP badge. Each reads its value when it
// wakes and follows every change of it.
#include <string>

#include "core/game.h"
#include "progression/player_info/player_info_type.h"

namespace game {

class GameItemBonus;

class PlayerInfoDisplayBase : public Behaviour {
    COMPONENT(PlayerInfoDisplayBase)
public:
    int InfoValue = 0;

    virtual PlayerInfoType GetInfoType() const = 0;
    virtual void Display() = 0;

    void Awake() override;
    void OnChangeValue(int newValue);
};

class PlayerIntInfoDisplay : public PlayerInfoDisplayBase {
    COMPONENT(PlayerIntInfoDisplay)
public:
    PlayerInfoType InfoType = PlayerInfoType::Money;
    Ref<platform::Text> TextLink;
    std::string BeforeText;

    PlayerInfoType GetInfoType() const override { return InfoType; }
    void Display() override;
};

class PlayerExperienceDisplay : public PlayerInfoDisplayBase {
    COMPONENT(PlayerExperienceDisplay)
public:
    Ref<Slider> SliderLink;
    Ref<platform::Text> TextLink;

    PlayerInfoType GetInfoType() const override { return PlayerInfoType::Experience; }
    void Display() override;
};

// The VIP badge: above VIP level 0 it shows the icon of the catalogue's VIP bonus item of that
// level (the item the shop sells for it); at 0 it keeps its authored image. A level with no
// such item keeps the image too, with a warning.
class PlayerVipLevelDisplay : public PlayerInfoDisplayBase {
    COMPONENT(PlayerVipLevelDisplay)
public:
    Ref<Image> ImageLink;

    PlayerInfoType GetInfoType() const override { return PlayerInfoType::VipLvL; }
    void Display() override;
    // The catalogue's VIP bonus item of that level; none without a catalogue or such an item.
    static GameItemBonus* VipBonusItem(int level);
};

// Shown exactly while the player has upgrade points to spend; logs "HUD: level up" when it
// appears and "HUD: the upgrade points are spent" when it goes again.
class LevelUpedButton : public Behaviour {
    COMPONENT(LevelUpedButton)
public:
    void Awake() override;

private:
    void Show(int points);
    bool announced_ = false;
};

} // namespace game
