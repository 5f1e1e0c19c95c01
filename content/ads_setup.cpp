/*
 * Builds the advertising objects of the game and menu scenes and wires them to their buttons.
 * Several are switched off first, given their components and fields, and switched on later, so
 * that code run on waking sees a finished setup. Most button handlers are passed as method names
 * in strings, which the compiler can't check, so renaming a handler means changing its string here
 * too. The game and menu builders put their UI on the scene's canvas, and BuildGameAds also hangs
 * panels on the HUD's Game and Main objects.
 */
#include "content/ads_setup.h"

#include "ads_bridge/ads/ad_panels.h"
#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/ads/hud_ad_timers.h"
#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/native/native_selfad.h"
#include "ads_bridge/privacy/channel_buttons.h"
#include "ads_bridge/privacy/privacy_view_controller.h"
#include "ads_bridge/rewards/free_dao_ju.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "ads_bridge/rewards/helpful_ads.h"
#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "ads_bridge/rewards/help_buttons.h"
#include "ads_bridge/rewards/pause_menu_offers.h"
#include "ads_bridge/rewards/showvad.h"
#include "content/ui_kit.h"
#include "ui/language/locale_area.h"

namespace content {

using namespace game;

namespace {

// A scene without a canvas gets a new one, so the callers don't test for null.
GameObject* Canvas(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    return canvas ? canvas : ui_kit::MakeCanvas();
}

// A child of `parent` by name, created as a full panel when missing.
GameObject* Child(Transform* parent, const char* name) {
    if (Transform* found = parent->Find(name)) return found->gameObject();
    return ui_kit::Panel(name, parent);
}

// Puts a help of type T on a new child of the manager. Setting the message after AddComponent
// works because BuildHelpfulAds keeps the manager inactive meanwhile, and a child of an inactive
// parent doesn't wake.
template <class T>
T* Help(GameObject* manager, const char* name, const char* message) {
    auto* help = GameObject::Create(name, manager->transform())->AddComponent<T>();
    help->Message = message;
    return help;
}

// A native-ad view: its picture with the click button and label, and the logo.
Native_Selfad* NativeView(const char* name, Transform* parent, Vector2 anchor, Vector2 offset) {
    GameObject* view = ui_kit::Element(name, parent, anchor, offset, Vector2(360, 240));
    // Off before Native_Selfad is added, so the component first wakes when the caller activates
    // the view, with bg, logo and adtext already set.
    view->SetActive(false);
    auto* ad = view->AddComponent<Native_Selfad>();
    GameObject* picture = ui_kit::Element("bg", view->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(360, 240));
    ad->bg = picture->AddComponent<Image>();
    ad->bg->raycastTarget = false;
    ad->logo = ui_kit::Element("logo", picture->transform(), Vector2(0, 1), Vector2(40, -40), Vector2(64, 64))
                   ->AddComponent<Image>();
    ad->logo->raycastTarget = false;
    // The ad receives the click, so it must exist before the button. The label starts blank, and
    // adtext keeps hold of it.
    Button* click = ui_kit::MakeButton("AdButton", picture->transform(), "", Vector2(0.5f, 0), Vector2(0, 40), ad,
                                       "onAdClick");
    ad->adtext = click->gameObject()->GetComponentInChildren<Text>();
    // A switch separate from the view's: activating the view wakes the component while the picture
    // stays hidden.
    picture->SetActive(false);
    return ad;
}

} // namespace

void BuildAdBridge(Scene&) {
    // The bridge is made for the build's locale area (`city --locale`), which decides its ad
    // mode, its toasts and the interface's language.
    GameObject* object = GameObject::Create("ADManager");
    object->SetActive(false);   // wakes with its area in place
    auto* bridge = object->AddComponent<ADManager>();
    const std::string& area = LocaleArea::Get();
    // The match is exact and case-sensitive, and anything but CN or APP falls back to EN, so "cn"
    // gives EN.
    bridge->Locale_area = area == "CN" ? ADManager::gnhw::CN : area == "APP" ? ADManager::gnhw::APP : ADManager::gnhw::EN;
    object->SetActive(true);
    GameObject::Create("AdsController")->AddComponent<AdsController>();
}

GameObject* BuildHelpfulAds(Scene&) {
    GameObject* manager = GameObject::Create("HelpfullAdsManager");
    manager->SetActive(false);   // wakes with its helps in place
    Help<HealingAds>(manager, "Healing", "Watch a video to heal 25% of your health?");
    Help<TimeAds>(manager, "Time", "Watch a video for more time?");
    Help<SecondBreathAds>(manager, "SecondBreath", "Watch a video to get your breath back?");
    Help<RepairAds>(manager, "Repair", "Watch a video to repair your vehicle?");
    Help<AmmoAds>(manager, "Ammo", "Watch a video for more ammunition?");
    Help<MoneyAds>(manager, "Money", "Watch a video for 300 money?");
    // Added after the helps, so they are already its children when the manager wakes.
    manager->AddComponent<HelpfullAdsManager>()->HelpTimerLength = 60.0f;
    manager->SetActive(true);
    return manager;
}

void BuildGameAds(Scene& scene) {
    GameObject* canvas = Canvas(scene);
    // The HUD has to be built first: Child then finds its Game and Main objects, whereas an
    // earlier call would make empty panels of those names.
    GameObject* game = Child(canvas->transform(), "Game");
    GameObject* main = Child(game->transform(), "Main");
    // Main's own graphics stop catching touches, which then reach what lies beneath. Graphics on
    // its children keep their setting.
    for (Graphic* graphic : main->GetComponents<Graphic>()) graphic->raycastTarget = false;

    // The gift giver the free-gift panel calls, and the panel itself (hidden until the HUD
    // opens it on a gift).
    GameObject* giver = ui_kit::Element("freeadGift", main->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(1, 1));
    giver->AddComponent<showvad>();
    // The gift panel lies on the HUD's game page under its touch areas and the dialogs; the
    // buttons below sit on the canvas itself, above the page.
    GameObject* giftPanel = ui_kit::Element("FreeGiftPanel", main->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                            Vector2(700, 500));
    // Off before freeDaoJu is added, so opening the panel wakes it with its icons and sprite lists
    // filled in.
    giftPanel->SetActive(false);
    auto* gift = giftPanel->AddComponent<freeDaoJu>();
    gift->Icon = ui_kit::Element("Icon", giftPanel->transform(), Vector2(0.5f, 0.6f), Vector2(0, 0), Vector2(200, 200))
                     ->AddComponent<Image>();
    gift->Icon->raycastTarget = false;
    gift->IconName = ui_kit::Element("IconName", giftPanel->transform(), Vector2(0.5f, 0.3f), Vector2(0, 0),
                                     Vector2(300, 60))
                         ->AddComponent<Image>();
    gift->IconName->raycastTarget = false;
    // Both lists grow together, so one gift index picks the icon and its name picture. The single
    // sprite name gives each list GiftCount entries, all the same sprite; a second name would
    // append another GiftCount entries after them, not replace them.
    for (const char* name : {"UI/Common/UISprite"}) {
        for (int i = 0; i < freeDaoJu::GiftCount; ++i) {
            gift->IconArr.push_back(Resources::Load<Sprite>(name));
            gift->IconNameArr.push_back(Resources::Load<Sprite>(name));
        }
    }
    ui_kit::MakeButton("Get", giftPanel->transform(), "FREE", Vector2(0.5f, 0), Vector2(-160, 60), gift, "onBtnClick");
    ui_kit::MakeButton("Close", giftPanel->transform(), "X", Vector2(1, 1), Vector2(-60, -60), gift, "onClose");

    // The HUD's native ad and the ad timers beside the HUD's root.
    Native_Selfad* hudAd = NativeView("NativeAd", game->transform(), Vector2(0, 0), Vector2(200, 400));
    auto* timers = canvas->AddComponent<HudAdTimers>();
    timers->biggift = gift;
    timers->commonicon = hudAd;
    hudAd->gameObject()->SetActive(true);

    // The help buttons, shown while the hero is short of health or money.
    auto* help = canvas->AddComponent<HelpButtons>();
    // The component sits on the canvas, not on the buttons, so hiding both of them leaves it
    // active and able to show them again.
    help->HealthShare = 0.6f;
    help->HealButton = ui_kit::MakeButton("HealHelp", canvas->transform(), "+HEALTH", Vector2(0, 0.5f), Vector2(600, 250),
                                          help, "OfferHeal")
                           ->gameObject();
    help->MoneyButton = ui_kit::MakeButton("MoneyHelp", canvas->transform(), "+MONEY", Vector2(0, 0.5f), Vector2(600, 150),
                                           help, "OfferMoney")
                            ->gameObject();
    help->HealButton->SetActive(false);
    help->MoneyButton->SetActive(false);

    // The free-gems button, hidden until the host sets an offer mode.
    GameObject* money = GameObject::Create("FreeMoneyManager");
    auto* freeMoney = money->AddComponent<FreeMoneyManager>();
    Button* gems = ui_kit::MakeButton("MoneyButton", canvas->transform(), "FREE GEMS", Vector2(0, 1), Vector2(600, -150),
                                      freeMoney, "addGems");
    // Relies on MakeButton putting an Image on the button's own object; the result isn't tested
    // for null.
    gems->gameObject()->GetComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/UISprite");
    freeMoney->MoneyButton = gems->gameObject();

    // The pause menu's offers on the hero's interactions object, where the host sends the
    // luck draw, with their buttons on a strip of their own.
    GameObject* interactions = GameObject::Find("PlayerInteractionsManager", true);
    // This return skips just the offers and their strip; everything built above stays in place.
    if (!interactions) {
        Debug::LogWarning("content: no PlayerInteractionsManager object for the pause menu's offers");
        return;
    }
    auto* offers = interactions->AddComponent<PauseMenuOffers>();
    GameObject* strip = ui_kit::Element("PauseOffers", canvas->transform(), Vector2(0.5f, 0), Vector2(0, 200),
                                        Vector2(1000, 100));
    // Anchors at the left edge, middle and right edge with offsets 180, 0 and -180 place the
    // buttons at x 180, 500 and 820 of the 1000-wide strip, 320 apart.
    ui_kit::MakeButton("Stamina", strip->transform(), "x2 STAMINA", Vector2(0, 0.5f), Vector2(180, 0), offers,
                       "addStaminaHandler");
    ui_kit::MakeButton("LuckDraw", strip->transform(), "LUCK DRAW", Vector2(0.5f, 0.5f), Vector2(0, 0), offers,
                       "luckDrawMoreone");
    ui_kit::MakeButton("SkillPoints", strip->transform(), "+5 POINTS", Vector2(1, 0.5f), Vector2(-180, 0), offers,
                       "addSpHandler");
    // Hiding the parent hides all three buttons. Their own active flags stay on, so activating the
    // strip brings them back together.
    strip->SetActive(false);
}

void BuildMenuAds(Scene& scene) {
    GameObject* canvas = Canvas(scene);
    // Left active, unlike the gift panel, so the dialog is on screen unless its controller hides
    // it.
    GameObject* dialog = ui_kit::Panel("PrivacyDialog", canvas->transform());
    auto* privacy = dialog->AddComponent<PrivacyViewController>();
    // A CanvasGroup acts on everything below its object, so this one covers the text and both
    // buttons.
    privacy->m_CanvasGroup = dialog->AddComponent<CanvasGroup>();
    privacy->m_Link = "https://city.example.com/privacy";
    ui_kit::Label("Text", dialog->transform(), "We keep your progress on this device only.", Vector2(0.5f, 0.6f),
                  Vector2(0, 0), Vector2(900, 200), 36);
    ui_kit::MakeButton("Accept", dialog->transform(), "ACCEPT", Vector2(0.5f, 0.3f), Vector2(0, 0), privacy, "Confirm");
    ui_kit::MakeButton("Link", dialog->transform(), "PRIVACY POLICY", Vector2(0.5f, 0.2f), Vector2(0, 0), privacy,
                       "OpenLink");

    GameObject* links = ui_kit::Element("ChannelButtons", canvas->transform(), Vector2(1, 0), Vector2(-200, 200),
                                        Vector2(360, 320));
    GameObject* centre = ui_kit::Panel("GameCenterDialog", links->transform());
    // Starts closed. The Enter button is a child of this panel, so it can't be seen or pressed
    // until the panel is active.
    centre->SetActive(false);
    // One script serves both buttons, and it sits on the parent so that closing the dialog doesn't
    // switch it off.
    auto* tamo = links->AddComponent<TamoScript>();
    tamo->gamecenterLayer = centre;
    tamo->btn1 = ui_kit::MakeButton("GameCenter", links->transform(), "GAME CENTRE", Vector2(0.5f, 1), Vector2(0, -40),
                                    tamo, "clickbtn")
                     ->gameObject();
    tamo->btn2 = ui_kit::MakeButton("Enter", centre->transform(), "ENTER", Vector2(0.5f, 0.5f), Vector2(0, 0), tamo, "open")
                     ->gameObject();
    GameObject* more = ui_kit::MakeButton("More", links->transform(), "MORE GAMES", Vector2(0.5f, 0.5f), Vector2(0, 0))
                           ->gameObject();
    auto* moreScript = more->AddComponent<MoreScript>();
    // The script lives on the button's own object, so the button is made without a target and
    // wired once the script exists. The member pointer is checked by the compiler, unlike the
    // handler names given as strings.
    more->GetComponent<Button>()->onClick.AddListener(moreScript, &MoreScript::clickMore);
    GameObject* policy = ui_kit::MakeButton("Policy", links->transform(), "PRIVACY", Vector2(0.5f, 0), Vector2(0, 40))
                             ->gameObject();
    auto* policyScript = policy->AddComponent<YszcScripte>();
    policy->GetComponent<Button>()->onClick.AddListener(policyScript, &YszcScripte::clickMore);
}

} // namespace content
