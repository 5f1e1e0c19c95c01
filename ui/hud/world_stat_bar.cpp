/*
 * Turns stat numbers into HUD visuals. WorldStatBar redraws in UpdateDisplayValue from the current
 * and max values it inherits, and hides by switching its children, so its own object stays active.
 * StatView formats one shop line, with the sign choosing the colour, and StatsRefrash passes a
 * button press on to the hero's controllers.
 */
#include "ui/hud/world_stat_bar.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "character/hero/animation_controller.h"
#include "character/hero/player_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "platform/ui/text.h"

namespace game {

METHODS(StatsRefrash, {"RefreshStats", &StatsRefrash::RefreshStats});

namespace {
std::string Fixed(float value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
    return buffer;
}
} // namespace

void WorldStatBar::Awake() {
    CharacterStatDisplay::Awake();
    if (!CamTrf)
        if (Camera* main = Camera::main()) CamTrf = main->transform();
    if (!TextMesh) TextMesh = GetComponentInChildren<Text>(true);
    if (Children.empty())
        for (int i = 0; i < transform()->childCount(); ++i) Children.push_back(transform()->GetChild(i)->gameObject());
}

void WorldStatBar::SetShown(bool shown) {
    // shown_ starts true to match children that are active in the scene; if they start inactive,
    // the first SetShown(true) changes nothing.
    if (shown == shown_) return;
    shown_ = shown;
    for (auto& child : Children)
        if (child) child->SetActive(shown);
}

void WorldStatBar::UpdateDisplayValue() {
    // Written as a negated comparison so that NaN, which fails every comparison, hides the bar
    // too.
    if (!(current > 0.0f) || current >= max || !std::isfinite(current)) {
        SetShown(false);
        return;
    }
    SetShown(true);
    // Here current is above 0 and below max, so the share lies between 0 and 1: 30 of 120 gives
    // 0.25, a fill scale of 0.25 and the text "25/100".
    percentage = current / max;
    if (Transform* fill = SpriteFrontTrf.get()) {
        Vector3 scale = fill->localScale();
        scale.x = percentage;
        fill->set_localScale(scale);
    }
    if (Text* text = TextMesh.get()) text->text = Fixed(percentage * 100.0f, 0) + ofHundredString;
    // Copying the camera's rotation keeps the bar parallel to the view instead of aiming it at the
    // camera's position.
    if (Transform* cam = CamTrf.get()) transform()->set_rotation(cam->rotation());
}

void StatView::SetIcon(std::shared_ptr<Sprite> sprite) {
    if (m_Icon) m_Icon->sprite = std::move(sprite);
}

void StatView::SetNameStat(const std::string& name) {
    if (!m_NameStat) return;
    std::string upper = name;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast. It
    // works byte by byte.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m_NameStat->text = upper;
}

void StatView::SetValue(float value) {
    if (!m_Value) return;
    if (value > 0.0f) {
        // The plus is added by hand; a negative number brings its own minus. The sign is tested
        // before rounding, so 0.004 reads "+0.00" in black.
        m_Value->text = "+" + Fixed(value, 2);
        m_Value->color = Color::black;
    } else if (value < 0.0f) {
        m_Value->text = Fixed(value, 2);
        m_Value->color = Color::red;
    } else {
        m_Value->text = Fixed(0.0f, 2);
        m_Value->color = Color::white;
    }
}

void StatsRefrash::RefreshStats() {
    PlayerManager* players = PlayerManager::Instance();
    if (!players) return;
    // Each controller is optional and refreshed independently of the other.
    if (AnimationController* animation = players->AnimationController.get()) animation->SetPlayerStats();
    if (WeaponController* weapons = players->WeaponController.get()) weapons->UpdatePlayerStats();
}

} // namespace game
