/*
 * Base for named data objects that the engine owns, with empty hooks for subclasses to override.
 * CreateInstance hands a new asset to the engine, and the two finders scan the engine's asset list
 * by type.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "platform/frame/engine.h"
#include "platform/object/object.h"

namespace platform {

// A data asset that outlives scenes (template lists, shared event channels). Content
// creates them; game code finds them by name.
class ScriptableObject : public Object {
public:
    ScriptableObject() = default;
    ~ScriptableObject() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    template <class T>
    static T* CreateInstance(const std::string& name = "") {
        static_assert(std::is_base_of_v<ScriptableObject, T>);
        // The name is set before ownership passes to the engine, so AddAsset already sees it. The
        // returned pointer is not the caller's to delete.
        auto asset = std::make_unique<T>();
        asset->name = name;
        return static_cast<T*>(Engine::Instance().AddAsset(std::move(asset)));
    }

    // Subclasses of T match too, and the first of several equal names wins.
    template <class T>
    static T* Find(const std::string& name) {
        for (auto& asset : Engine::Instance().assets())
            if (auto* t = dynamic_cast<T*>(asset.get()); t && t->name == name) return t;
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindAll() {
        std::vector<T*> out;
        for (auto& asset : Engine::Instance().assets())
            if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
        return out;
    }
};

} // namespace platform
