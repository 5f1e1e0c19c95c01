#pragma once
// The interface's language. The scenes are authored in English (or, with isChinese, in
// Chinese); a build for the domestic market shows Chinese: LanguageManager decides the
// language from the build's locale area alone and swaps texts (through a small table of
// whole sentences), fonts, images and button sprites in the parts of the interface that ask
// for it. Swaps are one-way and happen when the swap components start or are enabled.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

// The sentences that code passes to the dialogs, in both languages: column 0 the row's
// version, 1 the Chinese text, 2 the English one.
struct LanguageConfig {
    static const std::vector<std::vector<std::string>>& languageArray();
    static inline std::vector<std::string> arlarr;
};

class LanguageManager : public Behaviour {
    COMPONENT(LanguageManager)
public:
    static constexpr int Chinese = 1;
    static constexpr int English = 2;
    // Where the Chinese sprites are read from, in order (the first folder wins on a name).
    static const std::vector<std::string>& SpriteFolders();

    // Developer switch: while it is set, FileManager collects the interface's texts.
    static inline bool printTextArrr = false;

    // editor values
    bool isChinese = false;               // the scenes are authored in Chinese
    std::shared_ptr<platform::Font> font; // given to every swapped text

    // run-time state
    int languagType = 0;                  // the host's answer, then the decision
    std::vector<std::shared_ptr<Sprite>> spriteArr;             // the last folder read
    std::map<std::string, std::shared_ptr<Sprite>> ht;          // every folder, by name
    // The language the scenes are authored in: English unless a manager says Chinese.
    static int changeType();
    static void changeTypeReset();

    // The manager that woke first; none before (a later copy destroys itself).
    static LanguageManager* instance() { return _instance.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // The build is for the domestic market: the ad bridge's isGuoNei (its locale area is not
    // EN); without a bridge, the build's locale area the bridge is made from.
    static bool isGuoNei();
    // 1 (Chinese) exactly when the build is for the domestic market, else 2 (English); the
    // host's answer never decides.
    static int getLanguageType();
    // The sentence in the current language when it is one of the table's sentences in the
    // authored language; any other text unchanged.
    static std::string getLanguageText(const std::string& str);

    // Swaps every text, image and sprite-swap button under root (inactive ones too) when the
    // current language differs from the authored one. Logs what it swapped.
    void changeTextPart(Transform* root);
    // The same for the scene object named "Canvas".
    void changeText();
    // The image's sprite becomes the last folder's sprite of the same name, when there is one.
    void changeEnglishImage(Image* image);
    // The key a button's state sprite is swapped by: name_width_height.
    static std::string SpriteKey(const Sprite& sprite);

private:
    static inline Ref<LanguageManager> _instance;
    static inline int changeType_ = English;
};

// Swaps everything under its object when it starts.
class TranslateObject : public Behaviour {
    COMPONENT(TranslateObject)
public:
    void Start() override;
};

// Swaps everything under its object each time it is enabled.
class TranslateObject_enable : public Behaviour {
    COMPONENT(TranslateObject_enable)
public:
    void OnEnable() override;
};

// Replaces its own text, image or raw image by its fields when the build's language differs
// from the authored one.
class ItemTransalte : public Behaviour {
    COMPONENT(ItemTransalte)
public:
    std::string transstr;
    std::shared_ptr<Sprite> trancsprite;
    void Start() override;
};

// Shows its object only in one language.
class Chinese_show : public Behaviour {
    COMPONENT(Chinese_show)
public:
    enum class showType { chinese_show = 0, english_show = 1 };
    showType chinaShow = showType::chinese_show;
    void Start() override;
    void OnEnable() override;

private:
    void Apply();
};

// Shows its object only in a build for the domestic market.
class guoneishow : public Behaviour {
    COMPONENT(guoneishow)
public:
    void Start() override;
};

} // namespace game
