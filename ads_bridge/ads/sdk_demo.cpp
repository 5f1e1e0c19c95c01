/*
 * Drives the host bridge by hand from a test menu. Each working button fetches the bridge through
 * one helper and makes a single call with fixed sample arguments, so the bridge's own mode and gap
 * checks still apply. Start also flips the menu off and on and logs the country code.
 */
#include "ads_bridge/ads/sdk_demo.h"

#if CITY_DEV_BUILD
#include "ads_bridge/host/ad_manager.h"
#include "platform/host/host_names.h"
#include "platform/host/java_bridge.h"

namespace game {

// Invoke names its target by string, so HideMenu and ShowMenu need their entries here.
METHODS(Demo, {"HideMenu", &Demo::HideMenu}, {"ShowMenu", &Demo::ShowMenu}, {"showInsert", &Demo::showInsert},
        {"showInsertVideo", &Demo::showInsertVideo}, {"showVideo", &Demo::showVideo},
        {"nativeImageBtnClicked", &Demo::nativeImageBtnClicked}, {"onEvent", &Demo::onEvent},
        {"showBanner", &Demo::showBanner}, {"hidNative", &Demo::hidNative}, {"showNative", &Demo::showNative},
        {"slts", &Demo::slts}, {"more", &Demo::more}, {"yszc", &Demo::yszc}, {"exitgame", &Demo::exitgame},
        {"enterGameCenter", &Demo::enterGameCenter}, {"showInsertSize", &Demo::showInsertSize},
        {"showNativeImg", &Demo::showNativeImg}, {"hideNativeImg", &Demo::hideNativeImg});

namespace {
// Returns null after logging a warning, which makes a button press without a bridge harmless.
ADManager* Bridge() {
    ADManager* bridge = ADManager::instance();
    if (!bridge) Debug::LogWarning("Demo: no host bridge");
    return bridge;
}
} // namespace

void Demo::Awake() { Screen::orientation = ScreenOrientation::AutoRotation; }

void Demo::Start() {
    // Both delays count from Start, so the menu is hidden between seconds 2 and 4.
    Invoke("HideMenu", 2.0f);
    Invoke("ShowMenu", 4.0f);
    namespace names = platform::host_names;
    // A failed Java query ends in the log instead of leaving Start as an exception.
    try {
        Debug::Log("Demo: country code " + platform::JavaBridge::CallObjectString(names::CountryCodeClass, names::GetCountryCode));
    } catch (const Failure& failure) {
        Debug::LogError(std::string("Demo: the country code query failed: ") + failure.what());
    }
}

void Demo::HideMenu() {
    if (menu) menu->SetActive(false);
}
void Demo::ShowMenu() {
    if (menu) menu->SetActive(true);
}

void Demo::showInsert() {
    if (auto* b = Bridge()) b->showInsert();
}
void Demo::showInsertVideo() {
    // Unlike showInsert, this request is not held back by the interstitial gap.
    if (auto* b = Bridge()) b->showFullScreenVideo();
}
void Demo::showVideo() {
    // With no failure callback, a failed or closed video shows just the bridge's toast.
    if (auto* b = Bridge()) b->showVideo([] { Debug::Log("这里写获得奖励的方法"); }, nullptr);
}
void Demo::nativeImageBtnClicked() {
    if (auto* b = Bridge()) b->nativeImageBtnClicked();
}
void Demo::onEvent() {
    if (auto* b = Bridge()) b->onEvent("enterGame");
}
void Demo::showBanner() {
    if (auto* b = Bridge()) b->showBanner();
}
void Demo::hidNative() {
    if (auto* b = Bridge()) b->hideNative();
}
void Demo::showNative() {
    if (auto* b = Bridge()) b->showNative(30, 10, 40);
}
void Demo::slts() {
    if (auto* b = Bridge()) b->showslts(16, "");
}
void Demo::more() {
    if (auto* b = Bridge()) b->more();
}
void Demo::yszc() {
    if (auto* b = Bridge()) b->yizc();
}
void Demo::exitgame() {
    if (auto* b = Bridge()) b->exitGame();
}
void Demo::enterGameCenter() {
    // The callback waits in the bridge until the host reports success.
    if (auto* b = Bridge()) b->enterTamoGameCenter([] { Debug::Log("获得奖励"); });
}
void Demo::showInsertSize() {
    // Shares its gap with showInsert, so pressing one button soon after the other sends nothing.
    if (auto* b = Bridge()) b->showInsertCloseSize(50);
}

} // namespace game
#endif
