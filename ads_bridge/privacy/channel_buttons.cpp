/*
 * Runs three menu buttons that hand over to the host through ADManager. Each Start decides once
 * whether its button shows, and the click methods forward to the bridge if there is one.
 * TamoScript also keeps the day of the last entry in PlayerPrefs, written by the success callback
 * and read by the next Start.
 */
#include "ads_bridge/privacy/channel_buttons.h"

#include "ads_bridge/host/ad_manager.h"
#include "platform/app/clock.h"

namespace game {

METHODS(TamoScript, {"clickbtn", &TamoScript::clickbtn}, {"open", &TamoScript::open});
METHODS(MoreScript, {"clickMore", &MoreScript::clickMore});
METHODS(YszcScripte, {"clickMore", &YszcScripte::clickMore});

namespace {
int Today() { return platform::Clock::Now().day; }
} // namespace

void TamoScript::Start() {
    // Entering on the 14th stores 14, so the button is hidden on the 14th and back on the 15th.
    // The default 0 matches no day of the month.
    if (btn1) btn1->SetActive(Today() != PlayerPrefs::GetInt(DayKey, 0));
}

void TamoScript::clickbtn() {
    if (gamecenterLayer) gamecenterLayer->SetActive(true);
}

void TamoScript::open() {
    ADManager* bridge = ADManager::instance();
    if (!bridge) {
        Debug::LogWarning("TamoScript: no host bridge for the game centre");
        return;
    }
    Ref<TamoScript> self(this);
    bridge->enterTamoGameCenter([self] {
        Debug::Log("TamoScript: the game centre was entered");
        // Only the buttons depend on this view being alive; the toast and the stored day follow
        // even if it was destroyed meanwhile.
        if (self) {
            if (self->btn1) self->btn1->SetActive(false);
            if (self->btn2) self->btn2->SetActive(false);
        }
        if (ADManager* host = ADManager::instance()) host->androidToast("恭喜获得奖励");
        PlayerPrefs::SetInt(DayKey, Today());
    });
}

void MoreScript::Start() {
    ADManager* bridge = ADManager::instance();
    // Read once here, so a later change to these bridge flags does not bring the button back.
    if (!bridge || !bridge->isGuoNei || !bridge->hasMore || bridge->isApplication) gameObject()->SetActive(false);
}

void MoreScript::clickMore() {
    if (ADManager* bridge = ADManager::instance()) bridge->more();
}

void YszcScripte::Start() {
    ADManager* bridge = ADManager::instance();
    if (!bridge || !bridge->isGuoNei) gameObject()->SetActive(false);
}

void YszcScripte::clickMore() {
    if (ADManager* bridge = ADManager::instance()) bridge->yizc();
}

} // namespace game
