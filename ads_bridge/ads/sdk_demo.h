#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD
namespace game {

// The host integration's test panel: one button per host call of the bridge, the country
// code the host's Java object reports, and its menu hidden 2 s after start and shown again
// 2 s later.
class Demo : public Behaviour {
    COMPONENT(Demo)
public:
    Ref<GameObject> menu;

    void Awake() override;
    void Start() override;

    void HideMenu();
    void ShowMenu();

    // the buttons
    void showInsert();
    void showInsertVideo();
    void showVideo();
    void nativeImageBtnClicked();
    void onEvent();
    void showBanner();
    void hidNative();
    void showNative();
    void slts();
    void more();
    void yszc();
    void exitgame();
    void enterGameCenter();
    void showInsertSize();
    void showNativeImg() {}
    void hideNativeImg() {}
};

} // namespace game
#endif
