/*
 * Holds a material's shader and its property values in separate maps for numbers, vectors and
 * texture slots. Assigning a shader fills in the declared defaults that are missing, setters
 * overwrite or add entries freely, and getters fall back to neutral values without adding
 * anything. Copying and blending work on these maps and leave the shader and the name alone.
 */
#include "platform/render/material.h"

#include "platform/math/mathf.h"

namespace platform {

Material::Material(std::shared_ptr<Shader> shader) {
    // If this lookup finds nothing either, set_shader ignores the null and the material has no
    // shader, a case that renderQueue and HasProperty allow for.
    if (!shader) shader = Shader::Find("Hidden/InternalErrorShader");
    set_shader(std::move(shader));
    name = "New Material";
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, const std::string& materialName) {
    auto shader = Shader::Find(shaderName);
    // Registers an unknown name on the spot, so the material carries the requested shader name
    // instead of falling back to the constructor's error shader.
    if (!shader) shader = Shader::Register(shaderName, {});
    auto material = std::make_shared<Material>(shader);
    material->name = materialName.empty() ? shaderName : materialName;
    return material;
}

void Material::set_shader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    shader_ = std::move(shader);
    // Declared properties the material does not hold yet start from their defaults.
    for (const ShaderProperty& p : shader_->properties()) {
        // try_emplace keeps a value that is already there, so values survive a change of shader
        // when the names match; those the new shader does not declare stay too. Integers share the
        // float map.
        switch (p.type) {
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: vectors_.try_emplace(p.name, p.defaultVector); break;
            case ShaderPropertyType::Float:
            case ShaderPropertyType::Range:
            case ShaderPropertyType::Int: floats_.try_emplace(p.name, p.defaultFloat); break;
            case ShaderPropertyType::Texture: textures_.try_emplace(p.name); break;
        }
    }
}

// A negative stored queue means no override: the shader's queue applies, or 2000 without a shader.
int Material::renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->renderQueue() : 2000); }

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(const std::string& property, const Vector4& value) { vectors_[property] = value; }

Vector4 Material::GetVector(const std::string& property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4{} : it->second;
}

// Creates the slot when it is missing, so setting just an offset or scale also makes HasProperty
// true. The getters use FindSlot to avoid that.
Material::TextureSlot& Material::Slot(const std::string& property) { return textures_[property]; }

const Material::TextureSlot* Material::FindSlot(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : &it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    Slot(property).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->texture : nullptr;
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) { Slot(property).offset = offset; }

Vector2 Material::GetTextureOffset(const std::string& property) const {
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->offset : Vector2{0.0f, 0.0f};
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) { Slot(property).scale = scale; }

Vector2 Material::GetTextureScale(const std::string& property) const {
    const TextureSlot* slot = FindSlot(property);
    // An absent slot reads as scale 1, which leaves texture coordinates unchanged; the offset's
    // equivalent is 0.
    return slot ? slot->scale : Vector2{1.0f, 1.0f};
}

bool Material::HasProperty(const std::string& property) const {
    if (shader_ && shader_->HasProperty(property)) return true;
    // Values set without a declaration in the shader count as well.
    return floats_.count(property) || vectors_.count(property) || textures_.count(property);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Replaces whole maps, so a property that only this material had is gone afterwards.
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
}

void Material::Lerp(const Material& a, const Material& b, float t) {
    t = Mathf::Clamp01(t);
    // Starts as a copy of b, so textures, keywords and the queue come from b even at t = 0. Only
    // numbers and vectors present in both are blended: 2 in a and 6 in b at t = 0.25 give 3.
    // Properties found only in a are dropped.
    CopyPropertiesFromMaterial(b);
    for (auto& [key, value] : floats_) {
        auto it = a.floats_.find(key);
        if (it != a.floats_.end()) value = Mathf::Lerp(it->second, value, t);
    }
    for (auto& [key, value] : vectors_) {
        auto it = a.vectors_.find(key);
        if (it != a.vectors_.end()) value = Vector4::Lerp(it->second, value, t);
    }
}

} // namespace platform
