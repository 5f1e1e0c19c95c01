/*
 * Decides the build's language and swaps interface content to match it. The first manager to wake
 * survives scene changes and loads the Chinese sprites; after that the swap components call into
 * it as they start or are enabled. Two values steer everything: changeType_, the language the
 * scenes are written in, and getLanguageType, the language to show. changeTextPart does its work
 * only when they differ. The show and hide components need no manager, because the language
 * decision is static.
 */
#include "ui/language/language_manager.h"

#include <functional>

#include "ads_bridge/host/ad_manager.h"
#include "platform/frame/reset_hooks.h"
#include "platform/host/java_bridge.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/language/locale_area.h"

namespace game {

namespace {
// changeType_ is static and would otherwise keep the value set by an earlier manager.
const platform::ResetHook forgetAuthoredLanguage([] { LanguageManager::changeTypeReset(); });
} // namespace

const std::vector<std::vector<std::string>>& LanguageConfig::languageArray() {
    // The column numbers match the constants Chinese = 1 and English = 2, so a language value
    // indexes a row directly. Reordering the columns would break getLanguageText.
    static const std::vector<std::vector<std::string>> rows = {
        {"1.0", "你的弹药用完了，看广告吧，可以得到一些免费弹药！",
         "You are out of ammo, watch ads to get some free ammunition!"},
        {"1.0", "你耗尽了体力，看广告立即补充体力。", "You drained your stamina, watch ads to refill it immediately."},
    };
    return rows;
}

const std::vector<std::string>& LanguageManager::SpriteFolders() {
    static const std::vector<std::string> folders = {"chinese/Textures", "chinese/Textures/LevelIcon", "chinese/UI 2.0",
                                                     "chinese/UI 2.0/2.0"};
    return folders;
}

int LanguageManager::changeType() { return changeType_; }
void LanguageManager::changeTypeReset() { changeType_ = English; }

void LanguageManager::Awake() {
    if (_instance && _instance.get() != this) {
        // A duplicate leaves before touching shared state, so its isChinese and font have no
        // effect. Nothing of this object may be used after the immediate destruction.
        Object::DestroyImmediate(gameObject());
        return;
    }
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
    if (isChinese) changeType_ = Chinese;
    ht.clear();
    // The host is asked, as the phone build does; its answer is kept and decides nothing.
    try {
        // A failed host call must not end Awake here, or the sprites below would not be loaded.
        languagType = JavaBridge::CallActivityInt("getLanguageType");
    } catch (const Failure& failure) {
        Debug::LogWarning(std::string("LanguageManager: the host's language query failed: ") + failure.what());
        languagType = 0;
    }
    for (const std::string& folder : SpriteFolders()) {
        // spriteArr is replaced on each pass and ends up holding the last folder, while ht gathers
        // all of them. If "ok" is in the first and last folders, ht keeps the first one and
        // changeEnglishImage finds the last.
        spriteArr = Resources::LoadAll<Sprite>(folder);
        for (const auto& sprite : spriteArr)
            if (sprite && !ht.count(sprite->name)) ht[sprite->name] = sprite;
    }
    if (!font) Debug::LogWarning("LanguageManager: no font for swapped texts; they keep their own");
}

void LanguageManager::OnDestroy() {
    // A duplicate destroying itself also comes through here and must not unregister the surviving
    // manager.
    if (_instance.get() == this) _instance = nullptr;
}

bool LanguageManager::isGuoNei() {
    // The ad bridge holds the build's locale area; before one wakes (or in a scene without
    // one) the build's setting it is made from answers the same.
    if (const ADManager* bridge = ADManager::instance()) return bridge->isGuoNei;
    return LocaleArea::isGuoNei();
}

int LanguageManager::getLanguageType() {
    const int decided = isGuoNei() ? 1 : 0;
    // Overwrites the host's answer, so languagType holds the decision from the first call on.
    if (LanguageManager* manager = _instance.get()) manager->languagType = decided;
    // The decision is 1 or 0, so the result is Chinese for 1 and English for 0.
    switch (decided) {
    case 1: return 1;
    case 0: return 2;
    case 2: return 3;
    case 10: return 4;
    case 9: return 5;
    case 3: return 6;
    case 13: return 7;
    case 8: return 8;
    default: return 2;
    }
}

std::string LanguageManager::getLanguageText(const std::string& str) {
    const auto column = static_cast<std::size_t>(changeType_);
    for (const auto& row : LanguageConfig::languageArray()) {
        // Only whole, identical sentences match. With English scenes and a domestic build, an
        // English sentence is found in column 2 and column 1 of the same row is returned.
        if (row[column] != str) continue;
        const int language = getLanguageType();
        return language == Chinese || language == English ? row[static_cast<std::size_t>(language)] : str;
    }
    return str;
}

std::string LanguageManager::SpriteKey(const Sprite& sprite) {
    auto number = [](float value) {
        std::string text = std::to_string(value);
        // to_string writes six decimals, so 128 arrives as "128.000000"; stripping the zeros and
        // then the point leaves "128", and 64.5 stays "64.5". A sprite "ok" of 128 by 64.5 gets
        // the key "ok_128_64.5".
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    const Rect rect = sprite.textureRect();
    return sprite.name + "_" + number(rect.width) + "_" + number(rect.height);
}

void LanguageManager::changeTextPart(Transform* root) {
    // When both languages agree, the tree is not walked and even the fonts stay as they are.
    if (!root || getLanguageType() == changeType_) return;
    int texts = 0, images = 0, buttons = 0;
    std::function<void(Transform*)> visit = [&](Transform* node) {
        GameObject* object = node->gameObject();
        // A node is treated as the first kind that fits: text, then image, then sprite-swap
        // button. Its children are visited in every case.
        if (Text* text = object->GetComponent<Text>()) {
            // The font is changed even for a text that is not in the table, and such a text is not
            // counted as swapped.
            if (font) text->font = font;
            const std::string swapped = getLanguageText(text->text);
            if (swapped != text->text) {
                text->text = swapped;
                ++texts;
            }
        } else if (Image* image = object->GetComponent<Image>()) {
            const auto before = image->sprite;
            changeEnglishImage(image);
            if (image->sprite != before) ++images;
        } else if (Button* button = object->GetComponent<Button>();
                   button && button->transition == Selectable::Transition::SpriteSwap) {
            // Pointers to the state sprites are used so that an assignment in the loop changes the
            // button itself.
            for (std::shared_ptr<Sprite>* sprite : {&button->spriteState.highlightedSprite,
                                                    &button->spriteState.pressedSprite,
                                                    &button->spriteState.disabledSprite}) {
                if (!*sprite) continue;
                // ht is keyed by plain sprite names, so this finds a replacement only if its own
                // name already ends in the width and height of the original.
                auto found = ht.find(SpriteKey(**sprite));
                if (found != ht.end()) {
                    *sprite = found->second;
                    ++buttons;
                }
            }
        }
        for (int i = 0; i < node->childCount(); ++i) visit(node->GetChild(i));
    };
    visit(root);
    Debug::Log("LanguageManager: '" + root->gameObject()->name + "' in Chinese: " + std::to_string(texts) +
               " texts, " + std::to_string(images) + " images, " + std::to_string(buttons) + " button sprites swapped");
}

void LanguageManager::changeText() {
    // The flag is passed to Find along with the name; without a canvas the call does nothing.
    if (GameObject* canvas = GameObject::Find("Canvas", true)) changeTextPart(canvas->transform());
}

void LanguageManager::changeEnglishImage(Image* image) {
    if (!image || !image->sprite) return;
    for (const auto& sprite : spriteArr) {
        if (sprite && sprite->name == image->sprite->name) {
            image->sprite = sprite;
            return;
        }
    }
}

// ---- swap components ----

namespace {
LanguageManager* Manager(const char* who) {
    LanguageManager* manager = LanguageManager::instance();
    if (!manager) Debug::LogWarning(std::string(who) + ": no LanguageManager has woken; nothing is swapped");
    return manager;
}

// The build shows another language than the scenes are authored in.
bool LanguageDiffers(const LanguageManager& manager) {
    const bool chineseBuild = LanguageManager::getLanguageType() == LanguageManager::Chinese;
    // Compared with this manager's isChinese: a Chinese build of Chinese scenes, or an English
    // build of English ones, gives false and the item stays as authored.
    return chineseBuild != manager.isChinese;
}
} // namespace

void TranslateObject::Start() {
    if (LanguageManager* manager = Manager("TranslateObject")) manager->changeTextPart(transform());
}

void TranslateObject_enable::OnEnable() {
    if (LanguageManager* manager = Manager("TranslateObject_enable")) manager->changeTextPart(transform());
}

void ItemTransalte::Start() {
    LanguageManager* manager = Manager("ItemTransalte");
    if (!manager || !LanguageDiffers(*manager)) return;
    if (Text* text = GetComponent<Text>()) {
        // The text is replaced even when the manager has no font; then the old font stays.
        if (manager->font && text->font != manager->font) text->font = manager->font;
        text->text = transstr;
    } else if (Image* image = GetComponent<Image>()) {
        if (trancsprite) image->sprite = trancsprite;
    } else if (RawImage* raw = GetComponent<RawImage>()) {
        // A raw image takes the sprite's whole texture, not the sprite's rectangle within it.
        if (trancsprite && trancsprite->texture && raw->texture != trancsprite->texture) raw->texture = trancsprite->texture;
    }
}

void Chinese_show::Start() { Apply(); }
// OnEnable also covers later activations: if other code switches the object on in the wrong
// language, it is switched off again at once.
void Chinese_show::OnEnable() { Apply(); }

void Chinese_show::Apply() {
    const bool chinese = LanguageManager::getLanguageType() == LanguageManager::Chinese;
    // Any value other than chinese_show means the opposite case, shown when the language is not
    // Chinese.
    const bool show = chinaShow == showType::chinese_show ? chinese : !chinese;
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

// Checked once, at the start, so an object switched on again afterwards stays visible.
void guoneishow::Start() {
    const bool show = LanguageManager::isGuoNei();
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

} // namespace game
