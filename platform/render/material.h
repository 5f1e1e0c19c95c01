#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace platform {

// A shader with the values of its properties. Materials are shared objects: renderers
// hold them through std::shared_ptr, and a renderer's `material()` makes a renderer-owned
// copy (see Renderer).
//
// A new material starts with its shader's declared defaults. Values are kept by property
// name; colours and vectors share one slot kind (GetVector of a colour gives its channels),
// integers are kept as floats. Reading a property that was never set nor declared gives 0
// (or transparent black). HasProperty is true for a declared property or one set since.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& source) = default;
    Material& operator=(const Material&) = default;
    // A material of the named shader; an unknown shader name is registered on the spot
    // without declared properties (content may use its own shader names freely).
    static std::shared_ptr<Material> Create(const std::string& shaderName, const std::string& name = "");
    // A copy of `source` (new Material(source)).
    static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void set_shader(std::shared_ptr<Shader> shader);   // keeps the values set so far

    // "_Color", "_MainTex" and its offset and scale
    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(const Vector2& v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(const Vector2& v) { SetTextureScale("_MainTex", v); }

    // -1 = the shader's queue
    int renderQueue() const;
    void set_renderQueue(int queue) { renderQueue_ = queue < -1 ? -1 : queue; }

    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(const std::string& property, const Color& value) { SetVector(property, value); }
    Color GetColor(const std::string& property) const { return Color(GetVector(property)); }
    void SetVector(const std::string& property, const Vector4& value);
    Vector4 GetVector(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    // the same by property id (Shader::PropertyToID)
    void SetFloat(int id, float value) { SetFloat(Shader::PropertyName(id), value); }
    float GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
    void SetInt(int id, int value) { SetInt(Shader::PropertyName(id), value); }
    int GetInt(int id) const { return GetInt(Shader::PropertyName(id)); }
    void SetColor(int id, const Color& value) { SetColor(Shader::PropertyName(id), value); }
    Color GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
    void SetVector(int id, const Vector4& value) { SetVector(Shader::PropertyName(id), value); }
    Vector4 GetVector(int id) const { return GetVector(Shader::PropertyName(id)); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { SetTexture(Shader::PropertyName(id), std::move(t)); }
    std::shared_ptr<Texture> GetTexture(int id) const { return GetTexture(Shader::PropertyName(id)); }
    bool HasProperty(int id) const { return HasProperty(Shader::PropertyName(id)); }

    // shader keywords
    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
    void set_shaderKeywords(const std::vector<std::string>& keywords) { keywords_ = {keywords.begin(), keywords.end()}; }

    // Takes every value of `other` (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);
    // Floats and colours of both materials blended by t (0..1); the rest from b.
    void Lerp(const Material& a, const Material& b, float t);

    bool enableInstancing = false;
    bool doubleSidedGI = false;
    int passCount() const { return 1; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    TextureSlot& Slot(const std::string& property);
    const TextureSlot* FindSlot(const std::string& property) const;

    std::shared_ptr<Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, TextureSlot> textures_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

} // namespace platform
