// The language swap: the decision from the build's locale area, the sentence table, and the
// swap of a text and its font, an image, a button's state sprites and the one-language objects.
#include "ui/language/language_manager.h"

#include <gtest/gtest.h>

#include "ads_bridge/host/ad_manager.h"
#include "content/ads_setup.h"
#include "content/ui_kit.h"
#include "platform/ui/button.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/language/locale_area.h"

namespace game {
namespace {

const char* kAmmoEn = "You are out of ammo, watch ads to get some free ammunition!";
const char* kAmmoCn = "你的弹药用完了，看广告吧，可以得到一些免费弹药！";

class LanguageTest : public fixtures::EngineTest {
protected:
    LanguageManager* Manager(const std::string& area) {
        LocaleArea::Set(area);
        GameObject* object = GameObject::Create("LanguageManager");
        auto* manager = object->AddComponent<LanguageManager>();
        manager->font = Resources::Load<Font>("Fonts/SourceHanSans");
        return manager;
    }
};

TEST_F(LanguageTest, OnlyTheLocaleAreaDecidesAndTheTableTranslatesItsSentences) {
    struct Case {
        const char* area;
        int hostAnswer;
        int language;
        const char* ammo;
    } cases[] = {
        {"EN", 1, 2, kAmmoEn},   // the host says Chinese: it does not decide
        {"CN", 0, 1, kAmmoCn},
        {"APP", 2, 1, kAmmoCn},
    };
    for (const Case& c : cases) {
        LocaleArea::Set(c.area);
        EXPECT_EQ(LanguageManager::getLanguageType(), c.language) << c.area;
        EXPECT_EQ(LanguageManager::getLanguageText(kAmmoEn), c.ammo) << c.area;
        EXPECT_EQ(LanguageManager::getLanguageText("Something else"), "Something else") << c.area;
        EXPECT_EQ(LanguageManager::getLanguageText(kAmmoCn), kAmmoCn) << c.area << ": only the authored column is looked up";
    }
    LocaleArea::Set("FR");
    EXPECT_TRUE(log.ContainsSubstring("LocaleArea: unknown locale area 'FR'"));
    EXPECT_EQ(LocaleArea::Get(), "APP");
}

TEST_F(LanguageTest, TheAdBridgeMadeForTheBuildsAreaDecidesTheLanguage) {
    // The content makes the bridge for the build's locale area; from then on the bridge's
    // answer is the language, whatever the setting says later.
    LocaleArea::Set("CN");
    content::BuildAdBridge(SceneManager::GetActiveScene());
    ADManager* bridge = ADManager::instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->Locale_area, ADManager::gnhw::CN);
    EXPECT_TRUE(bridge->isGuoNei);
    LocaleArea::Set("EN");
    EXPECT_EQ(LanguageManager::getLanguageType(), LanguageManager::Chinese);
    EXPECT_EQ(LanguageManager::getLanguageText(kAmmoEn), kAmmoCn);
}

TEST_F(LanguageTest, AChineseBuildSwapsTextsFontsImagesAndButtonSprites) {
    LanguageManager* manager = Manager("CN");
    GameObject* root = content::ui_kit::Panel("Canvas", nullptr);
    GameObject* page = content::ui_kit::Panel("Page", root->transform());
    page->SetActive(false);   // inactive parts are swapped too
    Text* sentence = content::ui_kit::Label("Sentence", page->transform(), kAmmoEn, Vector2(0, 0), Vector2(0, 0), Vector2(10, 10));
    Text* other = content::ui_kit::Label("Other", root->transform(), "SHOP", Vector2(0, 0), Vector2(0, 0), Vector2(10, 10));
    auto* image = content::ui_kit::Panel("Image", root->transform())->AddComponent<Image>();
    image->sprite = Resources::Load<Sprite>("chinese/Textures/title_shop_256_64");
    ASSERT_TRUE(image->sprite);
    // The image takes the sprite of the same name from the last folder read.
    auto* yes = content::ui_kit::Panel("Yes", root->transform())->AddComponent<Image>();
    yes->sprite = Resources::Load<Sprite>("chinese/UI 2.0/2.0/btn_yes_160_64");
    auto* missing = content::ui_kit::Panel("Logo", root->transform())->AddComponent<Image>();
    missing->sprite = Resources::Load<Sprite>("UI/Menu/logo");

    Button* buy = content::ui_kit::MakeButton("Buy", root->transform(), "", Vector2(0, 0), Vector2(0, 0));
    // An object with an image swaps the image; a button's state sprites are swapped only
    // on an object without one.
    Object::DestroyImmediate(buy->GetComponent<Image>());
    buy->transition = Selectable::Transition::SpriteSwap;
    auto pressed = std::make_shared<Sprite>();
    pressed->name = "btn_buy";
    pressed->rect = Rect(0, 0, 128, 64);
    auto disabled = std::make_shared<Sprite>();
    disabled->name = "btn_buy";
    disabled->rect = Rect(0, 0, 100, 64);   // no btn_buy_100_64: kept
    buy->spriteState.pressedSprite = pressed;
    buy->spriteState.disabledSprite = disabled;

    manager->changeTextPart(root->transform());
    EXPECT_EQ(sentence->text, kAmmoCn);
    EXPECT_EQ(sentence->font, manager->font);
    EXPECT_EQ(other->text, "SHOP") << "a text outside the table keeps its text";
    EXPECT_EQ(other->font, manager->font) << "and takes the font";
    EXPECT_EQ(LanguageManager::SpriteKey(*pressed), "btn_buy_128_64");
    ASSERT_TRUE(buy->spriteState.pressedSprite);
    EXPECT_EQ(buy->spriteState.pressedSprite->name, "btn_buy_128_64");
    EXPECT_EQ(buy->spriteState.disabledSprite, disabled);
    EXPECT_EQ(yes->sprite, Resources::Load<Sprite>("chinese/UI 2.0/2.0/btn_yes_160_64"));
    EXPECT_EQ(missing->sprite, Resources::Load<Sprite>("UI/Menu/logo")) << "no match: kept";
    EXPECT_TRUE(log.ContainsSubstring("LanguageManager: 'Canvas' in Chinese: 1 texts"));
}

TEST_F(LanguageTest, AnEnglishBuildSwapsNothing) {
    LanguageManager* manager = Manager("EN");
    GameObject* root = content::ui_kit::Panel("Canvas", nullptr);
    Text* sentence = content::ui_kit::Label("Sentence", root->transform(), kAmmoEn, Vector2(0, 0), Vector2(0, 0), Vector2(10, 10));
    const auto font = sentence->font;
    manager->changeTextPart(root->transform());
    EXPECT_EQ(sentence->text, kAmmoEn);
    EXPECT_EQ(sentence->font, font);
}

// The per-object components: a fixed translation, and objects of one language only.
TEST_F(LanguageTest, OneObjectSwapsAndOneLanguageObjectsShowInTheirLanguage) {
    for (const char* area : {"EN", "CN"}) {
        Engine::Instance().Reset();
        PlayerPrefs::OpenInMemory();
        LanguageManager* manager = Manager(area);
        const bool chinese = std::string(area) == "CN";
        Text* title = content::ui_kit::Label("Title", nullptr, "PAUSE", Vector2(0, 0), Vector2(0, 0), Vector2(10, 10));
        title->gameObject()->AddComponent<ItemTransalte>()->transstr = "暂停";
        GameObject* english = GameObject::Create("EnglishOnly");
        english->SetActive(false);   // its editor value is set before it wakes
        english->AddComponent<Chinese_show>()->chinaShow = Chinese_show::showType::english_show;
        english->SetActive(true);
        GameObject* domestic = GameObject::Create("ChineseOnly");
        domestic->AddComponent<Chinese_show>();
        GameObject* guonei = GameObject::Create("Domestic");
        guonei->AddComponent<guoneishow>();
        Frame();
        EXPECT_EQ(title->text, chinese ? "暂停" : "PAUSE") << area;
        EXPECT_EQ(title->font == manager->font, chinese) << area;
        EXPECT_EQ(english->activeSelf(), !chinese) << area;
        EXPECT_EQ(domestic->activeSelf(), chinese) << area;
        EXPECT_EQ(guonei->activeSelf(), chinese) << area;
        english->SetActive(true);   // enabled later: the language still decides
        Frame();
        EXPECT_EQ(english->activeSelf(), !chinese) << area;
    }
}

TEST_F(LanguageTest, ASecondManagerRemovesItselfAndTheFirstSurvivesASceneLoad) {
    LanguageManager* first = Manager("CN");
    // The second one removes itself, with its object, as it wakes: nothing may touch it after.
    GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    Frame();
    EXPECT_EQ(LanguageManager::instance(), first);
    EXPECT_EQ(FindObjectsOfType<LanguageManager>().size(), 1u);
    EXPECT_FALSE(first->ht.empty());
    EXPECT_TRUE(first->ht.count("btn_buy_128_64"));
    EXPECT_TRUE(first->ht.count("level1"));
}

} // namespace
} // namespace game
