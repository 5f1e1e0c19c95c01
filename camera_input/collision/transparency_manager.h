#pragma once
#include <map>
#include <memory>

#include "core/game.h"

namespace game {

// Fades the objects that stand between the camera and the hero: an object marked by the
// camera casts goes to TransparencyMax alpha and, 0.1 s after it was last marked, back to
// the alpha it had. The alpha is that of the shared material of the object's mesh
// renderer, so every object using the material fades with it.
//
// Each material's own alpha is kept and put back when the object is restored, when the
// object or this manager goes away, and on quit; two objects sharing a material keep the
// material's alpha from before either was faded.
class TransparencyManager : public Behaviour {
    COMPONENT(TransparencyManager)
public:
    struct TransObject {
        float originalAlpha = 1.0f;
        bool fadeIn = false;
        float fadeoutTimer = 0.0f;
        Ref<GameObject> obj;
        std::shared_ptr<Material> material;   // kept so the alpha returns even after obj is gone
    };

    static constexpr float fadeoutTimerMax = 0.1f;

    // editor values
    float TransparencyMax = 0.5f;
    float TransparencyFadeOut = 0.2f;
    float TransparencyFadeIn = 0.1f;

    // state
    float fadeVelocity = 0.0f;
    std::map<uint64_t, TransObject> objects;   // by the object's identity, in a fixed order

    // The manager under the camera root, created there on first use.
    static TransparencyManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Marks obj as in the way this step.
    void UpdateObject(GameObject* obj);
    // The alpha of the shared material of obj's mesh renderer; 1 without one.
    static float GetAlpha(const GameObject* obj);
    static void SetAlpha(GameObject* obj, float alpha);
    bool IsTracked(const GameObject* obj) const;

private:
    static std::shared_ptr<Material> SharedMaterial(const GameObject* obj);
    void RestoreAll();
    static inline Ref<TransparencyManager> instance_;
};

} // namespace game
