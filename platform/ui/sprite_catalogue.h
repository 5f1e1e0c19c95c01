#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"

namespace platform {

class Font;
class Sprite;
class Texture2D;

// The sprite catalogue, read from the text asset "catalogues/sprites" (a JSON file):
//
//   { "pixelsPerUnit": 100,
//     "atlases": { "UI/Atlas/Hud": { "size": [1024, 512], "file": "UI/Atlas/Hud.png" } },
//     "folders": {
//       "UI/Common": [ { "name": "Background", "size": [32, 32], "border": [10, 10, 10, 10] },
//                      { "name": "Knob", "size": [20, 20], "pivot": [0.5, 0.5] } ],
//       "UI/Hud":    [ { "name": "Fire", "atlas": "UI/Atlas/Hud", "rect": [0, 0, 128, 128] } ] },
//     "fonts": [ "Fonts/Arial" ] }
//
// A sprite's resource path is its folder + "/" + name. Without an atlas each sprite has its
// own texture, named after it: the image "file" (a PNG path inside the assets folder, which
// also gives the size) when given, else an opaque white one of "size". Atlas sprites share
// their atlas texture. Entries without a usable size are skipped with a warning.
// The catalogue is read on first use and again whenever the assets folder changes.
class SpriteCatalogue {
public:
    struct Entry {
        std::string folder;
        std::string name;
        std::string path;     // folder/name
        Vector2 size;
        Vector2 pivot = Vector2(0.5f, 0.5f);
        Vector4 border;
        float pixelsPerUnit = 100.0f;
        std::string file;     // PNG in the assets folder, optional
        std::string atlas;    // atlas name, optional
        Rect rect;            // in the atlas
    };

    static std::shared_ptr<Sprite> Find(const std::string& path);
    static std::vector<std::shared_ptr<Sprite>> LoadAll(const std::string& folder);
    // An atlas texture by name, or the texture of the sprite at `path`.
    static std::shared_ptr<Texture2D> FindTexture(const std::string& path);
    static bool ListsFont(const std::string& path);
    static std::vector<Entry> Entries();
    static std::vector<std::string> Folders();
    // Forgets what was read (the next use reads the file again).
    static void Reload();
};

} // namespace platform
