#pragma once
#include <memory>
#include <string>

namespace platform {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };

// A picture's description: name and size. The headless engine keeps no pixels.
class Texture {
public:
    Texture() = default;
    Texture(int w, int h) : width(w), height(h) {}
    virtual ~Texture() = default;

    std::string name;
    int width = 0;
    int height = 0;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
};

class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int w, int h) : Texture(w, h) {}
    static std::shared_ptr<Texture2D> Create(const std::string& name, int w, int h) {
        auto t = std::make_shared<Texture2D>(w, h);
        t->name = name;
        return t;
    }
    void Apply() {}
};

} // namespace platform
