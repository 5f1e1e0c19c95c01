#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector4.h"

namespace platform {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

// A property a shader declares, with the value a new material starts from.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultVector;            // Color and Vector
    float defaultFloat = 0.0f;        // Float, Range and Int
};

// A shader by name, with its declared properties and render queue. The engine knows the
// engine family's common built-in shaders ("Standard", "Unlit/Color", "Sprites/Default",
// "Legacy Shaders/VertexLit", "Skybox/6 Sided"...); content registers its own.
class Shader {
public:
    // The built-in or registered shader of that name; none when unknown.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Adds (or replaces) a shader; later Find calls return it.
    static std::shared_ptr<Shader> Register(const std::string& name, std::vector<ShaderProperty> properties,
                                            int renderQueue = 2000);
    // Forgets the shaders registered by content and the global values (engine reset).
    static void ResetRegistry();

    // Property names as stable integer ids (the same name always gives the same id).
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);   // "" for an unknown id

    // Values shared by every material (Shader.SetGlobal*).
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(const std::string& name);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static Color GetGlobalColor(const std::string& name);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static Vector4 GetGlobalVector(const std::string& name);
    static inline int globalMaximumLOD = 2147483647;

    Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue);

    const std::string& name() const { return name_; }
    int renderQueue() const { return renderQueue_; }
    bool isSupported() const { return true; }
    int maximumLOD = -1;

    const std::vector<ShaderProperty>& properties() const { return properties_; }
    int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
    const ShaderProperty* FindProperty(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return FindProperty(name) != nullptr; }

private:
    std::string name_;
    std::vector<ShaderProperty> properties_;
    int renderQueue_;
};

} // namespace platform
