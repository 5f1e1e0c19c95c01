/*
 * Keeps the shader registry: a table of shaders by name, the numbering of property names, and
 * global shader values. Shaders here are descriptions only, made of a name, a property list with
 * defaults and a queue number. The registry is built with the built-in set on first use, Register
 * adds to it, and Find looks names up. A reset restores the shaders and clears the globals but
 * keeps the property numbering.
 */
#include "platform/render/shader.h"

#include <map>
#include <unordered_map>

#include "platform/render/media_module.h"

namespace platform {

namespace {

using T = ShaderPropertyType;

// The initializers are positional: name, type, colour value, number. A colour fills the third and
// leaves the number at 0, while the float and range helpers below do the reverse and differ only
// in the type tag.
ShaderProperty C(const char* name, float r, float g, float b, float a) { return {name, T::Color, {r, g, b, a}, 0.0f}; }
ShaderProperty F(const char* name, float value) { return {name, T::Float, {}, value}; }
ShaderProperty R(const char* name, float value) { return {name, T::Range, {}, value}; }
ShaderProperty Tex(const char* name) { return {name, T::Texture, {}, 0.0f}; }

// The values order the groups as background 1000, geometry 2000, alpha test 2450 and transparent
// 3000.
constexpr int kGeometry = 2000;
constexpr int kAlphaTest = 2450;
constexpr int kTransparent = 3000;
constexpr int kBackground = 1000;

// Makes new Shader objects on each call, so a pointer kept from before a reset is not the object
// that Find returns afterwards.
std::map<std::string, std::shared_ptr<Shader>> BuiltIns() {
    std::map<std::string, std::shared_ptr<Shader>> s;
    // The name serves as both the map key and the shader's own name, which keeps the two equal.
    // Without a queue argument the shader lands in the geometry queue, and a repeated name would
    // replace the earlier entry.
    auto add = [&](const char* name, std::vector<ShaderProperty> props, int queue = kGeometry) {
        s[name] = std::make_shared<Shader>(name, std::move(props), queue);
    };
    add("Standard", {C("_Color", 1, 1, 1, 1), Tex("_MainTex"), R("_Cutoff", 0.5f), R("_Glossiness", 0.5f),
                     R("_GlossMapScale", 1.0f), R("_Metallic", 0.0f), Tex("_MetallicGlossMap"), F("_BumpScale", 1.0f),
                     Tex("_BumpMap"), R("_Parallax", 0.02f), Tex("_ParallaxMap"), R("_OcclusionStrength", 1.0f),
                     Tex("_OcclusionMap"), C("_EmissionColor", 0, 0, 0, 1), Tex("_EmissionMap"),
                     Tex("_DetailMask"), Tex("_DetailAlbedoMap"), Tex("_DetailNormalMap"), F("_Mode", 0.0f),
                     F("_SrcBlend", 1.0f), F("_DstBlend", 0.0f), F("_ZWrite", 1.0f)});
    add("Legacy Shaders/Diffuse", {C("_Color", 1, 1, 1, 1), Tex("_MainTex")});
    add("Legacy Shaders/Bumped Diffuse", {C("_Color", 1, 1, 1, 1), Tex("_MainTex"), Tex("_BumpMap")});
    add("Legacy Shaders/Specular",
        {C("_Color", 1, 1, 1, 1), C("_SpecColor", 0.5f, 0.5f, 0.5f, 1), R("_Shininess", 0.078125f), Tex("_MainTex")});
    add("Legacy Shaders/VertexLit", {C("_Color", 1, 1, 1, 1), C("_SpecColor", 1, 1, 1, 1), C("_Emission", 0, 0, 0, 0),
                                     R("_Shininess", 0.7f), Tex("_MainTex")});
    add("Legacy Shaders/Transparent/Diffuse", {C("_Color", 1, 1, 1, 1), Tex("_MainTex")}, kTransparent);
    add("Legacy Shaders/Transparent/Cutout/Diffuse", {C("_Color", 1, 1, 1, 1), Tex("_MainTex"), R("_Cutoff", 0.5f)},
        kAlphaTest);
    add("Legacy Shaders/Particles/Additive",
        {C("_TintColor", 0.5f, 0.5f, 0.5f, 0.5f), Tex("_MainTex"), R("_InvFade", 1.0f)}, kTransparent);
    add("Legacy Shaders/Particles/Alpha Blended",
        {C("_TintColor", 0.5f, 0.5f, 0.5f, 0.5f), Tex("_MainTex"), R("_InvFade", 1.0f)}, kTransparent);
    add("Particles/Standard Unlit", {C("_Color", 1, 1, 1, 1), Tex("_MainTex"), F("_Mode", 0.0f)}, kTransparent);
    // The mobile shaders declare no "_Color", so FindProperty("_Color") returns null for them,
    // unlike for "Legacy Shaders/Diffuse".
    add("Mobile/Diffuse", {Tex("_MainTex")});
    add("Mobile/Bumped Diffuse", {Tex("_MainTex"), Tex("_BumpMap")});
    add("Mobile/Particles/Additive", {Tex("_MainTex")}, kTransparent);
    add("Mobile/Particles/Alpha Blended", {Tex("_MainTex")}, kTransparent);
    add("Unlit/Color", {C("_Color", 1, 1, 1, 1)});
    add("Unlit/Texture", {Tex("_MainTex")});
    add("Unlit/Transparent", {Tex("_MainTex")}, kTransparent);
    add("Unlit/Transparent Cutout", {Tex("_MainTex"), R("_Cutoff", 0.5f)}, kAlphaTest);
    add("Sprites/Default", {Tex("_MainTex"), C("_Color", 1, 1, 1, 1), F("PixelSnap", 0.0f)}, kTransparent);
    add("UI/Default", {Tex("_MainTex"), C("_Color", 1, 1, 1, 1), F("_StencilComp", 8.0f), F("_Stencil", 0.0f),
                       F("_ColorMask", 15.0f)},
        kTransparent);
    add("GUI/Text Shader", {Tex("_MainTex"), C("_Color", 1, 1, 1, 1)}, kTransparent);
    add("Skybox/Procedural", {R("_SunSize", 0.04f), R("_AtmosphereThickness", 1.0f), C("_SkyTint", 0.5f, 0.5f, 0.5f, 1),
                              C("_GroundColor", 0.369f, 0.349f, 0.341f, 1), F("_Exposure", 1.3f)},
        kBackground);
    add("Skybox/6 Sided", {C("_Tint", 0.5f, 0.5f, 0.5f, 0.5f), R("_Exposure", 1.0f), R("_Rotation", 0.0f),
                           Tex("_FrontTex"), Tex("_BackTex"), Tex("_LeftTex"), Tex("_RightTex"), Tex("_UpTex"),
                           Tex("_DownTex")},
        kBackground);
    add("Skybox/Cubemap", {C("_Tint", 0.5f, 0.5f, 0.5f, 0.5f), R("_Exposure", 1.0f), R("_Rotation", 0.0f), Tex("_Tex")},
        kBackground);
    add("Hidden/Internal-Colored", {C("_Color", 1, 1, 1, 1), F("_ZWrite", 1.0f), F("_Cull", 2.0f)});
    // Has no properties at all, so each property lookup on it returns null.
    add("Hidden/InternalErrorShader", {});
    return s;
}

// The ids map and the names list are inverses: the name with id n is at names[n - 1]. Vectors and
// floats have separate maps, so one name can hold a global of each kind.
struct Registry {
    std::map<std::string, std::shared_ptr<Shader>> shaders = BuiltIns();
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::unordered_map<std::string, Vector4> globals;
    std::unordered_map<std::string, float> globalFloats;
};

Registry& Reg() {
    static auto* registry = new Registry();   // outlives static destruction
    return *registry;
}

} // namespace

// Constructing a shader does not make it findable; that takes Register.
Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : name_(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

// Scans the list in order and returns the first exact match. The pointer leads into this shader's
// own list, so it must not outlive the shader.
const ShaderProperty* Shader::FindProperty(const std::string& name) const {
    for (auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

// The match is exact, including case and the path-like prefix. An unknown name gives null rather
// than the error shader, so callers must check.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    MediaModule::Ensure();
    auto& shaders = Reg().shaders;
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

// A name already in use, built-in ones included, now leads to the new shader. Holders of the old
// one keep it alive through their own pointers.
std::shared_ptr<Shader> Shader::Register(const std::string& name, std::vector<ShaderProperty> properties,
                                         int renderQueue) {
    MediaModule::Ensure();
    auto shader = std::make_shared<Shader>(name, std::move(properties), renderQueue);
    Reg().shaders[name] = shader;
    return shader;
}

void Shader::ResetRegistry() {
    auto& r = Reg();
    // Drops shaders added through Register, and undoes any replacement of a built-in one.
    r.shaders = BuiltIns();
    r.globals.clear();
    r.globalFloats.clear();
    // This is the largest 32-bit signed int, so no int LOD value can exceed it.
    globalMaximumLOD = 2147483647;
    // Property ids stay: game code may keep them in statics across resets.
}

// Numbers names from 1 in order of first request: the first name gets 1, a second one 2, and
// asking for the first again still gives 1. The candidate id is computed before the name is
// appended, which keeps it one above the name's index. No name ever gets 0.
int Shader::PropertyToID(const std::string& name) {
    auto& r = Reg();
    auto [it, added] = r.ids.try_emplace(name, static_cast<int>(r.names.size()) + 1);
    if (added) r.names.push_back(name);
    return it->second;
}

// Ids outside 1..count give an empty string with static lifetime. For a valid id the reference
// leads into the names list, which can move when PropertyToID adds a name, so copy the string to
// keep it.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& names = Reg().names;
    return id >= 1 && id <= static_cast<int>(names.size()) ? names[static_cast<size_t>(id - 1)] : none;
}

void Shader::SetGlobalFloat(const std::string& name, float value) { Reg().globalFloats[name] = value; }
float Shader::GetGlobalFloat(const std::string& name) {
    auto& g = Reg().globalFloats;
    // Looking up with find instead of the index operator keeps a read from creating an entry; a
    // name never set reads as 0.
    auto it = g.find(name);
    return it == g.end() ? 0.0f : it->second;
}
// Colours and vectors share one map, so setting a vector under the same name overwrites the
// colour, and either getter reads whichever was set last.
void Shader::SetGlobalColor(const std::string& name, const Color& value) { Reg().globals[name] = value; }
Color Shader::GetGlobalColor(const std::string& name) { return Color(GetGlobalVector(name)); }
void Shader::SetGlobalVector(const std::string& name, const Vector4& value) { Reg().globals[name] = value; }
Vector4 Shader::GetGlobalVector(const std::string& name) {
    auto& g = Reg().globals;
    auto it = g.find(name);
    return it == g.end() ? Vector4{} : it->second;
}

} // namespace platform
