#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD
#include <memory>
#include <vector>

namespace game {

// Editor icons for scene objects: a coloured label or a circle or diamond shown beside an
// object in the editor's scene view. A built game has no scene view, so setting or removing
// an icon changes nothing anyone sees; the icon tables are made empty on first use (8
// labels, 16 icons), as the editor would fill them from its own textures.
class IconManager {
public:
    enum class LabelIcon { None = -1, Gray = 0, Blue, Teal, Green, Yellow, Orange, Red, Purple };
    enum class Icon {
        None = -1,
        CircleGray = 0, CircleBlue, CircleTeal, CircleGreen, CircleYellow, CircleOrange, CircleRed, CirclePurple,
        DiamondGray, DiamondBlue, DiamondTeal, DiamondGreen, DiamondYellow, DiamondOrange, DiamondRed, DiamondPurple
    };

    static void SetIcon(GameObject* gObj, LabelIcon icon);
    static void SetIcon(GameObject* gObj, Icon icon);
    static void RemoveIcon(GameObject* gObj);

    // The editor's textures per label and per icon; entries stay empty in a built game.
    static const std::vector<std::shared_ptr<Texture2D>>& labelIcons();
    static const std::vector<std::shared_ptr<Texture2D>>& largeIcons();
};

// The same operations called on the object.
namespace IconManagerExtension {
inline void SetIcon(GameObject* gObj, IconManager::LabelIcon icon) { IconManager::SetIcon(gObj, icon); }
inline void SetIcon(GameObject* gObj, IconManager::Icon icon) { IconManager::SetIcon(gObj, icon); }
inline void RemoveIcon(GameObject* gObj) { IconManager::RemoveIcon(gObj); }
} // namespace IconManagerExtension

} // namespace game

#endif
